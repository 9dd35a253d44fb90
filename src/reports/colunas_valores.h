#pragma once

#include <QString>
#include <vector>

#include "report_engine/band.h"
#include "report_engine/element.h"
#include "report_engine/report_layout.h"

namespace reports {

// One value column of a statement laid out as "N.O.", "Cod. Cont.", the account's name and then
// the values.
struct ColunaValor {
    QString titulo;  // caption; "\n" breaks it in two lines
    QString campo;   // the record field (and the CSV column)
    report_engine::ValueFormat formato = report_engine::ValueFormat::Money;  // Money, MoneyDC or Text
    QString grupo;   // caption over the consecutive columns of the same group ("": none)
    bool total = true;  // "Total Geral" prints TOTAL_<campo>
};

// The bands of such a statement from its column list: the value columns take the right of the
// page, the name what is left. Detail records carry CODIGOCONTABIL, CONTAS, CONTAS_MASC, NOME,
// NEGRITO, FUNDO and the columns' fields; the summary record TOTAL_<campo>.
class ConjuntoColunas {
public:
    ConjuntoColunas(std::vector<ColunaValor> colunas, double largura);

    report_engine::Band cabecalho(const QString& tituloNome) const;
    report_engine::Band detalhe() const;
    report_engine::Band totalGeral() const;
    // CODIGOCONTABIL;CONTAS;NOME, then each column (a MoneyDC column as <campo>;<campo>_DC).
    std::vector<report_engine::CsvColumn> csv() const;

    const std::vector<ColunaValor>& colunas() const { return colunas_; }

private:
    double x(std::size_t i) const { return xValores_ + static_cast<double>(i) * wValor_; }
    std::vector<ColunaValor> colunas_;
    double largura_, wValor_, xValores_;
};

}  // namespace reports
