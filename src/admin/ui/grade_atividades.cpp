/*
 * Shows and edits the company's economic activities on the finance attachment as a group box. It
 * holds a read-only three-column table and an input row for code, description and type. recarrega
 * rebuilds the whole table from atividades(). inclui and exclui write through
 * incluiAtividade/excluiAtividade and then call recarrega, so the table never holds unsaved rows.
 * A null attachment leaves the table empty and the input row disabled. The enabled state of that
 * row then serves as the edit check in both write methods.
 */
#include "admin/ui/grade_atividades.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/atividades_empresa.h"
#include "data/messages/message_service.h"
#include "ui/edit_mascarado.h"

namespace admin {

GradeAtividades::GradeAtividades(ui::ContextoJanela contexto, fb::Attachment* financeiro, bool podeEditar, QWidget* parent)
    : QGroupBox(QStringLiteral("Atividade Econômica (Principal /Secundárias)"), parent),
      contexto_(std::move(contexto)),
      financeiro_(financeiro) {
    auto* layout = new QVBoxLayout(this);
    // Cells can't be edited in place; every change goes through the input row and a reload.
    grade_ = new QTableWidget(this);
    grade_->setObjectName(QStringLiteral("gradeAtividades"));
    grade_->setColumnCount(3);
    grade_->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Tipo")});
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->verticalHeader()->hide();
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(grade_, 1);
    auto* linha = new QHBoxLayout;
    // The masked edit's valor(), not its display text, becomes the activity code in inclui.
    codigo_ = new ui::EditMascarado(QStringLiteral("!00\\.00\\-0\\-00;0;_"), this);
    codigo_->setMaximumWidth(100);
    descricao_ = new QLineEdit(this);
    descricao_->setMaxLength(60);
    tipo_ = new QComboBox(this);
    tipo_->addItems({QStringLiteral("Principal"), QStringLiteral("Secundária")});
    auto* incluir = new QPushButton(QStringLiteral("Incluir"), this);
    auto* excluir = new QPushButton(QStringLiteral("Excluir"), this);
    // The description field takes all spare width (stretch 1). All five inputs are enabled only
    // when the caller grants editing and an attachment exists.
    for (QWidget* w : std::initializer_list<QWidget*>{codigo_, descricao_, tipo_, incluir, excluir}) {
        linha->addWidget(w, w == descricao_ ? 1 : 0);
        w->setEnabled(podeEditar && financeiro_);
    }
    layout->addLayout(linha);
    connect(incluir, &QPushButton::clicked, this, &GradeAtividades::inclui);
    connect(excluir, &QPushButton::clicked, this, &GradeAtividades::exclui);
    recarrega();
}

void GradeAtividades::recarrega() {
    // Rows are cleared before the null check, so a missing attachment shows an empty table instead
    // of stale rows.
    grade_->setRowCount(0);
    if (!financeiro_) return;
    contexto_.protegido([&] {
        for (const Atividade& a : atividades(*financeiro_)) {
            const int l = grade_->rowCount();
            grade_->insertRow(l);
            grade_->setItem(l, 0, new QTableWidgetItem(a.codigo));
            grade_->setItem(l, 1, new QTableWidgetItem(a.descricao));
            // Stored type "P" shows as "Principal", "S" as "Secundária", and any other value as an
            // empty cell.
            grade_->setItem(l, 2, new QTableWidgetItem(a.tipo == u"P" ? QStringLiteral("Principal")
                                                       : a.tipo == u"S" ? QStringLiteral("Secundária")
                                                                        : QString()));
        }
    });
}

void GradeAtividades::inclui() {
    // codigo_ is enabled only with the edit right and an attachment, so a direct call without the
    // right does nothing.
    if (!financeiro_ || !codigo_->isEnabled()) return;
    // The type is sent as the combo's displayed text ("Principal" or "Secundária").
    const Atividade a{codigo_->valor(), descricao_->text(), tipo_->currentText()};
    // When protegido reports failure, the typed code and description stay in place so the user can
    // correct them and retry.
    if (!contexto_.protegido([&] { incluiAtividade(*financeiro_, a); })) return;
    codigo_->setValor({});
    descricao_->clear();
    recarrega();
}

void GradeAtividades::exclui() {
    const int l = grade_->currentRow();
    // A negative current row means no row is selected, so nothing is deleted.
    if (!financeiro_ || l < 0 || !codigo_->isEnabled()) return;
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    // The code comes from column 0 of the selected row, which matches the data from the last
    // recarrega.
    const QString codigo = grade_->item(l, 0)->text();
    contexto_.protegido([&] { excluiAtividade(*financeiro_, codigo); });
    // The table reloads whether or not the deletion succeeded, so it always shows what the
    // database holds.
    recarrega();
}

}  // namespace admin
