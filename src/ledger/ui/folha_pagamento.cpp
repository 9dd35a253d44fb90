/*
 * Maintains the payroll integration table INTEGRACAO_FOLHA, where each payroll item maps to a
 * debit account and a credit account. A data model loads the table joined with the chart to get
 * the account names, and lets the debit and credit cells be edited in place. Both cell edits and
 * new rows go through the page. It first checks each account with confereContaDaFolha, then writes
 * the row with audit columns (user, timestamp, station address and program version) and reloads
 * the grid. The administrator flag or the user's rights decide whether cells are editable and
 * whether Incluir is enabled.
 */
#include "ledger/ui/folha_pagamento.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHostAddress>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QPushButton>

#include "data/fb/attachment.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "ledger/conta_folha.h"
#include "data/session/dados.h"
#include "ui/grade_dados.h"
#include "ui/modelo_dados.h"

namespace ledger {

namespace {

// Returns the first non-loopback IPv4 address, in the order the interfaces are listed, cut to 16
// characters. If none is found, it falls back to the loopback address.
QString ipDaEstacao() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback()) return a.toString().left(16);
    return QStringLiteral("127.0.0.1");
}

// Builds the program name and version for the audit columns, cut to 20 characters.
QString versao() { return (QStringLiteral("Contabil-") + QCoreApplication::applicationVersion()).left(20); }

// Left joins keep mapping rows whose codes match no account; those rows get null names. Codes are
// matched as text: the chart code cast to VARCHAR(15) against the stored code trimmed. The
// trailing space lets callers append a WHERE or ORDER BY clause directly.
const QString kSelecaoFolha = QStringLiteral(
    "SELECT F.INDICE, F.CONTA, F.DEBITO, D.NOME AS NOMEDEBITO, F.CREDITO, C.NOME AS NOMECREDITO "
    "FROM INTEGRACAO_FOLHA F "
    "LEFT JOIN PLANOCONTAS D ON CAST(D.CODIGOCONTABIL AS VARCHAR(15)) = TRIM(F.DEBITO) "
    "LEFT JOIN PLANOCONTAS C ON CAST(C.CODIGOCONTABIL AS VARCHAR(15)) = TRIM(F.CREDITO) ");

// The grid: the debit and credit codes are edited in place, through the account check.
class ModeloFolha : public ui::ModeloDados {
public:
    ModeloFolha(fb::Attachment& banco, FolhaPagamento& pagina, bool editavel, QObject* parent)
        : ModeloDados(banco, QStringLiteral("INTEGRACAO_FOLHA"), QStringLiteral("INDICE"), parent),
          pagina_(pagina), editavel_(editavel) {}
    // Only DEBITO and CREDITO become editable, and only when the page was built with edit rights;
    // every other column keeps the base flags.
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        Qt::ItemFlags f = ModeloDados::flags(i);
        const QString c = colunas().value(i.column()).campo;
        if (editavel_ && (c == u"DEBITO" || c == u"CREDITO")) f |= Qt::ItemIsEditable;
        return f;
    }
    // Edits are not stored in the model. The page checks and writes the account, then reloads, and
    // the returned flag tells the view whether the edit took.
    bool setData(const QModelIndex& i, const QVariant& v, int papel) override {
        if (papel != Qt::EditRole) return false;
        return pagina_.alteraConta(i.row(), colunas().value(i.column()).campo, v.toString());
    }

private:
    FolhaPagamento& pagina_;
    bool editavel_;
};

}  // namespace

FolhaPagamento::FolhaPagamento(const ui::ContextoJanela& contexto, QWidget* parent) : QWidget(parent), contexto_(contexto) {
    auto* layout = new QVBoxLayout(this);
    // Administrators may always edit; other users need the alteration right. The same flag turns
    // on the edit triggers below.
    const bool altera = contexto_.dados.administrador() || contexto_.direitos.podeAlterar();
    modelo_ = new ModeloFolha(contexto_.dados.contabil(), *this, altera, this);
    modelo_->defineColunas({{QStringLiteral("CONTA"), QStringLiteral("Sistema  Folha")},
                            {QStringLiteral("DEBITO"), QStringLiteral("Débito")},
                            {QStringLiteral("NOMEDEBITO"), QStringLiteral("Nome da Conta Débito")},
                            {QStringLiteral("CREDITO"), QStringLiteral("Crédito")},
                            {QStringLiteral("NOMECREDITO"), QStringLiteral("Nome da Conta Crédito")}});
    grade_ = new ui::GradeDados(contexto_.dados.cores(), this);
    grade_->setObjectName(QStringLiteral("GradeFolha"));
    grade_->setModelo(modelo_);
    grade_->verticalHeader()->hide();
    if (altera) grade_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    const int letra = fontMetrics().averageCharWidth();
    // Widths are measured in average character widths of the current font: 14 for the code columns
    // and 40 for the two name columns.
    for (int i : {0, 1, 3}) grade_->setColumnWidth(i, 14 * letra);
    for (int i : {2, 4}) grade_->setColumnWidth(i, 40 * letra);
    layout->addWidget(grade_, 1);

    auto* linha = new QHBoxLayout;
    item_ = new QLineEdit(this);
    debito_ = new QLineEdit(this);
    credito_ = new QLineEdit(this);
    // Each field accepts only positive whole numbers up to the largest 32-bit int.
    for (QLineEdit* e : {item_, debito_, credito_}) e->setValidator(new QIntValidator(1, 2147483647, e));
    auto* incluir = new QPushButton(QStringLiteral("Incluir"), this);
    incluir->setEnabled(contexto_.dados.administrador() || contexto_.direitos.podeIncluir());
    linha->addWidget(new QLabel(QStringLiteral("Sistema  Folha"), this));
    linha->addWidget(item_);
    linha->addWidget(new QLabel(QStringLiteral("Débito"), this));
    linha->addWidget(debito_);
    linha->addWidget(new QLabel(QStringLiteral("Crédito"), this));
    linha->addWidget(credito_);
    linha->addWidget(incluir);
    layout->addLayout(linha);
    // The fields are cleared only when the row was written, so a refused account leaves the input
    // in place for correction.
    connect(incluir, &QPushButton::clicked, this, [this] {
        if (inclui(item_->text(), debito_->text(), credito_->text()))
            for (QLineEdit* e : {item_, debito_, credito_}) e->clear();
    });
}

void FolhaPagamento::abre() {
    // Reloads the whole table ordered by payroll item code.
    contexto_.protegido([this] { modelo_->carrega(kSelecaoFolha + QStringLiteral("ORDER BY F.CONTA")); });
}

// A condition that matches no row empties the grid while keeping the query's columns.
void FolhaPagamento::fecha() { modelo_->carrega(kSelecaoFolha + QStringLiteral("WHERE 1 = 0")); }

// Runs the account check in a read-only transaction. Any refusal text is shown as an error and
// returned; an empty result means the account is accepted.
QString FolhaPagamento::recusa(const QString& conta) {
    QString r;
    contexto_.protegido([&] {
        fb::Attachment& att = contexto_.dados.contabil();
        fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
        r = ledger::confereContaDaFolha(att, tx, conta).recusa;
    });
    if (!r.isEmpty()) contexto_.mensagens.show(data::MessageService::Kind::Error, r);
    return r;
}

// The item code must parse as an integer after trimming; only then are the accounts checked.
bool FolhaPagamento::inclui(const QString& item, const QString& debito, const QString& credito) {
    bool numero = false;
    const int conta = item.trimmed().toInt(&numero);
    if (!numero) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, QStringLiteral("Informe o código do item da folha."));
        return false;
    }
    // The check short-circuits: the credit account is checked only if the debit account passed, so
    // at most one refusal message appears.
    if (!recusa(debito).isEmpty() || !recusa(credito).isEmpty()) return false;
    const bool ok = contexto_.protegido([&] {
        // The key comes from the generator GEN_INTEGRACAO_FOLHA, the codes are stored trimmed, and
        // USER1 to VERSAO1 record who created the row, from which station and with which program
        // version.
        contexto_.dados.ExecutaSQL(
            QStringLiteral("INSERT INTO INTEGRACAO_FOLHA (INDICE, CONTA, DEBITO, CREDITO, USER1, DATAUSER1, IP1, VERSAO1) "
                           "VALUES (GEN_ID(GEN_INTEGRACAO_FOLHA, 1), :CONTA, :D, :C, :U, CURRENT_TIMESTAMP, :IP, :V)"),
            {{QStringLiteral("CONTA"), conta}, {QStringLiteral("D"), debito.trimmed()}, {QStringLiteral("C"), credito.trimmed()},
             {QStringLiteral("U"), contexto_.dados.usuarioEmUso()}, {QStringLiteral("IP"), ipDaEstacao()},
             {QStringLiteral("V"), versao()}},
            &contexto_.dados.contabil());
    });
    // A successful insert reloads the grid, so the new row appears in code order with its account
    // names.
    if (ok) abre();
    return ok;
}

bool FolhaPagamento::alteraConta(int linha, const QString& campo, const QString& conta) {
    // The column name is later spliced into the SQL text, so anything other than the two account
    // columns is rejected here.
    if (campo != u"DEBITO" && campo != u"CREDITO") return false;
    if (!recusa(conta).isEmpty()) return false;
    // The row's key is read from the loaded row; a missing INDICE gives 0.
    const qint64 indice = modelo_->linha(linha).inteiro(QStringLiteral("INDICE")).value_or(0);
    const bool ok = contexto_.protegido([&] {
        // %1 is filled with one of two fixed names, never with the caller's text. USER2 to VERSAO2
        // record the change.
        contexto_.dados.ExecutaSQL(
            QStringLiteral("UPDATE INTEGRACAO_FOLHA SET %1 = :CONTA, USER2 = :U, DATAUSER2 = CURRENT_TIMESTAMP, IP2 = :IP, "
                           "VERSAO2 = :V WHERE INDICE = :I")
                .arg(campo == u"DEBITO" ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO")),
            {{QStringLiteral("CONTA"), conta.trimmed()}, {QStringLiteral("U"), contexto_.dados.usuarioEmUso()},
             {QStringLiteral("IP"), ipDaEstacao()}, {QStringLiteral("V"), versao()}, {QStringLiteral("I"), indice}},
            &contexto_.dados.contabil());
    });
    if (ok) abre();
    return ok;
}

}  // namespace ledger
