/*
 * Shows the rows of one SELECT as a table model. carrega keeps the SQL and its named parameters,
 * and recarrega runs them. defineColunas chooses which query columns appear and in what order.
 * gravaValor writes one cell through the table's key and merges the stored row back. Display text
 * is formatted here, while the edit role gives the raw value.
 */
#include "ui/modelo_dados.h"

#include <QDateTime>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/gravacao.h"

namespace ui {

ModeloDados::ModeloDados(fb::Attachment& banco, QString tabela, QString chave, QObject* parent)
    : QAbstractTableModel(parent), banco_(banco), tabela_(std::move(tabela)), chave_(std::move(chave)) {}

void ModeloDados::defineColunas(QList<Coluna> colunas) {
    beginResetModel();
    colunas_ = std::move(colunas);
    endResetModel();
}

void ModeloDados::carrega(const QString& sql, const QVariantMap& parametros) {
    sql_ = sql;
    parametros_ = parametros;
    recarrega();
}

void ModeloDados::recarrega() {
    // Rows are gathered, and the transaction closed, before the reset; so a query that raises
    // leaves the shown rows as they were.
    std::vector<data::Registro> linhas;
    {
        fb::Transaction tx(banco_, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(banco_, tx, sql_);
        for (auto it = parametros_.cbegin(); it != parametros_.cend(); ++it) st.bind(it.key(), it.value());
        auto rs = st.executeQuery();
        while (rs.next()) linhas.push_back(data::Registro::deLinha(rs));
    }
    beginResetModel();
    linhas_ = std::move(linhas);
    endResetModel();
}

QVariant ModeloDados::valor(int indice, int coluna) const {
    // A row or column out of range yields an invalid QVariant instead of an out-of-bounds access.
    if (indice < 0 || indice >= rowCount() || coluna < 0 || coluna >= colunas_.size()) return {};
    return linhas_[size_t(indice)].valor(colunas_[coluna].campo);
}

void ModeloDados::gravaValor(int indice, const QString& campo, const QVariant& valor) {
    data::Registro mudanca;
    // Only the key and the one changed column go into the update. at() raises std::out_of_range
    // for a bad index before anything is written.
    mudanca.define(chave_, linhas_.at(size_t(indice)).valor(chave_));
    mudanca.define(campo, valor);
    const data::Registro gravado = data::AlteraERetorna(banco_, tabela_, chave_, mudanca);
    // Keep the query's own columns: take from the stored row only those it has.
    data::Registro& linha = linhas_[size_t(indice)];
    // Stored columns that the query does not select are ignored, and query columns that the stored
    // row lacks keep their old values.
    for (const QString& c : linha.colunas())
        if (gravado.tem(c)) linha.define(c, gravado.valor(c));
    emit dataChanged(index(indice, 0), index(indice, columnCount() - 1));
}

int ModeloDados::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(linhas_.size()); }

int ModeloDados::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : int(colunas_.size()); }

QVariant ModeloDados::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || (papel != Qt::DisplayRole && papel != Qt::EditRole)) return {};
    const QVariant v = valor(indice.row(), indice.column());
    if (papel != Qt::DisplayRole) return v;
    switch (v.typeId()) {
    case QMetaType::QString: return v.toString().trimmed();  // CHAR columns come padded
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: return v;
    }
}

QVariant ModeloDados::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (papel != Qt::DisplayRole) return {};
    if (orientacao == Qt::Horizontal && secao >= 0 && secao < colunas_.size()) return colunas_[secao].titulo;
    // Vertical headers number rows from 1, so row 0 shows "1".
    return orientacao == Qt::Vertical ? QVariant(secao + 1) : QVariant();
}

}  // namespace ui
