/*
 * Builds a page that lists, for each account, twelve monthly debit columns and twelve monthly
 * credit columns for one year. The constructor lays out the year spin box, the apply button and a
 * three-way radio group. It defines the model's columns in a fixed order and hands the model to
 * the data grid. abre loads the DISTRIBUICAO_ANUAL query for 1 January to 31 December of the
 * chosen year through contexto_.protegido. fecha reloads with a condition that matches no row.
 * mostraTipo hides the debit half or the credit half of the month columns.
 */
#include "ledger/ui/distribuicao_saldos.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDate>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

#include "data/session/dados.h"
#include "ledger/ui/modelo_listagem_plano.h"
#include "ui/grade_dados.h"

namespace ledger {

namespace {

const QStringList kMeses{QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
                         QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
                         QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
                         QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro")};

// Joins the side prefix with the month padded to two digits: campo("DEB", 3) gives "DEB03" and
// campo("CRE", 12) gives "CRE12".
QString campo(const char* lado, int mes) { return QString::fromLatin1(lado) + QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0')); }

// The text ends in a space so that abre and fecha can append their ORDER BY or WHERE clause
// straight after it.
const QString kSelecaoDistribuicao = QStringLiteral(
    "SELECT P.CONTAS, P.NOME, D.* FROM DISTRIBUICAO_ANUAL(:DATA1, :DATA2) D "
    "JOIN PLANOCONTAS P ON P.CODIGOCONTABIL = D.RESUMO ");

}  // namespace

DistribuicaoSaldos::DistribuicaoSaldos(const ui::ContextoJanela& contexto, QWidget* parent)
    : QWidget(parent), contexto_(contexto) {
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ano"), this));
    ano_ = new QSpinBox(this);
    ano_->setObjectName(QStringLiteral("Ano"));
    ano_->setRange(2000, 2100);
    ano_->setValue(QDate::currentDate().year());
    topo->addWidget(ano_);
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar Filtro"), this);
    topo->addWidget(aplicar);
    auto* caixa = new QGroupBox(QStringLiteral("Tipo de Lançamentos "), this);
    auto* linha = new QHBoxLayout(caixa);
    tipos_ = new QButtonGroup(this);
    int i = 0;
    for (const QString& t : {QStringLiteral("Todos"), QStringLiteral("Debitos"), QStringLiteral("Creditos")}) {
        auto* r = new QRadioButton(t, caixa);
        tipos_->addButton(r, i++);
        linha->addWidget(r);
    }
    tipos_->button(0)->setChecked(true);
    topo->addWidget(caixa);
    topo->addStretch(1);
    layout->addLayout(topo);

    QStringList valores;
    QList<ui::ModeloDados::Coluna> colunas{{QStringLiteral("CONTAS"), QStringLiteral("Codigo Contábil")},
                                           {QStringLiteral("NOME"), QStringLiteral("Descrição")}};
    // Debits come before credits, which fixes the column indexes: 0 is the code, 1 the name, 2..13
    // January to December debits and 14..25 the credits. mostraTipo hides columns by these
    // indexes, so this order must stay as it is.
    for (const char* lado : {"DEB", "CRE"})
        for (int m = 1; m <= 12; ++m) {
            colunas.append({campo(lado, m), kMeses[m - 1] + (lado[0] == 'D' ? QStringLiteral("(D)") : QStringLiteral("(C)"))});
            valores << campo(lado, m);
        }
    modelo_ = new ModeloValores(contexto_.dados.contabil(), {}, {}, valores, false, this);
    modelo_->defineColunas(colunas);
    grade_ = new ui::GradeDados(contexto_.dados.cores(), this);
    grade_->setObjectName(QStringLiteral("GradeDistribuicao"));
    grade_->setModelo(modelo_);
    grade_->verticalHeader()->hide();
    grade_->setColumnWidth(0, fontMetrics().averageCharWidth() * 14);
    grade_->setColumnWidth(1, fontMetrics().averageCharWidth() * 40);
    layout->addWidget(grade_, 1);

    connect(aplicar, &QPushButton::clicked, this, &DistribuicaoSaldos::abre);
    connect(tipos_, &QButtonGroup::idClicked, this, [this](int id) { mostraTipo(Tipo(id)); });
}

void DistribuicaoSaldos::defineAno(int ano) { ano_->setValue(ano); }

void DistribuicaoSaldos::abre() {
    const int ano = ano_->value();
    contexto_.protegido([&] {
        modelo_->carrega(kSelecaoDistribuicao + QStringLiteral("ORDER BY P.CONTAS"),
                         {{QStringLiteral("DATA1"), QDate(ano, 1, 1)}, {QStringLiteral("DATA2"), QDate(ano, 12, 31)}});
    });
}

// The WHERE 1 = 0 clause returns no rows while keeping the same query and parameters. The fixed
// dates are there only because the procedure needs both parameters bound.
void DistribuicaoSaldos::fecha() { modelo_->carrega(kSelecaoDistribuicao + QStringLiteral("WHERE 1 = 0"), {{QStringLiteral("DATA1"), QDate(2000, 1, 1)}, {QStringLiteral("DATA2"), QDate(2000, 1, 1)}}); }

void DistribuicaoSaldos::mostraTipo(Tipo tipo) {
    tipos_->button(int(tipo))->setChecked(true);
    for (int m = 0; m < 12; ++m) {
        grade_->setColumnHidden(2 + m, tipo == Tipo::Creditos);
        grade_->setColumnHidden(14 + m, tipo == Tipo::Debitos);
    }
}

}  // namespace ledger
