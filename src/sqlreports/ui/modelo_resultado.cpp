/*
 * Keeps the rows fetched so far from an open statement and grows them by pages of kPagina when the
 * view asks. Each cell is formatted by the field row at the same column position. mostra and limpa
 * reset the whole model, so views drop their old rows and columns.
 */
#include "sqlreports/ui/modelo_resultado.h"

#include "sqlreports/formato_campo.h"

namespace sqlreports {

void ModeloResultado::mostra(std::unique_ptr<ConsultaRelatorio> consulta, std::vector<QVariantList> primeiras,
                             const std::vector<CampoRelatorio>& campos) {
    beginResetModel();
    consulta_ = std::move(consulta);
    // With no statement there are no column names, so columnCount is zero.
    nomes_ = consulta_ ? consulta_->campos() : QStringList();
    linhas_ = std::move(primeiras);
    campos_ = campos;
    endResetModel();
}

void ModeloResultado::limpa() {
    beginResetModel();
    consulta_.reset();
    nomes_.clear();
    linhas_.clear();
    campos_.clear();
    endResetModel();
}

QVariant ModeloResultado::data(const QModelIndex& i, int papel) const {
    if (!i.isValid() || i.row() >= int(linhas_.size())) return {};
    const QVariant v = linhas_[size_t(i.row())].value(i.column());
    const CampoRelatorio* c = i.column() < int(campos_.size()) ? &campos_[size_t(i.column())] : nullptr;
    if (papel == Qt::DisplayRole) return formataValor(v, c ? c->mascara : QString());
    if (papel == Qt::TextAlignmentRole) {
        // A column without a field row aligns by its value: numbers to the right, anything else to
        // the left.
        const QString a = c ? c->alinhamento : (valorNumerico(v) ? QStringLiteral("D") : QStringLiteral("E"));
        if (a == QStringLiteral("D")) return int(Qt::AlignRight | Qt::AlignVCenter);
        if (a == QStringLiteral("C")) return int(Qt::AlignCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant ModeloResultado::headerData(int secao, Qt::Orientation o, int papel) const {
    if (papel != Qt::DisplayRole) return {};
    // Rows are numbered from one, so row 0 shows 1.
    if (o == Qt::Vertical) return secao + 1;
    if (secao < int(campos_.size()) && !campos_[size_t(secao)].titulo.isEmpty()) return campos_[size_t(secao)].titulo;
    return nomes_.value(secao);
}

int ModeloResultado::tamanho(int coluna) const {
    return coluna < int(campos_.size()) ? campos_[size_t(coluna)].tamanho : 0;
}

bool ModeloResultado::canFetchMore(const QModelIndex& pai) const {
    return !pai.isValid() && consulta_ && !consulta_->terminou();
}

void ModeloResultado::fetchMore(const QModelIndex& pai) {
    if (!canFetchMore(pai)) return;
    // The whole page is collected before beginInsertRows so the view gets one insertion: with 120
    // rows held and 50 left, rows 120 to 169 are added before proxima runs out.
    std::vector<QVariantList> novas;
    while (int(novas.size()) < kPagina)
        if (auto l = consulta_->proxima()) novas.push_back(std::move(*l));
        else break;
    if (novas.empty()) return;
    beginInsertRows({}, int(linhas_.size()), int(linhas_.size() + novas.size()) - 1);
    for (auto& l : novas) linhas_.push_back(std::move(l));
    endInsertRows();
}

// Fetches in whole pages, so it may pass the target: asking for 500 rows from zero holds 600 after
// three pages.
void ModeloResultado::buscaAte(int quantas) {
    while (int(linhas_.size()) < quantas && canFetchMore({})) fetchMore({});
}

}  // namespace sqlreports
