#include "admin/ui/aba_parametros_usuario.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/parametros_usuario.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"

namespace admin {

AbaParametrosUsuario::AbaParametrosUsuario(ui::ContextoJanela contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)) {
    arvore_ = new QTreeWidget(this);
    arvore_->setHeaderLabel(QStringLiteral(" Tipo de Parametro "));
    arvore_->setMaximumWidth(220);
    titulo_ = new QLabel(QStringLiteral("Parametros"), this);
    // The columns hold PARAMETRO, DESCRICAO, VALOR and GRUPO in that order; recarrega and the
    // itemChanged handler rely on these indices.
    grade_ = new QTableWidget(0, 4, this);
    grade_->setHorizontalHeaderLabels({QStringLiteral("PARAMETRO"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"),
                                       QStringLiteral("GRUPO")});
    grade_->horizontalHeader()->setStretchLastSection(true);
    recuperar_ = new QPushButton(QStringLiteral("Recuperar Parametros"), this);
    recuperar_->setObjectName(QStringLiteral("Recuperar Parametros"));
    auto* direita = new QVBoxLayout;
    direita->addWidget(titulo_);
    direita->addWidget(grade_);
    direita->addWidget(recuperar_, 0, Qt::AlignLeft);
    auto* l = new QHBoxLayout(this);
    l->addWidget(arvore_);
    l->addLayout(direita);
    connect(arvore_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { escolheGrupo(item->text(0)); });
    connect(recuperar_, &QPushButton::clicked, this, [this] { recuperaParametros(); });
    // Only edits to column 2 (VALOR) are written, and never while recarrega is filling the grid.
    connect(grade_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!preenchendo_ && item->column() == 2) gravaValor(item->row(), item->text());
    });
}

void AbaParametrosUsuario::mostraUsuario(int codigo) {
    usuario_ = codigo;
    // Changing user resets the view to all groups.
    grupo_.reset();
    arvore_->clear();
    auto* todos = new QTreeWidgetItem(arvore_, {QStringLiteral("Todos")});
    if (codigo > 0)
        contexto_.protegido([&] {
            for (const QString& g : ParametrosUsuario(contexto_.dados.fatura(), contexto_.dados.sistema(), codigo).grupos())
                new QTreeWidgetItem(todos, {g});
        });
    arvore_->expandAll();
    // "Recuperar Parametros" is enabled only while a real user is shown.
    recuperar_->setEnabled(codigo > 0);
    recarrega();
}

void AbaParametrosUsuario::escolheGrupo(const QString& grupo) {
    if (grupo == u"Todos") grupo_.reset();
    else grupo_ = grupo;
    recarrega();
}

void AbaParametrosUsuario::recarrega() {
    preenchendo_ = true;
    grade_->setRowCount(0);
    // With one group chosen, every row shares the same GRUPO, so that column is hidden.
    grade_->setColumnHidden(3, grupo_.has_value());
    titulo_->setText(grupo_ ? QStringLiteral("Parametros ( ") + *grupo_ + u')' : QStringLiteral("Parametros"));
    const bool podeAlterar = contexto_.dados.administrador() || contexto_.direitos.podeAlterar();
    if (usuario_ > 0)
        contexto_.protegido([&] {
            const auto linhas =
                ParametrosUsuario(contexto_.dados.fatura(), contexto_.dados.sistema(), usuario_).linhas(grupo_);
            for (const data::Registro& r : linhas) {
                const int l = grade_->rowCount();
                grade_->insertRow(l);
                const QString colunas[] = {QStringLiteral("PARAMETRO"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"),
                                           QStringLiteral("GRUPO")};
                for (int c = 0; c < 4; ++c) {
                    auto* item = new QTableWidgetItem(r.texto(colunas[c]));
                    // Only VALOR stays editable, and only with the right. For example, a
                    // non-administrator without podeAlterar gets a fully read-only grid.
                    if (c != 2 || !podeAlterar) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                    // The row's INDICE is kept on the column-0 item as the key gravaValor writes
                    // by.
                    if (c == 0) item->setData(Qt::UserRole, r.valor(QStringLiteral("INDICE")));
                    grade_->setItem(l, c, item);
                }
            }
        });
    preenchendo_ = false;
}

void AbaParametrosUsuario::gravaValor(int linha, const QString& valor) {
    const QTableWidgetItem* chave = grade_->item(linha, 0);
    if (!chave || usuario_ <= 0) return;
    // Without the right, the typed value is discarded by reloading from the database.
    if (!contexto_.dados.administrador() && !contexto_.direitos.podeAlterar()) return recarrega();
    contexto_.protegido([&] {
        ParametrosUsuario(contexto_.dados.fatura(), contexto_.dados.sistema(), usuario_)
            .defineValor(chave->data(Qt::UserRole).toLongLong(), valor);
    });
    // The grid is always reloaded, so after a failure it shows the stored value again.
    recarrega();
}

void AbaParametrosUsuario::recuperaParametros() {
    if (usuario_ <= 0) return;
    // It creates the user's missing parameter rows: the same right as including one.
    if (!contexto_.dados.administrador() && !contexto_.direitos.podeIncluir()) {
        contexto_.mensagens.show(data::MessageService::Kind::Error,
                                 QStringLiteral("Usuário sem permissão para incluir parâmetros de usuários."));
        return;
    }
    if (contexto_.protegido([&] {
            ParametrosUsuario(contexto_.dados.fatura(), contexto_.dados.sistema(), usuario_).recupera();
        })) {
        // mostraUsuario rebuilds the tree as well as the grid, so groups created by the recovery
        // appear.
        mostraUsuario(usuario_);
        contexto_.mensagens.show(data::MessageService::Kind::Information, kParametrosUsuarioGerados);
    }
}

}  // namespace admin
