/*
 * Builds the "Analise de Balanço Vertical" report on a landscape page. The column header stacks
 * each year's number above its "Saldo" and "%" titles. The detail band changes font, row height
 * and background for each record from the NIVEL and FUNDO fields. A child band shows the first and
 * last year and the cost-centre label. The visible lines are turned once into records, grouped
 * through GruposPorDigito, and shared by every source that openSource creates.
 */
#include "reports/relatorio_analise_vertical.h"

#include <algorithm>
#include <memory>

#include "report_engine/list_sources.h"
#include "report_engine/print_context.h"
#include "reports/faixas_balancete.h"
#include "reports/faixas_livros.h"
#include "reports/mascara_contas.h"

namespace reports {

using namespace report_engine;

namespace leiaute_analise_vertical {

// Columns (millimetres) of the A4 landscape page, 277 mm wide.
constexpr double xNO = 0, wNO = 12;
constexpr double xCod = 13, wCod = 26;
constexpr double xNome = 40, wNome = 71;
// Year block i starts at xAno + i*wAno. For i=2 it starts at 222 mm, and its % column starts at
// 222+33+2=257 with width 20, ending at the 277 mm edge.
constexpr double xAno = 112, wSaldo = 33, wPct = 21, wAno = 55;  // the % starts 2 mm after the balance

// The field names count from 1 (SALDO1..SALDO3). The header, detail, records and CSV all use these
// helpers, so a renamed field stays consistent.
QString campoSaldo(int i) { return QStringLiteral("SALDO%1").arg(i + 1); }
QString campoPct(int i) { return QStringLiteral("PERCENTUAL%1").arg(i + 1); }

Band cabecalhoColunas(const FiltroAnaliseVertical& f) {
    Band b(BandKind::ColumnHeader, 10, QStringLiteral("Colunas"));
    // Pushes the column titles 5 mm down, below the year label that sits on the band's first line.
    auto desce = [](Element e) { e.rect.moveTop(5); return e; };
    b.add(desce(titulo(xNO, wNO, QStringLiteral("N.O."))));
    b.add(desce(titulo(xCod, wCod, QStringLiteral("Cod. Cont."))));
    b.add(desce(titulo(xNome, wNome, QStringLiteral("Descrição"))));
    for (int i = 0; i < 3; ++i) {
        const double x = xAno + i * wAno;
        b.add(Element::label(QRectF(x, 0.5, wAno - 1, 4), QString::number(f.ano(i))).bold().size(8).centre());
        b.add(desce(titulo(x, wSaldo, QStringLiteral("Saldo"), true)));
        b.add(desce(titulo(x + wSaldo + 2, wPct - 1, QStringLiteral("%"), true)));
    }
    return b;
}

Band detalhe() {
    Band d(BandKind::Detail, 4.6, QStringLiteral("Detalhe"));
    auto campo = [&d](double x, double w, const QString& nome, ValueFormat f, bool direita) {
        Element e = Element::fieldOf(QRectF(x, 0.3, w, 4), nome, f).size(8).named(nome);
        if (direita) e.right();
        d.add(e);
    };
    campo(xNO, wNO, QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer, false);
    campo(xCod, wCod, QStringLiteral("CONTAS_MASC"), ValueFormat::Text, false);
    campo(xNome, wNome, QStringLiteral("NOME"), ValueFormat::Text, false);
    for (int i = 0; i < 3; ++i) {
        campo(xAno + i * wAno, wSaldo, campoSaldo(i), ValueFormat::Money, true);
        // The percentage uses the Text format, so it is not formatted as money.
        campo(xAno + i * wAno + wSaldo + 2, wPct - 1, campoPct(i), ValueFormat::Text, true);
    }
    // Level 1 bold 11 pt, 2 bold 10, 3 bold 9, 4 bold 8, deeper regular 8.
    d.beforePrint = [](BandPrint& p) {
        // A clamped level picks the font size: NIVEL 0 or below gives entry 0 (8 pt), and 7 clamps
        // to 5 (8 pt). Only levels 1 to 4 are bold.
        const int nivel = p.value(QStringLiteral("NIVEL")).toInt();
        static const double tamanhos[] = {8, 11, 10, 9, 8, 8};
        const double tamanho = tamanhos[std::clamp(nivel, 0, 5)];
        for (Element& e : p.elements) {
            e.font.bold = nivel >= 1 && nivel <= 4;
            e.font.pointSize = tamanho;
        }
        // Level 1 rows are 6 mm, level 2 rows 5.4 mm and all others 4.6 mm. Each element is made
        // 0.6 mm shorter than the row, so level 1 fields are 5.4 mm tall.
        p.height = nivel == 1 ? 6 : (nivel == 2 ? 5.4 : 4.6);
        for (Element& e : p.elements) e.rect.setHeight(p.height - 0.6);
        p.background = p.value(QStringLiteral("FUNDO")).value<QColor>();
    };
    return d;
}

Band faixaAnos(double largura, const FiltroAnaliseVertical& f, const QString& centros) {
    Band b(BandKind::Child, 5.5, QStringLiteral("Anos"));
    b.add(Element::label(QRectF(0, 0.5, 20, 4), QStringLiteral("Ano Inicial")).bold().size(8));
    b.add(Element::label(QRectF(20, 0.5, 15, 4), QString::number(f.ano(0))).size(8).named(QStringLiteral("ANOINICIAL")));
    b.add(Element::label(QRectF(37, 0.5, 17, 4), QStringLiteral("Ano Final")).bold().size(8));
    b.add(Element::label(QRectF(54, 0.5, 15, 4), QString::number(f.ano(2))).size(8).named(QStringLiteral("ANOFINAL")));
    b.add(Element::label(QRectF(72, 0.5, 27, 4), QStringLiteral("Centro de Custo:")).bold().size(8));
    // The cost-centre text runs from 100 mm to the content width passed in, so it follows the page
    // orientation.
    b.add(Element::label(QRectF(100, 0.5, largura - 100, 4), centros).size(8).named(QStringLiteral("CENTROS")));
    return b;
}

// Each kept record goes to grupos.adiciona with its raw code. fecha must run after the last one
// and before out is returned.
std::vector<Record> registros(const AnaliseVertical& a, const QString& mascara, const QColor& fundo) {
    std::vector<Record> out;
    GruposPorDigito grupos(out);
    for (const LinhaAnaliseVertical& l : a.linhas) {
        if (!l.visivel) continue;
        Record r(RecordKind::Detail);
        r.set(QStringLiteral("CODIGOCONTABIL"), l.codigo);
        r.set(QStringLiteral("CONTAS"), l.contas);
        // CONTAS_MASC is only for printing. The unmasked CONTAS is kept as well for the CSV.
        r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(l.contas, mascara));
        r.set(QStringLiteral("NOME"), l.nome);
        r.set(QStringLiteral("NIVEL"), l.nivel);
        r.set(QStringLiteral("FUNDO"), fundo);
        for (int i = 0; i < 3; ++i) {
            r.set(campoSaldo(i), l.saldo[i]);
            r.set(campoPct(i), l.percentual[i]);
        }
        grupos.adiciona(l.contas, std::move(r));
    }
    grupos.fecha();
    return out;
}

// Each CSV header carries the year from f.ano(i) in place of %1, while its source field stays
// SALDOn or PERCENTUALn.
std::vector<CsvColumn> colunasCsv(const FiltroAnaliseVertical& f) {
    using K = CsvColumn::Kind;
    std::vector<CsvColumn> c = {{QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
                                {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
                                {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}}};
    for (int i = 0; i < 3; ++i) {
        c.push_back({QStringLiteral("SALDO_%1").arg(f.ano(i)), campoSaldo(i), K::Money, {}});
        c.push_back({QStringLiteral("PERCENTUAL_%1").arg(f.ano(i)), campoPct(i), K::Text, {}});
    }
    return c;
}

}  // namespace leiaute_analise_vertical

Report relatorioAnaliseVertical(const AnaliseVertical& a, const QString& mascara, const PageFrameInfo& quadro,
                                const QString& rotuloCentros) {
    using namespace leiaute_analise_vertical;
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Analise de Balanço Vertical");
    layout.name = QStringLiteral("ListaAnaliseBalanco");
    layout.page.orientation = QPageLayout::Landscape;
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas(a.filtro);
    GroupLevel grupo;
    // A zero-height group header only groups the rows, and quebraPagina decides whether each group
    // starts a new page.
    grupo.header = Band(BandKind::GroupHeader, 0, QStringLiteral("Grupo"));
    grupo.newPageBefore = a.filtro.quebraPagina;
    layout.groups.push_back(grupo);
    layout.detail = detalhe();
    layout.csvColumns = colunasCsv(a.filtro);
    // The page frame is applied after the header, groups, detail and CSV columns are set, with the
    // years band passed as an extra band.
    applyPageFrame(layout, quadro, {faixaAnos(largura, a.filtro, rotuloCentros)});

    // " Zebrar Papel ": the whole detail in the company's second colour.
    const QColor fundo = a.filtro.zebrar ? stripeColour(quadro) : QColor();
    // The records are built once and held as a shared, const vector. Each openSource call copies
    // the shared_ptr into a new RecordListSource over the same list.
    auto lista = std::make_shared<const std::vector<Record>>(registros(a, mascara, fundo));
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

}  // namespace reports
