#pragma once

#include <functional>

#include "ui/modelo_dados.h"

namespace ledger {

// The chart listing's rows: the marker column OK computed from the code and whether the
// account carries posting lines (TEMLANC), and the editable columns written through the
// chart's rules by `grava` (which raises the refusal).
class ModeloListagemPlano : public ui::ModeloDados {
    Q_OBJECT
public:
    using Gravador = std::function<void(int codigoContabil, const QString& campo, const QVariant& valor)>;

    ModeloListagemPlano(fb::Attachment& banco, Gravador grava, QObject* parent = nullptr);

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;

private:
    Gravador grava_;
};

}  // namespace ledger

namespace ledger {

// A grid whose number columns (`valores`) show as money ("1.234,56") and, when `editavel`,
// take typed amounts written at once to their row.
class ModeloValores : public ui::ModeloDados {
    Q_OBJECT
public:
    ModeloValores(fb::Attachment& banco, QString tabela, QString chave, QStringList valores, bool editavel,
                  QObject* parent = nullptr);

    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    // Where a refused or failed write goes.
    std::function<void(const std::exception&)> trataErro;

private:
    QStringList valores_;
    bool editavel_;
};

}  // namespace ledger
