#pragma once

#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>
#include <exception>
#include <functional>

#include "data/session/cores_empresa.h"

namespace ui {

class ModeloDados;

// The colour of an interface colour on screen (the system highlight from the palette).
QColor CorNaTela(const data::Cor& cor, const QPalette& paleta, bool texto);

// The shared cell painting of the data grids (PintaGrade): odd records on CorDBGrid, even
// ones on white, black text; the selected or focused cell on CorSelecao.
class PintaGradeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PintaGradeDelegate(const data::CoresInterface& cores, QObject* parent = nullptr);
    void paint(QPainter* painter, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

protected:
    // The colours of the cell in `opcao` (background and text set), by its record number.
    void aplicaCores(QStyleOptionViewItem& opcao, const QModelIndex& indice) const;

private:
    data::CoresInterface cores_;
};

// A data grid over a dataset model, painted with the company's grid colours, one row
// selected at a time.
class GradeDados : public QTableView {
    Q_OBJECT
public:
    GradeDados(const data::CoresInterface& cores, QWidget* parent = nullptr);
    void setModelo(ModeloDados* modelo);
    ModeloDados* modelo() const { return modelo_; }
    // Where database errors of a change go (TSGBD::ControleDeErroException in the program).
    void defineTrataErro(std::function<void(const std::exception&)> trata) { trataErro_ = std::move(trata); }

protected:
    const data::CoresInterface& cores() const { return cores_; }
    void trata(const std::exception& e) const;

private:
    data::CoresInterface cores_;
    ModeloDados* modelo_ = nullptr;
    std::function<void(const std::exception&)> trataErro_;
};

}  // namespace ui
