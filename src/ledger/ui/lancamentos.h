#pragma once

#include <QKeySequence>
#include <QWidget>

#include "ui/contexto_janela.h"

class QTabWidget;

namespace fb { class Attachment; }

namespace ledger {

class PaginaEntradaLancamentos;

// "Lançamentos Contábeis": the posting window. Its first page, "Lançamentos-F7", is the
// entry page; the other pages (the listing, the SPED adjustments) are added with their keys.
class TLancamentos : public QWidget {
    Q_OBJECT
public:
    // `financeiro` is the finance connection whose links a deleted posting releases (none:
    // nothing to release).
    TLancamentos(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent = nullptr);

    PaginaEntradaLancamentos* entrada() const { return entrada_; }
    QTabWidget* paginas() const { return paginas_; }

    // Adds a page whose key (F8, F9...) shows it.
    void adicionaPagina(QWidget* pagina, const QString& titulo, QKeySequence tecla);

private:
    void atalhoDaPagina(QWidget* pagina, const QKeySequence& tecla);

    QTabWidget* paginas_ = nullptr;
    PaginaEntradaLancamentos* entrada_ = nullptr;
};

}  // namespace ledger
