// Letters to users: their texts, and a real delivery from the sender's own mailbox to a local
// SMTP server.
#include <gtest/gtest.h>

#include "admin/cartas_usuario.h"
#include "support/local_smtp_server.h"
#include "support/qt_print.h"
#include "support/temp_database.h"

using namespace admin;

namespace {

// Builds a right in which only the program and three S/N flags vary; the other fields are fixed
// for every row.
data::DireitoAcesso direito(const char* programa, const char* i, const char* a, const char* e) {
    return {0, 7, programa, i, a, e, "S", "N"};
}

}  // namespace

TEST(CartasUsuario, TextosDasCartas) {
    // Sex F selects "Prezada Sra." and M selects "Prezado Sr.", followed by the full name rather
    // than the nickname, and the code 7 reappears in the body.
    const DestinatarioCarta ana{7, "ANA LIMA", "Ana", "ana@empresa.test", "F"};
    const CartaEmail bemVindo = cartaBemVindo(ana, "EMPRESA X", "CARLOS");
    EXPECT_EQ(bemVindo.assunto, "Bem vindo - EMPRESA X");
    EXPECT_EQ(bemVindo.corpo.first(), "Prezada Sra. ANA LIMA, ");
    EXPECT_TRUE(bemVindo.corpo.contains(QString::fromUtf8("Seu codigo de Usuário é.: 7")));
    EXPECT_TRUE(bemVindo.corpo.contains(QString::fromUtf8("*** FAVOR NÃO RETORNAR ESTE EMAIL ***")));

    const DestinatarioCarta beto{8, "BETO", "Beto", "b@empresa.test", "M"};
    // The subject is compared exactly, trailing blank included.
    const CartaEmail advertencia = cartaAdvertencia(beto, "CARLOS", "Saiu sem fechar o caixa.");
    EXPECT_EQ(advertencia.assunto, QString::fromUtf8("Notificação do Sistema "));
    EXPECT_EQ(advertencia.corpo.first(), "Prezado Sr. BETO, ");
    EXPECT_TRUE(advertencia.corpo.contains("Saiu sem fechar o caixa."));

    const std::vector<data::DireitoAcesso> direitos = {direito("Balancete Mensal", "N", "N", "N"),
                                                       direito("Lançamentos", "S", "S", "N")};
    const CartaEmail acessos = cartaAcessos(beto, "EMPRESA X", "CARLOS", direitos);
    // In the access letter each program is padded to 38 columns and followed by its three flags.
    EXPECT_TRUE(acessos.corpo.contains(QString("Balancete Mensal").leftJustified(38) + " N      N      N"));
    // The relation letter turns the flags into words: all N reads as view only, while S, S, N
    // lists the include and alter rights.
    const CartaEmail relacao = cartaRelacaoDeAcessos(beto, "EMPRESA X", "CARLOS", direitos);
    EXPECT_EQ(relacao.assunto, "Seus novos acessos do programa EMPRESA X");
    EXPECT_TRUE(relacao.corpo.contains(QString("Balancete Mensal").leftJustified(38) + QString::fromUtf8(" -> Só visualiza registros")));
    EXPECT_TRUE(relacao.corpo.contains(QString::fromUtf8("Lançamentos").leftJustified(38) + " -> pode incluir,pode alterar,"));
}

TEST(CartasUsuario, EnviadaDaCaixaDoRemetente) {
    testing_support::TempDatabase fatura{"fatura"};
    testing_support::LocalSmtpServer servidor({testing_support::LocalSmtpServer::Mode::Plain, {}, {}, {}});
    ASSERT_TRUE(servidor.started()) << servidor.error().toStdString();
    testing_support::executa(fatura.att(),
                             "INSERT INTO USUARIOS (CODIGO, A_NOME, EMAIL, SMTP, PORTAEMAIL, EMAILSSL, EMAILAUTENTIC) "
                             "VALUES (3, 'CARLOS', 'carlos@empresa.test', '127.0.0.1', :P, 'N', 'N')",
                             {{"P", servidor.port()}});
    testing_support::executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, APELIDO, SEXO) VALUES (8, 'BETO', 'Beto', 'M')");

    DestinatarioCarta beto = destinatarioCarta(fatura.att(), 8);
    const CartaEmail carta = cartaBemVindo(beto, "EMPRESA X", "CARLOS");
    // The recipient has no address yet, so enviaCarta reports kUsuarioSemEmail and the server
    // receives nothing.
    EXPECT_EQ(enviaCarta(fatura.att(), 3, beto, carta, {}).mensagem, kUsuarioSemEmail);
    EXPECT_TRUE(servidor.messages().isEmpty());

    testing_support::executa(fatura.att(), "UPDATE USUARIOS SET EMAIL = 'beto@empresa.test' WHERE CODIGO = 8");
    // destinatarioCarta is read again so the struct carries the address just stored, since the
    // earlier one was built while EMAIL was still empty.
    beto = destinatarioCarta(fatura.att(), 8);
    const auto r = enviaCarta(fatura.att(), 3, beto, carta, {});
    EXPECT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_EQ(servidor.envelopes().size(), 1);
    // The envelope sender is user 3's address and the recipient is the address now stored for user
    // 8.
    EXPECT_TRUE(servidor.envelopes()[0].contains("from=carlos@empresa.test")) << servidor.envelopes()[0].toStdString();
    EXPECT_TRUE(servidor.envelopes()[0].contains("to=beto@empresa.test"));
}
