#pragma once

#include <QKeySequence>
#include <QWidget>

#include "ui/contexto_janela.h"

class QTabWidget;

namespace fb { class Attachment; }

namespace ledger {

class PaginaAjustesSped;
class PaginaEntradaLancamentos;
class PaginaListagemLancamentos;

// "Lançamentos Contábeis": the posting window, with the pages "Lançamentos-F7" (entry),
// "Listagem-F8" (review and bulk maintenance) and "Ajustes SPED Contábil" (grouping).
class TLancamentos : public QWidget {
    Q_OBJECT
public:
    // `financeiro` is the finance connection whose links a deleted posting releases (none:
    // nothing to release).
    TLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);

    PaginaEntradaLancamentos* entrada() const { return entrada_; }
    PaginaListagemLancamentos* listagem() const { return listagem_; }
    PaginaAjustesSped* ajustes() const { return ajustes_; }
    QTabWidget* paginas() const { return paginas_; }

    // Adds a page whose key (F8, F9...) shows it.
    void adicionaPagina(QWidget* pagina, const QString& titulo, QKeySequence tecla);

private:
    void atalhoDaPagina(QWidget* pagina, const QKeySequence& tecla);
    void ligaPaginas();
    void marcaCampos(fb::Attachment& contabil);

    QTabWidget* paginas_ = nullptr;
    PaginaEntradaLancamentos* entrada_ = nullptr;
    PaginaListagemLancamentos* listagem_ = nullptr;
    PaginaAjustesSped* ajustes_ = nullptr;
};

}  // namespace ledger
