#pragma once

#include <QWidget>
#include <functional>

#include "ui/contexto_janela.h"

namespace fb { class Attachment; }
namespace documents { class TBancoImagens; }

namespace ledger {

// Page "Documentos-F9": the image bank on the shown posting's keys ("contabil" + number, the
// header's IMAGEM key, and the finance source's keys for a posting imported from the finance
// module). The documents are read only while the page is shown.
class PaginaDocumentosLancamento : public QWidget {
    Q_OBJECT
public:
    PaginaDocumentosLancamento(ui::ContextoJanela contexto, fb::Attachment* financeiro,
                               std::function<fb::Attachment*()> imagens, QWidget* parent = nullptr);

    // The posting the page follows; its documents are (re)loaded now when the page is visible,
    // else when it is shown.
    void defineLancamento(int numero);
    void carrega();
    documents::TBancoImagens* painel() const { return painel_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    ui::ContextoJanela contexto_;
    fb::Attachment* financeiro_;
    documents::TBancoImagens* painel_ = nullptr;
    int numero_ = 0;
    int carregado_ = -1;
};

}  // namespace ledger
