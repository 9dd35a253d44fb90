/*
 * Builds the yearly budget proposal and its printed report. montaPropostaOrcamento first reads the
 * year's committed, payable and executed sums per nature through figurasDoAno. It then reads the
 * budget rows joined to their natures in CONTABILX order and rolls each row's subtree into its
 * totals and visibility. relatorioPropostaOrcamento turns only the visible rows into records that
 * carry the values and the per-row font and stripe colour, which the detail band's beforePrint
 * applies while printing.
 */
#include "budget/proposta_orcamento.h"

#include <QColor>
#include <QHash>
#include <memory>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/list_sources.h"

namespace budget {

using money::Money;

// Money left of the row's own budget after the year's three figures; a row with no positive nature
// id keeps zero figures, so its saldo is its orcamento.
Money LinhaProposta::saldo() const { return orcamento - figuras.empenhado - figuras.aPagar - figuras.executado; }

QString codigoDaNatureza(const QString& contabilx) {
    const QString d = contabilx.trimmed();
    static const int niveis[] = {1, 1, 1, 2, 2, 2};
    QStringList partes;
    int pos = 0;
    for (int n : niveis) {
        if (pos >= d.size()) break;
        partes << d.mid(pos, n);
        pos += n;
    }
    if (pos < d.size()) partes << d.mid(pos);
    return partes.join(u'.');
}

// Lengths 1, 2, 3 and 5 are bold at 11, 10, 9 and 8 points; every other length, such as 4, 7 or 9,
// is 8 points and not bold.
FonteDaNatureza fonteDaNatureza(int tamanho) {
    switch (tamanho) {
    case 1: return {11, true};
    case 2: return {10, true};
    case 3: return {9, true};
    case 5: return {8, true};
    default: return {8, false};
    }
}

// All three queries run in one read-only transaction and add into the same hash, keyed by the
// nature id in column 0; a NULL id or sum is read as 0, so such sums land on key 0.
QHash<int, FigurasNatureza> figurasDoAno(fb::Attachment& fin, int ano) {
    QHash<int, FigurasNatureza> r;
    fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
    // Runs one grouped query and adds each row's sum into the field chosen by the member pointer.
    // comDatas binds DE and ATE as 1 January and 31 December of ano; otherwise only ANO is bound.
    auto le = [&](const QString& sql, Money FigurasNatureza::*campo, bool comDatas) {
        fb::Statement st(fin, tx, sql);
        if (comDatas) st.bind("DE", QDate(ano, 1, 1)).bind("ATE", QDate(ano, 12, 31));
        else st.bind("ANO", ano);
        auto rs = st.executeQuery();
        while (rs.next()) r[rs.getInt(0).value_or(0)].*campo += Money::fromDouble(rs.getDouble(1).value_or(0));
    };
    // Committed: shares of the year's commitments in status 1 or 2 whose commitment has no CPR1
    // row, so an amount already on a title is not counted here too.
    le(QStringLiteral("SELECT E2.CUSTOS_ID, SUM(E2.VALOR) FROM EMPENHO2 E2"
                      " JOIN EMPENHO E ON E.EMPENHO_ID = E2.EMPENHO_ID AND E.ORCAMENTO_ANO = :ANO"
                      " WHERE E.STATUS IN (1, 2)"
                      " AND NOT EXISTS (SELECT 1 FROM CPR1 WHERE CPR1.EMPENHO_ID = E.EMPENHO_ID) GROUP BY 1"),
       &FigurasNatureza::empenhado, false);
    // From the year's titles (competence index) to their instalments and shares. The "+ 0"s
    // keep the engine from starting at every open share of every year, and from merging the
    // index of open instalments (nearly all of them) into each title's lookup.
    le(QStringLiteral("SELECT C3.CUSTOS, SUM(C3.VALOR) FROM CPR1 C1"
                      " JOIN CPR2 C2 ON C2.NUMEROCPR = C1.NUMEROCPR + 0"
                      " JOIN CPR3 C3 ON C3.INDICECPR2 = C2.NUMERO + 0"
                      " WHERE C1.TIPO = 'P' AND C1.COMPETENCIA BETWEEN :DE AND :ATE AND C2.DATABAIXA + 0 IS NULL"
                      " GROUP BY 1"),
       &FigurasNatureza::aPagar, true);
    // Hashed join of the year's exits with their shares, as "Calcular" does.
    le(QStringLiteral("SELECT MC.CUSTOS, SUM(MC.VALOR) FROM MOVCUSTOS MC JOIN MOVIMEN M ON M.NUMERO + 0 = MC.NUMERO + 0"
                      " WHERE M.TIPO = 'S' AND M.TRANSFBANCARIA IS NULL AND M.DATA1 BETWEEN :DE AND :ATE GROUP BY 1"),
       &FigurasNatureza::executado, true);
    return r;
}

// The figures are read before the rows' transaction opens, so the two reads use separate read-only
// transactions.
PropostaOrcamento montaPropostaOrcamento(fb::Attachment& fin, int ano, const QString& busca) {
    PropostaOrcamento p;
    p.ano = ano;
    const QHash<int, FigurasNatureza> figuras = figurasDoAno(fin, ano);
    {
        fb::Transaction tx(fin, fb::Transaction::Mode::ReadOnly);
        // A blank search adds no WHERE clause; otherwise the term is trimmed, upper-cased and
        // wrapped in % when bound, so "luz" matches any name or code containing LUZ.
        const QString filtro = busca.trimmed().isEmpty()
                                   ? QString()
                                   // Cast, so that the engine does not size the value as CONTAS
                                   // and refuse a search longer than the code.
                                   : QStringLiteral(" WHERE UPPER(C.A_NOME) LIKE CAST(:BUSCA AS VARCHAR(400))"
                                                    " OR UPPER(C.CONTAS) LIKE CAST(:BUSCA AS VARCHAR(400))");
        // ORDER BY CONTABILX puts each nature's descendants right after it, which the subtree loop
        // below depends on.
        fb::Statement st(fin, tx,
                         QStringLiteral("SELECT O.INDICE, O.CUSTOS, C.A_NOME, C.CONTAS, C.CONTABILX, O.ORCAMENTO,"
                                        " O.ORCAMENTO_PROPOSTO FROM CUSTOS C"
                                        " JOIN ORCAMENTO O ON O.CUSTOS = C.CUSTOS AND O.ANO = :ANO%1"
                                        " ORDER BY C.CONTABILX, O.INDICE")
                             .arg(filtro));
        st.bind("ANO", ano);
        if (!filtro.isEmpty()) st.bind("BUSCA", QStringLiteral("%") + busca.trimmed().toUpper() + u'%');
        auto rs = st.executeQuery();
        while (rs.next()) {
            LinhaProposta l;
            l.indice = rs.getInt(0).value_or(0);
            l.custos = rs.getInt(1).value_or(0);
            l.nome = rs.text(2).trimmed();
            l.contas = rs.text(3).trimmed();
            l.contabilx = rs.text(4).trimmed();
            l.orcamento = Money::fromDouble(rs.getDouble(5).value_or(0));
            l.proposto = rs.getMoney(6).value_or(Money());
            // A nature id missing from the hash also yields zero figures, through QHash::value's
            // default.
            if (l.custos >= 1) l.figuras = figuras.value(l.custos);
            p.linhas.push_back(std::move(l));
        }
    }
    // Each row sums itself and the following rows of its subtree (codes starting with its own).
    for (std::size_t i = 0; i < p.linhas.size(); ++i) {
        LinhaProposta& l = p.linhas[i];
        // The scan stops at the first row whose code does not start with this row's, so it covers
        // only the contiguous block sorted under it. With codes 1, 11, 111, 12 and 2, row 1 sums
        // 1, 11, 111 and 12, and row 11 sums 11 and 111. An empty CONTABILX is a prefix of every
        // code and sums all rows after it.
        for (std::size_t j = i; j < p.linhas.size(); ++j) {
            const LinhaProposta& s = p.linhas[j];
            if (j > i && !s.contabilx.startsWith(l.contabilx)) break;
            // Orçado adds the proposed amounts, while executadoSubarvore adds each row's saldo
            // rather than its executed figure.
            l.orcado += s.proposto;
            l.executadoSubarvore += s.saldo();
        }
        // Codes of zero or one character always print; deeper rows print only when either subtree
        // sum is non-zero.
        l.visivel = l.contabilx.size() <= 1 || !l.orcado.isZero() || !l.executadoSubarvore.isZero();
    }
    return p;
}

namespace {

using namespace report_engine;

// A header label at y 1, 4 high, bold at 7.5 points; the money columns pass direita to right-align
// over their values.
Element tituloDaProposta(double x, double w, const QString& t, bool direita) {
    Element e = Element::label(QRectF(x, 1, w, 4), t).bold().size(7.5);
    if (direita) e.right();
    return e;
}

}  // namespace

Report relatorioPropostaOrcamento(const PropostaOrcamento& p, const PageFrameInfo& quadro) {
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Proposta Orçamentária");
    layout.name = QStringLiteral("ListaOrcamento");
    const double largura = layout.page.contentWidth();
    // Columns are laid out from the right edge: three money columns 25 wide, a code column 30 wide
    // before them, and the description taking the rest less a gap of 1. With a content width of
    // 190 this puts Orçado at 165, Executado at 140, Saldo at 115 and the code at 85, leaving the
    // description 84 wide.
    const double wValor = 25, xOrcado = largura - wValor, xExec = xOrcado - wValor, xSaldo = xExec - wValor;
    const double xCod = xSaldo - 30, wNome = xCod - 1;
    Band cab(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    cab.add(tituloDaProposta(0, wNome, QStringLiteral("Descrição"), false));
    cab.add(tituloDaProposta(xCod, 30, QStringLiteral("Cod. Cont."), false));
    cab.add(tituloDaProposta(xSaldo, wValor, QStringLiteral("Saldo"), true));
    cab.add(tituloDaProposta(xExec, wValor, QStringLiteral("Executado"), true));
    cab.add(tituloDaProposta(xOrcado, wValor, QStringLiteral("Orçado"), true));
    layout.columnHeader = cab;
    Band d(BandKind::Detail, 4.6, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(0, 0.3, wNome, 4), QStringLiteral("A_NOME"), ValueFormat::Text).size(8));
    // The name CODIGO is how beforePrint finds this element to change its font row by row.
    d.add(Element::fieldOf(QRectF(xCod, 0.3, 30, 4), QStringLiteral("CODIGO"), ValueFormat::Text)
              .size(8)
              .named(QStringLiteral("CODIGO")));
    d.add(Element::fieldOf(QRectF(xSaldo, 0.3, wValor, 4), QStringLiteral("SALDO"), ValueFormat::Money).size(8).right());
    d.add(Element::fieldOf(QRectF(xExec, 0.3, wValor, 4), QStringLiteral("EXECUTADO"), ValueFormat::Money).size(8).right());
    d.add(Element::fieldOf(QRectF(xOrcado, 0.3, wValor, 4), QStringLiteral("ORCADO"), ValueFormat::Money).size(8).right());
    const QColor listra = stripeColour(quadro);
    // Runs for each detail row. It takes the background from the record's FUNDO and the code's
    // size and weight from TAMANHO and NEGRITO, which every record below sets.
    d.beforePrint = [](BandPrint& bp) {
        bp.background = bp.value(QStringLiteral("FUNDO")).value<QColor>();
        const double tamanho = bp.value(QStringLiteral("TAMANHO")).toDouble();
        const bool negrito = bp.value(QStringLiteral("NEGRITO")).toBool();
        for (Element& e : bp.elements)
            if (e.name == u"CODIGO") {
                e.font.pointSize = tamanho;
                e.font.bold = negrito;
            }
    };
    layout.detail = d;
    using K = CsvColumn::Kind;
    layout.csvColumns = {{QStringLiteral("INDICE"), QStringLiteral("INDICE"), K::Integer, {}},
                         {QStringLiteral("CUSTOS"), QStringLiteral("CUSTOS"), K::Integer, {}},
                         {QStringLiteral("CONTABILX"), QStringLiteral("CONTABILX"), K::Text, {}},
                         {QStringLiteral("A_NOME"), QStringLiteral("A_NOME"), K::Text, {}},
                         {QStringLiteral("SALDO"), QStringLiteral("SALDO"), K::Money, {}},
                         {QStringLiteral("EXECUTADO"), QStringLiteral("EXECUTADO"), K::Money, {}},
                         {QStringLiteral("ORCADO"), QStringLiteral("ORCADO"), K::Money, {}}};
    applyPageFrame(layout, quadro);

    auto registros = std::make_shared<std::vector<Record>>();
    int impressas = 0;
    for (const LinhaProposta& l : p.linhas) {
        // Hidden rows get no record, and impressas counts only printed rows, so the stripe
        // alternates over what is actually printed.
        if (!l.visivel) continue;
        Record& r = registros->emplace_back(RecordKind::Detail);
        const FonteDaNatureza f = fonteDaNatureza(int(l.contabilx.size()));
        r.set(QStringLiteral("INDICE"), l.indice);
        r.set(QStringLiteral("CUSTOS"), l.custos);
        r.set(QStringLiteral("CONTABILX"), l.contabilx);
        r.set(QStringLiteral("A_NOME"), l.nome);
        r.set(QStringLiteral("CODIGO"), codigoDaNatureza(l.contabilx));
        // SALDO prints the subtree balance (Orçado − Executado), not the row's own saldo.
        r.set(QStringLiteral("SALDO"), l.saldoSubarvore());
        r.set(QStringLiteral("EXECUTADO"), l.executadoSubarvore);
        r.set(QStringLiteral("ORCADO"), l.orcado);
        r.set(QStringLiteral("TAMANHO"), f.tamanho);
        r.set(QStringLiteral("NEGRITO"), f.negrito);
        r.set(QStringLiteral("FUNDO"), impressas++ % 2 == 1 ? listra : QColor(Qt::white));
    }
    std::shared_ptr<const std::vector<Record>> lista = registros;
    // Each opening of the report gets a fresh RecordListSource over the same shared, read-only
    // list.
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

}  // namespace budget
