// The company window's document pages: "Imagens" on the key of the shown company and the
// general archive "Arquivo Digital". Documents are read only while their page is shown.
#include <QTabWidget>

#include "admin/ui/empresa.h"
#include "documents/chaves_documento.h"
#include "documents/ui/banco_im_geral.h"
#include "documents/ui/banco_imagens.h"

namespace admin {

void TEmpresa::adicionaDocumentos(std::function<fb::Attachment*()> imagens) {
    if (imagens_) return;
    imagens_ = new documents::TBancoImagens(contexto_, imagens, paginas_);
    paginas_->addTab(imagens_, QStringLiteral("Imagens"));
    arquivoDigital_ = new documents::TBancoIMGeral(contexto_, std::move(imagens), paginas_);
    paginas_->addTab(arquivoDigital_, QStringLiteral("Arquivo Digital"));
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int i) {
        QWidget* w = paginas_->widget(i);
        if (w == imagens_) atualizaImagens();
        else imagens_->fecha();
        if (w == arquivoDigital_) arquivoDigital_->abre();
    });
}

void TEmpresa::atualizaImagens() {
    if (!imagens_ || paginas_->currentWidget() != imagens_ || atual_ < 0) return;
    documents::ConsultaDocumentos c;
    c.chaves << documents::chaveDaEmpresa(codigos_.value(atual_));
    imagens_->abre(c);
}

}  // namespace admin
