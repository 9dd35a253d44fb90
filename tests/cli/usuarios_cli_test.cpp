// Users and rights from the command line: a user created and granted a report runs it and
// nothing else, and the rights commands obey the operator's own "Controle de Acesso" row.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/senha_hash.h"

namespace {

// All tests share one home, so each test uses its own user code (7, 8, 9, 11) and must not rely on
// the order the tests run in.
class UsuariosCli : public ::testing::Test {
protected:
    // `init` runs once per suite, with "adm" as the administrator's password.
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        ASSERT_EQ(rodaCli({"init"}, home_->path(), "adm").codigo, 0);
    }
    // Deleting the QTemporaryDir removes the home and its databases.
    static void TearDownTestSuite() { delete home_; }

    static SaidaCli roda(const QStringList& args, const QByteArray& senha) { return rodaCli(args, home_->path(), senha); }
    static SaidaCli comoAdmin(const QStringList& args) { return roda(args, "adm"); }
    // `--usuario` selects the operator the CLI logs in as; `senha` is that user's password.
    static SaidaCli como(int usuario, const QByteArray& senha, const QStringList& args) {
        return roda(QStringList{"--usuario", QString::number(usuario)} + args, senha);
    }
    // Writes the content into the shared home and returns its path, for password files and
    // spreadsheets.
    static QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString caminho = home_->filePath(nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return caminho;
    }
    // Read as UTF-8 because the listings contain accented names.
    static QString le(const QString& caminho) {
        QFile f(caminho);
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }
    // Opens the main database file directly and commits one statement in its own transaction, so
    // the next CLI process sees the row.
    static void fatura(const QString& sql) {
        fb::ConnectionParams p;
        p.location = home_->path() + "/dados/contabil/fatura.fdb";
        p.name = "Fatura";
        auto att = fb::Attachment::open(p);
        fb::Transaction tx(*att);
        fb::Statement(*att, tx, sql).execute();
        tx.commit();
    }
    static void criaUsuario(int codigo, const QByteArray& senha) {
        // The password goes through a file with a trailing newline, so the CLI must strip the
        // newline.
        const SaidaCli s = comoAdmin({"usuario", "criar", "--codigo", QString::number(codigo), "--nome",
                                      QStringLiteral("Usuário %1").arg(codigo), "--senha-arquivo",
                                      arquivo(QStringLiteral("senha%1").arg(codigo), senha + "\n")});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        // The exact stdout is checked, not just the exit code.
        EXPECT_EQ(s.out, QStringLiteral("Usuário %1 criado.\n").arg(codigo));
    }

    static QTemporaryDir* home_;
};

QTemporaryDir* UsuariosCli::home_ = nullptr;

TEST_F(UsuariosCli, UsuarioCriadoComDireitoRodaOBalanceteENaoImporta) {
    // "abcdefgh" has no digit and is refused before any user is created; code 7 is then still
    // free.
    const SaidaCli fraca = comoAdmin({"usuario", "criar", "--codigo", "7", "--nome", "Fraca", "--senha-arquivo",
                                      arquivo("fraca", "abcdefgh\n")});
    EXPECT_EQ(fraca.codigo, 1);
    EXPECT_EQ(fraca.err, QString::fromUtf8("contabil-cli: Senha deve possuir no mínimo um núumero\n"));
    criaUsuario(7, "joao1234");

    const QString csv = home_->filePath("balancete.csv");
    const QStringList balancete{"balancete", "--de", "01/01/2026", "--ate", "31/01/2026", "--saida", csv};
    // A new user has no rights, so the report is refused on the print right of "Balancete Mensal".
    SaidaCli s = como(7, "joao1234", balancete);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para imprimir em \"Balancete Mensal\".\n"));

    // Granting with no flag gives only the print column (N;N;N;S in the listing below).
    s = comoAdmin({"direitos", "conceder", "--usuario", "7", "--modulo", "Balancete Mensal"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    s = como(7, "joao1234", balancete);
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(csv));

    const QString planilha = arquivo("lancamentos.csv", "DATA;HISTORICO;DC;CENTRO;VALOR;CONTA;LINHA\n");
    // The print right on one module gives nothing on another: importing needs "incluir" on
    // "Importar Planilha Excel".
    s = como(7, "joao1234", {"lancamentos", "importar", planilha});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para incluir em \"Importar Planilha Excel\".\n"));

    // A module name must match exactly; one missing letter is refused with the name quoted.
    s = comoAdmin({"direitos", "conceder", "--usuario", "7", "--modulo", "Balancete Mensa"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QString::fromUtf8("Módulo desconhecido: \"Balancete Mensa\""))) << s.err.toStdString();

    const QString lista = home_->filePath("direitos7.csv");
    // User 7 can list its own rights without holding "Controle de Acesso".
    s = como(7, "joao1234", {"direitos", "listar", "--usuario", "7", "--saida", lista});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(le(lista).startsWith("ACESSO;OPERADOR;PROGRAMA;INCLUIR;ALTERAR;EXCLUIR;IMPRIMIR\n"));
    EXPECT_TRUE(le(lista).contains(";7;Balancete Mensal;N;N;N;S\n")) << le(lista).toStdString();

    const QString usuarios = home_->filePath("usuarios.csv");
    s = comoAdmin({"usuarios", "listar", "--saida", usuarios});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The users listing shows the name upper-cased in one column and as typed in the next.
    EXPECT_TRUE(le(usuarios).contains(QString::fromUtf8("\n7;USUÁRIO 7;Usuário 7;S;"))) << le(usuarios).toStdString();
    // The same listing is refused to user 7.
    EXPECT_EQ(como(7, "joao1234", {"usuarios", "listar"}).codigo, 1);
}

TEST_F(UsuariosCli, SemODireitoDeControleNaoConcede) {
    criaUsuario(8, "oito1234");
    const QStringList autoConcessao{"direitos", "conceder", "--usuario", "8", "--modulo", "Importar Planilha Excel",
                                    "--incluir"};
    // With no "Controle de Acesso" row at all, the refusal names the access right.
    SaidaCli s = como(8, "oito1234", autoConcessao);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para acessar em \"Controle de Acesso\".\n"));

    // Opening the window is not granting: its row needs "incluir".
    ASSERT_EQ(comoAdmin({"direitos", "conceder", "--usuario", "8", "--modulo", "Controle de Acesso"}).codigo, 0);
    s = como(8, "oito1234", autoConcessao);
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para incluir em \"Controle de Acesso\".\n"));
    // The same missing include right blocks revoking the administrator's rights.
    s = como(8, "oito1234", {"direitos", "retirar", "--usuario", "1", "--modulo", "Controle de Acesso"});
    EXPECT_EQ(s.codigo, 1);
    // Creating users is checked against "Usuários", a separate module.
    s = como(8, "oito1234", {"usuario", "criar", "--codigo", "80", "--nome", "X", "--senha-arquivo",
                            arquivo("senha80", "abcd1234\n")});
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para incluir em \"Usuários\".\n"));

    ASSERT_EQ(comoAdmin({"direitos", "conceder", "--usuario", "8", "--modulo", "Controle de Acesso", "--incluir"}).codigo, 0);
    s = como(8, "oito1234", autoConcessao);
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    // Revoking with `--incluir` clears only that flag and keeps the row with print.
    s = comoAdmin({"direitos", "retirar", "--usuario", "8", "--modulo", "Importar Planilha Excel", "--incluir"});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    s = comoAdmin({"direitos", "listar", "--usuario", "8"});
    EXPECT_TRUE(s.out.contains(";8;Importar Planilha Excel;N;N;N;S\n")) << s.out.toStdString();
    // Revoking with no flag removes the whole row.
    s = comoAdmin({"direitos", "retirar", "--usuario", "8", "--modulo", "Importar Planilha Excel"});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_FALSE(comoAdmin({"direitos", "listar", "--usuario", "8"}).out.contains("Importar"));
}

TEST_F(UsuariosCli, LogDeAcessoIncluiODiaFinalInteiro) {
    criaUsuario(9, "nove1234");
    fatura("INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, SAIDA, IP, VERSAO) VALUES "
           "(9, 'CONTABIL', '2026-03-01 08:00:00', '2026-03-01 12:00:00', '10.0.0.9', 'Contabil-1')");
    // 23:59:40 on the last day must be listed: the range covers the end date up to its final
    // second.
    fatura("INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, IP) VALUES (9, 'FINANCEIRO', '2026-03-02 23:59:40', '10.0.0.9')");
    // Midnight of the following day falls outside the range and is left out.
    fatura("INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, IP) VALUES (9, 'CONTABIL', '2026-03-03 00:00:00', '10.0.0.9')");
    const QStringList log{"log-acesso", "--usuario", "9", "--de", "01/03/2026", "--ate", "02/03/2026"};
    SaidaCli s = como(9, "nove1234", log);
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // Missing exit time and version come out as empty fields.
    EXPECT_EQ(s.out, QString::fromUtf8("USUARIO;A_NOME;SISTEMA;DATA;ENTRADA;SAIDA;IP;VERSAO\n"
                                       "9;USUÁRIO 9;CONTABIL;01/03/2026;01/03/2026 08:00:00;01/03/2026 12:00:00;10.0.0.9;Contabil-1\n"
                                       "9;USUÁRIO 9;FINANCEIRO;02/03/2026;02/03/2026 23:59:40;;10.0.0.9;\n"));
    // Another user's log needs the print right on "Usuários"; the user's own log does not.
    s = como(9, "nove1234", {"log-acesso", "--usuario", "1", "--de", "01/03/2026", "--ate", "02/03/2026"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para imprimir em \"Usuários\".\n"));
    EXPECT_EQ(comoAdmin(log).codigo, 0);
    // The user's own internal mail, and nobody else's.
    fatura("INSERT INTO CARTA (DE, PARA, ASSUNTO, MENSAGEM, DATA1) VALUES (1, 9, 'Aviso', 'Para o nove', '2026-03-02 10:00:00')");
    // Addressed to user 1, so it must not appear in user 9's mailbox.
    fatura("INSERT INTO CARTA (DE, PARA, ASSUNTO, MENSAGEM, DATA1) VALUES (1, 1, 'Nota', 'Para o admin', '2026-03-02 10:00:00')");
    const QString cartas = home_->filePath("cartas9.csv");
    s = como(9, "nove1234", {"correio", "recebidos", "--de", "01/03/2026", "--ate", "02/03/2026", "--saida", cartas});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(le(cartas).contains("Aviso")) << le(cartas).toStdString();
    EXPECT_FALSE(le(cartas).contains("Nota"));

    const QString pdf = home_->filePath("log9.pdf");
    // A `.pdf` output path makes the same listing go through the report engine.
    s = comoAdmin(log + QStringList{"--saida", pdf});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
}

// The registry's and the access control's listings: CSV under the database fields, PDF through
// the report engine, each behind the print right of its window.
TEST_F(UsuariosCli, ListagensDoCadastroEDoControleDeAcesso) {
    criaUsuario(11, "onze1234");
    // Birthday in May; department 0.
    fatura("UPDATE USUARIOS SET NASCIMENTO = '1990-05-20', DEPTO = 0 WHERE CODIGO = 11");
    const QString aniversarios = home_->filePath("aniversarios.csv");
    SaidaCli s = comoAdmin({"usuarios", "aniversariantes", "--mes", "5", "--saida", aniversarios});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(le(aniversarios).startsWith("MES;NUMERO;CODIGO;A_NOME;TELEFONE1;TELEFONE2;DIA;EMAIL\n"));
    // Month 5, then 1, code 11, the upper-cased name, two empty phones and day 20.
    EXPECT_TRUE(le(aniversarios).contains(QString::fromUtf8("\n5;1;11;USUÁRIO 11;;;20;"))) << le(aniversarios).toStdString();
    // Month 13 is refused.
    EXPECT_EQ(comoAdmin({"usuarios", "aniversariantes", "--mes", "13", "--saida", aniversarios}).codigo, 1);
    const QString pdf = home_->filePath("departamentos.pdf");
    s = comoAdmin({"usuarios", "por-departamento", "--saida", pdf});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(pdf));
    // The same listing is refused to a user without the print right on "Usuários".
    s = como(11, "onze1234", {"usuarios", "por-departamento", "--saida", pdf});
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para imprimir em \"Usuários\".\n"));

    ASSERT_EQ(comoAdmin({"direitos", "conceder", "--usuario", "11", "--modulo", "Balancete Mensal"}).codigo, 0);
    const QString tela = home_->filePath("tela.csv");
    // `direitos tela` lists every user holding rights on one module, here user 11's print-only
    // row.
    s = comoAdmin({"direitos", "tela", "--modulo", "Balancete Mensal", "--saida", tela});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(le(tela).contains(QString::fromUtf8("11;USUÁRIO 11;Balancete Mensal;N;N;N;S"))) << le(tela).toStdString();
    const QString acessos = home_->filePath("acessos.csv");
    s = comoAdmin({"direitos", "relatorio", "--usuario", "11", "--saida", acessos});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(le(acessos).startsWith("OPERADOR;A_NOME;USERDATA1;ATIVO;ACESSO;PROGRAMA;"));
    // Profiles need the print right on "Controle de Acesso", which only the administrator has
    // here.
    EXPECT_EQ(comoAdmin({"direitos", "perfis", "--saida", home_->filePath("perfis.pdf")}).codigo, 0);
    s = como(11, "onze1234", {"direitos", "perfis", "--saida", home_->filePath("perfis.csv")});
    EXPECT_EQ(s.err, QString::fromUtf8("contabil-cli: Usuário sem permissão para imprimir em \"Controle de Acesso\".\n"));
}

}  // namespace
