// What the users' registry adds to the user's row: the birthday and department lists, the
// user's parameters, the professional record of the clinical suite, fingerprint enrolment and
// the "Listagem" tab's users and incidents.
#include <gtest/gtest.h>

#include "admin/cadastro_profissional.h"
#include "admin/digital_usuario.h"
#include "admin/incidentes_usuario.h"
#include "admin/listas_usuarios.h"
#include "admin/parametros_usuario.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/leitor_digital.h"
#include "support/qt_print.h"
#include "support/regra_recusada.h"
#include "support/temp_database.h"

using namespace admin;
using testing_support::executa;
using testing_support::regraRecusada;

namespace {

// Fixture for the registry's helper functions; gtest builds a fresh one for each test, so the rows
// written by one test never reach another.
class RegistroUsuario : public ::testing::Test {
protected:
    testing_support::TempDatabase fatura{"fatura"};

    // Seeds two departments and four users. ANA is the only one with ATIVO 'N' and the only
    // January birthday. BRUNO and DAVI share 2 May, so their relative order can only come from the
    // code. CARLA, ANA and DAVI are all in department 3.
    void SetUp() override {
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'FINANCEIRO')");
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (4, 'ADMINISTRATIVO')");
        usuario(2, "CARLA", "S", 3, QDate(1990, 5, 20), "ENFERMEIRA");
        usuario(3, "BRUNO", "S", 4, QDate(1985, 5, 2), "FISIOTERAPEUTA");
        usuario(4, "ANA", "N", 3, QDate(1970, 1, 9), "");
        usuario(5, "DAVI", "S", 3, QDate(1992, 5, 2), "MEDICO");
    }
    void usuario(int c, const char* nome, const char* ativo, int depto, const QDate& nascimento, const char* funcao) {
        executa(fatura.att(),
                "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, DEPTO, NASCIMENTO, FUNCAO, A_CPF, EMAIL) "
                "VALUES (:C, :N, :A, :D, :B, :F, :CPF, :E)",
                {{"C", c}, {"N", nome}, {"A", ativo}, {"D", depto}, {"B", nascimento}, {"F", funcao},
                 {"CPF", QStringLiteral("5299822472%1").arg(c)}, {"E", QStringLiteral("u%1@x.com").arg(c)}});
    }
    // Returns the first value of the query, or an invalid QVariant when the query returns no row.
    QVariant valor(const QString& sql) { return testing_support::primeiroValor(fatura.att(), sql).value_or(QVariant()); }
};

TEST_F(RegistroUsuario, AniversariantesNumeradosPorMesEPorDepartamentoSoAtivos) {
    // std::nullopt applies no month filter, so every seeded user is listed, ANA included.
    const LinhasDeLista todos = linhasAniversariantes(fatura.att(), std::nullopt);
    ASSERT_EQ(todos.colunas.first(), "MES");
    // January: ANA alone; May: BRUNO and DAVI on the 2nd (by code), CARLA on the 20th.
    std::vector<QStringList> esperado = {{"1", "1", "4", "ANA"}, {"5", "1", "3", "BRUNO"}, {"5", "2", "5", "DAVI"},
                                         {"5", "3", "2", "CARLA"}};
    ASSERT_EQ(todos.linhas.size(), esperado.size());
    // Only the first four columns are compared: month, position within the month (restarting at 1
    // in May), code and name.
    for (size_t i = 0; i < esperado.size(); ++i) EXPECT_EQ(todos.linhas[i].mid(0, 4), esperado[i]) << i;
    // Passing month 1 keeps only ANA's January row.
    EXPECT_EQ(linhasAniversariantes(fatura.att(), 1).linhas.size(), 1u);

    const LinhasDeLista depto = linhasUsuariosPorDepartamento(fatura.att(), std::nullopt);
    ASSERT_EQ(depto.linhas.size(), 3u);  // ANA is cancelled
    // ADMINISTRATIVO (4) comes before FINANCEIRO (3), so the department list does not follow the
    // department number. The four columns checked are department code, department name, user code
    // and user name.
    EXPECT_EQ(depto.linhas[0].mid(0, 4), QStringList({"4", "ADMINISTRATIVO", "3", "BRUNO"}));
    EXPECT_EQ(depto.linhas[1][3], "CARLA");
    // Filtering on department 3 leaves CARLA and DAVI, because ANA is inactive.
    EXPECT_EQ(linhasUsuariosPorDepartamento(fatura.att(), 3).linhas.size(), 2u);
    // The filter's label pads the code to three digits. Its first entry is department 3, not
    // ADMINISTRATIVO, so this list is in a different order from the listing above.
    EXPECT_EQ(departamentosDoFiltro(fatura.att()).front().second, "003 - FINANCEIRO");
}

TEST_F(RegistroUsuario, ParametrosDoUsuario) {
    ParametrosUsuario p(fatura.att(), "contabil", 2);
    // The first recupera creates user 2's parameter rows in the "contabil" set. The second call
    // must add nothing.
    p.recupera();
    p.recupera();  // again: nothing doubles
    EXPECT_EQ(p.grupos(), QStringList({"Impressos", "SMS"}));
    auto linhas = p.linhas();
    ASSERT_EQ(linhas.size(), 2u);
    // The second row is the SMS parameter, and its stored value is "S".
    EXPECT_EQ(linhas[1].texto("PARAMETRO"), "SMS");
    EXPECT_EQ(linhas[1].texto("VALOR"), "S");
    // defineValor picks the row by its INDICE, not by its name, and returns true when a row was
    // written.
    EXPECT_TRUE(p.defineValor(*linhas[1].inteiro("INDICE"), "N"));
    p.recupera();  // a value that is set stays
    // Asking with the lower-case "sms" still finds the SMS row, and it carries the value written
    // before the reload.
    EXPECT_EQ(p.linhas(QString("sms")).front().texto("VALOR"), "N");
    // Another user's row is out of reach.
    EXPECT_FALSE(ParametrosUsuario(fatura.att(), "CONTABIL", 3).defineValor(*linhas[1].inteiro("INDICE"), "S"));
    // recupera ran only for user 2, so user 3 has no rows. That is also why the defineValor call
    // just above finds nothing to change.
    EXPECT_TRUE(ParametrosUsuario(fatura.att(), "CONTABIL", 3).linhas().empty());
}

TEST_F(RegistroUsuario, CadastroProfissional) {
    const std::pair<const char*, const char*> conselhos[] = {
        {"TECNICO DE ENFERMAGEM", "COREN"}, {"ENFERMEIRA", "COREN"}, {"FISIOTERAPEUTA", "CREFITO"}, {"MEDICO", "CRM"}, {"", "CRM"}};
    // Each function is matched to its council. An empty function falls back to CRM, the same as
    // MEDICO.
    for (const auto& [funcao, conselho] : conselhos) EXPECT_EQ(tipoConselho(funcao), conselho) << funcao;

    // No GRUPOMED or MEDICOS table exists yet, so the call is refused with kSemCadastroClinico
    // before anything is written.
    EXPECT_EQ(regraRecusada([&] { geraCadastroProfissional(fatura.att(), 2); }), kSemCadastroClinico);
    testing_support::ddl(fatura.att(), "CREATE TABLE GRUPOMED (A_GRUPOM INTEGER NOT NULL PRIMARY KEY, A_NOMEGRUPO VARCHAR(30))");
    testing_support::ddl(fatura.att(),
                         "CREATE TABLE MEDICOS (A_MEDICOS INTEGER NOT NULL PRIMARY KEY, A_GRUPOM INTEGER, A_CPF VARCHAR(11), "
                         "A_NOME VARCHAR(100), TIPOCONSELHO VARCHAR(10), UFCREMEB VARCHAR(2), A_CREMEB INTEGER)");
    testing_support::ddl(fatura.att(), "CREATE GENERATOR GEN_MEDICOS");
    // The tables now exist but GRUPOMED has no row, so the refusal changes to
    // kSemGrupoProfissional.
    EXPECT_EQ(regraRecusada([&] { geraCadastroProfissional(fatura.att(), 2); }), kSemGrupoProfissional);
    executa(fatura.att(), "INSERT INTO GRUPOMED (A_GRUPOM, A_NOMEGRUPO) VALUES (7, 'ENFERMAGEM')");
    // With group 7 in place the call succeeds. It returns the new MEDICOS code, and that code is
    // written back to USUARIOS.MEDICO.
    const int codigo = geraCadastroProfissional(fatura.att(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT MEDICO FROM USUARIOS WHERE CODIGO = 2")).toInt(), codigo);
    // One concatenation checks three columns at once: COREN (from CARLA's ENFERMEIRA function), 7
    // (the only group) and the name CARLA.
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPOCONSELHO || A_GRUPOM || A_NOME FROM MEDICOS WHERE A_MEDICOS = %1").arg(codigo)),
              "COREN7CARLA");
    // User 2 now has a MEDICO code, so a second call is refused with kProfissionalJaExiste.
    EXPECT_EQ(regraRecusada([&] { geraCadastroProfissional(fatura.att(), 2); }), kProfissionalJaExiste);
    EXPECT_EQ(mensagemProfissionalRegistrado(12),
              "Profissional nº 12, registrado com sucesso\nFavor ir ao cadastro profissional completar o cadastro");
}

// A reader that captures one fixed template, or fails where told.
class LeitorDeTeste : public data::LeitorDigital {
public:
    // Flags that steer the fake. With both true, captura returns the fixed template "MODELO".
    bool abre = true, capta = true;
    bool abreDispositivo() override { return abre; }
    void fechaDispositivo() override {}
    std::optional<QByteArray> captura() override { return capta ? std::optional<QByteArray>("MODELO") : std::nullopt; }
    // identifica never finds a match, and adicionaAoIndice always reports success.
    std::optional<int> identifica(const QByteArray&) override { return std::nullopt; }
    bool adicionaAoIndice(const QByteArray&, int) override { return true; }
};

TEST_F(RegistroUsuario, DigitalSemLeitorEComLeitor) {
    data::SemLeitor semLeitor;
    // SemLeitor stands for a workstation without a reader, and the answer is kSemLeitorNaEstacao.
    EXPECT_EQ(cadastraDigital(fatura.att(), semLeitor, 2), kSemLeitorNaEstacao);
    LeitorDeTeste leitor;
    leitor.capta = false;
    // The device opens but the capture fails, so the answer is kErroCapturaDigital.
    EXPECT_EQ(cadastraDigital(fatura.att(), leitor, 2), kErroCapturaDigital);
    leitor.abre = false;
    // Once opening also fails the answer becomes kErroAcessoDispositivo, so the device is opened
    // before any capture is tried.
    EXPECT_EQ(cadastraDigital(fatura.att(), leitor, 2), kErroAcessoDispositivo);
    // None of the three failures stored a template.
    EXPECT_EQ(digitaisDoUsuario(fatura.att(), 2), 0);
    leitor.abre = leitor.capta = true;
    EXPECT_EQ(cadastraDigital(fatura.att(), leitor, 2), kDigitalDoUsuarioCadastrada);
    EXPECT_EQ(cadastraDigital(fatura.att(), leitor, 2), kDigitalDoUsuarioCadastrada);  // appends
    EXPECT_EQ(digitaisDoUsuario(fatura.att(), 2), 2);
}

TEST_F(RegistroUsuario, ListagemEIncidentes) {
    // Collects the user names in the order usuariosDaListagem returns them.
    auto nomes = [&](std::optional<int> depto, const QString& coluna, bool asc) {
        QStringList r;
        for (const UsuarioListado& u : usuariosDaListagem(fatura.att(), depto, coluna, asc)) r << u.nome;
        return r;
    };
    // With no department filter, the three active users are listed by name; ANA is absent.
    EXPECT_EQ(nomes(std::nullopt, "A_NOME", true), QStringList({"BRUNO", "CARLA", "DAVI"}));
    // Sorting by CODIGO descending while keeping department 3 gives DAVI (5) before CARLA (2).
    EXPECT_EQ(nomes(3, "CODIGO", false), QStringList({"DAVI", "CARLA"}));  // the filter stays when sorting
    // A sort text that is not a bare column name still returns the department-3 users in name
    // order.
    EXPECT_EQ(nomes(3, "A_NOME; DROP TABLE USUARIOS", true), QStringList({"CARLA", "DAVI"}));

    // incluiIncidente returns the sequence of the new row. That sequence is the key used later to
    // change and delete it.
    const qint64 a = incluiIncidente(fatura.att(), 2, QDate(2026, 1, 5), "Atraso");
    const qint64 b = incluiIncidente(fatura.att(), 2, QDate(2026, 2, 5), "Falta");
    alteraIncidente(fatura.att(), a, QDate(2026, 1, 5), "Atraso de 2 horas");
    auto lista = incidentesDoUsuario(fatura.att(), 2);
    ASSERT_EQ(lista.size(), 2u);
    // Both incidents belong to user 2. The newer date, February, comes first.
    EXPECT_EQ(lista[0].sequencia, b);  // newest first
    // The change replaced only the text of incident a; its date was passed unchanged.
    EXPECT_EQ(lista[1].acontecido, "Atraso de 2 horas");
    // Deleting by sequence removes b only.
    excluiIncidente(fatura.att(), b);
    EXPECT_EQ(incidentesDoUsuario(fatura.att(), 2).size(), 1u);
}

}  // namespace
