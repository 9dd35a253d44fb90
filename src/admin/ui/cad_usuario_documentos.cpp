// The users' tab "Documentos": the image bank of the shown user, read only while the tab is
// shown.
#include <QTabWidget>

#include "admin/ui/cad_usuario.h"
#include "documents/chaves_documento.h"
#include "documents/ui/banco_imagens.h"

namespace admin {

void TCad_Usuario::adicionaDocumentos(std::function<fb::Attachment*()> imagens) {
    if (documentos_) return;
    documentos_ = new documents::TBancoImagens(contexto_, std::move(imagens), abas_);
    abas_->addTab(documentos_, QStringLiteral("Documentos"));
    QObject::connect(abas_, &QTabWidget::currentChanged, documentos_, [this](int i) {
        if (abas_->widget(i) == documentos_) atualizaDocumentos();
        else documentos_->fecha();
    });
}

void TCad_Usuario::atualizaDocumentos() {
    if (!documentos_ || abas_->currentWidget() != documentos_) return;
    if (!mostrado_.codigo) {
        documentos_->fecha();
        return;
    }
    documents::ConsultaDocumentos c;
    c.chaves << documents::chaveDoUsuario(*mostrado_.codigo);
    documentos_->abre(c);
}

}  // namespace admin
