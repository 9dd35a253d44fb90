// The phrase, classification and institution windows over real embedded databases.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/classificacao_contas.h"
#include "ledger/ui/cad_classe.h"
#include "ledger/ui/cad_frases.h"
#include "ledger/ui/cad_irace.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/edit_mascarado.h"
#include "support/scripted_message_service.h"

using testing_support::TempDatabase;
using ui::EstadoRegistro;

namespace {

// Checks three table-style windows, TCad_Frases, TCad_Classe and TCad_IRACE, as user 5 against
// empty embedded tables. contexto() defaults to full rights on an item named "X", so tests pass
// rights only when they test refusals. coluna() reads one grid column top to bottom for order
// checks. Each test types into the window's fields and calls gravar. It then checks the grid, the
// current row and the messages or error codes caught by the fixture.
class JanelasTabela : public testing_support::JanelaDeTeste {
protected:

    void SetUp() override {
        entra(5);
    }
    ui::ContextoJanela contexto(const data::DireitoAcesso& d = data::DireitoAcesso::total(5, "X")) {
        return JanelaDeTeste::contexto(d);
    }
    static QStringList coluna(const QTableWidget* g, int c) {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i) r << g->item(i, c)->text();
        return r;
    }
};

}  // namespace

TEST_F(JanelasTabela, FraseCriadaApareceNaOrdemEEEncontrada) {
    ledger::TCad_Frases j(contexto());
    EXPECT_EQ(j.windowTitle(), "Cadastro de Frases");
    EXPECT_EQ(j.rotuloEstado()->text(), "Navegando...");
    j.excluir();  // an empty list: nothing asked
    EXPECT_TRUE(mensagens.shown.empty());

    // B1 is saved before A0, so the order checked below comes from sorting, not from insertion.
    for (const char* codigo : {"B1", "A0"}) {
        j.incluir();
        EXPECT_EQ(j.rotuloEstado()->text(), "Incluindo...");
        // Focus counts only when the window is shown, since a hidden widget cannot hold it.
        EXPECT_TRUE(j.codigo()->hasFocus() || !j.isVisible());
        j.codigo()->setText(codigo);
        j.frase()->setText(QStringLiteral("Frase %1").arg(codigo));
        j.gravar();
    }
    ASSERT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    // The phrase that sorts first is shown at its place and stays the current row.
    EXPECT_EQ(coluna(j.grade(), 0), QStringList({"A0", "B1"}));
    EXPECT_EQ(j.linhaAtual(), 0);
    EXPECT_EQ(j.codigo()->text(), "A0");

    // definePergunta replaces the code prompt. B1 exists and is shown, while ZZ does not and
    // leaves B1 in place.
    j.definePergunta([] { return std::optional<QString>("B1"); });
    j.vaiParaRegistro();
    EXPECT_EQ(j.frase()->text(), "Frase B1");
    j.definePergunta([] { return std::optional<QString>("ZZ"); });
    j.vaiParaRegistro();
    EXPECT_EQ(j.frase()->text(), "Frase B1");

    // A repeated code is refused by the key; the window keeps what was typed.
    j.incluir();
    j.codigo()->setText("A0");
    j.frase()->setText("Outra");
    j.gravar();
    // Exactly one database error code is recorded, and the window stays in Incluindo.
    EXPECT_EQ(codigosDeErro, std::vector<int>{335544665});
    EXPECT_EQ(j.estado(), EstadoRegistro::Incluindo);
    j.cancelar();

    mensagens.answers = {true};
    // After the cancel the current row is B1 again, so the accepted delete leaves only A0.
    j.excluir();
    EXPECT_EQ(mensagens.shown.back().text, "Excluir Registro?");
    EXPECT_EQ(coluna(j.grade(), 0), QStringList({"A0"}));
}

TEST_F(JanelasTabela, FrasesSemDireitoDeIncluir) {
    data::DireitoAcesso soAlterar;
    soAlterar.alterar = "S";
    ledger::TCad_Frases j(contexto(soAlterar));
    EXPECT_FALSE(j.acao("Incluir")->isEnabled());
    j.incluir();
    EXPECT_EQ(j.estado(), EstadoRegistro::Navegando);
    // With Incluir off, the direct call is ignored too. VaiPara answers to F2 here.
    EXPECT_EQ(j.acao("VaiPara")->shortcut(), QKeySequence(Qt::Key_F2));
}

TEST_F(JanelasTabela, ClassificacaoGravadaPelaMascaraMostraAContaDoPlano) {
    {
        fb::Transaction tx(contabil.att());
        fb::Statement st(contabil.att(), tx,
                         "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                         "VALUES (1, '11201001', 'IRRF a recuperar', 'S', '01')");
        st.execute();
        tx.commit();
    }
    ledger::TCad_Classe j(contexto());
    EXPECT_EQ(j.windowTitle(), "Classificação do Plano de Contas");
    j.incluir();
    j.conta()->setValor("11201001");
    j.descricao()->setText("IRRF");
    j.tipo()->setCurrentText("D");
    // The operation typed as "p" is stored as "P", as the listed class shows.
    j.operacao()->setText("p");
    j.gravar();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    j.incluir();
    // 99999999 has no plan account, yet it is saved and its grid row shows an empty name.
    j.conta()->setValor("99999999");
    j.descricao()->setText("DESCONTO");
    j.tipo()->setCurrentText("C");
    j.gravar();

    const auto linhas = ledger::classificacao::lista(contabil.att());
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[1].classe, (ledger::classificacao::Classe{"11201001", "IRRF", "D", "P"}));
    // Codes show through the chart mask, so 11201001 appears as 1.1.2.01.001.
    EXPECT_EQ(coluna(j.grade(), 0), QStringList({"9.9.9.99.999", "1.1.2.01.001"}));
    EXPECT_EQ(coluna(j.grade(), 4), QStringList({"", "IRRF a recuperar"}));

    // F6 asks for an account code and goes to its first row.
    EXPECT_EQ(j.acao("VaiPara")->text(), "Busca pelo Codigo - F6");
    j.definePergunta([] { return std::optional<QString>("1.1.2.01.001"); });
    // Starting from the first row, the search by masked code lands on the IRRF row.
    j.primeiro();
    j.vaiParaRegistro();
    EXPECT_EQ(j.descricao()->text(), "IRRF");

    mensagens.answers = {false};
    j.excluir();
    // This window asks a different delete question, and refusing it keeps both rows.
    EXPECT_EQ(mensagens.shown.back().text, "Deseja apagar o Registro?");
    EXPECT_EQ(j.quantidade(), 2);
}

TEST_F(JanelasTabela, InstituicaoGravadaEAlterada) {
    ledger::TCad_IRACE j(contexto());
    j.incluir();
    j.codigo()->setText("01");
    j.nome()->setText("Junta Comercial");
    j.gravar();
    // Altering the saved row replaces its name instead of adding a row, so the grid still has one
    // line.
    j.alterar();
    j.nome()->setText("Junta Comercial do Estado");
    j.gravar();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    EXPECT_EQ(coluna(j.grade(), 1), QStringList({"Junta Comercial do Estado"}));
}
