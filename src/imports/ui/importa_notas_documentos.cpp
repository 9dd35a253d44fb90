// The page "Documentos" of the finance import: the image bank of the record chosen in the
// selection list (a movement or transfer: "CC" + movement; a title: "CPR" + title and its
// stock entry "EST1" + entry), with the keys GET_IMAGE_KEYS adds for it.
#include <QLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "documents/chaves_documento.h"
#include "documents/ui/banco_imagens.h"
#include "imports/importacao_financeiro.h"
#include "imports/ui/importa_notas_financeiro.h"

namespace imports {

namespace importa_notas_documentos {

// Reads LANCAALMOXA for the title in a read-only transaction. Answers nullopt when no CPR1 row has
// that NUMEROCPR, and otherwise whatever getInt gives for the column.
std::optional<int> estoqueDoTitulo(fb::Attachment& financeiro, int titulo) {
    fb::Transaction tx(financeiro, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(financeiro, tx, QStringLiteral("SELECT LANCAALMOXA FROM CPR1 WHERE NUMEROCPR = :N"));
    st.bind("N", titulo);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.getInt(0);
}

}  // namespace importa_notas_documentos

void TImportaNotasFinanceiro::adicionaDocumentos(std::function<fb::Attachment*()> imagens) {
    // Returns early on repeated calls, so the tabs and the image bank are built only once.
    if (documentos_) return;
    // The window's controls move, as they are, to the first page.
    auto* importacao = new QWidget;
    // Moving the layout off this widget is what lets raiz become its only layout further down.
    importacao->setLayout(layout());
    auto* paginas = new QTabWidget(this);
    paginas->setObjectName(QStringLiteral("paginasImportacao"));
    paginas->addTab(importacao, QStringLiteral("Importação"));
    documentos_ = new documents::TBancoImagens(contexto_, std::move(imagens), paginas);
    paginas->addTab(documentos_, QStringLiteral("Documentos"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(paginas);
    // Entering the Documentos tab loads keys for the current selection row, and leaving it closes
    // the bank, so the bank never shows a stale record.
    connect(paginas, &QTabWidget::currentChanged, this, [this, paginas](int i) {
        if (paginas->widget(i) == documentos_) mostraDocumentosDaSelecao();
        else documentos_->fecha();
    });
}

void TImportaNotasFinanceiro::mostraDocumentosDaSelecao() {
    // Column 0 holds the origin name and column 1 the record number. With no current row or a
    // non-numeric number, ok stays false, no keys are added and the bank is closed.
    const int linha = selecao_->currentRow();
    const QString origem = linha >= 0 && selecao_->item(linha, 0) ? selecao_->item(linha, 0)->text() : QString();
    bool ok = false;
    const int numero = linha >= 0 && selecao_->item(linha, 1) ? selecao_->item(linha, 1)->text().toInt(&ok) : 0;
    documents::ConsultaDocumentos c;
    contexto_.protegido([&] {
        if (!ok) return;
        if (origem == nomeDoTipo(TipoItemFinanceiro::Titulo)) {
            const auto estoque = financeiro_ ? importa_notas_documentos::estoqueDoTitulo(*financeiro_, numero) : std::nullopt;
            // A title without a CPR1 row is passed stock entry 0.
            c.chaves = documents::chavesDaImportacao(numero, estoque.value_or(0), std::nullopt).chaves;
            if (financeiro_) c.chaves << documents::chavesDoFinanceiro(*financeiro_, std::nullopt, numero);
        } else if (origem == nomeDoTipo(TipoItemFinanceiro::Movimento) ||
                   origem == nomeDoTipo(TipoItemFinanceiro::Transferencia)) {
            c.chaves = documents::chavesDaImportacao(std::nullopt, std::nullopt, numero).chaves;
            if (financeiro_) c.chaves << documents::chavesDoFinanceiro(*financeiro_, numero, std::nullopt);
        }
        // Both key sources may yield the same key, so duplicates are dropped before opening.
        c.chaves.removeDuplicates();
    });
    if (c.chaves.isEmpty()) documentos_->fecha();
    else documentos_->abre(c);
}

}  // namespace imports
