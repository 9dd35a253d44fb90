#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QVariantMap>
#include <vector>

#include "data/session/registro.h"

namespace fb { class Attachment; }

namespace ui {

// The rows of one query of a table, for a data grid. A changed value is written to its row
// at once (committed and read back by the key), like every change of the program.
class ModeloDados : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Coluna {
        QString campo;   // upper case column of the query
        QString titulo;  // header text
    };

    ModeloDados(fb::Attachment& banco, QString tabela, QString chave, QObject* parent = nullptr);

    void defineColunas(QList<Coluna> colunas);
    const QList<Coluna>& colunas() const { return colunas_; }
    // Runs a fixed SELECT (values bound by name) and shows its rows.
    void carrega(const QString& sql, const QVariantMap& parametros = {});
    // Runs the last SELECT again.
    void recarrega();

    const data::Registro& linha(int indice) const { return linhas_.at(size_t(indice)); }
    QVariant valor(int indice, int coluna) const;
    // Writes one column of a row, commits and shows the stored row. Database errors are raised.
    void gravaValor(int indice, const QString& campo, const QVariant& valor);

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    fb::Attachment& banco_;
    QString tabela_;
    QString chave_;
    QList<Coluna> colunas_;
    QString sql_;
    QVariantMap parametros_;
    std::vector<data::Registro> linhas_;
};

}  // namespace ui
