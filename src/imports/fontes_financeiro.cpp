/*
 * Reads the finance records awaiting posting from the finance database into FontesFinanceiro: bank
 * movements with their cost lines and linked title parcels, bank transfers, titles with their
 * apportionment, and settled parcels whose settlement type has a write-off account. Each kind has
 * a condition builder whose text is shared by its key query and by every query of its reader, so
 * all of a page's queries see the same rows. percorreFontesFinanceiro first reads only the
 * ordering keys, cuts them into pages of a fixed row count, then rereads each page's records
 * within that page's bounds and hands them to a callback. bindFiltro binds only the parameters a
 * statement names, so one binder serves every query shape.
 */
#include "imports/fontes_financeiro.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <unordered_map>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace imports {

namespace {

// Text blobs are read as text of bounded length: a history longer than this is cut here, as
// the posting's history column would cut it anyway.
QString textoDoBlob(const char* coluna, const char* apelido) {
    // Returns a select-list item, not a value: textoDoBlob("M.HISTORICO", "HIST") gives
    // "CAST(SUBSTRING(M.HISTORICO FROM 1 FOR 1000) AS VARCHAR(1000)) AS HIST", and the readers
    // then fetch the text by that alias.
    return QStringLiteral("CAST(SUBSTRING(%1 FROM 1 FOR 1000) AS VARCHAR(1000)) AS %2")
        .arg(QLatin1String(coluna), QLatin1String(apelido));
}

// A null column becomes an empty string and text is trimmed, so callers test emptiness without
// checking for null.
QString textoDe(const fb::Row& r, const char* coluna) { return r.getString(coluna).value_or(QString()).trimmed(); }
money::Money dinheiroDe(const fb::Row& r, const char* coluna) { return r.getMoney(coluna).value_or(money::Money()); }
// Cheque numbers are stored as integers; a null gives an empty string, while a stored 0 gives "0",
// because only the presence of a value is tested.
QString chequeDe(const fb::Row& r, const char* coluna) {
    const auto n = r.getInt64(coluna);
    return n ? QString::number(*n) : QString();
}

// The department filter is active when either end is given; bindFiltro fills a missing end with
// the int limits.
bool temDepartamentos(const FiltroFinanceiro& f) { return f.deptoDe.has_value() || f.deptoAte.has_value(); }

// One page of a selection ordered by the pair (A, N): from (a1, n1) to (a2, n2), both included.
struct PaginaFinanceiro {
    // a1 and a2 hold a QDate for the date-keyed selections and a qint64 for the number-keyed ones,
    // as paginasDe reads them.
    QVariant a1, a2;
    qint64 n1 = 0, n2 = 0;
};

// The page's condition on columns `a` and `n`: a range on `a` an index can serve, narrowed at
// both ends by `n`.
QString condicaoDaPagina(const QString& a, const QString& n) {
    // Page from (1 Mar, 10) to (5 Mar, 7): rows dated 1 Mar pass only with a number of 10 or more,
    // rows dated 5 Mar only with 7 or less, and every row dated in between passes. When a1 equals
    // a2, both tests apply and the number must lie from n1 to n2.
    return QStringLiteral(" AND %1 BETWEEN :PA1 AND :PA2 AND (%1 > :PA1 OR %2 >= :PN1) AND (%1 < :PA2 OR %2 <= :PN2)")
        .arg(a, n);
}

// " AND col IN (:NL0, :NL1...)" for the number list (nothing when empty).
QString condicaoDosNumeros(const FiltroFinanceiro& f, const QString& coluna) {
    // The names follow the list's positions, :NL0 for numeros[0], and bindFiltro binds by the same
    // index; three numbers give " AND M.NUMERO IN (:NL0, :NL1, :NL2)".
    if (f.numeros.empty()) return {};
    QStringList nomes;
    for (size_t i = 0; i < f.numeros.size(); ++i) nomes << QStringLiteral(":NL%1").arg(i);
    return QStringLiteral(" AND %1 IN (%2)").arg(coluna, nomes.join(QStringLiteral(", ")));
}

// "S"/"E" of the window as the title type: payable for exits, receivable for entries.
QString tipoDoTitulo(const FiltroFinanceiro& f) {
    // Any type other than "E" maps to "P"; the condition builders add :TIPOTIT only when the type
    // is not empty.
    return f.tipo == QLatin1String("E") ? QStringLiteral("R") : QStringLiteral("P");
}

// Binds what the statement names among the filter's values and the page's bounds.
void bindFiltro(fb::Statement& st, const FiltroFinanceiro& f, const PaginaFinanceiro* pagina = nullptr) {
    // A clause is present only when its filter is set, and paged movement and transfer conditions
    // have no :DE, so every bind first asks whether the statement names the parameter.
    auto tem = [&st](const char* nome) { return st.hasParameter(QString::fromLatin1(nome)); };
    // ATE is bound together with DE, so any condition that names :DE must also name :ATE.
    if (tem("DE")) st.bind("DE", f.de).bind("ATE", f.ate);
    // A missing end opens the range: deptoDe = 5 alone binds D1 = 5 and D2 = INT_MAX.
    if (temDepartamentos(f) && tem("D1"))
        st.bind("D1", f.deptoDe.value_or(std::numeric_limits<int>::min()))
            .bind("D2", f.deptoAte.value_or(std::numeric_limits<int>::max()));
    if (tem("CONTA")) st.bind("CONTA", f.contaCorrente.value_or(0));
    // Upper-cased because the movement condition compares it with UPPER(M.PORTADOR); for titles it
    // is only trimmed and compared with CA.NOME as stored.
    if (tem("PORTADOR")) st.bind("PORTADOR", f.portador.trimmed().toUpper());
    if (tem("PORTADORTIT")) st.bind("PORTADORTIT", f.portador.trimmed());
    if (tem("TIPOMOV")) st.bind("TIPOMOV", f.tipo);
    if (tem("TIPOTIT")) st.bind("TIPOTIT", tipoDoTitulo(f));
    if (tem("USUARIO")) st.bind("USUARIO", f.usuario.value_or(0));
    for (size_t i = 0; i < f.numeros.size(); ++i)
        if (const QString nome = QStringLiteral("NL%1").arg(i); st.hasParameter(nome))
            st.bind(nome, f.numeros[i]);
    // Page bounds are bound only when a page is given; paginasDe binds without one to read the
    // keys over the whole period.
    if (pagina && tem("PA1"))
        st.bind("PA1", pagina->a1).bind("PA2", pagina->a2).bind("PN1", pagina->n1).bind("PN2", pagina->n2);
}

QString colunaDaData(const FiltroFinanceiro& f) {
    // With pelaConciliacao the selection, its pages and its ordering all go by DATA2 instead of
    // DATA1.
    return f.pelaConciliacao ? QStringLiteral("DATA2") : QStringLiteral("DATA1");
}

// The movements a run takes (alias M for MOVIMEN, C for CONTAS): not yet posted, not a
// transfer, not kept out of the accounting, on a bank account with an accounting code. A page
// takes the place of the period, being a part of it.
QString condicaoMovimentos(const FiltroFinanceiro& f, bool paginado) {
    const QString data = QStringLiteral("M.") + colunaDaData(f);
    QString c = QStringLiteral(
        " WHERE COALESCE(M.LANCACONTABIL, 0) = 0 AND M.TRANSFBANCARIA IS NULL"
        " AND COALESCE(M.NAOEXPORTAR, 'N') <> 'S' AND C.CONTAS IS NOT NULL");
    // The unpaged form serves the key query of paginasDe; each page's bounds come from rows
    // already inside the period, so the paged form needs no period.
    c += paginado ? condicaoDaPagina(data, QStringLiteral("M.NUMERO"))
                  : QStringLiteral(" AND %1 BETWEEN :DE AND :ATE").arg(data);
    if (f.somenteConcluidos) c += QStringLiteral(" AND M.CONCLUIDO = 'S'");
    // A movement passes when any of its cost lines is in the range, and then all of its cost lines
    // are read.
    if (temDepartamentos(f))
        c += QStringLiteral(" AND EXISTS (SELECT 1 FROM MOVCUSTOS DP WHERE DP.NUMERO = M.NUMERO"
                            " AND DP.DEPTO BETWEEN :D1 AND :D2)");
    if (f.contaCorrente) c += QStringLiteral(" AND M.CONTA = :CONTA");
    // STARTING WITH matches a prefix: the filter "ban" becomes "BAN" and takes a bearer named
    // "Banco X".
    if (!f.portador.trimmed().isEmpty()) c += QStringLiteral(" AND UPPER(M.PORTADOR) STARTING WITH :PORTADOR");
    if (!f.tipo.isEmpty()) c += QStringLiteral(" AND M.TIPO = :TIPOMOV");
    if (f.usuario) c += QStringLiteral(" AND M.USER1 = :USUARIO");
    c += condicaoDosNumeros(f, QStringLiteral("M.NUMERO"));
    return c;
}

// The inner join to CONTAS is what lets the condition require C.CONTAS, so every movement query
// starts from this FROM.
const QString kDeMovimentos = QStringLiteral(" FROM MOVIMEN M JOIN CONTAS C ON C.CONTA = M.CONTA");

// The title columns (alias T for CPR1, CA for CADASTRO); the document and its type may come
// from the parcel instead.
QString colunasDoTitulo(const QString& documento, const QString& tipoDoc) {
    // %1 and %2 are SQL expressions: the movement reader passes COALESCEs over title and parcel,
    // the title reader the title's own columns; both are aliased DOCUMENTO and TIPODOC so tituloDe
    // reads either row the same way.
    return QStringLiteral("T.NUMEROCPR, T.TIPO, T.CLIFOR, %1 AS DOCUMENTO, %2 AS TIPODOC, T.EMISSAO, T.COMPETENCIA, ")
               .arg(documento, tipoDoc) +
           textoDoBlob("T.HISTORICO", "THIST") +
           QStringLiteral(", T.VALOR, T.TAXAJUROS, T.DESCONTO, T.IRRF, T.PIS, T.COFINS, T.CSL, T.ISS, T.INSS, "
                          "T.ICMS, T.GLOSA, T.REFERENCIA, CA.NOME, CA.CONTABILX, CA.CONTABILX1");
}

// Needs the columns of colunasDoTitulo; null numbers become 0, null dates an invalid QDate and
// null amounts a default Money.
TituloFinanceiro tituloDe(const fb::Row& r) {
    TituloFinanceiro t;
    t.numero = r.getInt64("NUMEROCPR").value_or(0);
    t.tipo = textoDe(r, "TIPO");
    t.clifor = r.getInt64("CLIFOR").value_or(0);
    t.nome = textoDe(r, "NOME");
    t.contaCliente = textoDe(r, "CONTABILX");
    t.contaFornecedor = textoDe(r, "CONTABILX1");
    t.documento = textoDe(r, "DOCUMENTO");
    t.tipoDoc = textoDe(r, "TIPODOC");
    t.emissao = r.getDate("EMISSAO").value_or(QDate());
    t.competencia = r.getDate("COMPETENCIA").value_or(QDate());
    t.historico = textoDe(r, "THIST");
    t.referencia = textoDe(r, "REFERENCIA");
    t.valor = dinheiroDe(r, "VALOR");
    ImpostosTitulo& i = t.impostos;
    i.irrf = dinheiroDe(r, "IRRF");
    i.cofins = dinheiroDe(r, "COFINS");
    i.pis = dinheiroDe(r, "PIS");
    i.csl = dinheiroDe(r, "CSL");
    i.iss = dinheiroDe(r, "ISS");
    i.inss = dinheiroDe(r, "INSS");
    i.icms = dinheiroDe(r, "ICMS");
    i.glosa = dinheiroDe(r, "GLOSA");
    i.desconto = dinheiroDe(r, "DESCONTO");
    i.taxaJuros = dinheiroDe(r, "TAXAJUROS");
    return t;
}

// Runs four queries over the same condition: movements, cost lines, title settlements and linked
// parcels. indice maps a movement's number to its position in fontes.movimentos so later rows
// attach to it; a row whose movement is not indexed is skipped.
void leMovimentos(fb::Attachment& fin, fb::Transaction& tx, const FiltroFinanceiro& f, const PaginaFinanceiro* pag,
                  FontesFinanceiro& fontes) {
    const QString cond = condicaoMovimentos(f, pag != nullptr);
    std::unordered_map<qint64, size_t> indice;
    {
        fb::Statement st(fin, tx,
                         QStringLiteral("SELECT M.NUMERO, M.TIPO, M.DATA1, M.DATA2, ") + textoDoBlob("M.HISTORICO", "HIST") +
                             QStringLiteral(", M.VALOR, M.PORTADOR, M.CHEQUE, M.PAGANTEC, M.CODPORTADOR, C.A_NOME, "
                                            "C.CONTAS, C.DEPTO, CA.FORNECEDOR, CA.CONTAADIANTAMENTO") +
                             kDeMovimentos + QStringLiteral(" LEFT JOIN CADASTRO CA ON CA.FORNECEDOR = M.CODPORTADOR") +
                             cond + QStringLiteral(" ORDER BY M.%1, M.NUMERO").arg(colunaDaData(f)));
        bindFiltro(st, f, pag);
        auto rs = st.executeQuery();
        while (rs.next()) {
            MovimentoFinanceiro m;
            m.numero = rs.getInt64("NUMERO").value_or(0);
            m.tipo = textoDe(rs, "TIPO");
            m.data1 = rs.getDate("DATA1").value_or(QDate());
            m.data2 = rs.getDate("DATA2");
            m.historico = textoDe(rs, "HIST");
            m.valor = dinheiroDe(rs, "VALOR");
            m.portador = textoDe(rs, "PORTADOR");
            m.cheque = chequeDe(rs, "CHEQUE");
            m.adiantamento = textoDe(rs, "PAGANTEC") == QLatin1String("S");
            m.codPortador = rs.getInt64("CODPORTADOR");
            // The advance account is taken only when the left join found a register for
            // CODPORTADOR; otherwise contaAdiantamento keeps its default.
            if (!rs.isNull("FORNECEDOR")) m.contaAdiantamento = textoDe(rs, "CONTAADIANTAMENTO");
            m.nomeBanco = textoDe(rs, "A_NOME");
            m.contaBanco = textoDe(rs, "CONTAS");
            m.deptoBanco = rs.getInt("DEPTO");
            // emplace keeps the first position if a number comes twice.
            indice.emplace(m.numero, fontes.movimentos.size());
            fontes.movimentos.push_back(std::move(m));
        }
    }
    {
        // Ordered by MC.SEQUENCIA, so each movement's naturezas keep the stored order of its cost
        // lines.
        fb::Statement st(fin, tx,
                         QStringLiteral("SELECT MC.NUMERO, CU.CONTABILX, MC.DEPTO, MC.VALOR") + kDeMovimentos +
                             QStringLiteral(" JOIN MOVCUSTOS MC ON MC.NUMERO = M.NUMERO "
                                            "LEFT JOIN CUSTOS CU ON CU.CUSTOS = MC.CUSTOS") +
                             cond + QStringLiteral(" ORDER BY MC.NUMERO, MC.SEQUENCIA"));
        bindFiltro(st, f, pag);
        auto rs = st.executeQuery();
        while (rs.next()) {
            auto it = indice.find(rs.getInt64("NUMERO").value_or(0));
            if (it == indice.end()) continue;
            fontes.movimentos[it->second].naturezas.push_back(
                {textoDe(rs, "CONTABILX"), rs.getInt("DEPTO"), dinheiroDe(rs, "VALOR")});
        }
    }
    const QString deParcelas = kDeMovimentos + QStringLiteral(" JOIN MOVCUSTOS MC ON MC.NUMERO = M.NUMERO "
                                                              "JOIN CPR2 P ON P.NUMERO = MC.CPR");
    // Per title, the parcel amounts summed by settlement date; parcels with a null date form one
    // group of their own.
    std::map<qint64, std::vector<std::pair<std::optional<QDate>, money::Money>>> baixas;
    {
        // Every parcel of each linked title is summed, not only the ones tied to this page's
        // movements, so each linked parcel carries its title's whole settlement history.
        fb::Statement st(fin, tx,
                         // The page's titles first, then their parcels by the title index (an IN
                         // subquery would test every parcel of the table against the page).
                         QStringLiteral("SELECT G.NUMEROCPR, G.DATABAIXA, SUM(G.PARCELA) AS PARCELA FROM "
                                        "(SELECT DISTINCT P.NUMEROCPR") +
                             deParcelas + cond +
                             QStringLiteral(") X JOIN CPR2 G ON G.NUMEROCPR = X.NUMEROCPR "
                                            "GROUP BY G.NUMEROCPR, G.DATABAIXA ORDER BY 1, 2"));
        bindFiltro(st, f, pag);
        auto rs = st.executeQuery();
        while (rs.next())
            baixas[rs.getInt64("NUMEROCPR").value_or(0)].emplace_back(rs.getDate("DATABAIXA"),
                                                                     dinheiroDe(rs, "PARCELA"));
    }
    // Parcels are linked through MOVCUSTOS.CPR; the document is taken from the title before the
    // parcel, its type from the parcel before the title.
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT MC.NUMERO AS MOVIMENTO, MC.DEPTO AS DEPTOMOV, P.NUMERO AS PARCELANUM, "
                                    "P.PARCELA AS PARCELAVALOR, P.DATABAIXA, P.DESCONTOPARCELA, P.ACRESCIMOPARCELA, ") +
                         colunasDoTitulo(QStringLiteral("COALESCE(T.DOCUMENTO, P.DOCUMENTO, '')"),
                                         QStringLiteral("COALESCE(P.TIPODOC, T.TIPODOC, '')")) +
                         deParcelas +
                         QStringLiteral(" JOIN CPR1 T ON T.NUMEROCPR = P.NUMEROCPR "
                                        "LEFT JOIN CADASTRO CA ON CA.FORNECEDOR = T.CLIFOR") +
                         cond + QStringLiteral(" ORDER BY MC.NUMERO, MC.SEQUENCIA"));
    bindFiltro(st, f, pag);
    auto rs = st.executeQuery();
    while (rs.next()) {
        auto it = indice.find(rs.getInt64("MOVIMENTO").value_or(0));
        if (it == indice.end()) continue;
        ParcelaLigada p;
        p.numero = rs.getInt64("PARCELANUM").value_or(0);
        p.parcela = dinheiroDe(rs, "PARCELAVALOR");
        p.dataBaixa = rs.getDate("DATABAIXA");
        p.descontoParcela = dinheiroDe(rs, "DESCONTOPARCELA");
        p.acrescimoParcela = dinheiroDe(rs, "ACRESCIMOPARCELA");
        // The department of the movement's cost line that links this parcel, not the title's.
        p.depto = rs.getInt("DEPTOMOV");
        p.titulo = tituloDe(rs);
        // A copy of the title's grouped settlements, read by the previous query over the same
        // page.
        p.baixasDoTitulo = baixas[p.titulo.numero];
        fontes.movimentos[it->second].parcelas.push_back(std::move(p));
    }
}

// The first movement of each transfer (alias O, its counterpart D).
QString condicaoTransferencias(const FiltroFinanceiro& f, bool paginado) {
    // Only the exit side of a transfer, whose TRANSFBANCARIA points to another movement, is
    // selected, so each transfer is read once. The text includes the FROM clause, so callers
    // append it straight after their select list.
    const QString data = QStringLiteral("O.") + colunaDaData(f);
    QString c = QStringLiteral(" FROM MOVIMEN O JOIN MOVIMEN D ON D.NUMERO = O.TRANSFBANCARIA "
                               "LEFT JOIN CONTAS CO ON CO.CONTA = O.CONTA LEFT JOIN CONTAS CD ON CD.CONTA = D.CONTA "
                               "WHERE O.TIPO = 'S' AND O.NUMERO <> O.TRANSFBANCARIA "
                               "AND COALESCE(O.LANCACONTABIL, 0) = 0 AND COALESCE(O.NAOEXPORTAR, 'N') <> 'S'");
    c += paginado ? condicaoDaPagina(data, QStringLiteral("O.NUMERO"))
                  : QStringLiteral(" AND %1 BETWEEN :DE AND :ATE").arg(data);
    if (f.somenteConcluidos) c += QStringLiteral(" AND O.CONCLUIDO = 'S'");
    c += condicaoDosNumeros(f, QStringLiteral("O.NUMERO"));
    return c;
}

void leTransferencias(fb::Attachment& fin, fb::Transaction& tx, const FiltroFinanceiro& f, const PaginaFinanceiro* pag,
                      FontesFinanceiro& fontes) {
    // DEPO and DEPD are the departments of each side's first cost line by sequence; CONTAS is
    // left-joined, so a side without a bank leaves its account and name empty.
    QString sql = QStringLiteral("SELECT O.NUMERO, O.TRANSFBANCARIA, O.DATA1, O.DATA2, O.CHEQUE, O.VALOR AS VO, ") +
                  textoDoBlob("O.HISTORICO", "HO") + QStringLiteral(", D.VALOR AS VD, ") +
                  textoDoBlob("D.HISTORICO", "HD") +
                  QStringLiteral(", CO.CONTAS AS KO, CO.A_NOME AS BO, CD.CONTAS AS KD, CD.A_NOME AS BD, "
                                 "(SELECT FIRST 1 X.DEPTO FROM MOVCUSTOS X WHERE X.NUMERO = O.NUMERO "
                                 "ORDER BY X.SEQUENCIA) AS DEPO, "
                                 "(SELECT FIRST 1 Y.DEPTO FROM MOVCUSTOS Y WHERE Y.NUMERO = D.NUMERO "
                                 "ORDER BY Y.SEQUENCIA) AS DEPD") +
                  condicaoTransferencias(f, pag != nullptr) +
                  QStringLiteral(" ORDER BY O.%1, O.NUMERO").arg(colunaDaData(f));
    fb::Statement st(fin, tx, sql);
    bindFiltro(st, f, pag);
    auto rs = st.executeQuery();
    while (rs.next()) {
        TransferenciaFinanceiro t;
        t.origem = rs.getInt64("NUMERO").value_or(0);
        t.destino = rs.getInt64("TRANSFBANCARIA").value_or(0);
        t.data1 = rs.getDate("DATA1").value_or(QDate());
        t.data2 = rs.getDate("DATA2");
        t.cheque = chequeDe(rs, "CHEQUE");
        t.valorOrigem = dinheiroDe(rs, "VO");
        t.valorDestino = dinheiroDe(rs, "VD");
        t.historicoOrigem = textoDe(rs, "HO");
        t.historicoDestino = textoDe(rs, "HD");
        t.contaOrigem = textoDe(rs, "KO");
        t.contaDestino = textoDe(rs, "KD");
        t.bancoOrigem = textoDe(rs, "BO");
        t.bancoDestino = textoDe(rs, "BD");
        // A side without any cost line takes department 1.
        t.deptoOrigem = rs.getInt("DEPO").value_or(1);
        t.deptoDestino = rs.getInt("DEPD").value_or(1);
        fontes.transferencias.push_back(std::move(t));
    }
}

// The titles a run takes (alias T, CA): not yet posted, not kept out of the accounting, of a
// register that allows it, with competence in the period and an apportionment.
// With "Somente contas de Estoque" the apportionment row must be of a stock nature.
QString condicaoTitulos(const FiltroFinanceiro& f, bool paginado) {
    // The text includes the FROM clause; the EXISTS opened here is closed by the department step
    // below.
    QString c = QStringLiteral(
        " FROM CPR1 T JOIN CADASTRO CA ON CA.FORNECEDOR = T.CLIFOR"
        " WHERE COALESCE(T.LANCACONTABIL, 0) = 0 AND COALESCE(T.NAOEXPORTAR, 'N') <> 'S'"
        " AND COALESCE(CA.CONTABIL_IMPORT, 'S') <> 'N' AND T.COMPETENCIA BETWEEN :DE AND :ATE"
        " AND EXISTS (SELECT 1 FROM CPR2 PR JOIN CPR3 RR ON RR.INDICECPR2 = PR.NUMERO");
    // Inside the EXISTS, so a title passes when at least one apportionment row has a stock nature.
    if (f.somenteEstoque) c += QStringLiteral(" JOIN CUSTOS CE ON CE.CUSTOS = RR.CUSTOS AND CE.ESTOQUE = 'S'");
    c += QStringLiteral(" WHERE PR.NUMEROCPR = T.NUMEROCPR");
    c += temDepartamentos(f) ? QStringLiteral(" AND RR.DEPTO BETWEEN :D1 AND :D2)") : QStringLiteral(")");
    // The competence range stays because the page is bounded on NUMEROCPR alone; with the same
    // column as both keys, paginasDe gives a1 = n1 and a2 = n2, and the condition reduces to
    // NUMEROCPR between the two bounds.
    if (paginado) c += condicaoDaPagina(QStringLiteral("T.NUMEROCPR"), QStringLiteral("T.NUMEROCPR"));
    if (!f.tipo.isEmpty()) c += QStringLiteral(" AND T.TIPO = :TIPOTIT");
    // No upper-casing here: the bearer prefix is matched against the register name as stored.
    if (!f.portador.trimmed().isEmpty()) c += QStringLiteral(" AND CA.NOME STARTING WITH :PORTADORTIT");
    c += condicaoDosNumeros(f, QStringLiteral("T.NUMEROCPR"));
    return c;
}

void leTitulos(fb::Attachment& fin, fb::Transaction& tx, const FiltroFinanceiro& f, const PaginaFinanceiro* pag,
               FontesFinanceiro& fontes) {
    const QString cond = condicaoTitulos(f, pag != nullptr);
    {
        fb::Statement st(fin, tx,
                         QStringLiteral("SELECT ") + colunasDoTitulo(QStringLiteral("T.DOCUMENTO"), QStringLiteral("T.TIPODOC")) +
                             QStringLiteral(", (SELECT FIRST 1 PP.TIPODOC FROM CPR2 PP WHERE PP.NUMEROCPR = T.NUMEROCPR "
                                            "ORDER BY PP.NUMERO) AS TIPOPARCELA") +
                             cond + QStringLiteral(" ORDER BY T.NUMEROCPR"));
        bindFiltro(st, f, pag);
        auto rs = st.executeQuery();
        while (rs.next()) {
            TituloFinanceiro t = tituloDe(rs);
            t.tipoDocPrimeiraParcela = textoDe(rs, "TIPOPARCELA");
            fontes.titulos.push_back(std::move(t));
        }
    }
    // Reads every apportionment row of the selected titles, including rows that failed the stock
    // or department test, into fontes.rateios keyed by title number in the listed order.
    fb::Statement st(fin, tx,
                     QStringLiteral("SELECT R.NUMEROCPR, CU.CONTABILX, R.DEPTO, R.VALOR FROM (SELECT T.NUMEROCPR") + cond +
                         QStringLiteral(") X JOIN CPR3 R ON R.NUMEROCPR = X.NUMEROCPR "
                                        "LEFT JOIN CUSTOS CU ON CU.CUSTOS = R.CUSTOS "
                                        "ORDER BY R.NUMEROCPR, R.INDICECPR2, R.CUSTOS, R.DEPTO"));
    bindFiltro(st, f, pag);
    auto rs = st.executeQuery();
    while (rs.next())
        fontes.rateios[rs.getInt64("NUMEROCPR").value_or(0)].push_back(
            {textoDe(rs, "CONTABILX"), rs.getInt("DEPTO"), dinheiroDe(rs, "VALOR")});
}

// Settled parcels whose settlement type has a write-off account (alias P, T, CA, B).
QString condicaoBaixas(const FiltroFinanceiro& f, bool paginado) {
    // The text includes the FROM clause. The inner join to TIPOBAIXA drops parcels whose document
    // type has no settlement type, and a type passes when either account is non-blank.
    QString c = QStringLiteral(
        " FROM CPR2 P JOIN CPR1 T ON T.NUMEROCPR = P.NUMEROCPR "
        "LEFT JOIN CADASTRO CA ON CA.FORNECEDOR = T.CLIFOR JOIN TIPOBAIXA B ON B.TIPODOC = P.TIPODOC "
        "WHERE P.LANCACONTABIL IS NULL AND P.DATABAIXA BETWEEN :DE AND :ATE "
        "AND (NULLIF(TRIM(B.CONTACREDITO), '') IS NOT NULL OR NULLIF(TRIM(B.CONTADEBITO), '') IS NOT NULL)");
    if (temDepartamentos(f))
        c += QStringLiteral(" AND EXISTS (SELECT 1 FROM CPR3 R WHERE R.NUMEROCPR = T.NUMEROCPR "
                            "AND R.DEPTO BETWEEN :D1 AND :D2)");
    if (!f.tipo.isEmpty()) c += QStringLiteral(" AND T.TIPO = :TIPOTIT");
    // Paged on (NUMEROCPR, NUMERO) with the settlement-date range still applied; the number list
    // and bearer filters are not used for settlements.
    if (paginado) c += condicaoDaPagina(QStringLiteral("P.NUMEROCPR"), QStringLiteral("P.NUMERO"));
    return c;
}

void leBaixas(fb::Attachment& fin, fb::Transaction& tx, const FiltroFinanceiro& f, const PaginaFinanceiro* pag,
              FontesFinanceiro& fontes) {
    const QString sql = QStringLiteral(
                            "SELECT P.NUMERO, P.NUMEROCPR, P.PARCELA, P.DATABAIXA, P.TIPODOC, T.TIPO, CA.NOME, "
                            "CA.CONTABILX, CA.CONTABILX1, B.CONTACREDITO, B.CONTADEBITO") +
                        condicaoBaixas(f, pag != nullptr) + QStringLiteral(" ORDER BY P.NUMEROCPR, P.NUMERO");
    fb::Statement st(fin, tx, sql);
    bindFiltro(st, f, pag);
    auto rs = st.executeQuery();
    while (rs.next()) {
        BaixaFinanceiro b;
        b.numero = rs.getInt64("NUMERO").value_or(0);
        b.numeroCpr = rs.getInt64("NUMEROCPR").value_or(0);
        b.parcela = dinheiroDe(rs, "PARCELA");
        b.dataBaixa = rs.getDate("DATABAIXA").value_or(QDate());
        b.tipoDoc = textoDe(rs, "TIPODOC");
        b.tipoTitulo = textoDe(rs, "TIPO");
        b.nome = textoDe(rs, "NOME");
        const QString credito = textoDe(rs, "CONTACREDITO");
        const QString debito = textoDe(rs, "CONTADEBITO");
        // A settlement type without one of its accounts takes the register's for that side.
        b.contaCredito = credito.isEmpty() ? textoDe(rs, "CONTABILX") : credito;
        b.contaDebito = debito.isEmpty() ? textoDe(rs, "CONTABILX1") : debito;
        fontes.baixas.push_back(std::move(b));
    }
}

}  // namespace

namespace {

// The page bounds of a selection read in the order of its keys (A, N).
std::vector<PaginaFinanceiro> paginasDe(fb::Attachment& fin, fb::Transaction& tx, const QString& sql,
                                        const FiltroFinanceiro& f, bool chaveData, int tamanho) {
    // Rows are grouped tamanho at a time in key order. With tamanho 2 and keys (d1,5), (d1,8),
    // (d2,3): the first page runs from (d1,5) to (d1,8), the second from (d2,3) to (d2,3).
    std::vector<PaginaFinanceiro> paginas;
    fb::Statement st(fin, tx, sql);
    bindFiltro(st, f);
    auto rs = st.executeQuery();
    PaginaFinanceiro atual;
    qint64 lidos = 0;
    while (rs.next()) {
        // Columns are read by position: the key query must select A first and N second.
        const QVariant a = chaveData ? QVariant(rs.getDate(0).value_or(QDate())) : QVariant(rs.getInt64(0).value_or(0));
        const qint64 n = rs.getInt64(1).value_or(0);
        // A new page starts at each row whose count before it is a multiple of tamanho.
        if (lidos % tamanho == 0) atual = {a, a, n, n};
        atual.a2 = a;
        atual.n2 = n;
        if (++lidos % tamanho == 0) paginas.push_back(atual);
    }
    // Pushes the last partial page; an empty selection gives no page, since 0 % tamanho is 0.
    if (lidos % tamanho != 0) paginas.push_back(atual);
    return paginas;
}

}  // namespace

void percorreFontesFinanceiro(fb::Attachment& fin, fb::Transaction& tx, const FiltroFinanceiro& f, int tamanho,
                              const std::function<void(const FontesFinanceiro&)>& pagina) {
    // Kept at least 1 because paginasDe takes the remainder of the row count by tamanho.
    tamanho = std::max(tamanho, 1);
    const QString data = colunaDaData(f);
    // Each page is reread into a fresh FontesFinanceiro, so a callback sees one kind and one page
    // only, pages coming in key order.
    auto percorre = [&](const QString& chaves, bool chaveData, auto le) {
        for (const PaginaFinanceiro& p : paginasDe(fin, tx, chaves, f, chaveData, tamanho)) {
            FontesFinanceiro fontes;
            le(fin, tx, f, &p, fontes);
            pagina(fontes);
        }
    };
    // Kinds are walked in this order, each only when its filter flag is set: movements, transfers,
    // titles, settlements.
    if (f.movimentos)
        percorre(QStringLiteral("SELECT M.%1, M.NUMERO").arg(data) + kDeMovimentos + condicaoMovimentos(f, false) +
                     QStringLiteral(" ORDER BY 1, 2"),
                 true, leMovimentos);
    if (f.transferencias)
        percorre(QStringLiteral("SELECT O.%1, O.NUMERO").arg(data) + condicaoTransferencias(f, false) +
                     QStringLiteral(" ORDER BY 1, 2"),
                 true, leTransferencias);
    // NUMEROCPR is selected twice to give paginasDe its pair of keys; ordering by the first
    // suffices, as both are equal.
    if (f.titulos)
        percorre(QStringLiteral("SELECT T.NUMEROCPR, T.NUMEROCPR") + condicaoTitulos(f, false) +
                     QStringLiteral(" ORDER BY 1"),
                 false, leTitulos);
    if (f.baixas)
        percorre(QStringLiteral("SELECT P.NUMEROCPR, P.NUMERO") + condicaoBaixas(f, false) +
                     QStringLiteral(" ORDER BY 1, 2"),
                 false, leBaixas);
}

// A page size of INT_MAX turns each kind into a single page, whose records are appended here.
FontesFinanceiro leFontesFinanceiro(fb::Attachment& financeiro, fb::Transaction& tx, const FiltroFinanceiro& filtro) {
    FontesFinanceiro todas;
    percorreFontesFinanceiro(financeiro, tx, filtro, std::numeric_limits<int>::max(), [&](const FontesFinanceiro& p) {
        auto junta = [](auto& destino, const auto& origem) { destino.insert(destino.end(), origem.begin(), origem.end()); };
        junta(todas.movimentos, p.movimentos);
        junta(todas.transferencias, p.transferencias);
        junta(todas.titulos, p.titulos);
        junta(todas.baixas, p.baixas);
        // Apportionments are assigned by title, so a later entry for the same title replaces the
        // earlier one.
        for (const auto& [titulo, rateio] : p.rateios) todas.rateios[titulo] = rateio;
    });
    return todas;
}

// Splits on runs of commas, semicolons and whitespace, skipping empty parts: "12, 7;9" gives {12,
// 7, 9}.
std::optional<std::vector<qint64>> leListaDeNumeros(const QString& texto) {
    std::vector<qint64> numeros;
    for (const QString& parte : texto.split(QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 n = parte.toLongLong(&ok);
        // One bad part rejects the whole list: "12,x" and "0" both give nullopt.
        if (!ok || n <= 0) return std::nullopt;
        numeros.push_back(n);
    }
    // Blank text gives an empty vector rather than nullopt; duplicates are kept in order.
    return numeros;
}

}  // namespace imports
