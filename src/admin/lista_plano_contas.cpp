/*
 * Builds the chart-of-accounts listing. The SQL selects PLANOCONTAS rows in a CONTAS range, in a
 * chosen order, and numbers them with ROW_NUMBER. The layout prints the reduced code, the name and
 * the masked code, bolds rows whose TIPO is not "S" and stripes even lines. listaPlanoContas takes
 * a factory of row sources, so the same layout runs on any RowSource. The Attachment overload
 * binds the range, and gravaListaPlanoContas hands the report to exportReport.
 */
#include "admin/lista_plano_contas.h"

#include "data/fb/attachment.h"
#include "report_engine/csv_sink.h"
#include "report_engine/fb_row_source.h"
#include "report_engine/grouping_source.h"
#include "report_engine/report_export.h"

namespace admin {

using namespace report_engine;

namespace {

// The header labels and detail fields share these x positions and widths, so each title stays over
// its column.
constexpr double kReduzido = 18;
constexpr double kNomeX = 22;
constexpr double kNomeLargura = 125;
constexpr double kCodigoX = 150;
constexpr double kCodigoLargura = 40;

ReportLayout layoutDaLista(const data::MascaraContabil& mascara, const PageFrameInfo& quadro, bool zebrado) {
    ReportLayout layout;
    layout.title = QStringLiteral("Listagem de Plano de Contas");
    layout.name = QStringLiteral("ListaPlanoContas");

    Band colunas(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    // The reduced code is right-aligned in both header and detail so its digits line up.
    colunas.add(Element::label(QRectF(0, 1, kReduzido, 4), QStringLiteral("N.O.")).bold().right());
    colunas.add(Element::label(QRectF(kNomeX, 1, kNomeLargura, 4), QStringLiteral("Descrição")).bold());
    colunas.add(Element::label(QRectF(kCodigoX, 1, kCodigoLargura, 4), QStringLiteral("Cod. Contábil")).bold());
    layout.columnHeader = colunas;

    Band& detalhe = layout.detail;
    detalhe.height = 4.5;
    detalhe.add(Element::fieldOf(QRectF(0, 0.25, kReduzido, 4), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer)
                    .right().named(QStringLiteral("reduzido")));
    detalhe.add(Element::fieldOf(QRectF(kNomeX, 0.25, kNomeLargura, 4), QStringLiteral("NOME"), ValueFormat::Text)
                    .named(QStringLiteral("nome")));
    // mascara is copied into the lambda, so the report does not depend on the caller's object.
    // CONTAS is trimmed before formatting.
    detalhe.add(Element::computed(QRectF(kCodigoX, 0.25, kCodigoLargura, 4),
                                  [mascara](const PrintContext& ctx) {
                                      return QVariant(mascara.formata(ctx.value(QStringLiteral("CONTAS")).toString().trimmed()));
                                  },
                                  ValueFormat::Text)
                    .named(QStringLiteral("codigo")));
    const QColor listra = stripeColour(quadro);
    detalhe.beforePrint = [zebrado, listra](BandPrint& print) {
        // Rows with TIPO "S" print in normal weight. Any other value, including NULL, makes every
        // element of the line bold.
        const bool recebeLancamentos = print.value(QStringLiteral("TIPO")).toString().trimmed() == u"S";
        for (Element& e : print.elements) e.font.bold = !recebeLancamentos;
        if (zebrado && listra.isValid() && print.value(QStringLiteral("LINHA")).toLongLong() % 2 == 0)
            print.background = listra;
    };

    // A spreadsheet gets the table's own columns, the code as stored (digits).
    using K = CsvColumn::Kind;
    // The CSV keeps the raw CONTAS digits, not the masked text printed on the page.
    layout.csvColumns = {{QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
                         {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
                         {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}},
                         {QStringLiteral("TIPO"), QStringLiteral("TIPO"), K::Text, {}}};
    applyPageFrame(layout, quadro);
    return layout;
}

// Contabil and any other value fall through to sorting by CONTAS.
QString ordemSql(OrdemPlano ordem) {
    switch (ordem) {
    case OrdemPlano::Alfabetica: return QStringLiteral("NOME");
    case OrdemPlano::CodResumido: return QStringLiteral("CODIGOCONTABIL");
    case OrdemPlano::Contabil: break;
    }
    return QStringLiteral("CONTAS");
}

}  // namespace

QString sqlListaPlanoContas(OrdemPlano ordem) {
    const QString ordemPor = ordemSql(ordem);
    // ROW_NUMBER uses the same order as the outer ORDER BY, so LINHA counts the lines as printed.
    // CODIGOCONTABIL breaks ties, for example between two accounts with the same name.
    return QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, TIPO, ROW_NUMBER() OVER (ORDER BY %1, CODIGOCONTABIL) "
                          "AS LINHA FROM PLANOCONTAS WHERE CONTAS >= :DE AND CONTAS <= :ATE ORDER BY %1, CODIGOCONTABIL")
        .arg(ordemPor);
}

Report listaPlanoContas(std::function<std::unique_ptr<RowSource>()> abreLinhas, const data::MascaraContabil& mascara,
                        const PageFrameInfo& quadro, bool zebrado) {
    Report lista;
    lista.layout = layoutDaLista(mascara, quadro, zebrado);
    // abreLinhas is moved into the lambda and called on each open, giving a fresh source. The
    // empty GroupingSpec adds no groups.
    lista.openSource = [abreLinhas = std::move(abreLinhas)] {
        return std::make_unique<GroupingSource>(abreLinhas(), GroupingSpec{});
    };
    return lista;
}

Report listaPlanoContas(fb::Attachment& contabil, const data::MascaraContabil& mascara, const FiltroPlano& filtro,
                        const PageFrameInfo& quadro) {
    // Blank limits cover every code: "0" below and thirteen 9s above. CONTAS is compared as text.
    const QString de = filtro.contaInicial.isEmpty() ? QStringLiteral("0") : filtro.contaInicial;
    const QString ate = filtro.contaFinal.isEmpty() ? QString(13, u'9') : filtro.contaFinal;  // CONTAS holds 13 characters
    const QString sql = sqlListaPlanoContas(filtro.ordem);
    return listaPlanoContas(
        [&contabil, sql, de, ate] {
            return std::make_unique<FbRowSource>(contabil, sql,
                                                 FbRowSource::Bindings{{QStringLiteral("DE"), de}, {QStringLiteral("ATE"), ate}});
        },
        mascara, quadro, filtro.zebrado);
}

void gravaListaPlanoContas(fb::Attachment& contabil, const data::MascaraContabil& mascara, const FiltroPlano& filtro,
                           const PageFrameInfo& quadro, const QString& caminho) {
    // The report is built and exported in one call, with the same filter, mask and frame as on
    // screen.
    exportReport(listaPlanoContas(contabil, mascara, filtro, quadro), caminho);
}

}  // namespace admin
