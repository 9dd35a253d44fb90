/*
 * Shows the image bank for the posting the page follows, and loads it only when needed.
 * defineLancamento loads at once only while the page is visible, and showEvent loads when the
 * number has changed since the last load. carrega reads the posting header's IMAGEM and IMPORTADO
 * fields and builds the document keys from them. A number of zero or less, a posting that is not
 * found, or an empty key list closes the panel.
 */
#include "ledger/ui/pagina_documentos_lancamento.h"

#include <QVBoxLayout>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/dados.h"
#include "documents/chaves_documento.h"
#include "documents/ui/banco_imagens.h"

namespace ledger {

PaginaDocumentosLancamento::PaginaDocumentosLancamento(ui::ContextoJanela contexto, fb::Attachment* financeiro,
                                                       std::function<fb::Attachment*()> imagens, QWidget* parent)
    : QWidget(parent), contexto_(contexto), financeiro_(financeiro) {
    setObjectName(QStringLiteral("PaginaDocumentosLancamento"));
    auto* layout = new QVBoxLayout(this);
    painel_ = new documents::TBancoImagens(std::move(contexto), std::move(imagens), this);
    layout->addWidget(painel_);
}

void PaginaDocumentosLancamento::defineLancamento(int numero) {
    numero_ = numero;
    if (isVisible()) carrega();
}

void PaginaDocumentosLancamento::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // carregado_ starts at -1, so the first show always loads, even for number 0.
    if (carregado_ != numero_) carrega();
}

void PaginaDocumentosLancamento::carrega() {
    // The number is marked as loaded before the read, so a failed read is not repeated on every
    // later show of the same posting.
    carregado_ = numero_;
    if (numero_ <= 0) {
        painel_->fecha();
        return;
    }
    documents::ConsultaDocumentos c;
    contexto_.protegido([&] {
        fb::Attachment& contabil = contexto_.dados.contabil();
        fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(contabil, tx, QStringLiteral("SELECT IMAGEM, IMPORTADO FROM LANCACONTABIL1 WHERE NUMERO = :N"));
        st.bind("N", numero_);
        auto rs = st.executeQuery();
        if (!rs.next()) return;
        c.chaves = documents::chavesDoLancamento(numero_, rs.text(0).trimmed(), rs.text(1).trimmed(), financeiro_).chaves;
    });
    if (c.chaves.isEmpty()) painel_->fecha();
    else painel_->abre(c);
}

}  // namespace ledger
