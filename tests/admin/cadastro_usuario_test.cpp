// The users' registry: password rules on what is stored, the key and the hash from one
// insert, and the administrator's row.
#include <gtest/gtest.h>

#include <thread>

#include "admin/cadastro_usuario.h"
#include "admin/regras_senha.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "login/senha_hash.h"
#include "support/qt_print.h"
#include "support/temp_database.h"
#include "support/regra_recusada.h"

using namespace admin;

using testing_support::regraRecusada;

namespace {

QVariant valor(fb::Attachment& att, const QString& sql) {
    return testing_support::primeiroValor(att, sql).value_or(QVariant());
}

Usuario novo(const QString& nome, std::optional<int> codigo = std::nullopt) {
    Usuario u;
    u.codigo = codigo;
    u.nome = nome;
    return u;
}

}  // namespace

// Each row pairs a password with the points and label forcaSenha must give: "abcdef" scores 15 and
// "Fraca", an upper-case first letter lifts it to 40 and "Regular", and a digit on top gives 65
// and "Média".
TEST(RegrasSenha, ForcaEMensagensNaOrdemDaJanela) {
    struct Forca { const char* senha; int pontos; const char* rotulo; };
    for (const Forca& c : {Forca{"abc", 0, "Fraca"}, Forca{"abcdef", 15, "Fraca"}, Forca{"Abcdef", 40, "Regular"},
                           Forca{"abcdefg1", 50, "Regular"}, Forca{"Abcdef1", 65, "Média"},
                           Forca{"Abcdefg1", 75, "Boa"}, Forca{"Abcdefg1!", 100, "Ótima"}, Forca{"abcdef!", 40, "Regular"},
                           Forca{"ação", 25, "Fraca"}}) {
        const ForcaSenha f = forcaSenha(QString::fromUtf8(c.senha));
        EXPECT_EQ(f.pontos, c.pontos) << c.senha;
        EXPECT_EQ(f.rotulo, QString::fromUtf8(c.rotulo)) << c.senha;
    }
    // "abc1234" has 7 characters and is refused as short, while " abc123 " reaches 8 by counting
    // its two blanks and passes. The empty second argument means there is no previous hash to
    // compare, and an empty expected message means the password is accepted.
    struct Regra { const char* senha; QString mensagem; };
    for (const Regra& c : {Regra{"abcdefgh", kSenhaSemNumero}, Regra{"12345678", kSenhaSemLetra},
                           Regra{"abc1234", kSenhaCurta}, Regra{" abc123 ", {}}, Regra{"abcd1234", {}}})
        EXPECT_EQ(confereNovaSenha(QString::fromUtf8(c.senha), {}), c.mensagem) << c.senha;
    // The second argument is the stored hash, and a new password that matches it is refused as
    // equal to the old one.
    EXPECT_EQ(confereNovaSenha("abcd1234", login::hashSenha("abcd1234")), kSenhaIgualAntiga);
}

TEST(RegrasSenha, CamposDoCadastro) {
    // Three and twelve digits are both incomplete, so only eleven digits reach the validity check,
    // while an empty CPF is accepted as a blank field.
    EXPECT_EQ(confereCpf("123"), kCpfIncompleto);
    EXPECT_EQ(confereCpf("123456789012"), kCpfIncompleto);
    EXPECT_EQ(confereCpf("12345678900"), kCpfInvalido);
    EXPECT_EQ(confereCpf("52998224725"), QString());
    EXPECT_EQ(confereCpf(""), QString());
    // A fixed date keeps the day counts independent of the clock: 360 days before it is still
    // refused and 361 is the first accepted.
    const QDate hoje(2026, 6, 1);
    EXPECT_EQ(confereNascimento(hoje.addDays(-100), hoje), kNascimentoInvalido);
    EXPECT_EQ(confereNascimento(hoje.addDays(-360), hoje), kNascimentoInvalido);
    EXPECT_EQ(confereNascimento(hoje.addDays(-361), hoje), QString());
}

TEST(CadastroUsuarios, SenhaEValidadeGravadasComALinha) {
    testing_support::TempDatabase fatura{"fatura"};
    // The session starts with the operator's code and address, which reappear in USER1 and IP1 of
    // the inserted row.
    CadastroUsuarios cadastro(fatura.att(), {1, "10.0.0.1", "Contabil-1"});
    const QDate hoje = QDate::currentDate();

    // The refused insert must leave no row behind, and the count right after checks this.
    EXPECT_EQ(regraRecusada([&] { cadastro.inclui(novo("SEM NUMERO", 20), "abcdefgh", hoje); }), kSenhaSemNumero);
    EXPECT_EQ(valor(fatura.att(), "SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 20").toInt(), 0);

    // A password with blanks is stored with them: the rules see exactly what the login will compare.
    const int codigo = cadastro.inclui(novo("Maria da Silva", 20), " abc123 ", hoje);
    ASSERT_EQ(codigo, 20);
    const QString hash = valor(fatura.att(), "SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = 20").toString();
    EXPECT_TRUE(login::confereSenha(hash, " abc123 "));
    EXPECT_FALSE(login::confereSenha(hash, "abc123"));
    // Only the hash is written, and the SENHA column stays NULL or empty.
    EXPECT_EQ(valor(fatura.att(), "SELECT COALESCE(SENHA, '') FROM USUARIOS WHERE CODIGO = 20").toString(), "");
    // Expiry is the given date plus 180 days.
    EXPECT_EQ(valor(fatura.att(), "SELECT EXPIRA FROM USUARIOS WHERE CODIGO = 20").toDate(), hoje.addDays(180));
    EXPECT_EQ(valor(fatura.att(), "SELECT A_NOME || '|' || ATIVO || '|' || MAQUINAS || '|' || USER1 || '|' || IP1 "
                                  "FROM USUARIOS WHERE CODIGO = 20").toString(),
              "MARIA DA SILVA|S|1|1|10.0.0.1");
    EXPECT_EQ(regraRecusada([&] { cadastro.inclui(novo("OUTRA", 20), "abcd1234", hoje); }), kUsuarioJaCadastrado.arg(20));

    // A change of the name alone leaves the password and its expiry alone.
    Usuario u = *cadastro.carrega(20);
    const QDate expira = *u.expira;
    u.nome = "MARIA SOUZA";
    // With no new password the date argument has no effect: hoje plus 10 does not move the expiry
    // captured above.
    cadastro.altera(u, std::nullopt, hoje.addDays(10));
    EXPECT_EQ(valor(fatura.att(), "SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = 20").toString(), hash);
    EXPECT_EQ(valor(fatura.att(), "SELECT EXPIRA FROM USUARIOS WHERE CODIGO = 20").toDate(), expira);
    EXPECT_EQ(valor(fatura.att(), "SELECT A_NOME FROM USUARIOS WHERE CODIGO = 20").toString(), "MARIA SOUZA");

    // Reusing the current password, blanks included, is refused on a change too.
    EXPECT_EQ(regraRecusada([&] { cadastro.altera(u, QString(" abc123 "), hoje); }), kSenhaIgualAntiga);
    // A real change restarts the expiry from the given date: hoje plus 10 plus 180 gives hoje plus
    // 190.
    cadastro.altera(u, QString("nova9999"), hoje.addDays(10));
    EXPECT_TRUE(login::confereSenha(valor(fatura.att(), "SELECT SENHA_HASH FROM USUARIOS WHERE CODIGO = 20").toString(),
                                    "nova9999"));
    EXPECT_EQ(valor(fatura.att(), "SELECT EXPIRA FROM USUARIOS WHERE CODIGO = 20").toDate(), hoje.addDays(190));

    // The CPF rule runs on altera as well, even when the password is left alone.
    u.cpf = "12345678900";
    EXPECT_EQ(regraRecusada([&] { cadastro.altera(u, std::nullopt, hoje); }), kCpfInvalido);
}

TEST(CadastroUsuarios, SoOAdministradorAlteraOAdministradorENinguemOExclui) {
    testing_support::TempDatabase fatura{"fatura"};
    CadastroUsuarios admin(fatura.att(), {1, {}, {}});
    ASSERT_EQ(admin.inclui(novo("ADMINISTRADOR", 1), "admin123", QDate::currentDate()), 1);
    admin.inclui(novo("OPERADOR", 5), "oper1234", QDate::currentDate());

    CadastroUsuarios operador(fatura.att(), {5, {}, {}});
    Usuario u1 = *operador.carrega(1);
    u1.ativo = "B";
    // Operator 5 may load the administrator's row, but the change is refused, and ATIVO still
    // reading S afterwards shows that nothing was written.
    EXPECT_EQ(regraRecusada([&] { operador.altera(u1, QString("tomada123"), QDate::currentDate()); }),
              kSoAdministradorAlteraAdministrador);
    EXPECT_EQ(valor(fatura.att(), "SELECT ATIVO FROM USUARIOS WHERE CODIGO = 1").toString(), "S");
    // User 1 cannot be deleted even from the administrator's own session.
    EXPECT_EQ(regraRecusada([&] { admin.exclui(1); }), kExclusaoUsuario1);
    // Deleting code 5 succeeds from the session of user 5 itself, and carrega then returns an
    // empty optional.
    operador.exclui(5);
    EXPECT_FALSE(admin.carrega(5).has_value());
}

// Two workstations inserting users at the same moment: each password lands on the row its
// own insert created, whatever key the server hands out.
TEST(CadastroUsuarios, InsercoesSimultaneasNaoTrocamSenhas) {
    testing_support::TempDatabase fatura{"fatura"};
    // A second attachment to the same database, so each thread writes through its own connection.
    auto outra = fatura.openAnother();
    auto insere = [](fb::Attachment* att, const QString& prefixo) {
        CadastroUsuarios cadastro(*att, {1, {}, {}});
        for (int i = 0; i < 8; ++i) {
            const QString nome = QStringLiteral("%1%2").arg(prefixo).arg(i);
            // Each password is built from its own name, so reading the rows back can match every
            // hash against the name on the same row.
            cadastro.inclui(novo(nome), QStringLiteral("senha-%1-1").arg(nome), QDate::currentDate());
        }
    };
    std::thread a(insere, &fatura.att(), QStringLiteral("A"));
    std::thread b(insere, outra.get(), QStringLiteral("B"));
    a.join();
    b.join();
    fb::Transaction tx(fatura.att());
    fb::Statement st(fatura.att(), tx, "SELECT A_NOME, SENHA_HASH FROM USUARIOS");
    auto rs = st.executeQuery();
    int linhas = 0;
    while (rs.next()) {
        ++linhas;
        EXPECT_TRUE(login::confereSenha(rs.text(1), QStringLiteral("senha-%1-1").arg(rs.text(0)))) << rs.text(0).toStdString();
    }
    // Two threads of eight inserts each give 16 rows.
    EXPECT_EQ(linhas, 16);
}
