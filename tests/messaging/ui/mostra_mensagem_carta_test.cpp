// The inbox reader: only the user's own messages, RTF bodies as text, and the read column
// writing LIDA of the user's own message.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTableWidget>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "messaging/ui/mostra_mensagem_carta.h"
#include "support/janelas/janela_de_teste.h"

using testing_support::executa;

// The fixture supplies the fatura database, the login through entra and the window context.
class MostraMensagemCartaJanela : public testing_support::JanelaDeTeste {};

TEST_F(MostraMensagemCartaJanela, RecebidasDoUsuarioComCorpoEmTexto) {
    for (int c : {1, 4, 8}) executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (:C, :N)",
                                    {{"C", c}, {"N", QStringLiteral("USUARIO %1").arg(c)}});
    // The quotes are doubled for SQL, so the body stored is {\rtf1\ansi Ol\'e1\par mundo}.
    executa(fatura.att(), "INSERT INTO CARTA (DE, PARA, ASSUNTO, MENSAGEM, DATA1, LIDA) VALUES "
                          "(1, 4, 'Rico', '{\\rtf1\\ansi Ol\\''e1\\par mundo}', '2026-03-01 10:00:00', 'N')");
    executa(fatura.att(), "INSERT INTO CARTA (DE, PARA, ASSUNTO, MENSAGEM, DATA1, LIDA) VALUES "
                          "(1, 4, 'Lida', 'texto', '2026-02-01 10:00:00', 'S')");
    executa(fatura.att(), "INSERT INTO CARTA (DE, PARA, ASSUNTO, MENSAGEM, DATA1) VALUES "
                          "(1, 8, 'Alheia', 'de outro', '2026-03-02 10:00:00')");
    // Logged in as user 4, the message for user 8 does not appear.
    entra(4);
    messaging::TMostraMensagemCarta janela(contexto());
    ASSERT_EQ(janela.grade()->rowCount(), 2);
    // Rico, the newer message, is in the first row.
    EXPECT_EQ(janela.grade()->item(0, 1)->text(), "Rico");
    // The body of the first row is shown as plain text decoded from RTF.
    EXPECT_EQ(janela.corpo()->toPlainText(), QString::fromUtf8("Olá\nmundo"));

    // With the unread-only filter on, only Rico remains.
    janela.somenteNaoLidas()->setChecked(true);
    ASSERT_EQ(janela.grade()->rowCount(), 1);
    // Ticking the read column writes LIDA = 'S' for Rico at once. The already read message is
    // unchanged, and the other user's message keeps its empty LIDA.
    janela.grade()->item(0, 3)->setCheckState(Qt::Checked);
    fb::Transaction tx(fatura.att());
    fb::Statement st(fatura.att(), tx, "SELECT ASSUNTO || '=' || TRIM(COALESCE(LIDA, '')) FROM CARTA ORDER BY ASSUNTO");
    auto rs = st.executeQuery();
    QStringList l;
    while (rs.next()) l << rs.text(0);
    EXPECT_EQ(l, QStringList({"Alheia=", "Lida=S", "Rico=S"}));
}
