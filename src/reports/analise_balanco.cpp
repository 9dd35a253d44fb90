/*
 * Keeps the ANALISEBALANCO ratio table on the accounting database and converts ratio values to and
 * from Brazilian Portuguese text. lista reads every row in a read-only transaction. inclui and
 * altera first validate through confere, which trims the texts of their own copy, and then write
 * in their own transaction, which is committed before they return. exclui also commits its delete
 * at once.
 */
#include "reports/analise_balanco.h"

#include <QLocale>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace reports::analise_balanco {

namespace {

// confere trims the copy in place, so the trimmed texts are the ones that get stored.
void exigeValido(Indice& i) {
    if (QString erro = confere(i); !erro.isEmpty()) throw data::RegraViolada(erro);
}

// An absent value binds as a null QVariant, so VALOR is written as NULL.
QVariant valorOuNulo(const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

std::optional<double> leValor(const QString& texto, bool* ok) {
    const QString t = texto.trimmed();
    // Blank text counts as "no value" and not as an error, so ok stays true.
    if (ok) *ok = true;
    if (t.isEmpty()) return std::nullopt;
    bool lido = false;
    // The pt_BR locale reads "." as the group separator and "," as the decimal point: "1.234,56"
    // gives 1234.56 and "0,5" gives 0.5.
    const double v = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &lido);
    if (!lido) {
        if (ok) *ok = false;
        return std::nullopt;
    }
    return v;
}

QString formataValor(const std::optional<double>& valor) {
    if (!valor) return {};
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Resetting to the default options keeps group separators, so 1234.5 prints as "1.234,50". No
    // value prints as an empty string.
    br.setNumberOptions(QLocale::DefaultNumberOptions);
    return br.toString(*valor, 'f', 2);
}

QString confere(Indice& i) {
    i.descricao = i.descricao.trimmed();
    i.formula = i.formula.trimmed();
    // Lengths are checked after trimming, and the description is checked first, so only one
    // message comes back at a time.
    if (i.descricao.size() > 200) return kDescricaoLonga;
    if (i.formula.size() > 100) return kFormulaLonga;
    return {};
}

std::vector<Indice> lista(fb::Attachment& contabil) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx,
                     QStringLiteral("SELECT INDICE, DESCRICAO, FORMULA, VALOR FROM ANALISEBALANCO ORDER BY INDICE"));
    fb::ResultSet rs = st.executeQuery();
    std::vector<Indice> r;
    while (rs.next()) {
        Indice i;
        // A NULL INDICE reads as 0. A NULL VALOR leaves valor empty.
        i.indice = rs.getInt(0).value_or(0);
        i.descricao = rs.text(1);
        i.formula = rs.text(2);
        const QVariant v = rs.value(3);
        if (!v.isNull()) i.valor = v.toDouble();
        r.push_back(i);
    }
    return r;
}

int inclui(fb::Attachment& contabil, Indice i) {
    exigeValido(i);
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx,
                     QStringLiteral("INSERT INTO ANALISEBALANCO (DESCRICAO, FORMULA, VALOR) VALUES (:D, :F, :V) "
                                    "RETURNING INDICE"));
    st.bind("D", i.descricao).bind("F", i.formula).bind("V", valorOuNulo(i.valor));
    st.execute();
    // The key comes from RETURNING, because the database assigns INDICE and i.indice is not bound
    // on insert. It falls back to 0 when no value is returned.
    const int indice = st.returned().getInt("INDICE").value_or(0);
    tx.commit();
    return indice;
}

void altera(fb::Attachment& contabil, Indice i) {
    exigeValido(i);
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx,
                     QStringLiteral("UPDATE ANALISEBALANCO SET DESCRICAO = :D, FORMULA = :F, VALOR = :V WHERE INDICE = :I"));
    st.bind("D", i.descricao).bind("F", i.formula).bind("V", valorOuNulo(i.valor)).bind("I", i.indice);
    // When no row matches the index, the error is thrown before the commit.
    if (st.execute() == 0) throw data::RegraViolada(QStringLiteral("Registro não Encontrado!"));
    tx.commit();
}

bool exclui(fb::Attachment& contabil, int indice) {
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx, QStringLiteral("DELETE FROM ANALISEBALANCO WHERE INDICE = :I"));
    st.bind("I", indice);
    // Reports whether a row was removed. A missing index is not an error, and the transaction is
    // committed either way.
    const bool apagou = st.execute() > 0;
    tx.commit();
    return apagou;
}

}  // namespace reports::analise_balanco
