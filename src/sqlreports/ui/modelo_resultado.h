#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

#include "sqlreports/consulta_relatorio.h"
#include "sqlreports/relatorio_sql.h"

namespace sqlreports {

// The "Resultado" grid's rows, fetched from the open statement a page at a time as the grid
// scrolls (canFetchMore/fetchMore): a result of a million rows is never loaded whole.
// Column i takes the title, alignment and format of the i-th field row, as the builder lays
// its result out.
class ModeloResultado : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kPagina = 200;

    explicit ModeloResultado(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Shows an open statement whose first rows were already fetched.
    void mostra(std::unique_ptr<ConsultaRelatorio> consulta, std::vector<QVariantList> primeiras,
                const std::vector<CampoRelatorio>& campos);
    void limpa();

    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(linhas_.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(nomes_.size()); }
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;
    bool canFetchMore(const QModelIndex& pai) const override;
    void fetchMore(const QModelIndex& pai) override;

    const QStringList& campos() const { return nomes_; }
    const std::vector<QVariantList>& linhas() const { return linhas_; }
    // Fetches until `quantas` rows are held or the result ends.
    void buscaAte(int quantas);
    bool terminou() const { return !consulta_ || consulta_->terminou(); }
    // The display width in characters the field row asks for (0: free).
    int tamanho(int coluna) const;

private:
    std::unique_ptr<ConsultaRelatorio> consulta_;
    QStringList nomes_;
    std::vector<QVariantList> linhas_;
    std::vector<CampoRelatorio> campos_;  // by position
};

}  // namespace sqlreports
