#pragma once

#include <QAbstractTableModel>
#include <QObject>
#include <QString>
#include <vector>

namespace fb { class Attachment; }

// One read-only list of the shared filter lists: a number (reduced code, cost centre or
// department), an optional structured code and a name, with the row a chooser starts on.
class ListaFiltro : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Item {
        int codigo = 0;
        QString contas;  // CONTAS of an account; empty for cost centres and departments
        QString nome;
    };
    enum Coluna { Codigo = 0, Contas = 1, Nome = 2 };

    explicit ListaFiltro(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void substitui(std::vector<Item> itens, bool noUltimo);
    const std::vector<Item>& itens() const { return itens_; }
    // The row the list stands on (-1 when empty): the first row of a "from" list, the last
    // of a "to" list, after each reopening.
    int atual() const { return atual_; }
    const Item* itemAtual() const;
    // The row of a number (-1 when absent).
    int linhaDe(int codigo) const;

private:
    std::vector<Item> itens_;
    int atual_ = -1;
};

// TTabFiltroContabil: the lists every report filter offers for its "from … to …" choosers:
// cost centres (Custos1/Custos2), accounts by structured code (Contas1/Contas2) and the
// finance departments (CustosFin1/CustosFin2). The first list of each pair starts on its
// first row and the second on its last, so a pair of choosers starts on the whole range.
class TTabFiltroContabil : public QObject {
    Q_OBJECT
public:
    explicit TTabFiltroContabil(QObject* parent = nullptr);

    // Reopens the cost-centre lists from the accounting database and, when a finance
    // database is given (and keeps DEPARTAMENTO), the department lists.
    void AbreTabelaCustos(fb::Attachment& contabil, fb::Attachment* financeiro = nullptr);
    void AbreTabelaContas(fb::Attachment& contabil);

    ListaFiltro Custos1, Custos2;
    ListaFiltro Contas1, Contas2;
    ListaFiltro CustosFin1, CustosFin2;
};
