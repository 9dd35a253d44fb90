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
    : QWidget(parent), contabil_(contexto.dados.contabil()), financeiro_(financeiro) {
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
    if (carregado_ != numero_) carrega();
}

void PaginaDocumentosLancamento::carrega() {
    carregado_ = numero_;
    if (numero_ <= 0) {
        painel_->fecha();
        return;
    }
    QString imagem, importado;
    {
        fb::Transaction tx(contabil_, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(contabil_, tx, QStringLiteral("SELECT IMAGEM, IMPORTADO FROM LANCACONTABIL1 WHERE NUMERO = :N"));
        st.bind("N", numero_);
        auto rs = st.executeQuery();
        if (!rs.next()) {
            painel_->fecha();
            return;
        }
        imagem = rs.text(0).trimmed();
        importado = rs.text(1).trimmed();
    }
    documents::ConsultaDocumentos c;
    c.chaves = documents::chavesDoLancamento(numero_, imagem, importado, financeiro_).chaves;
    painel_->abre(c);
}

}  // namespace ledger
