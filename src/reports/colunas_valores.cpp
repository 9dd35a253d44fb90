/*
 * Lays out report bands for a configurable set of value columns placed to the right of fixed
 * number, code and name columns. The constructor fixes one shared width for the value columns and
 * the x where they start. The header, detail and total bands, plus the CSV column list, derive
 * their positions from those two values and from the column order. Consecutive columns with the
 * same group text share one caption above their titles.
 */
#include "reports/colunas_valores.h"

#include <algorithm>

#include "reports/faixas_balancete.h"
#include "reports/faixas_livros.h"

namespace reports {

using namespace report_engine;

namespace {

constexpr double kFonteColunas = 7;
// The fixed left columns in report units: number, structured code, then the name, which stretches
// to where the values start.
constexpr double kXNO = 0, kWNO = 9, kXCod = 9.5, kWCod = 17.5, kXNome = 27.5;

// Values are right-aligned at the column font size, and the element is named after its field.
Element elementoValor(double x, double w, const ColunaValor& c, const QString& campo) {
    const ValueFormat f = c.formato;
    return Element::fieldOf(QRectF(x, 0.3, w, 3.8), campo, f).size(kFonteColunas).right().named(campo);
}

}  // namespace

ConjuntoColunas::ConjuntoColunas(std::vector<ColunaValor> colunas, double largura)
    : colunas_(std::move(colunas)), largura_(largura) {
    // An empty column list divides by 1, not 0. Each column gets at most 24 units, less when the
    // page is narrow after the name's start and 50 units kept for it. With width 190 and 5
    // columns, min(24, (190 − 27.5 − 50)/5) = 22.5, so values start at 190 − 112.5 = 77.5.
    const double n = static_cast<double>(std::max<std::size_t>(1, colunas_.size()));
    wValor_ = std::min(24.0, (largura_ - kXNome - 50) / n);
    xValores_ = largura_ - n * wValor_;
}

Band ConjuntoColunas::cabecalho(const QString& tituloNome) const {
    const bool comGrupos = std::any_of(colunas_.begin(), colunas_.end(), [](const ColunaValor& c) { return !c.grupo.isEmpty(); });
    const bool duasLinhas = std::any_of(colunas_.begin(), colunas_.end(), [](const ColunaValor& c) { return c.titulo.contains(u'\n'); });
    // Group captions take the top 5.3 units and push the titles down; any two-line title makes the
    // band 9.5 tall instead of 6.
    const double topo = comGrupos ? 5.3 : 0;
    Band b(BandKind::ColumnHeader, topo + (duasLinhas ? 9.5 : 6), QStringLiteral("Colunas"));
    auto naLinha = [topo](Element e) {
        e.rect.moveTop(e.rect.top() + topo);
        return e;
    };
    b.add(naLinha(titulo(kXNO, kWNO, QStringLiteral("N.O."))));
    b.add(naLinha(titulo(kXCod, kWCod, QStringLiteral("Cod. Cont."))));
    b.add(naLinha(titulo(kXNome, xValores_ - kXNome, tituloNome)));
    for (std::size_t i = 0; i < colunas_.size(); ++i) {
        const QStringList linhas = colunas_[i].titulo.split(u'\n');
        for (qsizetype k = 0; k < linhas.size(); ++k) {
            Element e = titulo(x(i), wValor_, linhas[k], true);
            // Each line of a multi-line title sits 3.8 units below the previous one.
            e.rect.moveTop(1 + topo + 3.8 * static_cast<double>(k));
            b.add(e);
        }
    }
    // A group caption spans its consecutive columns.
    for (std::size_t i = 0; i < colunas_.size();) {
        std::size_t j = i;
        while (j < colunas_.size() && colunas_[j].grupo == colunas_[i].grupo) ++j;
        if (!colunas_[i].grupo.isEmpty()) {
            const double w = static_cast<double>(j - i) * wValor_;
            b.add(Element::label(QRectF(x(i), 0.5, w, 4), colunas_[i].grupo)
                      .bold()
                      .size(8)
                      .centre()
                      .named(QStringLiteral("GRUPO_COLUNAS")));
            // The underline is inset by 1 unit at each end of the spanned width.
            b.add(Element::hline(x(i) + 1, 4.8, w - 2, 0.2));
        }
        i = j;
    }
    return b;
}

Band ConjuntoColunas::detalhe() const {
    Band d(BandKind::Detail, 4.4, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(kXNO, 0.3, kWNO, 3.8), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer)
              .size(kFonteColunas));
    d.add(Element::fieldOf(QRectF(kXCod, 0.3, kWCod, 3.8), QStringLiteral("CONTAS_MASC"), ValueFormat::Text)
              .size(kFonteColunas));
    d.add(Element::fieldOf(QRectF(kXNome, 0.3, xValores_ - kXNome - 1, 3.8), QStringLiteral("NOME"), ValueFormat::Text)
              .size(kFonteColunas));
    for (std::size_t i = 0; i < colunas_.size(); ++i) d.add(elementoValor(x(i), wValor_, colunas_[i], colunas_[i].campo));
    aplicaEstiloDaLinha(d);
    return d;
}

Band ConjuntoColunas::totalGeral() const {
    Band b(BandKind::Child, 7, QStringLiteral("TotalGeral"));
    b.add(Element::hline(0, 0.5, largura_, 0.3));
    b.add(Element::label(QRectF(kXNome, 1.5, 40, 4), QStringLiteral("Total Geral")).bold().size(8));
    for (std::size_t i = 0; i < colunas_.size(); ++i) {
        // A column without a total leaves a gap in the row; the total field is TOTAL_ followed by
        // the column's field.
        if (!colunas_[i].total) continue;
        Element e = elementoValor(x(i), wValor_, colunas_[i], QStringLiteral("TOTAL_") + colunas_[i].campo);
        e.rect.moveTop(1.6);
        b.add(e.bold());
    }
    return b;
}

std::vector<CsvColumn> ConjuntoColunas::csv() const {
    using K = CsvColumn::Kind;
    std::vector<CsvColumn> v{{QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
                             {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
                             {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}}};
    for (const ColunaValor& c : colunas_) {
        // A debit/credit column becomes two CSV columns from the same field: the absolute amount,
        // and its side under the field name plus _DC.
        if (c.formato == ValueFormat::MoneyDC) {
            v.push_back({c.campo, c.campo, K::MoneyAbs, {}});
            v.push_back({c.campo + QStringLiteral("_DC"), c.campo, K::Side, {}});
        } else {
            // Any other format except Text exports as Money.
            v.push_back({c.campo, c.campo, c.formato == ValueFormat::Text ? K::Text : K::Money, {}});
        }
    }
    return v;
}

}  // namespace reports
