/*
 * Tests how a user's sign-on and sign-off stamps are written to their USUARIOS row, how the
 * shortcut-bar state is read back from that row, and that saved report names come back sorted.
 * Each test creates a fresh temporary "fatura" database and seeds rows with executa. It then calls
 * the app functions and reads the row back through leCarimbo, which uses its own transaction. A
 * NULL column comes back as an invalid QVariant, which is how the tests tell that a column was
 * cleared rather than set to an empty string.
 */
#include <gtest/gtest.h>

#include "app/carimbos_usuario.h"
#include "app/relatorios_dinamicos.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

namespace {

using testing_support::executa;

// The stamp columns of one USUARIOS row, in SELECT order; an invalid QVariant stands for SQL NULL.
struct Carimbo {
    QVariant iplocal, ip, entrada, horaEntrada, saida, horaSaida, barra;
};

// Reads the row whose CODIGO is codigo in a separate transaction and commits it, so it sees what
// the app functions committed; a missing row is recorded as a test failure by the EXPECT_TRUE
// rather than ending the test.
Carimbo leCarimbo(fb::Attachment& att, int codigo) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx,
                     "SELECT IPLOCAL, IP, DATAENTRADA, HORAENTRADA, DATASAIDA, HORASAIDA, BARRAPROG FROM USUARIOS "
                     "WHERE CODIGO = :C");
    st.bind("C", codigo);
    auto rs = st.executeQuery();
    EXPECT_TRUE(rs.next());
    // Text columns become QString variants and NULL becomes an invalid QVariant, so isValid()
    // separates a cleared column from one holding text.
    auto v = [&](const char* c) { return rs.isNull(c) ? QVariant() : QVariant(rs.text(c)); };
    // DATAENTRADA and DATASAIDA keep only the day, so a stamp taken at 08:15:30 on 2024-05-10
    // reads back as 2024-05-10 00:00; the HORA columns keep the full date-time.
    Carimbo k{v("IPLOCAL"), v("IP"), rs.isNull("DATAENTRADA") ? QVariant() : QVariant(rs.getDateTime("DATAENTRADA").value()),
              rs.isNull("HORAENTRADA") ? QVariant() : QVariant(rs.getDateTime("HORAENTRADA").value()),
              rs.isNull("DATASAIDA") ? QVariant() : QVariant(rs.getDateTime("DATASAIDA").value()),
              rs.isNull("HORASAIDA") ? QVariant() : QVariant(rs.getDateTime("HORASAIDA").value()), v("BARRAPROG")};
    tx.commit();
    return k;
}

}  // namespace

// Sign-on stamps the entry and clears the exit; sign-off clears the IPs, stamps the exit and
// keeps the shortcut-bar state; other users' rows are untouched.
TEST(CarimbosUsuario, SignOnThenSignOff) {
    TempDatabase db("fatura");
    // User 5 starts with an old DATASAIDA, so the sign-on has to clear it; user 6 is the control
    // row that no call touches.
    executa(db.att(), "INSERT INTO USUARIOS (CODIGO, DEPTO, A_NOME, DATASAIDA) VALUES (5, 1, 'MARIA', '2020-01-01')");
    executa(db.att(), "INSERT INTO USUARIOS (CODIGO, DEPTO, A_NOME) VALUES (6, 1, 'JOSE')");
    const QDateTime entrada(QDate(2024, 5, 10), QTime(8, 15, 30));
    app::GuardaLoginUser(db.att(), 5, "10.0.0.7", entrada);

    Carimbo k = leCarimbo(db.att(), 5);
    EXPECT_EQ(k.iplocal, "10.0.0.7");
    EXPECT_EQ(k.ip, "10.0.0.7");
    EXPECT_EQ(k.entrada.toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    EXPECT_EQ(k.horaEntrada.toDateTime(), entrada);
    EXPECT_FALSE(k.saida.isValid());
    EXPECT_FALSE(k.horaSaida.isValid());

    const QDateTime saida(QDate(2024, 5, 10), QTime(17, 2, 0));
    // Passing false for the bar stores "N" in BARRAPROG, as checked below.
    app::registraSaidaUsuario(db.att(), 5, false, saida);
    k = leCarimbo(db.att(), 5);
    EXPECT_FALSE(k.iplocal.isValid());
    EXPECT_FALSE(k.ip.isValid());
    EXPECT_EQ(k.saida.toDateTime(), QDateTime(QDate(2024, 5, 10), QTime(0, 0)));
    EXPECT_EQ(k.horaSaida.toDateTime(), saida);
    EXPECT_EQ(k.barra, "N");
    // The sign-off leaves the entry time from the sign-on in place.
    EXPECT_EQ(k.horaEntrada.toDateTime(), entrada);

    // User 6 was never signed on or off, so its stamps and BARRAPROG stay NULL.
    const Carimbo outro = leCarimbo(db.att(), 6);
    EXPECT_FALSE(outro.horaEntrada.isValid());
    EXPECT_FALSE(outro.barra.isValid());
}

// Without a known IP only IPLOCAL is written (an empty value), IP keeps what it had.
TEST(CarimbosUsuario, UnknownIpLeavesIpColumnAlone) {
    TempDatabase db("fatura");
    executa(db.att(), "INSERT INTO USUARIOS (CODIGO, DEPTO, A_NOME, IP) VALUES (5, 1, 'MARIA', '192.168.0.9')");
    // An empty QString is the unknown-IP case.
    app::GuardaLoginUser(db.att(), 5, QString(), QDateTime::currentDateTime());
    const Carimbo k = leCarimbo(db.att(), 5);
    EXPECT_EQ(k.ip, "192.168.0.9");
    // IP keeps its seeded value and IPLOCAL reads back as NULL.
    EXPECT_FALSE(k.iplocal.isValid());
}

// The shortcut bar starts as the last sign-off left it: "N" hides it at the next login, the
// sign-on keeps it, showing it again is kept too; a user who never signed off sees it.
TEST(CarimbosUsuario, BarraDeAtalhoComoASaidaADeixou) {
    TempDatabase db("fatura");
    executa(db.att(), "INSERT INTO USUARIOS (CODIGO, DEPTO, A_NOME) VALUES (5, 1, 'MARIA')");
    // ANA's lower-case 'n' also hides the bar, so the check ignores letter case.
    executa(db.att(), "INSERT INTO USUARIOS (CODIGO, DEPTO, A_NOME, BARRAPROG) VALUES (7, 1, 'ANA', 'n')");
    EXPECT_TRUE(app::barraAtalhoDoUsuario(db.att(), 5));
    EXPECT_FALSE(app::barraAtalhoDoUsuario(db.att(), 7));
    // Code 99 has no row, and the bar is still shown for it.
    EXPECT_TRUE(app::barraAtalhoDoUsuario(db.att(), 99));

    app::registraSaidaUsuario(db.att(), 5, false, QDateTime::currentDateTime());
    EXPECT_FALSE(app::barraAtalhoDoUsuario(db.att(), 5));
    // Signing on does not touch BARRAPROG, so the bar stays hidden from one session to the next.
    app::GuardaLoginUser(db.att(), 5, "10.0.0.7", QDateTime::currentDateTime());
    EXPECT_FALSE(app::barraAtalhoDoUsuario(db.att(), 5));
    app::registraSaidaUsuario(db.att(), 5, true, QDateTime::currentDateTime());
    EXPECT_TRUE(app::barraAtalhoDoUsuario(db.att(), 5));
}

// The order is by name, not by insertion: 'Vendas', inserted first, comes second.
TEST(RelatoriosDinamicos, NamesReadInNameOrder) {
    TempDatabase db("fatura");
    executa(db.att(), "INSERT INTO RELATORIOS (RELATORIO) VALUES ('Vendas')");
    executa(db.att(), "INSERT INTO RELATORIOS (RELATORIO) VALUES ('Balanco')");
    EXPECT_EQ(app::leNomesRelatorios(db.att()), (QStringList{"Balanco", "Vendas"}));
}
