/*
 * Reads a period's budget statement from the finance database into one item per account code with
 * its movements, then turns the items into a report layout and a flat record list.
 * montaExtratoOrcamento relies on the view's ordering by CONTA, so each run of equal codes forms
 * one item. relatorioExtratoOrcamento emits a group-header record, the detail records and a
 * group-footer record per item, matching the single group level of the layout. The records sit in
 * a shared list captured by the report's source factory, so they outlive the call.
 */
#include "budget/extrato_orcamento.h"

#include <memory>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/list_sources.h"

namespace budget {

using money::Money;

std::vector<ItemExtrato> montaExtratoOrcamento(fb::Attachment& fin, const QDate& de, const QDate& ate) {
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT CONTA, DESCRICAO, DATA, VALOR, SALDO, INDICE, TIPO FROM VW_ORCAMENTO_EXTRATO"
                                    " WHERE DATA BETWEEN :DATA1 AND :DATA2 ORDER BY CONTA, DATA, ORDEM, INDICE"));
    st.bind("DATA1", de).bind("DATA2", ate);
    auto rs = st.executeQuery();
    std::vector<ItemExtrato> itens;
    while (rs.next()) {
        // Null columns become an empty date, zero money or index 0, so a row is never skipped for
        // a missing value.
        MovimentoOrcamento m{rs.getDate(2).value_or(QDate()), rs.getMoney(3).value_or(Money()),
                             rs.getMoney(4).value_or(Money()), rs.getInt(5).value_or(0), rs.text(6).trimmed()};
        const QString conta = rs.text(0).trimmed();
        // A new item starts only when the code differs from the previous row's, which works
        // because the query orders by CONTA. Its opening balance is the first movement's balance
        // minus its value: a balance of 150 after a movement of 50 gives Anterior 100.
        if (itens.empty() || itens.back().conta != conta) {
            itens.push_back({conta, rs.text(1).trimmed(), m.saldo - m.valor, {}});
        }
        // Every row, the first of an item included, is appended to the current last item.
        itens.back().movimentos.push_back(std::move(m));
    }
    return itens;
}

report_engine::Report relatorioExtratoOrcamento(const std::vector<ItemExtrato>& itens, const QDate& de, const QDate& ate,
                                                const report_engine::PageFrameInfo& quadro) {
    using namespace report_engine;
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Extrato Orçamento");
    layout.name = QStringLiteral("RazaoOrcamento");
    // Only the last column (Tipo) takes its width from the page's content width and stretches to
    // the right edge. The other positions are fixed offsets that the detail band repeats, so
    // values sit under their headings.
    const double largura = layout.page.contentWidth();
    auto tituloExtrato = [](double x, double w, const QString& t) {
        return Element::label(QRectF(x, 1, w, 4), t).bold().size(7.5);
    };
    Band cab(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    cab.add(tituloExtrato(0, 20, QStringLiteral("Código")));
    cab.add(tituloExtrato(22, 22, QStringLiteral("Data")));
    // Money columns are right-aligned in both header and detail so amounts line up.
    cab.add(tituloExtrato(46, 30, QStringLiteral("Saldo")).right());
    cab.add(tituloExtrato(78, 30, QStringLiteral("Valor")).right());
    cab.add(tituloExtrato(112, 18, QStringLiteral("Ord.")));
    cab.add(tituloExtrato(132, largura - 132, QStringLiteral("Tipo")));
    layout.columnHeader = cab;
    GroupLevel grupo;
    Band gh(BandKind::GroupHeader, 6, QStringLiteral("Conta"));
    gh.add(Element::label(QRectF(0, 1, 12, 4), QStringLiteral("Conta:")).bold().size(8));
    gh.add(Element::fieldOf(QRectF(12, 1, 25, 4), QStringLiteral("CONTA"), ValueFormat::Text).bold().size(8));
    gh.add(Element::fieldOf(QRectF(38, 1, 90, 4), QStringLiteral("DESCRICAO"), ValueFormat::Text).size(8));
    gh.add(Element::label(QRectF(130, 1, 18, 4), QStringLiteral("Anterior:")).bold().size(8));
    gh.add(Element::fieldOf(QRectF(148, 1, largura - 148, 4), QStringLiteral("ANTERIOR"), ValueFormat::Money).size(8).right());
    grupo.header = gh;
    layout.groups.push_back(grupo);
    // The detail band has no element at the Código position, because the code is printed once in
    // the group header.
    Band d(BandKind::Detail, 4.4, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(22, 0.3, 22, 3.8), QStringLiteral("DATA"), ValueFormat::Date).size(7.5));
    d.add(Element::fieldOf(QRectF(46, 0.3, 30, 3.8), QStringLiteral("SALDO"), ValueFormat::Money).size(7.5).right());
    d.add(Element::fieldOf(QRectF(78, 0.3, 30, 3.8), QStringLiteral("VALOR"), ValueFormat::Money).size(7.5).right());
    d.add(Element::fieldOf(QRectF(112, 0.3, 18, 3.8), QStringLiteral("INDICE"), ValueFormat::Integer).size(7.5));
    d.add(Element::fieldOf(QRectF(132, 0.3, largura - 132, 3.8), QStringLiteral("TIPO"), ValueFormat::Text).size(7.5));
    layout.detail = d;
    using K = CsvColumn::Kind;
    // The CSV columns follow their own order (VALOR before SALDO), not the printed one, and
    // include CONTA and DESCRICAO.
    layout.csvColumns = {{QStringLiteral("CONTA"), QStringLiteral("CONTA"), K::Text, {}},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), K::Text, {}},
                         {QStringLiteral("DATA"), QStringLiteral("DATA"), K::Date, {}},
                         {QStringLiteral("VALOR"), QStringLiteral("VALOR"), K::Money, {}},
                         {QStringLiteral("SALDO"), QStringLiteral("SALDO"), K::Money, {}},
                         {QStringLiteral("INDICE"), QStringLiteral("INDICE"), K::Integer, {}},
                         {QStringLiteral("TIPO"), QStringLiteral("TIPO"), K::Text, {}}};
    Band periodo(BandKind::Child, 5.5, QStringLiteral("Periodo"));
    periodo.add(Element::label(QRectF(0, 0.5, largura, 4),
                               QStringLiteral("Período: %1 a %2").arg(de.toString(QStringLiteral("dd/MM/yyyy")),
                                                                      ate.toString(QStringLiteral("dd/MM/yyyy"))))
                    .size(8));
    // The period line is handed to the page frame as an extra band; where it is placed is decided
    // by applyPageFrame.
    applyPageFrame(layout, quadro, {periodo});

    auto registros = std::make_shared<std::vector<Record>>();
    for (const ItemExtrato& item : itens) {
        // The group-header record has level 0, matching the single GroupLevel pushed into the
        // layout. A group-footer record closes each item even though the layout sets no footer
        // band.
        Record& g = registros->emplace_back(RecordKind::GroupHeader, 0);
        g.set(QStringLiteral("CONTA"), item.conta);
        g.set(QStringLiteral("DESCRICAO"), item.descricao);
        g.set(QStringLiteral("ANTERIOR"), item.anterior);
        for (const MovimentoOrcamento& m : item.movimentos) {
            // Detail records repeat CONTA and DESCRICAO, so every field named by the CSV columns
            // is present on each detail record.
            Record& r = registros->emplace_back(RecordKind::Detail);
            r.set(QStringLiteral("CONTA"), item.conta);
            r.set(QStringLiteral("DESCRICAO"), item.descricao);
            r.set(QStringLiteral("DATA"), m.data);
            r.set(QStringLiteral("VALOR"), m.valor);
            r.set(QStringLiteral("SALDO"), m.saldo);
            r.set(QStringLiteral("INDICE"), m.indice);
            r.set(QStringLiteral("TIPO"), m.tipo);
        }
        registros->emplace_back(RecordKind::GroupFooter, 0);
    }
    // The list is shared as a pointer to const. Each call of openSource builds a new source over
    // the same list, so the report can be opened more than once.
    std::shared_ptr<const std::vector<Record>> lista = registros;
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

}  // namespace budget
