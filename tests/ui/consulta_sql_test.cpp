// The search lists' statements run against real databases: what each mode finds for a typed
// text, the account group filter, typed text that tries to break out of its quotes, and the
// idle counter that decides when typing searches.
#include <gtest/gtest.h>

#include <QStringList>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/temp_database.h"
#include "ui/consulta/consulta_sql.h"
#include "ui/consulta/contador_ocioso.h"
#include "ui/consulta/descritor_consulta.h"

// The printer sits in Qt's namespace so GoogleTest's argument-dependent lookup finds it for
// QStringList.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "{" << l.join(", ").toStdString() << "}"; }
QT_END_NAMESPACE

using namespace ui::consulta;
using testing_support::TempDatabase;

namespace {

using testing_support::executa;

// The keys the statement lists, in order.
QStringList chaves(fb::Attachment& att, const DescritorConsulta& d, const PedidoConsulta& p) {
    // Binds the built statement's named parameters and runs it in a read-only transaction. Keys
    // are trimmed, so padded codes compare as plain strings.
    const ConsultaMontada m = montaConsulta(d, p);
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, m.sql);
    for (auto it = m.parametros.cbegin(); it != m.parametros.cend(); ++it) st.bind(it.key(), it.value());
    auto rs = st.executeQuery();
    QStringList r;
    while (rs.next()) r << rs.text(d.chave).trimmed();
    return r;
}

class ConsultaSql : public ::testing::Test {
protected:
    // Both databases are built once for the whole suite and shared by its tests, so no test may
    // change their rows.
    static inline std::unique_ptr<TempDatabase> contabil, fatura;

    static void SetUpTestSuite() {
        contabil = std::make_unique<TempDatabase>("contabil");
        fatura = std::make_unique<TempDatabase>("fatura");
        auto& c = contabil->att();
        // n gives the accounts reduced codes 1 to 9 in list order, and those codes are what
        // modoResumido lists.
        int n = 0;
        for (const char* conta : {"1:Ativo", "11101001:Caixa Geral", "11102001:Banco do Brasil",
                                  "11102002:Bancos Conta Movimento", "21101001:Fornecedores",
                                  "31101001:Receita de Servicos", "41101001:Despesas Bancarias",
                                  "41101002:Agua D'ÁGUA Limpa", "51101001:Encerramento"}) {
            const QStringList p = QString::fromUtf8(conta).split(u':');
            // Quotes in the name are doubled, so "Agua D'ÁGUA Limpa" is stored with its apostrophe
            // for the hostile-text test.
            executa(c, QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                      "VALUES (%1, '%2', '%3', 'S', '01')")
                           .arg(++n)
                           .arg(p[0], QString(p[1]).replace(u'\'', QStringLiteral("''"))));
        }
        executa(c, "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (1, 'Administracao')");
        executa(c, "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (2, 'Centro Cirurgico')");
        executa(c, "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (3, 'Radiologia')");
        executa(c, "INSERT INTO PLANOREFERENCIA (CODIGO, DESCRICAO) VALUES ('1.01', 'Caixa e Equivalentes')");
        executa(c, "INSERT INTO PLANOREFERENCIA (CODIGO, DESCRICAO) VALUES ('1.02', 'Bancos')");
        executa(c, "INSERT INTO FRASESCONTABIL (CODIGO, FRASE) VALUES ('A1', 'Pagamento de')");
        executa(c, "INSERT INTO FRASESCONTABIL (CODIGO, FRASE) VALUES ('B1', 'Recebimento de')");
        executa(c, "INSERT INTO HISTORICO (HISTORICO, NOME, USER1, DATA1) VALUES (1, 'Pagamento', 1, CURRENT_TIMESTAMP)");
        executa(c, "INSERT INTO HISTORICO (HISTORICO, NOME, USER1, DATA1) VALUES (2, 'Aluguel', 1, CURRENT_TIMESTAMP)");
        executa(c, "INSERT INTO HISTORICO (HISTORICO, NOME, USER1, DATA1) VALUES (3, 'Bancos', 1, CURRENT_TIMESTAMP)");
        auto& f = fatura->att();
        executa(f, "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (1, 'ADMINISTRADOR')");
        executa(f, "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (2, 'BEATRIZ')");
        executa(f, "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (3, 'CARLOS')");
        executa(f, "INSERT INTO UNIDADENEGOCIO (CODIGO, NOME, ATIVO) VALUES (1, 'Matriz', 'S')");
        executa(f, "INSERT INTO UNIDADENEGOCIO (CODIGO, NOME, ATIVO) VALUES (2, 'Filial Antiga', 'N')");
        // Unit 3 gets no ATIVO value and still shows in the unit list, while unit 2, marked 'N',
        // is left out.
        executa(f, "INSERT INTO UNIDADENEGOCIO (CODIGO, NOME) VALUES (3, 'Filial Norte')");
        // The states come with the schema; the municipalities are the shared register's to load.
        for (int i = 0; i < 25; ++i)
            executa(f, QStringLiteral("INSERT INTO CADMUN VALUES ('35%1', 'CIDADE %1', 35)").arg(i, 5, 10, QChar(u'0')));
        // The loop above pads i to five digits, so i = 20 gives code 3500020 and name CIDADE
        // 00020. Its 25 rows exceed the 18 the state list shows. This row is the only municipality
        // in state 33.
        executa(f, "INSERT INTO CADMUN VALUES ('3304557', 'RIO DE JANEIRO', 33)");
        // The clinical suite's agreements, absent from a bare main database.
        testing_support::ddl(f, "CREATE TABLE CONVENIO (CONVENIO VARCHAR(10), A_NOME VARCHAR(60))");
        // Codes are inserted out of name order, so the empty search can show that the list sorts
        // by name.
        executa(f, "INSERT INTO CONVENIO VALUES ('20', 'SAUDE TOTAL')");
        executa(f, "INSERT INTO CONVENIO VALUES ('10', 'PLANO ALFA')");
        executa(f, "INSERT INTO CONVENIO VALUES ('30', 'PLANO D''AGUA')");
    }
    static void TearDownTestSuite() {
        contabil.reset();
        fatura.reset();
    }
    fb::Attachment& c() { return contabil->att(); }
    fb::Attachment& f() { return fatura->att(); }
};

// Builds a request from just the text, the Busca Parcial flag and the account group.
PedidoConsulta texto(const QString& t, bool parcial = false, GrupoContas g = GrupoContas::Tudo) {
    PedidoConsulta p;
    p.texto = t;
    p.parcial = parcial;
    p.grupo = g;
    return p;
}

}  // namespace

TEST_F(ConsultaSql, ContasPosicionaContemEFiltraPorGrupo) {
    struct Caso {
        const char* nome;
        PedidoConsulta pedido;
        QStringList esperado;  // reduced codes, in order
    };
    // With nothing typed, names sort from A: Agua (8), Ativo (1), Banco (3), Bancos (4), Caixa
    // (2), Despesas (7), Encerramento (9), Fornecedores (5), Receita (6). "forn" positions at
    // Fornecedores and carries on to the names after it, giving 5 and 6.
    const QList<Caso> casos{
        {"nothing typed lists names from A", texto(""),
         {"8", "1", "3", "4", "2", "7", "9", "5", "6"}},
        {"positions at the first name at or after the text, any case, trailing blanks dropped",
         texto("forn  "), {"5", "6"}},
        {"a leading percent finds the names containing the rest", texto("%banc"), {"3", "4", "7"}},
        {"Busca Parcial finds the names containing the text", texto("BANC", true), {"3", "4", "7"}},
        {"the group applies to the first list", texto("", false, GrupoContas::Passivo), {"5"}},
        {"the group applies to a search", texto("%banc", false, GrupoContas::Ativo), {"3", "4"}},
        {"Despesas", texto("", false, GrupoContas::Despesas), {"8", "7"}},
    };
    for (const Caso& caso : casos) EXPECT_EQ(chaves(c(), modoResumido(), caso.pedido), caso.esperado) << caso.nome;
    // modoContas lists the full account number, not the reduced code.
    EXPECT_EQ(chaves(c(), modoContas(), texto("caixa")).value(0), "11101001");
}

TEST_F(ConsultaSql, TextoHostilViajaComoValor) {
    // Quotes, a statement terminator and comment marks are searched for as they are.
    for (const QString& t : {QStringLiteral("D'ÁGUA"), QStringLiteral("%D'ÁGUA"), QStringLiteral("x' OR '1'='1"),
                             QStringLiteral("'; DELETE FROM PLANOCONTAS; --"), QStringLiteral("a\\' /*")}) {
        const ConsultaMontada m = montaConsulta(modoContas(), texto(t, true));
        // The typed text must never appear in the SQL itself; it has to travel as a bound value.
        EXPECT_FALSE(m.sql.contains(t)) << m.sql.toStdString();
        const QStringList achadas = chaves(c(), modoContas(), texto(t, true));
        // Only the texts containing D'ÁGUA match, and the partial search finds that account with
        // or without the leading percent.
        EXPECT_EQ(achadas, t.contains(QStringLiteral("D'ÁGUA")) ? QStringList{"41101002"} : QStringList{})
            << t.toStdString();
        // The other modes only need to run on these texts. No agreement name matches them, so that
        // list must come back empty.
        EXPECT_NO_THROW(chaves(f(), modoUsuario(), texto(t)));
        EXPECT_NO_THROW(chaves(c(), modoFrases(), texto(t)));
        EXPECT_NO_THROW(chaves(f(), modoMunicipio(t), texto(t)));
        EXPECT_TRUE(chaves(f(), modoConvenio(), texto(t)).isEmpty()) << t.toStdString();
    }
    EXPECT_EQ(chaves(c(), modoContas(), texto("")).size(), 9);  // nothing was deleted
}

TEST_F(ConsultaSql, CadaModoBuscaComoODaSuaLista) {
    // The general cost-centre search finds names containing the text; the accounting one
    // positions; users and phrases position by the upper-cased text.
    EXPECT_EQ(chaves(c(), modoCentroCusto(), texto("CIRUR")), QStringList{"2"});
    // "centro" positions at Centro Cirurgico and continues to Radiologia.
    EXPECT_EQ(chaves(c(), modoCentroCustoContabil(), texto("centro")), (QStringList{"2", "3"}));
    // "bea" positions at BEATRIZ and continues to CARLOS; ADMINISTRADOR sorts before it.
    EXPECT_EQ(chaves(f(), modoUsuario(), texto("bea")), (QStringList{"2", "3"}));
    // Only B1 comes back, although both phrase texts sort after "B": A1 falls before the text and
    // B1 does not.
    EXPECT_EQ(chaves(c(), modoFrases(), texto("b")), QStringList{"B1"});
    EXPECT_EQ(chaves(c(), modoReferencial(), texto("%banc")), QStringList{"1.02"});
    // Inactive business units stay out; the search finds names containing the text.
    EXPECT_EQ(chaves(f(), modoUnidadeNegocio(), texto("")), (QStringList{"3", "1"}));
    EXPECT_EQ(chaves(f(), modoUnidadeNegocio(), texto("norte")), QStringList{"3"});
    // Agreements by name, all of them before anything is typed; the search finds names
    // containing the text, the quote included.
    EXPECT_EQ(chaves(f(), modoConvenio(), texto("")), (QStringList{"10", "30", "20"}));
    EXPECT_EQ(chaves(f(), modoConvenio(), texto("plano")), (QStringList{"10", "30"}));
    EXPECT_EQ(chaves(f(), modoConvenio(), texto("d'agua")), QStringList{"30"});
    // Histories list in the alphabetical order of their text.
    EXPECT_EQ(chaves(c(), modoHistorico(), texto("")), (QStringList{"2", "3", "1"}));
}

TEST_F(ConsultaSql, MunicipiosDoEstadoNoMaximoDezoito) {
    // SP has 25 rows but the list stops at 18.
    EXPECT_EQ(chaves(f(), modoMunicipio("SP"), texto("")).size(), 18);
    // Positioning at CIDADE 00020 leaves only 00020 to 00024, five rows, which is under the cap.
    EXPECT_EQ(chaves(f(), modoMunicipio("SP"), texto("cidade 00020")), (QStringList{"3500020", "3500021", "3500022",
                                                                                    "3500023", "3500024"}));
    EXPECT_EQ(chaves(f(), modoMunicipio("RJ"), texto("")), QStringList{"3304557"});
}

TEST_F(ConsultaSql, OrdemPeloTituloSoPorColunasDaLista) {
    PedidoConsulta p;
    p.ordemCampo = "FRASE";
    p.descendente = true;
    EXPECT_EQ(chaves(c(), modoFrases(), p), (QStringList{"B1", "A1"}));
    // An order field that is not one of the list's columns falls back to the mode's own order, A1
    // then B1.
    p.ordemCampo = "RDB$DB_KEY; DROP TABLE X";  // not a column of the list: the mode's order
    EXPECT_EQ(chaves(c(), modoFrases(), p), (QStringList{"A1", "B1"}));
    p.ordemCampo = "CODIGO";
    EXPECT_EQ(chaves(f(), modoUsuario(), p), (QStringList{"1", "2", "3"}));
}

TEST(ContadorOcioso, BuscaOnzeTiquesDepoisDaUltimaTeclaOuNoTiqueSeguinteAoEnter) {
    ContadorOcioso c;
    c.digitou();
    // Ten ticks after a keystroke do nothing; the eleventh searches once, and then nothing is
    // pending.
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(c.tique("ban")) << i;
    EXPECT_TRUE(c.tique("ban"));
    EXPECT_FALSE(c.tique("ban"));  // nothing pending any more
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(c.tique("ban"));

    c.digitou();
    // Confirming makes the very next tick search, without the wait.
    c.confirmou();
    EXPECT_TRUE(c.tique("ban"));

    c.digitou();  // an empty text never searches
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(c.tique("  "));
}
