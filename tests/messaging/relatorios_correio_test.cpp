// The internal-mail reports: the user's own messages of the period, both days whole, numbered
// with the count at the end; one message printed only for its sender or recipient.
#include <gtest/gtest.h>

#include "messaging/relatorios_correio.h"
#include "report_engine/text_sink.h"
#include "support/temp_database.h"

using testing_support::executa;

namespace {

// Renders every page as text and joins them with newlines, so a test can search the whole report
// as one string.
QString texto(const report_engine::Report& r) {
    QString t;
    for (const auto& p : report_engine::renderText(r)) t += p.plainText() + "\n";
    return t;
}

}  // namespace

TEST(RelatoriosCorreio, ListasEImpressao) {
    testing_support::TempDatabase fatura{"fatura"};
    for (auto [c, n] : {std::pair{2, "ANA"}, std::pair{4, "BRUNO"}, std::pair{6, "CARLA"}})
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (:C, :N)", {{"C", c}, {"N", n}});
    // ANA sends messages 1 and 2 inside 1–2 March, message 2 at 23:59:50 of the last day. Message
    // 3 falls at midnight after the period, and message 4 goes from CARLA to BRUNO.
    executa(fatura.att(), "INSERT INTO CARTA (INDICE, DE, PARA, ASSUNTO, MENSAGEM, DATA1) VALUES "
                          "(1, 2, 4, 'Balanço', 'Primeira', '2026-03-01 08:00:00')");
    executa(fatura.att(), "INSERT INTO CARTA (INDICE, DE, PARA, ASSUNTO, MENSAGEM, DATA1) VALUES "
                          "(2, 2, 6, 'Balanço', '{\\rtf1 Segunda\\par linha}', '2026-03-02 23:59:50')");
    executa(fatura.att(), "INSERT INTO CARTA (INDICE, DE, PARA, ASSUNTO, MENSAGEM, DATA1) VALUES "
                          "(3, 2, 4, 'Fora', 'Terceira', '2026-03-03 00:00:00')");
    executa(fatura.att(), "INSERT INTO CARTA (INDICE, DE, PARA, ASSUNTO, MENSAGEM, DATA1) VALUES "
                          "(4, 6, 4, 'De Carla', 'Quarta', '2026-03-02 09:00:00')");
    // A default page frame is enough for a text render.
    const report_engine::PageFrameInfo quadro;

    // ANA's sent list holds 1 and 2 only, with the RTF of 2 printed as text and a final count of
    // 2.
    const QString enviados = texto(messaging::listaEnviados(fatura.att(), 2, QDate(2026, 3, 1), QDate(2026, 3, 2), quadro));
    EXPECT_TRUE(enviados.contains("Primeira")) << enviados.toStdString();
    EXPECT_TRUE(enviados.contains("Segunda"));
    EXPECT_FALSE(enviados.contains("rtf"));
    EXPECT_FALSE(enviados.contains("Terceira"));
    EXPECT_FALSE(enviados.contains("Quarta"));
    EXPECT_TRUE(enviados.contains("Valor Total: | 2")) << enviados.toStdString();

    // BRUNO's received list holds 1 and 4, names CARLA as a sender and also counts 2.
    const QString recebidos = texto(messaging::listaRecebidos(fatura.att(), 4, QDate(2026, 3, 1), QDate(2026, 3, 2), quadro));
    EXPECT_TRUE(recebidos.contains("CARLA"));
    EXPECT_TRUE(recebidos.contains("Valor Total: | 2")) << recebidos.toStdString();

    // User 4, the recipient of message 1, can print it; user 6, who had no part in it, gets a
    // report without it.
    EXPECT_TRUE(texto(messaging::imprimeEmail(fatura.att(), 4, 1, quadro)).contains("Primeira"));
    EXPECT_FALSE(texto(messaging::imprimeEmail(fatura.att(), 6, 1, quadro)).contains("Primeira"));
}
