// The session object over a real embedded main database.
#include <gtest/gtest.h>

#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/common/identificadores.h"
#include "data/session/cores_empresa.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "support/qt_print.h"
#include "support/temp_database.h"

using namespace data;
using testing_support::TempDatabase;

using testing_support::executa;

namespace {

// Fixture with a main database and an accounting one. SetUp adds user 5 with three secret columns
// and gives access rows to users 5 and 7, so tests can check that a session loads only its own
// user's rights.
class Sessao : public ::testing::Test {
protected:
    TempDatabase fatura{"fatura"};
    TempDatabase contabil{"contabil", false};
    fb::Attachment& att() { return fatura.att(); }
    // Each call builds a fresh Dados over the same two attachments, so it sees rows inserted after
    // an earlier session started.
    Dados novaSessao() { return Dados(att(), contabil.att()); }
    void SetUp() override {
        executa(att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, SENHA, SENHA_HASH, SMTPSENHA) "
                       "VALUES (5, 'Ana', 'segredo', '$argon2id$x', 'smtp')");
        executa(att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR) VALUES (5, 'Lançamentos', 'S')");
        executa(att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR) VALUES (7, 'Plano de Contas', 'S')");
    }
};

// Reautenticador that returns a fixed answer and counts its calls, so a test can tell whether
// LoginDinamico asked at all.
class Reautenticacao : public Reautenticador {
public:
    explicit Reautenticacao(std::optional<int> r) : resposta(r) {}
    std::optional<int> resposta;
    int chamadas = 0;
    std::optional<int> reautentica() override { ++chamadas; return resposta; }
};

}  // namespace

TEST_F(Sessao, MudaEmpresaVoltaParaAEmpresaUm) {
    Dados vazia = novaSessao();
    vazia.inicia();
    // With neither company 1 nor a company without a code, inicia leaves the company record empty
    // and the colours at their defaults.
    EXPECT_TRUE(vazia.empresa().vazio());  // no company 1 and no company without a code
    EXPECT_EQ(vazia.cores(), CoresInterface{});

    executa(att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CORTITULO) VALUES (1, 'Um', 'clRed')");
    executa(att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (2, 'Dois')");
    Dados d = novaSessao();
    d.inicia();
    EXPECT_EQ(d.empresa().texto("RAZAOSOCIAL"), "Um");
    // The stored 'clRed' becomes 0xFF0000 in red-green-blue order.
    EXPECT_EQ(d.cores().corTitulo, Cor{0xFF0000});
    d.MudaEmpresa(2);
    EXPECT_EQ(d.empresa().texto("RAZAOSOCIAL"), "Dois");
    d.MudaEmpresa(0);  // below 1: keeps the current company
    EXPECT_EQ(d.empresa().texto("RAZAOSOCIAL"), "Dois");
    d.MudaEmpresa(99);  // no such company: company 1
    EXPECT_EQ(d.empresa().texto("RAZAOSOCIAL"), "Um");

    // A company without a code stands in for any code that has no row.
    executa(att(), "DELETE FROM EMPRESAS WHERE CODIGO = 1");
    executa(att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (NULL, 'Sem código')");
    // Code 2 still finds its own row; only codes with no row fall to the one whose code is null.
    d.MudaEmpresa(2);
    EXPECT_EQ(d.empresa().texto("RAZAOSOCIAL"), "Dois");
    d.MudaEmpresa(50);
    EXPECT_EQ(d.empresa().texto("RAZAOSOCIAL"), "Sem código");
}

TEST(CoresEmpresa, ConvertidasDeAzulVerdeVermelho) {
    struct Caso { const char* texto; std::optional<Cor> cor; };
    // Names match without case. '$' texts are hex in blue-green-red order, and '0x' and decimal
    // texts are read in the same order. 'clHighlight' marks the system highlight instead of a
    // fixed value. Negative values and values past 24 bits are refused.
    for (const Caso& c : {Caso{"clNavy", Cor{0x000080}}, Caso{"CLSKYBLUE", Cor{0xA6CAF0}},
                          Caso{"$00800000", Cor{0x000080}}, Caso{"$F0CAA6", Cor{0xA6CAF0}},
                          Caso{"0x0000FF", Cor{0xFF0000}}, Caso{"255", Cor{0xFF0000}},
                          Caso{"15527148", Cor{0xECECEC}}, Caso{"clHighlight", Cor{0, true}},
                          Caso{"xyz", std::nullopt}, Caso{"-1", std::nullopt}, Caso{"$1000000", std::nullopt}}) {
        const auto cor = CorDoTexto(c.texto);
        EXPECT_EQ(cor.has_value(), c.cor.has_value()) << c.texto;
        if (cor && c.cor) {
            EXPECT_EQ(cor->rgb, c.cor->rgb) << c.texto;
        }
    }
    Registro empresa;
    empresa.define("CORDBGRID", "clWhite");
    empresa.define("CORTITULO", "  ");
    // daEmpresa reads four colour columns, and a blank one takes its own default.
    CoresInterface cores = CoresInterface::daEmpresa(empresa);
    EXPECT_EQ(cores.corDBGrid, Cor{0xFFFFFF});
    EXPECT_EQ(cores.corTitulo, Cor{0x000080});  // empty: its default
    EXPECT_TRUE(cores.corSelecao.destaqueDoSistema);
    empresa.define("CORSELECAO", "xyz");  // one bad colour: all four defaults
    EXPECT_EQ(CoresInterface::daEmpresa(empresa), CoresInterface{});
}

// The company window writes what CorDoTexto reads, the report colours are decimal and the
// about box converts typed red-green-blue digits: one notation for all of them.
TEST(CoresEmpresa, EscritasNaMesmaNotacao) {
    EXPECT_EQ(textoDaCor(0x000080), "$00800000");  // navy, as the suite stores it
    EXPECT_EQ(CorDoTexto(textoDaCor(0x123456))->rgb, 0x123456u);
    EXPECT_EQ(numeroDaCorRelatorio(0xFF0000), 255);  // red, blue-green-red order
    EXPECT_EQ(rgbDoNumeroRelatorio(255), 0xFF0000u);
    EXPECT_EQ(rgbDoNumeroRelatorio(0), 0u);

    // converteCorRgb takes exactly six hex digits in red-green-blue order and returns both the
    // value and its stored '$00' notation with the bytes reversed. Five digits or non-hex letters
    // give nothing.
    auto c = converteCorRgb("1C79B0");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->rgb, 0x1C79B0u);
    EXPECT_EQ(c->notacao, "$00B0791C");
    EXPECT_EQ(converteCorRgb("000080")->notacao, "$00800000");
    EXPECT_FALSE(converteCorRgb("12345"));
    EXPECT_FALSE(converteCorRgb("GG0000"));
}

TEST_F(Sessao, UsuarioSemSenhaEDireitosSoDele) {
    Dados d = novaSessao();
    // defineUsuario loads the user row without its password columns but adds SOLICITASENHA. Only
    // access rows whose OPERADOR matches the user are kept, so user 7's row never appears.
    d.defineUsuario(5);
    EXPECT_EQ(d.vendedor().texto("A_NOME"), "Ana");
    for (const char* secreta : {"SENHA", "SENHA_HASH", "SMTPSENHA"}) EXPECT_FALSE(d.vendedor().tem(secreta)) << secreta;
    EXPECT_TRUE(d.vendedor().tem("SOLICITASENHA"));
    ASSERT_EQ(d.acesso().size(), 1u);
    EXPECT_EQ(d.acesso()[0].programa, "Lançamentos");
    EXPECT_NE(d.localizaAcesso("Lançamentos"), nullptr);
    EXPECT_EQ(d.localizaAcesso("Plano de Contas"), nullptr);
    EXPECT_FALSE(d.administrador());
}

TEST_F(Sessao, NovoUsuarioECarimbos) {
    executa(att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE, UF) VALUES (1, 'Um', 'Recife', 'PE')");
    Dados d = novaSessao();
    d.inicia();
    d.defineUsuario(5);
    // novoUsuario fills a new user's defaults: city and UF copied from the current company, one
    // machine, and an EXPIRA date 1000 days after the date passed in.
    Registro novo = d.novoUsuario(QDate(2024, 1, 10));
    EXPECT_EQ(novo.valor("EXPIRA").toDate(), QDate(2026, 10, 6));
    EXPECT_EQ(novo.texto("CIDADE"), "Recife");
    EXPECT_EQ(novo.texto("UF"), "PE");
    EXPECT_EQ(novo.inteiro("MAQUINAS"), 1);

    // Commit-and-return: the server assigns the key and the row comes back as stored.
    novo.define("A_NOME", "Carla");
    // The row comes back as read after the commit, so EXPIRA is checked as stored, not as sent.
    const Registro gravado = IncluiERetorna(att(), "USUARIOS", "CODIGO", novo);
    EXPECT_EQ(gravado.inteiro("CODIGO"), 6);
    EXPECT_EQ(gravado.valor("EXPIRA").toDate(), QDate(2026, 10, 6));

    Registro plano;
    plano.define("CODIGOCONTABIL", 1);
    const QDateTime agora(QDate(2024, 5, 2), QTime(10, 30));
    // carimbaInclusao writes the session user and the given time into USER1/DATA1, and
    // carimbaAlteracao into USER2/DATA2. Taking the time as an argument lets the test fix it.
    d.carimbaInclusao(plano, agora);
    d.carimbaAlteracao(plano, agora.addSecs(60));
    EXPECT_EQ(plano.inteiro("USER1"), 5);
    EXPECT_EQ(plano.valor("DATA1").toDateTime(), agora);
    EXPECT_EQ(plano.inteiro("USER2"), 5);
    EXPECT_EQ(plano.valor("DATA2").toDateTime(), agora.addSecs(60));

    Registro alterado = gravado;
    alterado.define("A_NOME", "Carla Dias");
    alterado.define("DATA2", agora);
    const Registro relido = AlteraERetorna(att(), "USUARIOS", "CODIGO", alterado);
    EXPECT_EQ(relido.texto("A_NOME"), "Carla Dias");
    // Another workstation sees the change at once.
    auto outra = fatura.openAnother();
    // openAnother is a separate attachment, so it sees the change only if AlteraERetorna committed
    // it.
    EXPECT_EQ(LeRegistro(*outra, "USUARIOS", "CODIGO", 6).texto("A_NOME"), "Carla Dias");
    EXPECT_TRUE(ExcluiEConfirma(att(), "USUARIOS", "CODIGO", 6));
    EXPECT_TRUE(LeRegistro(*outra, "USUARIOS", "CODIGO", 6).vazio());

    Registro estranho;
    // A column name carrying SQL text is rejected as an identifier rather than put into the
    // INSERT.
    estranho.define("A_NOME) VALUES ('x'); --", "y");
    EXPECT_THROW(IncluiERetorna(att(), "USUARIOS", "CODIGO", estranho), data::IdentificadorInvalido);
}

TEST_F(Sessao, ExecutaSQLRelataFalhaNoCommit) {
    Dados d = novaSessao();
    // The values are bound as named parameters, so the quotes reach the row as typed; the return
    // is the number of rows changed.
    EXPECT_EQ(d.ExecutaSQL("UPDATE USUARIOS SET A_NOME = :NOME WHERE CODIGO = :CODIGO",
                           {{"NOME", "Ana 'Maria'"}, {"CODIGO", 5}}), 1u);
    EXPECT_EQ(LeRegistro(att(), "USUARIOS", "CODIGO", 5).texto("A_NOME"), "Ana 'Maria'");
    EXPECT_THROW(d.ExecutaSQL("UPDATE TABELA_QUE_NAO_EXISTE SET X = 1"), fb::FbError);

    // A commit refused by the server is an error, and the change is not kept.
    executa(att(), "CREATE TABLE BLOQUEIO (ID INTEGER)");
    executa(att(), "CREATE EXCEPTION E_BLOQUEIO 'commit recusado'");
    // The trigger raises only at commit time when BLOQUEIO has rows, so the INSERT itself succeeds
    // and the commit is what fails.
    executa(att(), "CREATE TRIGGER T_BLOQUEIO ON TRANSACTION COMMIT AS BEGIN "
                   "IF (EXISTS (SELECT 1 FROM BLOQUEIO)) THEN EXCEPTION E_BLOQUEIO; END");
    EXPECT_THROW(d.ExecutaSQL("INSERT INTO BLOQUEIO (ID) VALUES (1)"), fb::FbError);
    // Counting from a separate attachment shows that no row survived the refused commit.
    auto outra = fatura.openAnother();
    fb::Transaction tx(*outra);
    fb::Statement st(*outra, tx, "SELECT COUNT(*) FROM BLOQUEIO");
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.getInt(0), 0);
}

TEST_F(Sessao, LoginDinamicoNuncaTrocaOUsuario) {
    // The flag is per company: company 1 asks for a new login and company 2 does not.
    executa(att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, LOGINDINAMICO) VALUES (1, 'Um', 'S')");
    executa(att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, LOGINDINAMICO) VALUES (2, 'Dois', 'N')");
    Dados d = novaSessao();
    d.inicia();
    d.defineUsuario(5);

    Reautenticacao outroUsuario(7);
    // reautentica answers user 7. LoginDinamico reports that user but leaves the session on user 5
    // and keeps the company.
    const auto r = d.LoginDinamico(outroUsuario);
    EXPECT_TRUE(r.aprovado);
    EXPECT_EQ(r.usuario, 7);
    EXPECT_EQ(d.usuarioEmUso(), 5);
    EXPECT_EQ(d.empresa().texto("RAZAOSOCIAL"), "Um");

    Reautenticacao cancelado(std::nullopt);
    // An empty answer from reautentica means the login was refused.
    EXPECT_FALSE(d.LoginDinamico(cancelado).aprovado);

    d.MudaEmpresa(2);  // this company does not ask for it
    Reautenticacao naoChamado(7);
    EXPECT_EQ(d.LoginDinamico(naoChamado).usuario, 5);
    EXPECT_EQ(naoChamado.chamadas, 0);

    d.MudaEmpresa(1);
    d.defineUsuario(1);  // nor for the administrator
    EXPECT_TRUE(d.LoginDinamico(naoChamado).aprovado);
    EXPECT_EQ(naoChamado.chamadas, 0);
}

// The same stamps apply to rows in the accounting database, where the code read beforehand from
// GEN_PLANOCONTAS is the one the insert is expected to receive.
TEST(SessaoContabil, InclusaoCarimbadaNoContabil) {
    TempDatabase fatura{"fatura"};
    TempDatabase contabil{"contabil"};
    Dados d(fatura.att(), contabil.att());
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (5, 'Ana')");
    d.defineUsuario(5);

    const qint64 provisorio = d.ProximoCodigo("GEN_PLANOCONTAS", &contabil.att());
    Registro conta;
    // CODIGOCONTABIL goes in as null so the server fills it.
    conta.define("CODIGOCONTABIL", QVariant());
    conta.define("CONTAS", "1");
    conta.define("NOME", "ATIVO");
    conta.define("TIPOCONTA", "A");
    const QDateTime agora(QDate(2024, 5, 2), QTime(10, 30));
    d.carimbaInclusao(conta, agora);
    const Registro gravada = IncluiERetorna(contabil.att(), "PLANOCONTAS", "CODIGOCONTABIL", conta);
    EXPECT_EQ(gravada.inteiro("CODIGOCONTABIL"), provisorio);  // nobody else inserted meanwhile
    EXPECT_EQ(gravada.inteiro("USER1"), 5);
    EXPECT_EQ(gravada.valor("DATA1").toDateTime(), agora);
    // An insert stamps only USER1/DATA1; USER2 stays null until an alteration.
    EXPECT_TRUE(gravada.valor("USER2").isNull());

    Registro alterada = gravada;
    alterada.define("NOME", "ATIVO TOTAL");
    d.carimbaAlteracao(alterada, agora.addDays(1));
    const Registro relida = AlteraERetorna(contabil.att(), "PLANOCONTAS", "CODIGOCONTABIL", alterada);
    EXPECT_EQ(relida.texto("NOME"), "ATIVO TOTAL");
    EXPECT_EQ(relida.inteiro("USER2"), 5);
    EXPECT_EQ(relida.valor("DATA2").toDateTime(), agora.addDays(1));
    // The alteration leaves the insertion stamp as it was.
    EXPECT_EQ(relida.valor("DATA1").toDateTime(), agora);
    // The next code now follows the one the insert used.
    EXPECT_EQ(d.ProximoCodigo("GEN_PLANOCONTAS", &contabil.att()), provisorio + 1);
}

TEST_F(Sessao, CatalogoDeModulos) {
    executa(att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                   "VALUES ('Livro Razão', 'F', 2, 2, -1)");
    executa(att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                   "VALUES ('Permanente', 'P', 0, 1, -1)");
    Dados d = novaSessao();
    // recarregaProgramas does not return rows in name order: the row with MENUHORIZONTAL 0 comes
    // before the one with 2.
    d.recarregaProgramas();
    ASSERT_EQ(d.programas().size(), 2u);
    EXPECT_EQ(d.programas()[0].programa, "Permanente");
    EXPECT_EQ(d.programas()[1].relatorio, "F");
    EXPECT_EQ(d.programas()[1].menuVertical, 2);
}
