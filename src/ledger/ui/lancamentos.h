#pragma once

#include <QKeySequence>
#include <QWidget>
#include <functional>

#include "ui/contexto_janela.h"

class QTabWidget;

namespace fb { class Attachment; }

namespace ledger {

class PaginaAjustesSped;
class PaginaDocumentosLancamento;
class PaginaEntradaLancamentos;
class PaginaListagemLancamentos;

// "Lançamentos Contábeis": the posting window, with the pages "Lançamentos-F7" (entry),
// "Listagem-F8" (review and bulk maintenance), "Documentos-F9" (the posting's documents) and
// "Ajustes SPED Contábil" (grouping).
class TLancamentos : public QWidget {
    Q_OBJECT
public:
    // `financeiro` is the finance connection whose links a deleted posting releases (none:
    // nothing to release).
    TLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);
    // The images database of the page "Documentos-F9", attached when the page first needs it.
    void defineImagens(std::function<fb::Attachment*()> imagens);

    PaginaEntradaLancamentos* entrada() const { return entrada_; }
    PaginaListagemLancamentos* listagem() const { return listagem_; }
    PaginaAjustesSped* ajustes() const { return ajustes_; }
    PaginaDocumentosLancamento* documentos() const { return documentos_; }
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
    PaginaDocumentosLancamento* documentos_ = nullptr;
};

}  // namespace ledger
