/*
 * Reads the posting review listing and the queries that go with it. CursorListagem's hidden Estado
 * builds the SELECT that joins headers, lines and accounts from the filter's period and extra
 * conditions, binds their parameters and opens the result set in its constructor. proximas maps
 * the columns by position into LinhaListada, and listaLancamentos drains a cursor in batches of
 * 1000. totaisDoPeriodo and verificacaoPorDia each open their own read-only transaction and use
 * only the filter's dates and cost-centre bounds.
 */
#include "ledger/listagem_lancamentos.h"

#include "data/common/texto_plano.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/gravador_lancamentos.h"

namespace ledger {

using data::CondicaoSql;
using ledger::FiltroLancamentos;

namespace {

// Gives the SQL expression that goes after ORDER BY. The return after the switch covers a value
// outside the enum, which falls back to the posting number.
QString colunaSql(ColunaListagem c) {
    switch (c) {
    case ColunaListagem::Numero: return QStringLiteral("LANCACONTABIL1.NUMERO");
    case ColunaListagem::Data: return QStringLiteral("LANCACONTABIL1.DATA");
    case ColunaListagem::Resumido: return QStringLiteral("LANCACONTABIL2.CODIGOCONTABIL");
    case ColunaListagem::Contas: return QStringLiteral("PLANOCONTAS.CONTAS");
    case ColunaListagem::Nome: return QStringLiteral("PLANOCONTAS.NOME");
    // A blob sorts by its id: sort the history by its first characters.
    case ColunaListagem::Historico: return QStringLiteral("CAST(SUBSTRING(LANCACONTABIL1.HISTORICO FROM 1 FOR 200) AS VARCHAR(200))");
    case ColunaListagem::Tipo: return QStringLiteral("LANCACONTABIL2.TIPO");
    case ColunaListagem::Valor: return QStringLiteral("LANCACONTABIL2.VALOR");
    case ColunaListagem::Lote: return QStringLiteral("LANCACONTABIL1.LOTE");
    case ColunaListagem::Importado: return QStringLiteral("LANCACONTABIL1.IMPORTADO");
    case ColunaListagem::Inclusao: return QStringLiteral("LANCACONTABIL1.DATA1");
    case ColunaListagem::Alteracao: return QStringLiteral("LANCACONTABIL1.DATA2");
    case ColunaListagem::Encerramento: return QStringLiteral("LANCACONTABIL1.ENCERRAMENTO");
    }
    return QStringLiteral("LANCACONTABIL1.NUMERO");
}

QString historicoCurto(const QString& texto) { return data::TextoPlano(texto, true).left(200); }

}  // namespace

// For example, from ascending Data, a click on Data gives descending Data and a click on Valor
// gives ascending Valor.
OrdemListagem OrdemListagem::clique(ColunaListagem c) const {
    if (c == coluna) return {c, !descendente};
    return {c, false};
}

// Declaration order matters. periodo and extra are initialised before st, so their texts can fill
// %1 and %2. Destruction runs in reverse, so the result set goes before the statement and the
// statement before the transaction. The trailing SEQUENCIA keeps lines of equal sort value in line
// order.
struct CursorListagem::Estado {
    Estado(fb::Attachment& att, const FiltroLancamentos& f, const OrdemListagem& ordem)
        : periodo(ledger::condicaoDoPeriodo(f)),
          extra(ledger::condicaoExtra(f)),
          tx(att, fb::Transaction::Mode::ReadOnly),
          st(att, tx,
             QStringLiteral("SELECT LANCACONTABIL1.NUMERO, LANCACONTABIL1.DATA, LANCACONTABIL1.HISTORICO,"
                            " LANCACONTABIL1.LOTE, LANCACONTABIL2.TIPO, LANCACONTABIL2.CODIGOCONTABIL,"
                            " PLANOCONTAS.CONTAS, PLANOCONTAS.NOME, ARRED2(LANCACONTABIL2.VALOR),"
                            " LANCACONTABIL2.HISTORICO, LANCACONTABIL1.IMPORTADO, LANCACONTABIL1.DATA1,"
                            " LANCACONTABIL1.DATA2, LANCACONTABIL1.ENCERRAMENTO, LANCACONTABIL2.SEQUENCIA,"
                            " LANCACONTABIL2.CCUSTO"
                            " FROM LANCACONTABIL1"
                            " JOIN LANCACONTABIL2 ON LANCACONTABIL2.NUMERO = LANCACONTABIL1.NUMERO"
                            " JOIN PLANOCONTAS ON PLANOCONTAS.CODIGOCONTABIL = LANCACONTABIL2.CODIGOCONTABIL"
                            " WHERE %1%2 ORDER BY %3 %4, LANCACONTABIL2.SEQUENCIA")
                 .arg(periodo.texto, extra.texto, colunaSql(ordem.coluna),
                      ordem.descendente ? QStringLiteral("DESC") : QStringLiteral("ASC"))) {
        // Both conditions must bind their parameters before executeQuery. The result set sits in
        // an optional because it can only be made after binding.
        periodo.aplica(st);
        extra.aplica(st);
        rs.emplace(st.executeQuery());
    }
    data::CondicaoSql periodo, extra;
    fb::Transaction tx;
    fb::Statement st;
    std::optional<fb::ResultSet> rs;
};

CursorListagem::CursorListagem(fb::Attachment& att, const FiltroLancamentos& f, const OrdemListagem& ordem)
    : estado_(std::make_unique<Estado>(att, f, ordem)) {}

CursorListagem::~CursorListagem() = default;

std::vector<LinhaListada> CursorListagem::proximas(int quantas) {
    std::vector<LinhaListada> linhas;
    fb::ResultSet& rs = *estado_->rs;
    // Once the end is seen, acabou_ stays set and later calls return an empty vector. With 2000
    // rows and batches of 1000, the third call returns nothing and only then sets acabou_.
    while (!acabou_ && static_cast<int>(linhas.size()) < quantas) {
        if (!rs.next()) {
            acabou_ = true;
            break;
        }
        LinhaListada l;
        // A null in a required column becomes 0 or an empty value. lote and ccusto keep a null as
        // an empty optional.
        l.numero = rs.getInt(0).value_or(0);
        l.data = rs.getDate(1).value_or(QDate());
        l.historico = historicoCurto(rs.text(2));
        l.lote = rs.getInt(3);
        l.tipo = rs.text(4);
        l.codigoContabil = rs.getInt(5).value_or(0);
        l.contas = rs.text(6).trimmed();
        l.nome = rs.text(7);
        l.valor = rs.getMoney(8).value_or(money::Money());
        l.historicoLinha = rs.text(9);
        l.importado = rs.text(10).trimmed();
        l.inclusao = rs.getDateTime(11).value_or(QDateTime());
        l.alteracao = rs.getDateTime(12).value_or(QDateTime());
        l.encerramento = rs.text(13);
        l.sequencia = rs.getInt(14).value_or(0);
        l.ccusto = rs.getInt(15);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

// The whole listing ends up in memory, filled 1000 lines per call.
std::vector<LinhaListada> listaLancamentos(fb::Attachment& att, const FiltroLancamentos& f, const OrdemListagem& ordem) {
    CursorListagem cursor(att, f, ordem);
    std::vector<LinhaListada> linhas;
    while (!cursor.acabou())
        for (LinhaListada& l : cursor.proximas(1000)) linhas.push_back(std::move(l));
    return linhas;
}

ledger::Saldos totaisDoPeriodo(fb::Attachment& att, const FiltroLancamentos& f) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    ledger::GravadorLancamentos gravador(att, tx);
    // Only the period and the cost-centre bounds reach saldosDoDia, on this read-only transaction.
    return gravador.saldosDoDia(f.de, f.ate, f.centroInicial(), f.centroFinal());
}

std::vector<DiaVerificado> verificacaoPorDia(fb::Attachment& att, const FiltroLancamentos& f, bool somenteComDiferenca) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT DATADIFERENCA, DEBITOS, CREDITOS, DIFERENCA"
                                    " FROM INCONSISTENCIAS(:DATA1, :DATA2, :CC1, :CC2)%1 ORDER BY DATADIFERENCA")
                         .arg(somenteComDiferenca ? QStringLiteral(" WHERE DIFERENCA <> 0") : QString()));
    st.bind("DATA1", f.de).bind("DATA2", f.ate).bind("CC1", f.centroInicial()).bind("CC2", f.centroFinal());
    auto rs = st.executeQuery();
    std::vector<DiaVerificado> dias;
    while (rs.next()) {
        DiaVerificado d;
        d.data = rs.getDate(0).value_or(QDate());
        d.debito = rs.getMoney(1).value_or(money::Money());
        d.credito = rs.getMoney(2).value_or(money::Money());
        d.diferenca = rs.getMoney(3).value_or(money::Money());
        dias.push_back(d);
    }
    return dias;
}

}  // namespace ledger
