/*
 * Tests the login reminders on a temporary "fatura" database. It covers whether a user wants
 * birthday reminders, the birthday text for a given date, the check for unread internal mail, and
 * the one-time message kept in a user's row.
 */
#include <gtest/gtest.h>

#include "app/lembretes_login.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

namespace {

using testing_support::executa;

}  // namespace

TEST(LembretesLogin, BirthdaysUnreadMailAndTheOneShotMessage) {
    TempDatabase fatura("fatura");
    executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (1, 'TI')");
    // Ana has INFORME2 'S' and an OBSERVACAO; Bia shares her birthday but is inactive; Caio was
    // born one day later.
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, DEPTO, NASCIMENTO, INFORME2, OBSERVACAO) "
                          "VALUES (2, 'Ana', 'S', 1, DATE '1990-03-15', 'S', 'Reunião às 10h')");
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, DEPTO, NASCIMENTO) "
                          "VALUES (3, 'Bia', 'N', 1, DATE '1985-03-15')");
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, DEPTO, NASCIMENTO) "
                          "VALUES (4, 'Caio', 'S', 1, DATE '1985-03-16')");

    // User 2's INFORME2 'S' turns the reminder on; user 4 has no INFORME2 and gets none.
    EXPECT_TRUE(app::querAniversariantes(fatura.att(), 2));
    EXPECT_FALSE(app::querAniversariantes(fatura.att(), 4));
    // On 15 March only Ana is listed: the birth year is ignored and the inactive Bia is left out.
    // Lines end in "\r", and each person has a department line.
    EXPECT_EQ(app::lembreteAniversariantes(fatura.att(), QDate(2024, 3, 15)),
              QString::fromUtf8("Lembrete! Aniversariantes na data de hoje!\rUsuários do Sistema:\r"
                                "Ana\rDepartamento: TI\r"));
    EXPECT_EQ(app::lembreteAniversariantes(fatura.att(), QDate(2024, 3, 17)), "");

    EXPECT_FALSE(app::temCartasNaoLidas(fatura.att(), 2));
    executa(fatura.att(), "INSERT INTO CARTA (INDICE, DE, PARA, LIDA) VALUES (1, 4, 2, 'S')");
    EXPECT_FALSE(app::temCartasNaoLidas(fatura.att(), 2));
    // A letter whose LIDA was never set counts as unread.
    executa(fatura.att(), "INSERT INTO CARTA (INDICE, DE, PARA) VALUES (2, 4, 2)");
    EXPECT_TRUE(app::temCartasNaoLidas(fatura.att(), 2));

    EXPECT_EQ(app::tomaMensagemAoUsuario(fatura.att(), 2), QString::fromUtf8("Mensagem ao Usuário\r\rReunião às 10h"));
    // The first read returns the message and clears it, so the second call gets an empty string.
    EXPECT_EQ(app::tomaMensagemAoUsuario(fatura.att(), 2), "");  // shown once
}
