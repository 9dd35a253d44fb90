/*
 * Tests the login rules of LoginService: code normalization, the remembered code, password checks,
 * the miss count kept in USUARIOS and the block it leads to, expiry by the server clock, the daily
 * window by the workstation clock, blocked and disabled users, legacy plain passwords turned into
 * hashes, the company chosen at login, connection marking and reauthentication. The BaseLogin
 * fixture supplies the database, the session dados, the recorded messages, servico() and the
 * horaLocal, horaServidor and diretorio hooks. Tests set these hooks before calling servico().
 */
#include "login/codigo_usuario.h"
#include "login/login_service.h"
#include "base_login.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/verifica_credenciais.h"
#include "support/qt_print.h"

using login::Caminho;
using login::Desfecho;
using login::LoginService;

namespace {

TEST(NormalizaCodigo, SeisCaracteresPerdemOUltimoEOsZerosDaFrente) {
    // Exactly six characters drop the last one and then every leading zero: "001234" becomes
    // "00123", then "123". Any other length loses only one leading zero: "0000012" becomes
    // "000012". The empty code stays empty.
    const std::vector<std::pair<QString, QString>> casos = {
        {"001234", "123"}, {"123456", "12345"}, {"0123", "123"}, {"12345", "12345"},
        {"01", "1"},       {"7", "7"},          {"0000012", "000012"}, {"", ""},
    };
    for (const auto& [digitado, esperado] : casos) EXPECT_EQ(login::normalizaCodigo(digitado), esperado) << digitado.toStdString();
}

TEST(CodigoLembrado, SecaoDoLoginAntesDeMainENuncaASenha) {
    // The [usuario] entry for the given name wins over [main]'s usuario. An unknown name falls
    // back to [main]. The senha key is never returned.
    data::IniFile ini = data::IniFile::fromBytes("[main]\nusuario=9\nsenha=segredo\n[usuario]\nmaria=7\n");
    EXPECT_EQ(login::codigoLembrado(ini, "maria"), "7");
    EXPECT_EQ(login::codigoLembrado(ini, "joao"), "9");
    EXPECT_EQ(login::codigoLembrado(data::IniFile(), "joao"), "");
}

class LoginServiceTest : public BaseLogin {};

TEST_F(LoginServiceTest, LoginNormalPosicionaOUsuarioDaSessao) {
    criaUsuario({.codigo = 7, .nome = "Maria", .senha = "Abc123"});
    auto s = servico();
    // A known active user sends the focus to the password field.
    EXPECT_EQ(s->verificaCodigo("7").desfecho, Desfecho::FocoSenha);
    EXPECT_EQ(s->tentaLogin(Caminho::C, "7", "Abc123"), Desfecho::Sucesso);
    ASSERT_TRUE(s->usuarioLogado());
    EXPECT_EQ(s->usuarioLogado()->codigo, 7);
    EXPECT_EQ(s->usuarioLogado()->nome, "Maria");
    // A normal login also sets the session's user in use and loads its vendedor record with the
    // user's name.
    EXPECT_EQ(dados->usuarioEmUso(), 7);
    EXPECT_EQ(dados->vendedor().texto("A_NOME"), "Maria");
    EXPECT_TRUE(mensagens.shown.empty()) << textos().join(" | ").toStdString();
}

TEST_F(LoginServiceTest, SenhaDiferenciaMaiusculas) {
    criaUsuario({.codigo = 7, .senha = "Abc123"});
    auto s = servico();
    // The comparison is case sensitive; the first miss reports 9 remaining, so ten attempts are
    // allowed in all.
    EXPECT_EQ(s->tentaLogin(Caminho::C, "7", "abc123"), Desfecho::LimpaSenha);
    EXPECT_EQ(ultimoTexto(), "Senha Invalida. restam 9 vezes");
}

TEST_F(LoginServiceTest, CodigoDeSeisDigitosEMatricula) {
    criaUsuario({.codigo = 123, .senha = "x1"});
    criaUsuario({.codigo = 1234, .senha = "x2"});
    criaUsuario({.codigo = 8, .senha = "x3", .matricula = 555});
    auto s = servico();
    // Normalization turns "001234" into "123", so user 123 is found, not user 1234.
    auto r = s->verificaCodigo("001234");
    ASSERT_TRUE(r.usuario);
    EXPECT_EQ(r.usuario->codigo, 123);
    // "555" matches no code here and falls back to the registration number, finding user 8.
    EXPECT_EQ(s->verificaCodigo("555").usuario->codigo, 8);
    EXPECT_EQ(s->tentaLogin(Caminho::P, "001234", "x1"), Desfecho::Sucesso);
    EXPECT_EQ(dados->usuarioEmUso(), 123);
    // Enter logs in only when "Codigo" holds the user's own code (the window writes it there).
    auto e = servico();
    EXPECT_EQ(e->tentaLogin(Caminho::E, "555", "x3"), Desfecho::Nada);
    EXPECT_EQ(e->tentaLogin(Caminho::E, "8", "x3"), Desfecho::Sucesso);
}

TEST_F(LoginServiceTest, CodigoDeSeisDigitosAchadoPelaMatriculaNaoVaiParaOutroUsuario) {
    criaUsuario({.codigo = 123456, .senha = "seis", .matricula = 555});
    criaUsuario({.codigo = 12345, .senha = "cinco"});
    auto s = servico();
    // Normalizing "123456" by itself would give "12345", the code of the other user created here;
    // the outcome below shows the login goes to user 123456.
    ASSERT_EQ(s->verificaCodigo("555").usuario->codigo, 123456);
    // The window writes 123456 back into "Codigo"; Enter then logs in that user.
    EXPECT_EQ(s->tentaLogin(Caminho::E, "123456", "seis"), Desfecho::Sucesso);
    EXPECT_EQ(s->usuarioLogado()->codigo, 123456);
}

TEST_F(LoginServiceTest, CodigoDesconhecidoOuNaoNumerico) {
    auto s = servico();
    // An empty code is ignored silently.
    EXPECT_EQ(s->verificaCodigo("").desfecho, Desfecho::Nada);
    for (const QString& c : {QStringLiteral("42"), QStringLiteral("abc")}) {
        mensagens.shown.clear();
        // A non-numeric code is treated as unknown, with the same message and the focus kept on
        // the code.
        EXPECT_EQ(s->verificaCodigo(c).desfecho, Desfecho::FocoCodigo);
        EXPECT_EQ(textos(), QStringList{"Usuário não Encontrado!"});
    }
}

TEST_F(LoginServiceTest, SenhaErradaContaRegressiva) {
    criaUsuario({.codigo = 7, .senha = "certa"});
    auto s = servico();
    EXPECT_EQ(s->tentaLogin(Caminho::C, "7", "errada"), Desfecho::LimpaSenha);
    EXPECT_EQ(s->tentaLogin(Caminho::E, "7", "errada"), Desfecho::LimpaSenha);
    // A blank password is not an attempt on Enter nor on the focused panel, but counts on a click.
    EXPECT_EQ(s->tentaLogin(Caminho::E, "7", "  "), Desfecho::Nada);
    EXPECT_EQ(s->tentaLogin(Caminho::P, "7", ""), Desfecho::FocoSenha);
    EXPECT_EQ(s->tentaLogin(Caminho::C, "7", ""), Desfecho::LimpaSenha);
    EXPECT_EQ(textos(), (QStringList{"Senha Invalida. restam 9 vezes", "Senha Invalida. restam 8 vezes",
                                     "Senha Invalida. restam 7 vezes"}));
    // Three counted misses: the wrong password on C, the wrong password on E and the blank
    // password on C.
    EXPECT_EQ(s->vezes(), 3);
    // A new window goes on from the user's count.
    mensagens.shown.clear();
    // The new service starts from the stored 3, so the next miss reports 6 remaining.
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "errada"), Desfecho::LimpaSenha);
    EXPECT_EQ(textos(), QStringList{"Senha Invalida. restam 6 vezes"});
}

// The count belongs to the user whose password was wrong and lives in the user's row: misses
// on one code never block another user, and closing the window or the program forgives nothing.
TEST_F(LoginServiceTest, SenhasErradasContadasPorUsuarioAlemDaJanela) {
    criaUsuario({.codigo = 1, .senha = "adm"});
    criaUsuario({.codigo = 7, .senha = "certa"});
    const QString tentativas = "SELECT TENTATIVAS_SENHA FROM USUARIOS WHERE CODIGO = :C";
    auto janela = servico();
    // Nine misses leave user 7 one short of the block.
    for (int i = 0; i < 9; ++i) ASSERT_EQ(janela->tentaLogin(Caminho::C, "7", "errada"), Desfecho::LimpaSenha);
    mensagens.shown.clear();
    // User 1's count is separate, so user 7's nine misses do not bring user 1 closer to a block.
    EXPECT_EQ(janela->tentaLogin(Caminho::C, "1", "errada"), Desfecho::LimpaSenha);
    EXPECT_EQ(textos(), QStringList{"Senha Invalida. restam 9 vezes"});
    EXPECT_TRUE(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 1).isNull());
    // The miss is written to user 1's TENTATIVAS_SENHA at once.
    EXPECT_EQ(valor(tentativas, 1).toInt(), 1);

    // A new session (the program started again): user 7's tenth miss blocks.
    janela.reset();
    // The window is dropped and a new session created, so only the count stored in the row can
    // carry over.
    criaSessao();
    mensagens.shown.clear();
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "errada"), Desfecho::EncerraPrograma);
    // The block message comes first, then the usual miss text with 0 remaining.
    EXPECT_EQ(textos(), (QStringList{LoginService::kSenhaBloqueada, "Senha Invalida. restam 0 vezes"}));
    EXPECT_EQ(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 7).toString(), "B");
    // The block starts the count afresh, for when the administrator lets the user back in.
    EXPECT_EQ(valor(tentativas, 7).toInt(), 0);

    // A good login forgives the misses before it.
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "1", "adm"), Desfecho::Sucesso);
    // The successful login of user 1 writes the count back to 0.
    EXPECT_EQ(valor(tentativas, 1).toInt(), 0);
}

// The command line's login: the same rules, with the code taken as a number.
TEST_F(LoginServiceTest, LoginDiretoSegueAsRegrasDaJanela) {
    criaUsuario({.codigo = 7, .senha = "local", .usuarioAD = "EMPRESA\\maria"});
    criaUsuario({.codigo = 8, .senha = "s", .ativo = "B"});
    criaUsuario({.codigo = 9, .senha = "s", .expira = QDate(2026, 6, 15)});
    criaUsuario({.codigo = 123456, .senha = "seis"});
    // The directory disabled maria's account: her old local password does not let her in.
    diretorio = [](const QString&, const QString&, const QString&) { return false; };
    struct Caso {
        int codigo;
        QString senha;
        Desfecho desfecho;
        QString texto;
    };
    // Unlike the window path, a blocked user here gets FocoCodigo with the registration message.
    // An expired user ends the program. Code 123456 is passed as a number and is not cut to 12345.
    const std::vector<Caso> casos = {
        {7, "local", Desfecho::LimpaSenha, "Senha Invalida. restam 9 vezes"},
        {42, "x", Desfecho::FocoCodigo, "Usuário não Encontrado!"},
        {8, "s", Desfecho::FocoCodigo, "Cadastro de usuário Bloqueado!"},
        {9, "s", Desfecho::EncerraPrograma, "Seu acesso expirou. Entre em contato com o Administrador"},
        {123456, "seis", Desfecho::Sucesso, ""},
    };
    for (const Caso& c : casos) {
        mensagens.shown.clear();
        auto s = servico();
        EXPECT_EQ(s->loginDireto(c.codigo, c.senha), c.desfecho) << c.codigo;
        EXPECT_EQ(ultimoTexto(), c.texto) << c.codigo;
    }
    // Only the last case logs in, so it is the session's user at the end.
    EXPECT_EQ(dados->usuarioEmUso(), 123456);
}

TEST_F(LoginServiceTest, DecimaSenhaErradaBloqueiaOUsuarioLocalizado) {
    criaUsuario({.codigo = 123, .senha = "certa"});
    criaUsuario({.codigo = 1234, .senha = "outra"});
    auto s = servico();
    // Each attempt normalizes "001234" to user 123, so the misses and the block fall on 123, while
    // 1234 is left untouched.
    for (int i = 1; i <= 9; ++i) ASSERT_EQ(s->tentaLogin(Caminho::C, "001234", "errada"), Desfecho::LimpaSenha);
    mensagens.shown.clear();
    EXPECT_EQ(s->tentaLogin(Caminho::C, "001234", "errada"), Desfecho::EncerraPrograma);
    EXPECT_EQ(textos(), (QStringList{"Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema",
                                     "Senha Invalida. restam 0 vezes"}));
    // The block message is an error; the miss message follows it.
    EXPECT_EQ(mensagens.shown.front().kind, data::MessageService::Kind::Error);
    EXPECT_EQ(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 123).toString(), "B");
    EXPECT_TRUE(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 1234).isNull());
    // The block writes exactly one LOGUSUARIO row for the blocked user, with ENTRADA set and SAIDA
    // left empty.
    ASSERT_EQ(contaLinhas("LOGUSUARIO"), 1);
    EXPECT_EQ(valor("SELECT USUARIO FROM LOGUSUARIO").toInt(), 123);
    EXPECT_EQ(valor("SELECT SISTEMA FROM LOGUSUARIO").toString(), "contabil");
    EXPECT_EQ(valor("SELECT VERSAO FROM LOGUSUARIO").toString(), "Contabil-1.2.3*");
    EXPECT_EQ(valor("SELECT IP FROM LOGUSUARIO").toString(), "10.0.0.5");
    EXPECT_TRUE(valor("SELECT SAIDA FROM LOGUSUARIO").isNull());
    EXPECT_FALSE(valor("SELECT ENTRADA FROM LOGUSUARIO").isNull());
    // The key came from the generator, so the next block cannot collide with it.
    EXPECT_EQ(valor("SELECT INDICE FROM LOGUSUARIO").toLongLong(),
              valor("SELECT GEN_ID(GEN_LOGUSUARIO, 0) FROM RDB$DATABASE").toLongLong());
    // Once blocked, the right password is refused too.
    mensagens.shown.clear();
    // A blocked user stays on the window even with the right password, and nothing is counted.
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "123", "certa"), Desfecho::Permanece);
    EXPECT_EQ(ultimoTexto(), "Usuário Bloqueado. Você não tem mais acesso ao sistema#");
}

TEST_F(LoginServiceTest, BloqueioPorMatriculaNaoAtingeOutroCodigo) {
    criaUsuario({.codigo = 7, .senha = "certa", .matricula = 555});
    criaUsuario({.codigo = 555, .senha = "outra"});
    auto s = servico();
    // The code lookup wins over the registration number, so "555" is user 555 here;
    // user 7 is blocked only through its own code.
    for (int i = 0; i < 10; ++i) s->tentaLogin(Caminho::C, "7", "errada");
    EXPECT_EQ(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 7).toString(), "B");
    EXPECT_TRUE(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 555).isNull());
}

TEST_F(LoginServiceTest, AdministradorIsentoDePeriodoMasBloqueavel) {
    // User 1 has a past EXPIRA date and a window starting at 08:00, yet logs in at 03:00; the same
    // user still blocks after ten misses.
    criaUsuario({.codigo = 1, .senha = "adm", .expira = QDate(2020, 1, 1), .horaInicio = QTime(8, 0),
                 .horaFim = std::nullopt});
    horaLocal = QTime(3, 0);
    auto s = servico();
    EXPECT_EQ(s->verificaCodigo("1").desfecho, Desfecho::FocoSenha);
    EXPECT_EQ(s->tentaLogin(Caminho::C, "1", "adm"), Desfecho::Sucesso);
    EXPECT_TRUE(mensagens.shown.empty());
    auto b = servico();
    for (int i = 0; i < 9; ++i) b->tentaLogin(Caminho::C, "1", "x");
    EXPECT_EQ(b->tentaLogin(Caminho::C, "1", "x"), Desfecho::EncerraPrograma);
    EXPECT_EQ(valor("SELECT ATIVO FROM USUARIOS WHERE CODIGO = :C", 1).toString(), "B");
}

// Pairs a path with the expiry warning it must show.
struct CasoExpiracao {
    Caminho caminho;
    QString aviso;
};

TEST_F(LoginServiceTest, ExpiracaoPeloRelogioDoServidor) {
    // The warning compares calendar days: with EXPIRA five days after the server date it is shown
    // whatever the time of day, and at six days it is not, as the two horaServidor values below
    // show.
    criaUsuario({.codigo = 7, .senha = "s", .expira = QDate(2026, 6, 18)});
    criaUsuario({.codigo = 8, .senha = "s", .expira = QDate(2026, 6, 15)});
    // Within five days: warned, with the texts of where it is shown.
    const std::vector<CasoExpiracao> casos = {
        {Caminho::E, "Seu acesso expira em 18/06/2026. Qualquer dúvida: entre em contato com o TI"},
        {Caminho::P, "Seu acesso expira em 18/06/2026. Qualquer dúvida: entre em contato com o CPD"},
        {Caminho::C, "Seu acesso expira em 18/06/2026. Qualquer dúvida: entre em contato com o Adminsitrador do Sistema"},
    };
    for (const auto& caso : casos) {
        mensagens.shown.clear();
        EXPECT_EQ(servico()->tentaLogin(caso.caminho, "7", "s"), Desfecho::Sucesso);
        EXPECT_EQ(textos(), QStringList{caso.aviso});
        // A near expiry does not stop the login; it adds one warning.
        EXPECT_EQ(mensagens.shown.front().kind, data::MessageService::Kind::Warning);
    }
    mensagens.shown.clear();
    // The code check warns too, using the P path's text.
    EXPECT_EQ(servico()->verificaCodigo("7").desfecho, Desfecho::FocoSenha);
    EXPECT_EQ(ultimoTexto(), "Seu acesso expira em 18/06/2026. Qualquer dúvida: entre em contato com o CPD");

    // On the EXPIRA day: the code check closes the window, an attempt ends the program.
    const QString expirou = "Seu acesso expirou. Entre em contato com o Administrador";
    mensagens.shown.clear();
    // The code check cancels the window, while a login attempt below ends the program, both with
    // the same text.
    EXPECT_EQ(servico()->verificaCodigo("8").desfecho, Desfecho::Cancela);
    EXPECT_EQ(textos(), QStringList{expirou});
    mensagens.shown.clear();
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "8", "s"), Desfecho::EncerraPrograma);
    EXPECT_EQ(textos(), QStringList{expirou});
    // Five days ahead is still warned; six days ahead is not.
    horaServidor = QDateTime(QDate(2026, 6, 13), QTime(0, 1));
    mensagens.shown.clear();
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "s"), Desfecho::Sucesso);
    EXPECT_EQ(mensagens.shown.size(), 1u);
    horaServidor = QDateTime(QDate(2026, 6, 12), QTime(23, 59));
    mensagens.shown.clear();
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "s"), Desfecho::Sucesso);
    EXPECT_TRUE(mensagens.shown.empty());
}

TEST_F(LoginServiceTest, ExpiracaoLeOServidorPelaVisaoAgora) {
    criaUsuario({.codigo = 7, .senha = "s", .expira = QDate::currentDate()});
    login::LoginService::Opcoes o = opcoes();
    // With no hook, the service must read the server's clock itself. EXPIRA is the workstation's
    // current date, so this test expects both clocks to fall on the same day.
    o.horaServidor = nullptr;
    login::LoginService s(*dados, mensagens, o);
    EXPECT_EQ(s.verificaCodigo("7").desfecho, Desfecho::Cancela);
    EXPECT_EQ(ultimoTexto(), "Seu acesso expirou. Entre em contato com o Administrador");
}

// A path, the workstation time to use, and the outcome and last message expected.
struct CasoJanela {
    Caminho caminho;
    QTime agora;
    Desfecho desfecho;
    QString texto;
};

TEST_F(LoginServiceTest, JanelaDiariaPeloRelogioDaEstacao) {
    criaUsuario({.codigo = 7, .senha = "s", .horaInicio = QTime(8, 0), .horaFim = QTime(18, 0)});
    const QString cpd = ". Qualquer dúvida: entre em contato com o CPD";
    // The window is inclusive at both ends: 08:00 and 18:00 succeed. Outside it, the code check
    // (Caminho::Codigo) cancels and every login path ends the program, each with its own wording.
    const std::vector<CasoJanela> casos = {
        {Caminho::Codigo, QTime(18, 30), Desfecho::Cancela, "Sua permissão de acesso terminou em 18:00:00" + cpd},
        {Caminho::Codigo, QTime(7, 0), Desfecho::Cancela, "Sua permissão de acesso inicia em 08:00:00" + cpd},
        {Caminho::E, QTime(18, 30), Desfecho::EncerraPrograma,
         "Sua permissão de acesso terminou as 18:00:00. Qualquer dúvida: entre em contato com o TI"},
        {Caminho::P, QTime(18, 30), Desfecho::EncerraPrograma, "Sua permissão de acesso terminou as 18:00:00" + cpd},
        {Caminho::C, QTime(18, 30), Desfecho::EncerraPrograma,
         "Sua permissão de acesso terminou as 18:00:00. Qualquer dúvida: entre em contato com com o Adminsitrador do "
         "Sistema"},
        {Caminho::E, QTime(7, 0), Desfecho::EncerraPrograma,
         "Sua permissão de acesso inicia em 08:00:00. Qualquer dúvida: entre em contato com o TI"},
        {Caminho::C, QTime(7, 0), Desfecho::EncerraPrograma,
         "Sua permissão de acesso inicia em 08:00:00. Qualquer dúvida: entre em contato com com o Adminsitrador do "
         "Sistema"},
        {Caminho::C, QTime(18, 0), Desfecho::Sucesso, ""},
        {Caminho::C, QTime(8, 0), Desfecho::Sucesso, ""},
    };
    for (const auto& caso : casos) {
        horaLocal = caso.agora;
        mensagens.shown.clear();
        auto s = servico();
        // Caminho::Codigo stands for the code check, not for a login attempt.
        const Desfecho d = caso.caminho == Caminho::Codigo ? s->verificaCodigo("7").desfecho
                                                           : s->tentaLogin(caso.caminho, "7", "s");
        EXPECT_EQ(d, caso.desfecho) << caso.texto.toStdString();
        EXPECT_EQ(ultimoTexto(), caso.texto);
    }
}

TEST_F(LoginServiceTest, HoraFimVaziaRecusaForaDaMeiaNoite) {
    // With both hours empty, only midnight passes: 10:00 ends the program and 00:00 logs in.
    criaUsuario({.codigo = 7, .senha = "s", .horaInicio = std::nullopt, .horaFim = std::nullopt});
    horaLocal = QTime(10, 0);
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "s"), Desfecho::EncerraPrograma);
    horaLocal = QTime(0, 0);
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "s"), Desfecho::Sucesso);
}

TEST_F(LoginServiceTest, BloqueadoOuDesativadoRecusadoEmTodosOsCaminhos) {
    // ATIVO 'B' is blocked and 'N' is disabled; both keep the window open with no user logged in.
    criaUsuario({.codigo = 7, .senha = "s", .ativo = "B"});
    criaUsuario({.codigo = 8, .senha = "s", .ativo = "N"});
    struct Caso {
        Caminho caminho;
        QString codigo, texto;
    };
    const std::vector<Caso> casos = {
        {Caminho::E, "7", "Usuário Bloqueado. Você não tem mais acesso ao sistema"},
        {Caminho::P, "7", "Usuário Bloqueado. Você não tem mais acesso ao sistema"},
        {Caminho::C, "7", "Usuário Bloqueado. Você não tem mais acesso ao sistema#"},
        {Caminho::E, "8", "Usuário Desativado"},
        {Caminho::P, "8", "Usuário Desativado"},
        {Caminho::C, "8", "Usuário Desativado. Você não tem mais acesso ao sistema."},
    };
    for (const auto& caso : casos) {
        mensagens.shown.clear();
        auto s = servico();
        EXPECT_EQ(s->tentaLogin(caso.caminho, caso.codigo, "s"), Desfecho::Permanece);
        EXPECT_EQ(textos(), QStringList{caso.texto});
        EXPECT_FALSE(s->usuarioLogado());
    }
    mensagens.shown.clear();
    // The code check gives a different text for a blocked user and moves the focus back to the
    // code.
    EXPECT_EQ(servico()->verificaCodigo("7").desfecho, Desfecho::FocoCodigo);
    EXPECT_EQ(textos(), QStringList{"Cadastro de usuário Bloqueado!"});
    // No user was ever set in the session, so the user in use is still 0.
    EXPECT_EQ(dados->usuarioEmUso(), 0);
}

// Plain passwords left in the table are stored as hashes at the upgrade; one a sibling module
// wrote beside an older hash is the newer password.
TEST_F(LoginServiceTest, SenhasEmTextoClaroProtegidasNaAtualizacao) {
    criaUsuario({.codigo = 7, .senhaLegada = "antiga7"});
    criaUsuario({.codigo = 8, .senha = "velha8", .senhaLegada = "nova8"});
    criaUsuario({.codigo = 9, .senha = "so-hash"});
    // Users 7 and 8 had a SENHA value and are converted; user 9 had only a hash. A second run
    // finds nothing left to convert and returns 0.
    EXPECT_EQ(protegeSenhasLegadas(db.att()), 2);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM USUARIOS WHERE SENHA IS NOT NULL").toInt(), 0);
    EXPECT_EQ(protegeSenhasLegadas(db.att()), 0);
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "antiga7"), Desfecho::Sucesso);
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "8", "nova8"), Desfecho::Sucesso);
    // For user 8 the plain value replaced the older hash, so the old password no longer works.
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "8", "velha8"), Desfecho::LimpaSenha);
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "9", "so-hash"), Desfecho::Sucesso);
}

TEST_F(LoginServiceTest, SenhaLegadaAceitaUmaVezETrocadaPeloHash) {
    criaUsuario({.codigo = 7, .senhaLegada = "antiga1"});
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "antiga1"), Desfecho::Sucesso);
    // After the first login the plain column is cleared and an argon2id hash takes its place.
    EXPECT_TRUE(valor("SELECT SENHA FROM USUARIOS WHERE CODIGO = :C", 7).isNull());
    EXPECT_TRUE(valor("SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = :C", 7).toString().startsWith("$argon2id$"));
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "antiga1"), Desfecho::Sucesso);
    // The hash keeps the case sensitivity of the plain comparison.
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "Antiga1"), Desfecho::LimpaSenha);
}

TEST_F(LoginServiceTest, EmpresaDoUsuarioNosCaminhosEeP) {
    criaUsuario({.codigo = 7, .senha = "s"});
    {
        fb::Transaction tx(db.att());
        // The user's CodEmpresaRel parameter for the contabil system names company 2.
        fb::Statement st(db.att(), tx,
                         "INSERT INTO USUARIOCONFIG (PARAMETRO, SISTEMA, VALOR, USUARIO) VALUES ('CodEmpresaRel', "
                         "'contabil', '2', 7)");
        st.execute();
        tx.commit();
    }
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "s"), Desfecho::Sucesso);
    // On the C path the session keeps company 1.
    EXPECT_EQ(dados->empresa().inteiro("CODIGO"), 1);
    EXPECT_EQ(servico()->tentaLogin(Caminho::E, "7", "s"), Desfecho::Sucesso);
    // The E path switches the session to the user's company.
    EXPECT_EQ(dados->empresa().inteiro("CODIGO"), 2);
    // Putting the session back on company 1 shows that the P path applies the user's company
    // again.
    dados->MudaEmpresa(1);
    EXPECT_EQ(servico()->tentaLogin(Caminho::P, "7", "s"), Desfecho::Sucesso);
    EXPECT_EQ(dados->empresa().inteiro("CODIGO"), 2);
}

TEST_F(LoginServiceTest, LogMarcacaoMarcaAConexaoComOCodigo) {
    criaUsuario({.codigo = 7, .senha = "s"});
    const QString contexto = "SELECT RDB$GET_CONTEXT('USER_SESSION', 'USUARIO') FROM RDB$DATABASE";
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "s"), Desfecho::Sucesso);
    // Without the LogMarcacao parameter the connection context is left unset.
    EXPECT_TRUE(valor(contexto).isNull());
    dados->parametros().adiciona("LogMarcacao", "S");
    EXPECT_EQ(servico()->tentaLogin(Caminho::C, "7", "s"), Desfecho::Sucesso);
    // With LogMarcacao 'S' the user's code is written into the connection's USER_SESSION context.
    EXPECT_EQ(valor(contexto).toString(), "7");
}

TEST_F(LoginServiceTest, ReautenticacaoNaoMudaASessao) {
    criaUsuario({.codigo = 7, .senha = "s"});
    criaUsuario({.codigo = 9, .senha = "chefe"});
    dados->defineUsuario(7);
    // The true argument gives a service whose success logs user 9 in without changing the session,
    // which keeps user 7 in use.
    auto s = servico(true);
    EXPECT_EQ(s->tentaLogin(Caminho::E, "9", "chefe"), Desfecho::Sucesso);
    EXPECT_EQ(s->usuarioLogado()->codigo, 9);
    EXPECT_EQ(dados->usuarioEmUso(), 7);
}

}  // namespace
