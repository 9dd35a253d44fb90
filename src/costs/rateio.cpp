/*
 * Checks and stores the apportionment rows of an account and reads the chart of accounts. Each
 * read uses a read-only transaction of its own. inclui and altera run confereLinhaRateio and a
 * lookup of the centre inside the same transaction as their write, so a refused row throws
 * data::RegraViolada before anything is committed. SEQUENCIA is given by the server on insert and
 * is the key of updates and deletes.
 */
#include "costs/rateio.h"

#include "data/fb/attachment.h"
#include "data/fb/nullable.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace costs {

const QStringList& tiposDeRateio() {
    // The blank first entry lets a row carry no driver; confereLinhaRateio compares the text
    // exactly, with no trimming or case folding.
    static const QStringList tipos = {QString(),
                                      QStringLiteral("Nº de Funcionários"),
                                      QStringLiteral("Horas Trab."),
                                      QStringLiteral("Computadores"),
                                      QStringLiteral("M2"),
                                      QStringLiteral("Equipamentos"),
                                      QStringLiteral("Perc. Fixo")};
    return tipos;
}

QString confereLinhaRateio(const LinhaRateio& l) {
    if (!l.custos) return QStringLiteral("Campo 'Custos' deve possuir um valor");
    if (!l.depto) return QStringLiteral("Campo 'Depto' deve possuir um valor");
    // A missing rate passes, and 0 and 100 themselves pass; 100.5 or -1 is refused.
    if (l.taxa && (*l.taxa < 0 || *l.taxa > 100))
        return QStringLiteral("A taxa deve estar entre 0 e 100.");
    if (!tiposDeRateio().contains(l.tipo)) return QStringLiteral("Tipo de rateio inválido: %1").arg(l.tipo);
    return {};
}

namespace rateio {

namespace {

// Runs in the caller's transaction so the existence check and the write that follows share it;
// nullopt when no centre has that number.
std::optional<QString> nomeNaTransacao(fb::Attachment& att, fb::Transaction& tx, int centro) {
    fb::Statement st(att, tx, QStringLiteral("SELECT NOME FROM CENTROCUSTO WHERE CENTROCUSTO = :C"));
    st.bind("C", centro);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return rs.text(0);
}

// The row's own checks and the centre's existence.
void exigeValida(fb::Attachment& att, fb::Transaction& tx, const LinhaRateio& l) {
    if (QString erro = confereLinhaRateio(l); !erro.isEmpty()) throw data::RegraViolada(erro);
    // Dereferencing custos is sound here because confereLinhaRateio has already refused a row
    // without it.
    if (!nomeNaTransacao(att, tx, *l.custos)) throw data::RegraViolada(QStringLiteral("Centro de Custo não Cadastrado"));
}

// A missing rate is bound as a null value rather than 0.
QVariant taxaOuNulo(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

std::vector<ContaDoPlano> plano(fb::Attachment& contabil) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, DATAINICIAL, DATAFINAL FROM PLANOCONTAS"
                                    " ORDER BY CONTAS"));
    auto rs = st.executeQuery();
    std::vector<ContaDoPlano> contas;
    // CONTAS is trimmed; a null date becomes an invalid QDate.
    while (rs.next())
        contas.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed(), rs.text(2), rs.getDate(3).value_or(QDate()),
                          rs.getDate(4).value_or(QDate())});
    return contas;
}

std::vector<LinhaRateio> daConta(fb::Attachment& contabil, int codigoContabil) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT R.SEQUENCIA, R.CUSTOS, R.DEPTO, R.TAXA, R.TIPO, C.NOME, R.USER1, R.DATAUSER1,"
                                    " R.USER2, R.DATAUSER2 FROM RATEIO R"
                                    " LEFT JOIN CENTROCUSTO C ON C.CENTROCUSTO = R.CUSTOS"
                                    " WHERE R.CODIGOCONTABIL = :CONTA ORDER BY R.TAXA DESC NULLS LAST, R.SEQUENCIA"));
    st.bind("CONTA", codigoContabil);
    auto rs = st.executeQuery();
    std::vector<LinhaRateio> linhas;
    while (rs.next()) {
        LinhaRateio l;
        l.sequencia = rs.getInt(0).value_or(0);
        l.codigoContabil = codigoContabil;
        // CUSTOS, DEPTO, TAXA and the user numbers stay empty optionals when the column is null,
        // so a row with a null CUSTOS or DEPTO is refused by confereLinhaRateio if it is written
        // back unchanged.
        l.custos = rs.getInt(1);
        l.depto = rs.getInt(2);
        l.taxa = rs.getDouble(3);
        // Trimmed, which lets a value stored with trailing spaces still match an entry of
        // tiposDeRateio().
        l.tipo = rs.text(4).trimmed();
        l.nomeCentro = rs.text(5);
        l.user1 = rs.getInt(6);
        l.dataUser1 = rs.getDateTime(7).value_or(QDateTime());
        l.user2 = rs.getInt(8);
        l.dataUser2 = rs.getDateTime(9).value_or(QDateTime());
        linhas.push_back(std::move(l));
    }
    return linhas;
}

std::optional<QString> nomeDoCentro(fb::Attachment& contabil, int centro) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    return nomeNaTransacao(contabil, tx, centro);
}

int inclui(fb::Attachment& contabil, int codigoContabil, LinhaRateio l, int usuario) {
    fb::Transaction tx(contabil);
    exigeValida(contabil, tx, l);
    fb::Statement st(contabil, tx,
                     QStringLiteral("INSERT INTO RATEIO (CODIGOCONTABIL, CUSTOS, DEPTO, TAXA, TIPO, USER1, DATAUSER1)"
                                    " VALUES (:CONTA, :CUSTOS, :DEPTO, :TAXA, :TIPO, :U, CURRENT_TIMESTAMP)"
                                    " RETURNING SEQUENCIA"));
    // CONTA comes from the parameter, not from l.codigoContabil; USER1 gets the given user and
    // DATAUSER1 the server's clock.
    st.bind("CONTA", codigoContabil).bind("CUSTOS", *l.custos).bind("DEPTO", *l.depto).bind("TAXA", taxaOuNulo(l.taxa));
    st.bind("TIPO", fb::nonEmpty(l.tipo)).bind("U", usuario);
    st.execute();
    // A missing returned SEQUENCIA comes back as 0.
    const int sequencia = st.returned().getInt("SEQUENCIA").value_or(0);
    tx.commit();
    return sequencia;
}

void altera(fb::Attachment& contabil, const LinhaRateio& l, int usuario) {
    fb::Transaction tx(contabil);
    exigeValida(contabil, tx, l);
    fb::Statement st(contabil, tx,
                     QStringLiteral("UPDATE RATEIO SET CUSTOS = :CUSTOS, DEPTO = :DEPTO, TAXA = :TAXA, TIPO = :TIPO,"
                                    " USER2 = :U, DATAUSER2 = CURRENT_TIMESTAMP WHERE SEQUENCIA = :S"));
    st.bind("CUSTOS", *l.custos).bind("DEPTO", *l.depto).bind("TAXA", taxaOuNulo(l.taxa));
    // Only the row with this SEQUENCIA changes and its account stays as stored; the affected count
    // is not checked, so a sequencia matching no row goes unnoticed here.
    st.bind("TIPO", fb::nonEmpty(l.tipo)).bind("U", usuario).bind("S", l.sequencia).execute();
    tx.commit();
}

void exclui(fb::Attachment& contabil, int sequencia) {
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx, QStringLiteral("DELETE FROM RATEIO WHERE SEQUENCIA = :S"));
    // No check of use and no count: an unknown sequencia deletes nothing and the commit still
    // runs.
    st.bind("S", sequencia).execute();
    tx.commit();
}

}  // namespace rateio

}  // namespace costs
