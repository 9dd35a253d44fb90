// The common routines that read and write the main database, on a real embedded database.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "data/common/chaves_servidor.h"
#include "data/common/identificadores.h"
#include "data/session/leitor_digital.h"
#include "data/common/mostra_auditoria.h"
#include "data/common/navegar.h"
#include "data/session/parametros.h"
#include "data/session/verifica_acesso.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/session/dados.h"
#include "support/qt_print.h"
#include "support/catalogo_de_programas.h"
#include "support/temp_database.h"

using namespace data;
using testing_support::programasDoCatalogo;
using testing_support::TempDatabase;

using testing_support::executa;
using testing_support::executaPosicional;

namespace {

// A reader that "reads" the finger of a chosen user.
class LeitorRoteirizado : public LeitorDigital {
public:
    // Maps a captured sample to a user code; identifica answers from this map, and
    // adicionaAoIndice overwrites any earlier owner of the sample and always reports success.
    std::map<QByteArray, int> indice;
    // Returned by captura as is, so leaving it empty acts as a failed capture.
    std::optional<QByteArray> proximoDedo;
    // When false, abreDispositivo reports that the device could not be opened.
    bool dispositivoOk = true;
    bool abreDispositivo() override { return dispositivoOk; }
    void fechaDispositivo() override {}
    std::optional<QByteArray> captura() override { return proximoDedo; }
    std::optional<int> identifica(const QByteArray& m) override {
        auto it = indice.find(m);
        return it == indice.end() ? std::nullopt : std::optional<int>(it->second);
    }
    bool adicionaAoIndice(const QByteArray& m, int u) override { indice[m] = u; return true; }
};

// Fixture with a temporary "fatura" database under test and a "contabil" one handed to sessions;
// SetUp adds department 3, users 1 and 5 in it, user 7 with no department or password, and company
// 1.
class BancoFatura : public ::testing::Test {
protected:
    TempDatabase fatura{"fatura"};
    TempDatabase contabil{"contabil", false};
    fb::Attachment& att() { return fatura.att(); }
    void SetUp() override {
        executa(att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'Contabilidade')");
        executa(att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO, SENHA) VALUES (1, 'Administrador', 3, 'x')");
        executa(att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO, SENHA) VALUES (5, 'Ana Souza', 3, 'y')");
        executa(att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (7, 'Bruno Lima')");
        executa(att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE, UF) VALUES (1, 'Empresa Um', 'Recife', 'PE')");
    }
    // Builds a session over both databases, starts it and sets the user; a Dados that is never
    // started or given a user has no rights loaded, which a later test relies on.
    data::Dados sessaoDe(int usuario) {
        data::Dados d(att(), contabil.att());
        d.inicia();
        d.defineUsuario(usuario);
        return d;
    }
};

}  // namespace

TEST_F(BancoFatura, LerParametroSemDistinguirMaiusculas) {
    executa(att(), "INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA, VALOR) VALUES ('mascaracontabil', 'Contabil', '0.9.99')");
    executa(att(), "INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA, VALOR) VALUES ('MascaraContabil', 'CONTABIL', 'segundo')");
    executa(att(), "INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA, VALOR) VALUES ('PerfilEmpresa', 'FINANCEIRO', 'F')");
    executa(att(), "INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA, VALOR) VALUES ('LogMarcacao', 'contabil', NULL)");
    executa(att(), "INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA, VALOR) VALUES ('LOGMARCACAO', 'CONTABIL', 'S')");
    executa(att(), "INSERT INTO EMPRESACONFIG (PARAMETRO, SISTEMA, VALOR) VALUES ('SemValor', 'CONTABIL', NULL)");
    ParametrosModulo p;
    // Loads only rows whose system is CONTABIL in any case and whose value is not NULL, after a
    // leading NUMEROTOTALVETOR entry; names that differ only in case stay as separate entries, and
    // the FINANCEIRO row is absent.
    p.carrega(att());
    // A row without a value is not loaded: it neither hides a later row of the same name nor
    // stands as an empty parameter.
    EXPECT_EQ(p.VetorConfig(), (QStringList{"NUMEROTOTALVETOR", "mascaracontabil", "MascaraContabil", "LOGMARCACAO"}));
    // Each case gives the name looked up, the value expected and the position ultimoIndice must
    // report afterwards.
    struct Caso { const char* nome; const char* valor; int indice; };
    for (const Caso& c : {Caso{"MASCARACONTABIL", "0.9.99", 1}, Caso{"mascaracontabil", "0.9.99", 1},
                          Caso{"numerototalvetor", "1", 0}, Caso{"LogMarcacao", "S", 3},
                          Caso{"PerfilEmpresa", "", 3}, Caso{"semvalor", "", 3}, Caso{"inexistente", "", 3}}) {
        // Lookup ignores case and stops at the first match, so MASCARACONTABIL yields 0.9.99 from
        // position 1, not segundo; a miss yields an empty string with ultimoIndice 3, the last of
        // the four positions.
        EXPECT_EQ(p.LerParametro(c.nome), c.valor) << c.nome;
        EXPECT_EQ(p.ultimoIndice(), c.indice) << c.nome;
    }
    // Reads one parameter straight from the table, comparing system and name without case; a name
    // holding quotes is matched as a plain value and finds nothing.
    EXPECT_EQ(LerParametroSistema(att(), "financeiro", "PERFILEMPRESA"), "F");
    EXPECT_EQ(LerParametroSistema(att(), "CONTABIL", "logmarcacao"), "S");  // NULL value skipped
    EXPECT_EQ(LerParametroSistema(att(), "CONTABIL", "semvalor"), "");
    EXPECT_EQ(LerParametroSistema(att(), "CONTABIL", "x' OR '1'='1"), "");
}

TEST_F(BancoFatura, LerConfigUsuarioLinhaUserIniENada) {
    executa(att(), "INSERT INTO USUARIOCONFIG (PARAMETRO, SISTEMA, VALOR, USUARIO) VALUES ('CodEmpresaRel', 'Contabil', '2', 5)");
    executa(att(), "INSERT INTO USUARIOCONFIG (PARAMETRO, SISTEMA, VALOR, USUARIO) VALUES ('Tela', 'contabil', NULL, 5)");
    const data::IniFile ini = data::IniFile::fromBytes("[main]\ncodempresarel=9\ntela=L\n[relatorio]\nCodEmpresaRel=4\n");
    struct Caso { int usuario; const char* nome; const char* secao; const char* esperado; };
    // A row for the user wins and is matched by exact name. Without one, the ini is read: section
    // main when the section is empty, with keys found in any case, so CODEMPRESAREL gets 9. A NULL
    // row counts as no row, and section NADA gives an empty result when no row exists.
    for (const Caso& c : {Caso{5, "CodEmpresaRel", "", "2"},          // the row
                          Caso{5, "CodEmpresaRel", "NADA", "2"},
                          Caso{5, "CODEMPRESAREL", "", "9"},          // name compared exactly: user.ini
                          Caso{7, "CodEmpresaRel", "", "9"},          // another user: user.ini, "main"
                          Caso{7, "CodEmpresaRel", "relatorio", "4"}, // the given section
                          Caso{7, "CodEmpresaRel", "NADA", ""},
                          Caso{5, "Tela", "", "L"},                   // NULL value is no row
                          Caso{5, "Ausente", "", ""}})
        EXPECT_EQ(LerConfigUsuario(att(), c.usuario, ini, c.nome, c.secao), c.esperado) << c.usuario << c.nome << c.secao;
}

TEST_F(BancoFatura, ProximoCodigoEHoraServidor) {
    const qint64 antes = ProximoCodigo(att(), "GEN_USUARIO");
    EXPECT_EQ(antes, 8);  // explicit keys moved the generator up to 7
    EXPECT_EQ(ProximoCodigo(att(), "GEN_USUARIO"), antes);  // the generator is not advanced
    EXPECT_THROW(ProximoCodigo(att(), "GEN_USUARIO; DROP TABLE USUARIOS"), std::logic_error);  // a name from code, never typed
    // The server clock is read through the attachment; the test only bounds it to two minutes from
    // the local clock, so a larger offset between the two fails it.
    const QDateTime agora = HoraServidor(att());
    EXPECT_TRUE(agora.isValid());
    EXPECT_LT(std::abs(agora.secsTo(QDateTime::currentDateTime())), 120);
}

TEST_F(BancoFatura, VerificaAcessoAdministradorRegistraOModulo) {
    auto dados = sessaoDe(1);
    SemLeitor semLeitor;
    // The caption is trimmed before it is stored, and the administrator gets every right; the
    // catalogue line reads program, horizontal menu, vertical menu, submenu and kind, in that
    // order.
    const auto r = VerificaAcesso(dados, semLeitor, "  Livro Razão ", 2, 2, "F", -1);
    EXPECT_TRUE(r.permitido);
    EXPECT_TRUE(r.direitos.podeExcluir());
    EXPECT_EQ(programasDoCatalogo(att()), QStringList{"Livro Razão|2|2|-1|F"});
    EXPECT_TRUE(VerificaAcesso(dados, semLeitor, "Livro Razão", 2, 2, "F", -1).permitido);
    EXPECT_EQ(programasDoCatalogo(att()).size(), 1);  // registered once
}

// The catalogue row is found whatever the case it was registered in: no second row, and its
// kind applies.
TEST_F(BancoFatura, VerificaAcessoAchaOCatalogoEmQualquerCaixa) {
    executa(att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                   "VALUES ('LIVRO RAZÃO', 'F', 2, 2, -1)");
    executa(att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                   "VALUES ('fechamento de exercicio', 'D', 3, 8, -1)");
    auto dados = sessaoDe(1);
    SemLeitor semLeitor;
    // A caption in other case matches the existing LIVRO RAZÃO row, so no second row is added.
    EXPECT_TRUE(VerificaAcesso(dados, semLeitor, "Livro Razão", 2, 2, "F", -1).permitido);
    // Kind "D" read from the row in other case: the fingerprint is asked for, and there is no reader.
    EXPECT_FALSE(VerificaAcesso(dados, semLeitor, "Fechamento de Exercicio", 3, 8, "F", -1).permitido);
    // Existing rows keep their own spelling and kind; the F passed in does not overwrite D.
    EXPECT_EQ(programasDoCatalogo(att()), (QStringList{"LIVRO RAZÃO|2|2|-1|F", "fechamento de exercicio|3|8|-1|D"}));
}

TEST_F(BancoFatura, VerificaAcessoPorDireitosDoUsuario) {
    // The four S/N flags map in order to the include, alter, delete and print rights.
    executa(att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
                   "VALUES (5, 'Lançamentos', 'S', 'N', 'N', 'S')");
    // The caption has 56 characters; only the first 46 are stored and compared, which is chave.
    const QString longo = QStringLiteral("Relatório de Movimentação Financeira por Centro de Custo");  // 56
    const QString chave = longo.left(46);
    executaPosicional(att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR) VALUES (5, ?, 'S')", {chave});
    executa(att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR) VALUES (7, 'Plano de Contas', 'S')");
    auto dados = sessaoDe(5);
    SemLeitor semLeitor;

    const auto lanc = VerificaAcesso(dados, semLeitor, "Lançamentos", 1, 0, "F", -1);
    EXPECT_TRUE(lanc.permitido);
    EXPECT_TRUE(lanc.direitos.podeIncluir());
    EXPECT_FALSE(lanc.direitos.podeAlterar());
    EXPECT_TRUE(lanc.direitos.podeImprimir());

    // A caption longer than 46 characters is registered and matched by its first 46.
    EXPECT_TRUE(VerificaAcesso(dados, semLeitor, longo, 3, 1, "F", -1).permitido);
    EXPECT_TRUE(programasDoCatalogo(att()).contains(chave + "|3|1|-1|F"));

    // Another user's right is not this user's.
    EXPECT_FALSE(VerificaAcesso(dados, semLeitor, "Plano de Contas", 0, 1, "F", -1).permitido);
    // A caption holding quotes is compared as plain text, so no right is found.
    EXPECT_FALSE(VerificaAcesso(dados, semLeitor, "x' OR '1'='1", 0, 2, "F", -1).permitido);

    // Granted on the server after the session loaded its rights: found by the second query.
    executa(att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, EXCLUIR) VALUES (5, 'Plano de Contas', 'S')");
    // Only EXCLUIR is set in the new row, yet the program opens and delete is allowed.
    const auto tardio = VerificaAcesso(dados, semLeitor, "Plano de Contas", 0, 1, "F", -1);
    EXPECT_TRUE(tardio.permitido);
    EXPECT_TRUE(tardio.direitos.podeExcluir());

    // Rights not loaded: nothing opens.
    data::Dados semDireitos(att(), contabil.att());
    // This session was never started or given a user, so it holds no rights, even for a program
    // that user 5 may open.
    EXPECT_FALSE(VerificaAcesso(semDireitos, semLeitor, "Lançamentos", 1, 0, "F", -1).permitido);
}

TEST_F(BancoFatura, VerificaAcessoTipoDExigeADigitalDoProprioUsuario) {
    executa(att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                   "VALUES ('Encerramento', 'D', 1, 5, -1)");
    executa(att(), "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR) VALUES (5, 'Encerramento', 'S')");
    auto dados = sessaoDe(5);
    LeitorRoteirizado leitor;
    // Samples map to users 5 and 7 only; a sample outside the map, no capture, and a device that
    // fails to open each refuse access.
    leitor.indice = {{"dedo-ana", 5}, {"dedo-bruno", 7}};

    struct Caso { std::optional<QByteArray> dedo; bool dispositivo; bool permitido; };
    for (const Caso& c : {Caso{"dedo-ana", true, true}, Caso{"dedo-bruno", true, false},
                          Caso{"dedo-desconhecido", true, false}, Caso{std::nullopt, true, false},
                          Caso{"dedo-ana", false, false}}) {
        leitor.proximoDedo = c.dedo;
        leitor.dispositivoOk = c.dispositivo;
        // Kind D from the catalogue row overrides the F passed in, so access needs a sample
        // identified as the session's own user; Bruno's finger is refused even though it is known.
        EXPECT_EQ(VerificaAcesso(dados, leitor, "Encerramento", 1, 5, "F", -1).permitido, c.permitido)
            << c.dedo.value_or("nenhum").constData() << c.dispositivo;
    }
    SemLeitor semLeitor;
    EXPECT_FALSE(VerificaAcesso(dados, semLeitor, "Encerramento", 1, 5, "F", -1).permitido);
    auto admin = sessaoDe(1);
    // Being administrator does not lift the fingerprint demand; only a sample identified as user 1
    // opens the program.
    EXPECT_FALSE(VerificaAcesso(admin, semLeitor, "Encerramento", 1, 5, "F", -1).permitido);
    leitor.proximoDedo = "dedo-admin";
    leitor.dispositivoOk = true;
    leitor.indice["dedo-admin"] = 1;
    EXPECT_TRUE(VerificaAcesso(admin, leitor, "Encerramento", 1, 5, "F", -1).permitido);
}

TEST(LeitorDigital, ChecaDigitalCadastra) {
    LeitorRoteirizado leitor;
    // An empty user code is refused before any capture.
    EXPECT_EQ(ChecaDigital(leitor, "").erro, "Informar usuario");
    leitor.proximoDedo = "dedo";
    // A new sample is added to the index under the code given, 12.
    const auto ok = ChecaDigital(leitor, "12");
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(leitor.indice.at("dedo"), 12);
    // The same sample is refused for code 13 and stays with 12.
    EXPECT_EQ(ChecaDigital(leitor, "13").erro, "Digital cadastrada");
    leitor.proximoDedo.reset();
    EXPECT_EQ(ChecaDigital(leitor, "13").erro, "Erro de captura da impressão Digital");
    SemLeitor semLeitor;
    // SemLeitor cannot open a device, and IdentificaDigital on it gives no user.
    EXPECT_EQ(ChecaDigital(semLeitor, "13").erro, "Erro ao Tentar Acessar Dispositivo");
    EXPECT_FALSE(IdentificaDigital(semLeitor).has_value());
}

TEST_F(BancoFatura, NavegarNasQuatroDirecoesComLacunasGrandes) {
    executa(att(), "DELETE FROM USUARIOS");
    // Keys 10, 1500, 5000 and 9000 leave gaps of thousands between neighbours.
    for (int k : {10, 1500, 5000, 9000}) executaPosicional(att(), "INSERT INTO USUARIOS (CODIGO) VALUES (?)", {k});
    struct Caso { qint64 atual; Direcao direcao; std::optional<qint64> esperado; const char* aviso; };
    for (const Caso& c : {Caso{5000, Direcao::Primeiro, 10, ""},
                          Caso{5000, Direcao::Anterior, 1500, ""},   // 3500 keys below: still reached
                          Caso{1500, Direcao::Anterior, 10, ""},
                          Caso{10, Direcao::Anterior, 10, "Atenção você já está no primeiro registro da tabela"},
                          Caso{10, Direcao::Proximo, 1500, ""},
                          Caso{1500, Direcao::Proximo, 5000, ""},
                          Caso{5000, Direcao::Proximo, 9000, ""},
                          Caso{9000, Direcao::Proximo, 9000, "Atenção você já está no ultimo registro da tabela"},
                          Caso{0, Direcao::Proximo, 10, ""},
                          Caso{10, Direcao::Ultimo, 9000, ""}}) {
        // Next and previous move to the nearest existing key in that direction; at either end the
        // key stays and a warning is given, and from 0, Next gives the lowest key.
        const auto r = Navegar(att(), "USUARIOS", "CODIGO", "GEN_USUARIO", c.atual, c.direcao);
        EXPECT_EQ(r.chave, c.esperado) << c.atual << " " << int(c.direcao);
        EXPECT_EQ(r.aviso, c.aviso) << c.atual << " " << int(c.direcao);
    }
    // "Last" after the newest row was deleted: the highest remaining key, however far below.
    executa(att(), "DELETE FROM USUARIOS WHERE CODIGO IN (9000, 5000)");
    // Names in lower case are accepted, and Last finds 1500 once 5000 and 9000 are gone.
    EXPECT_EQ(Navegar(att(), "usuarios", "codigo", "gen_usuario", 10, Direcao::Ultimo).chave, 1500);
    executa(att(), "DELETE FROM USUARIOS");
    // An empty table yields no key for either end.
    EXPECT_FALSE(Navegar(att(), "USUARIOS", "CODIGO", "GEN_USUARIO", 0, Direcao::Ultimo).chave.has_value());
    EXPECT_FALSE(Navegar(att(), "USUARIOS", "CODIGO", "GEN_USUARIO", 0, Direcao::Primeiro).chave.has_value());
    // Names outside the schema never reach the SQL text.
    EXPECT_THROW(Navegar(att(), "USUARIOS; DELETE FROM EMPRESAS", "CODIGO", "GEN_USUARIO", 0, Direcao::Primeiro),
                 IdentificadorInvalido);
    // Column and generator names are checked against the schema as well as the table name.
    EXPECT_THROW(Navegar(att(), "USUARIOS", "NAOEXISTE", "GEN_USUARIO", 0, Direcao::Primeiro), IdentificadorInvalido);
    EXPECT_THROW(Navegar(att(), "USUARIOS", "CODIGO", "GEN_NAOEXISTE", 0, Direcao::Ultimo), IdentificadorInvalido);
}

TEST_F(BancoFatura, MostraAuditoriaTextos) {
    // The block expected when the creator is found: code, name, department and inclusion date,
    // each ended by \r.
    const QString criado = "Responsável pela inclusão/Geração: 5 - Ana Souza\rDepartamento do Usuário: Contabilidade\r"
                           "Data da inclusão: 01/02/2024\r";
    // The alteration block opens with \r; user 7 has no department, so that field stays empty.
    const QString alterado = "\rResponsável pela ultima alteração: 7 - Bruno Lima\rDepartamento do Usuário: \r"
                             "Data da alteração: 03/02/2024\r";
    struct Caso { DadosAuditoria d; QString esperado; };
    for (const Caso& c : {
             // Fields in order: creator, last alterer, inclusion date, alteration version,
             // alteration IP, inclusion version, inclusion IP, alteration date. With neither
             // creator nor alterer, the text reports no audit data even though a date is set.
             Caso{{"", "", "01/02/2024", "", "", "", "", ""}, "Sem dados da auditoria do Registro!"},
             Caso{{"5", "7", "01/02/2024", "", "", "", "", "03/02/2024"}, criado + alterado},
             Caso{{"5", "7", "01/02/2024", "Contabil-1.2", "10.0.0.9", "Contabil-1.1", "10.0.0.8", "03/02/2024"},
                  criado + "Ip da máquina de inclusao:10.0.0.8\rVersão na inclusao:Contabil-1.1\r" + alterado +
                      "Ip da máquina da alteração:10.0.0.9\rVersão na alteração:Contabil-1.2"},
             Caso{{"99", "7", "01/02/2024", "", "", "", "", "03/02/2024"}, alterado},  // unknown creator left out
             Caso{{"5", "", "01/02/2024", "", "", "Contabil-1.1", "10.0.0.8", ""},
                  "Responsável pela inclusão: 5 - Ana Souza\rDepartamento do Usuário: Contabilidade\r"
                  "Data da inclusão: 01/02/2024\rIp da máquina da inclusao:10.0.0.8\rVersão na inclusao:Contabil-1.1"},
             Caso{{"0", "", "", "", "", "", "", ""}, "Nenhuma Informação Disponível sobre autoria da informação"}}) {
        // When only the creator is set, the heading drops Geração, the IP line reads da instead of
        // de, and no \r ends the text; creator 0 gives the no-authorship text instead.
        EXPECT_EQ(MostraAuditoria(att(), c.d).texto, c.esperado);
    }
    // A default DadosAuditoria is also typed SemDados, not only worded so.
    EXPECT_EQ(MostraAuditoria(att(), {}).tipo, MensagemAuditoria::Tipo::SemDados);
}
