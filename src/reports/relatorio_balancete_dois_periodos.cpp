/*
 * Builds two reports from one code path: the two-period trial balance, with four value columns per
 * year on a landscape page, and the comparative balance sheet, with only the balance per year on a
 * portrait page. The Colunas value chosen by filtro.modo places every value element in the header,
 * detail, closing, total and CSV. Field names are a base name plus "2" for the second year, with
 * FECH_ or TOTAL_ in front for the summary record. The records are the visible lines grouped by
 * GruposPorDigito, followed by one summary record with the closing line, totals and group figures.
 */
#include "reports/relatorio_balancete_dois_periodos.h"

#include <QDate>
#include <algorithm>
#include <memory>

#include "report_engine/list_sources.h"
#include "reports/faixas_balancete.h"
#include "reports/faixas_livros.h"
#include "reports/mascara_contas.h"

namespace reports {

using namespace report_engine;

namespace leiaute_balancete_dois_periodos {

constexpr double kFonte = 7;
constexpr double xNO = 0, wNO = 9;
constexpr double xCod = 9.5, wCod = 17.5;
constexpr double xNome = 27.5;

// Where the value columns go: the two-period trial balance has four per year on a landscape
// page; the comparative balance sheet one per year on a portrait page.
struct Colunas {
    bool comparado = false;
    double wNome = 0, wValor = 0, x0 = 0;
    // In comparative mode, callers always pass column 0, since only the balance is placed.
    int porAno() const { return comparado ? 1 : 4; }
    // With the two-period values (x0 84, wValor 24), year 1 column 2 is at 84+(4+2)*24 = 228. In
    // the comparative layout (x0 130, wValor 30), year 1 is at 160 and ends at 190.
    double x(int ano, int coluna) const { return x0 + (ano * porAno() + coluna) * wValor; }
};

Colunas colunasDe(ModoDoisPeriodos modo) {
    // The fields are in order comparado, wNome, wValor, x0. The two-period columns end at 84+8*24
    // = 276 mm.
    if (modo == ModoDoisPeriodos::BalancoComparado) return {true, 100, 30, 130};
    return {false, 55, 24, 84};
}

// The position in these arrays is the column index used by campo, formato, colunasDoAno and
// defineAno.
const char* const kCampos[] = {"ANTERIOR", "DEBITO", "CREDITO", "SALDO"};
const char* const kTitulos[] = {"Anterior", "Debitos", "Creditos", "Saldo"};

QString campo(int ano, int coluna) {
    // campo(0,3) is "SALDO" and campo(1,3) is "SALDO2".
    return QString::fromLatin1(kCampos[coluna]) + (ano == 1 ? QStringLiteral("2") : QString());
}

// The columns of a year: all four, or the balance alone in the comparative balance sheet.
QList<int> colunasDoAno(const Colunas& c) { return c.comparado ? QList<int>{3} : QList<int>{0, 1, 2, 3}; }

// Column 0 (opening) and column 3 (balance) are signed; debit and credit are not.
ValueFormat formato(int coluna) { return coluna == 0 || coluna == 3 ? ValueFormat::MoneyDC : ValueFormat::Money; }

Band cabecalhoColunas(const Colunas& c, int ano1, int ano2) {
    Band b(BandKind::ColumnHeader, 10, QStringLiteral("Colunas"));
    for (int ano = 0; ano < 2; ++ano) {
        // Each year heading spans that year's porAno columns, and the rule under it is inset 1 mm
        // on each side.
        const double x = c.x(ano, 0), w = c.wValor * c.porAno();
        b.add(Element::label(QRectF(x, 0.5, w, 4), QStringLiteral("Ano %1").arg(ano == 0 ? ano1 : ano2))
                  .bold()
                  .size(8)
                  .centre()
                  .named(QStringLiteral("ANO%1").arg(ano + 1)));
        b.add(Element::hline(x + 1, 4.8, w - 2, 0.2));
    }
    auto linha2 = [](Element e) {
        e.rect.moveTop(5.3);
        return e;
    };
    b.add(linha2(titulo(xNO, wNO, QStringLiteral("N.O."))));
    b.add(linha2(titulo(xCod, wCod, QStringLiteral("Cod. Cont."))));
    b.add(linha2(titulo(xNome, c.wNome, QStringLiteral("Descrição"))));
    for (int ano = 0; ano < 2; ++ano)
        for (int k : colunasDoAno(c))
            b.add(linha2(titulo(c.x(ano, c.comparado ? 0 : k), c.wValor, QString::fromLatin1(kTitulos[k]), true)));
    return b;
}

Element valor(double x, double w, const QString& nome, ValueFormat f) {
    return Element::fieldOf(QRectF(x, 0.3, w, 3.8), nome, f).size(kFonte).right().named(nome);
}

Band detalhe(const Colunas& c) {
    Band d(BandKind::Detail, 4.4, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(xNO, 0.3, wNO, 3.8), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer).size(kFonte));
    d.add(Element::fieldOf(QRectF(xCod, 0.3, wCod, 3.8), QStringLiteral("CONTAS_MASC"), ValueFormat::Text).size(kFonte));
    d.add(Element::fieldOf(QRectF(xNome, 0.3, c.wNome, 3.8), QStringLiteral("NOME"), ValueFormat::Text).size(kFonte));
    for (int ano = 0; ano < 2; ++ano)
        for (int k : colunasDoAno(c)) d.add(valor(c.x(ano, c.comparado ? 0 : k), c.wValor, campo(ano, k), formato(k)));
    aplicaEstiloDaLinha(d);
    return d;
}

// The simulated closing line: each year's result carried into the result account.
Band linhaFechamento(const Colunas& c, const ParametrosLivros& par) {
    Band b(BandKind::Summary, 5, QStringLiteral("Fechamento"));
    b.add(Element::label(QRectF(xNO, 0.6, wNO, 4), par.codigoResultado).size(kFonte));
    b.add(Element::label(QRectF(xCod, 0.6, wCod, 4), par.contabilResultado).size(kFonte));
    b.add(Element::label(QRectF(xNome, 0.6, c.wNome, 4), par.nomeResultado).size(kFonte));
    for (int ano = 0; ano < 2; ++ano)
        for (int k : colunasDoAno(c)) {
            // For example, the second year's closing balance is read from FECH_SALDO2.
            Element e = valor(c.x(ano, c.comparado ? 0 : k), c.wValor, QStringLiteral("FECH_") + campo(ano, k), formato(k));
            e.rect.moveTop(0.6);
            b.add(e);
        }
    b.beforePrint = [](BandPrint& p) {
        // The closing line takes no space unless the summary record's FECH_MOSTRAR is true.
        if (!p.value(QStringLiteral("FECH_MOSTRAR")).toBool()) p.height = 0;
    };
    return b;
}

Band totalGeral(const Colunas& c, double largura) {
    Band b(BandKind::Child, 7, QStringLiteral("TotalGeral"));
    b.add(Element::hline(0, 0.5, largura, 0.3));
    b.add(Element::label(QRectF(xNome, 1.5, 40, 4), QStringLiteral("Total Geral")).bold().size(8));
    for (int ano = 0; ano < 2; ++ano)
        for (int k : colunasDoAno(c)) {
            Element e = valor(c.x(ano, c.comparado ? 0 : k), c.wValor, QStringLiteral("TOTAL_") + campo(ano, k), formato(k));
            e.rect.moveTop(1.6);
            b.add(e.bold());
        }
    return b;
}

// Writes all four fields of a year, even in comparative mode, where only the balance prints; the
// balance comes from AnoConta::saldo().
void defineAno(Record& r, const QString& prefixo, int ano, const AnoConta& a) {
    r.set(prefixo + campo(ano, 0), a.anterior);
    r.set(prefixo + campo(ano, 1), a.debito);
    r.set(prefixo + campo(ano, 2), a.credito);
    r.set(prefixo + campo(ano, 3), a.saldo());
}

std::vector<Record> registros(const BalanceteDoisPeriodos& b, const QString& mascara, const QColor& listra) {
    std::vector<Record> out;
    GruposPorDigito grupos(out);
    for (const LinhaDoisPeriodos& l : b.linhas) {
        if (!l.visivel) continue;
        Record r(RecordKind::Detail);
        r.set(QStringLiteral("CODIGOCONTABIL"), l.codigo);
        r.set(QStringLiteral("CONTAS"), l.contas);
        r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(l.contas, mascara));
        r.set(QStringLiteral("NOME"), l.nome);
        for (int ano = 0; ano < 2; ++ano) defineAno(r, QString(), ano, l.anos[ano]);
        // Rows whose tipo is "N" print in bold.
        r.set(QStringLiteral("NEGRITO"), l.tipo == u"N");
        r.set(QStringLiteral("FUNDO"), fundoDaLinha(l.contas, l.listrada, listra));
        grupos.adiciona(l.contas, std::move(r));
    }
    // fecha runs before the summary record is appended, so that record stays outside the groups
    // and comes last.
    grupos.fecha();
    Record& s = out.emplace_back(RecordKind::Summary);
    s.set(QStringLiteral("FECH_MOSTRAR"),
          b.filtro.simularFechamento && (b.fechamento[0].mostrar || b.fechamento[1].mostrar));
    for (int ano = 0; ano < 2; ++ano) {
        const LinhaFechamento& f = b.fechamento[ano];
        // The closing line's columns: opening, the expenses, the revenues (credit), balance.
        s.set(QStringLiteral("FECH_") + campo(ano, 0), f.anterior);
        s.set(QStringLiteral("FECH_") + campo(ano, 1), f.debito);
        s.set(QStringLiteral("FECH_") + campo(ano, 2), f.credito);
        s.set(QStringLiteral("FECH_") + campo(ano, 3), f.saldo);
        defineAno(s, QStringLiteral("TOTAL_"), ano, b.total[ano]);
    }
    // The group figures are those of the first year only.
    const TotaisGrupos& g = b.grupos[0];
    s.set(QStringLiteral("GRUPO_ATIVO"), g.ativo);
    s.set(QStringLiteral("GRUPO_PASSIVO"), g.passivo);
    s.set(QStringLiteral("GRUPO_DESPESAS"), g.despesas);
    s.set(QStringLiteral("GRUPO_RECEITAS"), g.receitas);
    s.set(QStringLiteral("GRUPO_TOTAL_ATIVO"), g.totalAtivo());
    s.set(QStringLiteral("GRUPO_TOTAL_PASSIVO"), g.totalPassivo());
    return out;
}

std::vector<CsvColumn> colunasCsv(const Colunas& c) {
    using K = CsvColumn::Kind;
    std::vector<CsvColumn> v{{QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
                             {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
                             {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}}};
    for (int ano = 0; ano < 2; ++ano)
        for (int k : colunasDoAno(c)) {
            const QString nome = campo(ano, k);
            // A signed field becomes two CSV columns from the same source: the absolute amount and
            // the side. For example, SALDO2 gives SALDO2 and SALDO2_DC.
            if (formato(k) == ValueFormat::MoneyDC) {
                v.push_back({nome, nome, K::MoneyAbs, {}});
                v.push_back({nome + QStringLiteral("_DC"), nome, K::Side, {}});
            } else {
                v.push_back({nome, nome, K::Money, {}});
            }
        }
    return v;
}

}  // namespace leiaute_balancete_dois_periodos

Report relatorioBalanceteDoisPeriodos(const BalanceteDoisPeriodos& b, const ParametrosLivros& par,
                                      const PageFrameInfo& quadro, const QString& rotuloCentros) {
    using namespace leiaute_balancete_dois_periodos;
    const Colunas c = colunasDe(b.filtro.modo);
    Report rel;
    ReportLayout& layout = rel.layout;
    if (c.comparado) {
        layout.title = QStringLiteral("Balanço Patrimonial Comparado");
        layout.name = QStringLiteral("ListaBalanceteProced3");
    } else {
        layout.title = QStringLiteral("Balancete de Verificação 2 Periodos");
        layout.name = QStringLiteral("ListaBalanceteProced2");
        // Only the two-period trial balance switches to landscape; the comparative sheet keeps the
        // default page.
        layout.page.orientation = QPageLayout::Landscape;
    }
    layout.startPage = b.filtro.paginaInicial;
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas(c, b.filtro.ano1, b.filtro.ano2);
    GroupLevel grupo;
    grupo.header = Band(BandKind::GroupHeader, 0, QStringLiteral("Grupo"));
    grupo.newPageBefore = b.filtro.quebraPagina;
    layout.groups.push_back(grupo);
    layout.detail = detalhe(c);
    Band resumo = linhaFechamento(c, par);
    resumo.addChild(totalGeral(c, largura));
    // Signatures win when asked for or when simulating. Otherwise only the two-period report gets
    // the group summary, and the comparative sheet gets neither.
    if (b.filtro.assinaturas || b.filtro.simularFechamento)
        resumo.addChild(faixaAssinaturas(largura, par));
    else if (!c.comparado)
        resumo.addChild(faixaResumoGrupos());  // the first year's
    layout.summary = resumo;
    layout.csvColumns = colunasCsv(c);
    // The period runs from 1 January of the earlier year to 31 December of the later one,
    // whichever order ano1 and ano2 are in.
    const QDate de(std::min(b.filtro.ano1, b.filtro.ano2), 1, 1), ate(std::max(b.filtro.ano1, b.filtro.ano2), 12, 31);
    applyPageFrame(layout, quadro, {faixaPeriodo(largura, de, ate, rotuloCentros)});

    // The records are built once and shared, and each openSource call wraps them in a new
    // RecordListSource.
    auto lista = std::make_shared<const std::vector<Record>>(registros(b, par.mascara(), stripeColour(quadro)));
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

}  // namespace reports
