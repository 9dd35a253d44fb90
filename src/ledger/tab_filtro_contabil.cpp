/*
 * Fills the filter lists of cost centres, finance departments and accounts. They are flat
 * three-column Qt models held in pairs by TTabFiltroContabil. Each pair is filled from one query:
 * the first list's current row is the first item and the second's is the last. The current row is
 * set only when a list is replaced.
 */
#include "ledger/tab_filtro_contabil.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace {

// Opens its own read-only transaction. Columns are read by position: the code, then CONTAS when
// comContas is set, then the name. A null code becomes 0.
std::vector<ListaFiltro::Item> le(fb::Attachment& att, const QString& sql, bool comContas) {
    std::vector<ListaFiltro::Item> itens;
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, sql);
    auto rs = st.executeQuery();
    while (rs.next()) {
        ListaFiltro::Item i;
        i.codigo = rs.getInt(0).value_or(0);
        if (comContas) i.contas = rs.text(1).trimmed();
        i.nome = rs.text(comContas ? 2 : 1).trimmed();
        itens.push_back(std::move(i));
    }
    return itens;
}

// Looks the name up in the system table of relations, comparing it exactly as given, and reports
// only whether a row exists.
bool temTabela(fb::Attachment& att, const QString& tabela) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
    auto rs = st.bind("T", tabela).executeQuery();
    return rs.next();
}

}  // namespace

int ListaFiltro::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(itens_.size());
}

int ListaFiltro::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 3; }

QVariant ListaFiltro::data(const QModelIndex& index, int role) const {
    // Rows past the end give an empty value. The user role returns the code whatever the column.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Item& i = itens_[index.row()];
    if (role == Qt::UserRole) return i.codigo;
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    switch (index.column()) {
    case Codigo: return i.codigo;
    case Contas: return i.contas;
    case Nome: return i.nome;
    }
    return {};
}

void ListaFiltro::substitui(std::vector<Item> itens, bool noUltimo) {
    beginResetModel();
    itens_ = std::move(itens);
    // An empty list sets the current row to -1, so itemAtual returns null.
    atual_ = itens_.empty() ? -1 : (noUltimo ? static_cast<int>(itens_.size()) - 1 : 0);
    endResetModel();
}

const ListaFiltro::Item* ListaFiltro::itemAtual() const { return atual_ < 0 ? nullptr : &itens_[atual_]; }

// Linear search for the first row with that code; -1 when absent.
int ListaFiltro::linhaDe(int codigo) const {
    for (std::size_t i = 0; i < itens_.size(); ++i)
        if (itens_[i].codigo == codigo) return static_cast<int>(i);
    return -1;
}

TTabFiltroContabil::TTabFiltroContabil(QObject* parent) : QObject(parent) {}

void TTabFiltroContabil::AbreTabelaCustos(fb::Attachment& contabil, fb::Attachment* financeiro) {
    auto centros = le(contabil, QStringLiteral("SELECT CENTROCUSTO, NOME FROM CENTROCUSTO ORDER BY CENTROCUSTO ASC"), false);
    // The first list gets a copy and the second takes the original, so both hold the same items.
    Custos1.substitui(centros, false);
    Custos2.substitui(std::move(centros), true);
    std::vector<ListaFiltro::Item> deptos;
    // Departments are read only when a finance attachment is given and has the table. Otherwise
    // both department lists are reset to empty.
    if (financeiro && temTabela(*financeiro, QStringLiteral("DEPARTAMENTO")))
        deptos = le(*financeiro, QStringLiteral("SELECT DEPTO, A_NOME FROM DEPARTAMENTO ORDER BY A_NOME"), false);
    CustosFin1.substitui(deptos, false);
    CustosFin2.substitui(std::move(deptos), true);
}

void TTabFiltroContabil::AbreTabelaContas(fb::Attachment& contabil) {
    auto contas = le(contabil,
                     QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME FROM PLANOCONTAS ORDER BY CONTAS ASC"), true);
    Contas1.substitui(contas, false);
    Contas2.substitui(std::move(contas), true);
}
