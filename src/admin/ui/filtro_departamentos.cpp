#include "admin/ui/filtro_departamentos.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/listas_usuarios.h"
#include "admin/quadro_da_empresa.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "report_engine/ui/report_preview.h"

namespace admin {

TFiltroDepartamentos::TFiltroDepartamentos(ui::ContextoJanela contexto, QWidget* parent)
    : QDialog(parent), contexto_(std::move(contexto)) {
    setWindowTitle(QStringLiteral("Filtro por Departamentos"));
    auto* caixa = new QGroupBox(QStringLiteral(" Departamento "), this);
    lista_ = new QListWidget(caixa);
    // Each item keeps its department code under Qt::UserRole, which escolhido() reads back.
    contexto_.protegido([this] {
        for (const auto& [codigo, texto] : departamentosDoFiltro(contexto_.dados.fatura())) {
            auto* item = new QListWidgetItem(texto, lista_);
            item->setData(Qt::UserRole, codigo);
        }
    });
    todos_ = new QCheckBox(QStringLiteral("Todos"), caixa);
    todos_->setChecked(true);
    lista_->setEnabled(false);
    connect(todos_, &QCheckBox::toggled, lista_, [this](bool t) { lista_->setEnabled(!t); });
    auto* lc = new QVBoxLayout(caixa);
    lc->addWidget(todos_);
    lc->addWidget(lista_);
    auto* tela = new QPushButton(QStringLiteral("&Tela"), this);
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    connect(tela, &QPushButton::clicked, this, [this] { this->tela(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(tela);
    botoes->addWidget(fechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(caixa);
    l->addLayout(botoes);
}

std::optional<int> TFiltroDepartamentos::escolhido() const {
    if (todos_->isChecked() || !lista_->currentItem()) return std::nullopt;
    return lista_->currentItem()->data(Qt::UserRole).toInt();
}

void TFiltroDepartamentos::tela() {
    if (!todos_->isChecked() && !lista_->currentItem()) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, QStringLiteral("Escolha um departamento ou marque \"Todos\"."));
        return;
    }
    data::Dados& dados = contexto_.dados;
    contexto_.protegido([&] {
        fb::Attachment& fatura = dados.fatura();
        // The second argument allows printing from the preview when the session is an
        // administrator or the user's rights include printing.
        report_engine::previewReport(
            listaUsuariosPorDepartamento(fatura, escolhido(), quadroDaSessao(dados)),
            dados.administrador() || contexto_.direitos.podeImprimir(), this);
    });
}

}  // namespace admin
