// contabil-cli logs in through the login window's rules: the block after ten wrong passwords,
// the access period and the rights of the menu item a command stands for.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/senha_hash.h"

namespace {

// One temporary home is initialised once for the whole suite with password "adm", so the tests
// share its databases; each test therefore creates its own user codes (7, 8, 9) to avoid clashing.
class LoginCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        ASSERT_EQ(rodaCli({"init"}, home_->path(), "adm").codigo, 0);
    }
    static void TearDownTestSuite() { delete home_; }

    // Runs the command in the shared home with senha sent as the password the command reads.
    static SaidaCli roda(const QStringList& args, const QByteArray& senha) { return rodaCli(args, home_->path(), senha); }

    // Each change in an attachment of its own: an embedded database held open here would be
    // locked against the command.
    static QVariant fatura(const QString& sql, const QVariantMap& valores = {}) {
        fb::ConnectionParams p;
        p.location = home_->path() + "/dados/contabil/fatura.fdb";
        p.name = "Fatura";
        auto att = fb::Attachment::open(p);
        // The transaction and statement are declared after the attachment, so they are destroyed
        // before it; the attachment is closed when the function returns, before the next command
        // runs.
        fb::Transaction tx(*att);
        fb::Statement st(*att, tx, sql);
        // Each map key is bound to the placeholder of the same name (C, N, H, E in criaUsuario).
        for (auto it = valores.cbegin(); it != valores.cend(); ++it) st.bind(it.key(), it.value());
        QVariant v;
        // For a SELECT the result is the first column of the first row; otherwise the result is an
        // empty QVariant.
        if (st.isSelect()) {
            auto rs = st.executeQuery();
            if (rs.next()) v = rs.value(0);
        } else {
            st.execute();
        }
        tx.commit();
        return v;
    }
    // The far default expiry and a time window of 00:00:00 to 23:59:59 mean only the expiry
    // argument can refuse a login; user 9 passes an expiry in the past.
    static void criaUsuario(int codigo, const QString& senha, const QString& expira = "2100-01-01") {
        fatura("INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA_HASH, ATIVO, EXPIRA, HORAINICIO, HORAFIM) VALUES "
               "(:C, :N, :H, 'S', :E, '1899-12-30 00:00:00', '1899-12-30 23:59:59')",
               {{"C", codigo}, {"N", QStringLiteral("USUARIO %1").arg(codigo)}, {"H", login::hashSenha(senha)}, {"E", expira}});
    }

    static QTemporaryDir* home_;
};

QTemporaryDir* LoginCli::home_ = nullptr;

TEST_F(LoginCli, DezSenhasErradasBloqueiamEAUndecimaCertaERecusada) {
    criaUsuario(7, "certa");
    const QStringList sessao{"--usuario", "7", "sessao"};
    // Attempt i reports 10 - i tries left, so attempt 1 reports 9 and attempt 9 reports 1.
    for (int i = 1; i <= 9; ++i) {
        const SaidaCli s = roda(sessao, "errada");
        EXPECT_EQ(s.codigo, 1);
        EXPECT_EQ(s.err, QStringLiteral("contabil-cli: Senha Invalida. restam %1 vezes\n").arg(10 - i));
    }
    const SaidaCli decima = roda(sessao, "errada");
    EXPECT_EQ(decima.codigo, 1);
    EXPECT_EQ(decima.err, "contabil-cli: Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema\n"
                          "contabil-cli: Senha Invalida. restam 0 vezes\n");
    // The tenth failure switches ATIVO to 'B' and writes exactly one LOGUSUARIO row for user 7
    // whose VERSAO ends in '*'.
    EXPECT_EQ(fatura("SELECT ATIVO FROM USUARIOS WHERE CODIGO = 7").toString(), "B");
    EXPECT_EQ(fatura("SELECT COUNT(*) FROM LOGUSUARIO WHERE USUARIO = 7 AND VERSAO LIKE '%*'").toInt(), 1);

    // Once the user is blocked, even the right password is refused and nothing is printed on
    // stdout.
    const SaidaCli undecima = roda(sessao, "certa");
    EXPECT_EQ(undecima.codigo, 1);
    EXPECT_EQ(undecima.err, QString::fromUtf8("contabil-cli: Cadastro de usuário Bloqueado!\n"));
    EXPECT_TRUE(undecima.out.isEmpty());
}

TEST_F(LoginCli, PeriodoDeAcessoEDireitoDeImprimirComoNaJanela) {
    criaUsuario(8, "oito");
    criaUsuario(9, "nove", "2020-01-01");
    const SaidaCli expirado = roda({"--usuario", "9", "sessao"}, "nove");
    EXPECT_EQ(expirado.codigo, 1);
    EXPECT_EQ(expirado.err, "contabil-cli: Seu acesso expirou. Entre em contato com o Administrador\n");

    const SaidaCli ok = roda({"--usuario", "8", "sessao"}, "oito");
    EXPECT_EQ(ok.codigo, 0) << ok.err.toStdString();
    EXPECT_EQ(ok.out, "Usuário 8 - USUARIO 8\n");

    // "modulos" prints the module catalogue: it needs the print right of its menu item.
    const QString pdf = home_->filePath("modulos.pdf");
    const QStringList modulos{"--usuario", "8", "modulos", "--saida", pdf};
    // Without an ACESSOSCONTABIL row the command is refused before it writes anything, so no PDF
    // exists afterwards.
    SaidaCli s = roda(modulos, "oito");
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para imprimir em \"Listagem de Modulos do Sistema\".\n"));
    EXPECT_FALSE(QFile::exists(pdf));
    // Only IMPRIMIR is 'S' here, which shows that the print right alone lets the listing through.
    fatura("INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
           "VALUES (8, 'Listagem de Modulos do Sistema', 'N', 'N', 'N', 'S')");
    s = roda(modulos, "oito");
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

}  // namespace
