/*
 * The general-archive screen: a category combo (ARQUIVO) and a code field (TIPO) above a
 * TBancoImagens panel. buscar turns both filters into a ConsultaDocumentos marked arquivoGeral and
 * hands it to the panel. abre refreshes the category choices from the panel before searching.
 */
#include "documents/ui/banco_im_geral.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "documents/ui/banco_imagens.h"

namespace documents {

TBancoIMGeral::TBancoIMGeral(ui::ContextoJanela contexto, std::function<fb::Attachment*()> imagens, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("TBancoIMGeral"));
    auto* layout = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    categoria_ = new QComboBox(this);
    // The object names match the columns the two fields filter on.
    categoria_->setObjectName(QStringLiteral("ARQUIVO"));
    categoria_->setEditable(true);
    categoria_->setMinimumWidth(200);
    codigo_ = new QLineEdit(this);
    codigo_->setObjectName(QStringLiteral("TIPO"));
    codigo_->setMaxLength(30);
    auto* buscar = new QPushButton(QStringLiteral("Buscar"), this);
    busca->addWidget(new QLabel(QStringLiteral("ARQUIVO"), this));
    busca->addWidget(categoria_, 1);
    busca->addWidget(new QLabel(QStringLiteral("Codigo"), this));
    busca->addWidget(codigo_);
    busca->addWidget(buscar);
    layout->addLayout(busca);
    painel_ = new TBancoImagens(std::move(contexto), std::move(imagens), this);
    layout->addWidget(painel_, 1);
    connect(buscar, &QPushButton::clicked, this, &TBancoIMGeral::buscar);
    connect(codigo_, &QLineEdit::returnPressed, this, &TBancoIMGeral::buscar);
}

void TBancoIMGeral::abre() {
    // The typed or chosen category is kept across the reload of the list.
    const QString atual = categoria_->currentText();
    categoria_->clear();
    categoria_->addItems(painel_->categorias());
    categoria_->setCurrentText(atual);
    // Opening the screen always ends with a search, so the grid reflects the current filters.
    buscar();
}

void TBancoIMGeral::buscar() {
    ConsultaDocumentos c;
    // With arquivoGeral set, the panel lists even when both filters are empty.
    c.arquivoGeral = true;
    c.categoria = categoria_->currentText().trimmed();
    c.codigo = codigo_->text().trimmed();
    painel_->abre(c);
}

}  // namespace documents
