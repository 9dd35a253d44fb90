/*
 * Reads and writes the phrase table FRASESCONTABIL. Both writes that take a phrase pass it through
 * normalizada, which refuses it with RegraViolada when ConfereFrase objects and otherwise drops
 * trailing blanks before binding. Each call opens its own transaction: reads use a read-only one,
 * and writes commit before they return.
 */
#include "ledger/frases_contabil.h"

#include <QDateTime>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/mensagens_plano.h"
#include "data/regra_violada.h"

namespace ledger::frases {

namespace {

// Only trailing whitespace goes, so " AB  " becomes " AB".
QString semBrancosAoFim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

// Throwing here means inclui and altera never open a transaction for a refused phrase.
Frase normalizada(const Frase& f) {
    const QString erro = ConfereFrase(f);
    if (!erro.isEmpty()) throw data::RegraViolada(erro);
    return {semBrancosAoFim(f.codigo), semBrancosAoFim(f.frase)};
}

// The columns an insert and a change both write, with who wrote them and when.
void bindFrase(fb::Statement& st, const Frase& f, int usuario) {
    // The same four parameters fill USER1/DATA1 on insert and USER2/DATA2 on change; the time is
    // this machine's clock when the statement is bound.
    st.bind("C", f.codigo).bind("F", f.frase).bind("U", usuario).bind("D", QDateTime::currentDateTime());
}

}  // namespace

QString ConfereFrase(const Frase& f) {
    const QString codigo = semBrancosAoFim(f.codigo);
    if (codigo.trimmed().isEmpty()) return kSemCodigo;
    // Length is counted after trailing blanks are dropped, so "ABCDE  " passes while "ABCDEF" is
    // refused.
    if (codigo.size() > 5) return kCodigoLongo;
    if (f.frase.trimmed().isEmpty()) return kSemFrase;
    // Leading blanks of the phrase still count toward the 200 characters.
    if (semBrancosAoFim(f.frase).size() > 200) return kFraseLonga;
    return {};
}

std::vector<Frase> lista(fb::Attachment& contabil) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT CODIGO, FRASE FROM FRASESCONTABIL ORDER BY CODIGO ASC"));
    fb::ResultSet rs = st.executeQuery();
    std::vector<Frase> r;
    while (rs.next()) r.push_back({rs.text("CODIGO"), rs.text("FRASE")});
    return r;
}

std::optional<Frase> localiza(fb::Attachment& contabil, const QString& codigo) {
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT CODIGO, FRASE FROM FRASESCONTABIL WHERE CODIGO = :C"));
    // Trailing blanks are dropped from the key, as inclui does when it stores a code.
    st.bind("C", semBrancosAoFim(codigo));
    fb::ResultSet rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return Frase{rs.text("CODIGO"), rs.text("FRASE")};
}

void inclui(fb::Attachment& contabil, const Frase& frase, int usuario) {
    const Frase f = normalizada(frase);
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx,
                     QStringLiteral("INSERT INTO FRASESCONTABIL (CODIGO, FRASE, USER1, DATA1) VALUES (:C, :F, :U, :D)"));
    bindFrase(st, f, usuario);
    st.execute();
    tx.commit();
}

void altera(fb::Attachment& contabil, const QString& codigoAntigo, const Frase& frase, int usuario) {
    const Frase f = normalizada(frase);
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx,
                     QStringLiteral("UPDATE FRASESCONTABIL SET CODIGO = :C, FRASE = :F, USER2 = :U, DATA2 = :D "
                                    "WHERE CODIGO = :ANTIGO"));
    bindFrase(st, f, usuario);
    st.bind("ANTIGO", codigoAntigo);
    // When no row carries the old code, this throws before the commit.
    if (st.execute() == 0) throw data::RegraViolada(ledger::mensagens::kRegistroNaoEncontrado);
    tx.commit();
}

bool exclui(fb::Attachment& contabil, const QString& codigo) {
    fb::Transaction tx(contabil);
    fb::Statement st(contabil, tx, QStringLiteral("DELETE FROM FRASESCONTABIL WHERE CODIGO = :C"));
    // The code is bound exactly as given, without dropping trailing blanks as localiza does.
    st.bind("C", codigo);
    // The commit runs whether or not a row was deleted.
    const bool apagou = st.execute() > 0;
    tx.commit();
    return apagou;
}

}  // namespace ledger::frases
