// The sign-on log filter: the named intervals set the dates, and the list takes the "Até"
// minute whole and only the chosen user.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QTimeEdit>

#include "admin/ui/filtro_tela_log.h"
#include "report_engine/text_sink.h"
#include "support/janelas/janela_de_teste.h"

using testing_support::executa;

// Fixture with nothing of its own: the database, the session and the message capture all come from
// JanelaDeTeste.
class FiltroTelaLogJanela : public testing_support::JanelaDeTeste {};

TEST_F(FiltroTelaLogJanela, PeriodoComOUltimoMinutoInteiro) {
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (1, 'ADMIN')");
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (9, 'NOVE')");
    executa(fatura.att(), "INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, IP, VERSAO) VALUES "
                          "(9, 'CONTABIL', '2026-03-02 17:30:40', '10.0.0.1', 'V-DENTRO')");
    executa(fatura.att(), "INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, IP, VERSAO) VALUES "
                          "(9, 'CONTABIL', '2026-03-02 17:31:00', '10.0.0.1', 'V-FORA')");
    executa(fatura.att(), "INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, IP, VERSAO) VALUES "
                          "(1, 'CONTABIL', '2026-03-02 10:00:00', '10.0.0.1', 'V-OUTRO')");
    // The session enters as user 1 while the filter is built for user 9, so the V-OUTRO row of
    // user 1 must stay out of the list.
    entra(1);
    admin::TFiltroTelaLog filtro(contexto(), 9);
    EXPECT_EQ(filtro.sistema()->currentText(), "Todos");
    // Picking the interval at index 1 fills De with today's date.
    filtro.intervalo()->setCurrentIndex(1);  // "Hoje"
    EXPECT_EQ(filtro.de()->date(), QDate::currentDate());

    filtro.de()->setDate(QDate(2026, 3, 1));
    filtro.ate()->setDate(QDate(2026, 3, 2));
    // With Até 02/03 at 17:30, the row at 17:30:40 falls inside that minute and is listed, while
    // 17:31:00 starts the next minute and is left out.
    filtro.horaAte()->setTime(QTime(17, 30));
    QString texto;
    // Every rendered page is joined with newlines so one search covers the whole report.
    for (const auto& p : report_engine::renderText(filtro.relatorio())) texto += p.plainText() + "\n";
    EXPECT_TRUE(texto.contains("V-DENTRO")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("V-FORA"));
    EXPECT_FALSE(texto.contains("V-OUTRO"));
    EXPECT_TRUE(texto.contains("NOVE"));
}
