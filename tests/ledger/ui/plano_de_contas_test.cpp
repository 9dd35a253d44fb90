// The chart of accounts window over real embedded databases: an account created by typing its
// masked code (with the sub-account proposal), found again by name through the account search
// and by reduced code, its audit text; the chart's refusals on the editor and on the listing
// grid; the side pages' rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "ledger/ui/distribuicao_saldos.h"
#include "ledger/ui/editor_conta.h"
#include "ledger/ui/filtro_plano.h"
#include "report_engine/text_sink.h"
#include "ledger/ui/folha_pagamento.h"
#include "ledger/ui/lancamentos_financeiros.h"
#include "ledger/ui/listagem_plano.h"
#include "ledger/ui/modelo_listagem_plano.h"
#include "ledger/ui/plano_de_contas.h"
#include "support/janelas/busca_de_teste.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/edit_mascarado.h"
#include "ui/grade_dados.h"
#include "support/scripted_message_service.h"

using ledger::TPlanodeContas;
using testing_support::TempDatabase;

namespace {

using testing_support::executa;

// Fixture for the chart of accounts: six accounts, four grouping ones (TIPO N) down to 11101 and
// two posting ones (S), plus user 5 of department 3, who is logged in.
class PlanoDeContasJanela : public testing_support::JanelaDeTeste {
protected:

    void SetUp() override {
        executa(fatura.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'Contabilidade')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, DEPTO) VALUES (5, 'Ana', 3)");
        for (auto [codigo, contas, nome, tipo] :
             {std::tuple{1, "1", "ATIVO", "N"}, {2, "11", "ATIVO CIRCULANTE", "N"}, {3, "111", "DISPONIVEL", "N"},
              {4, "11101", "CAIXA", "N"}, {5, "11101001", "Caixa Geral", "S"}, {6, "41101001", "Despesas Bancarias", "S"}})
            executa(contabil.att(),
                    "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, USER1, DATA1) "
                    "VALUES (:C, :K, :N, :T, '01', 5, CURRENT_TIMESTAMP)",
                    {{"C", codigo}, {"K", contas}, {"N", nome}, {"T", tipo}});
        // The generator is set to the highest seeded code, so the next account is proposed as 7.
        executa(contabil.att(), "SET GENERATOR GEN_PLANOCONTAS TO 6");
        entra(5);
    }

    // Full rights for user 5 on this window.
    ui::ContextoJanela contexto() {
        return JanelaDeTeste::contexto(data::DireitoAcesso::total(5, "Plano de Contas"));
    }
    // Adds posting number 1 with one debit of 150,25 dated 10/03/2026 on the given account. The
    // numbers are fixed, so it can run only once per test.
    void lancamento(int codigoContabil) {
        executa(contabil.att(), "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                                "VALUES (1, '2026-03-10', 'Tarifa', 5, CURRENT_TIMESTAMP)");
        executa(contabil.att(), "INSERT INTO LANCACONTABIL2 (SEQUENCIA, NUMERO, CODIGOCONTABIL, TIPO, VALOR, USER1, DATA1) "
                                "VALUES (1, 1, :C, 'D', 150.25, 5, CURRENT_TIMESTAMP)",
                {{"C", codigoContabil}});
    }
    // Reads the account's stored row straight from the table; vazio() tells that no such row
    // exists.
    data::Registro conta(int codigo) {
        return data::LeRegistro(contabil.att(), "PLANOCONTAS", "CODIGOCONTABIL", codigo);
    }
    // Finds a child widget of type W by its object name.
    template <typename W> static W* campo(QWidget& j, const char* nome) { return j.findChild<W*>(QString::fromLatin1(nome)); }
};

}  // namespace

TEST_F(PlanoDeContasJanela, IncluiPeloCodigoMascaradoAchaPorNomeEResumidoEMostraAuditoria) {
    const auto ctx = contexto();
    TPlanodeContas j(ctx);
    j.show();
    ledger::EditorConta& e = *j.editor();
    EXPECT_EQ(j.windowTitle(), "Plano de Contas");
    EXPECT_EQ(e.codigoAtual(), 6);  // opens on the generator's account

    e.incluir();
    EXPECT_EQ(e.rotuloEstado()->text(), "Incluindo...");
    EXPECT_EQ(campo<QLineEdit>(j, "w_CODIGOCONTABIL")->text(), "7");  // provisional
    auto* contas = campo<ui::EditMascarado>(j, "w_CONTAS");
    mensagens.answers = {true};  // "Cadastrar Sub-Conta da conta CAIXA?" → OK
    contas->setFocus();
    // The edit shows the typed digits through its mask, while valor() returns them without
    // separators.
    QTest::keyClicks(contas, "11101");
    EXPECT_TRUE(contas->text().startsWith("1.1.1.01.")) << contas->text().toStdString();
    EXPECT_EQ(contas->valor(), "11101");
    // 11101 is the grouping account CAIXA, so Return asks whether to add a sub-account. The
    // scripted yes takes the proposal 11101001 + 1 = 11101002.
    QTest::keyClick(contas, Qt::Key_Return);
    EXPECT_EQ(ultima(), "Cadastrar Sub-Conta da conta\rCAIXA?");
    EXPECT_EQ(contas->valor(), "11101002");  // one above the highest child
    EXPECT_EQ(campo<QComboBox>(j, "w_TIPOCONTA")->currentText(), "01-Ativo");
    QTest::keyClicks(campo<QLineEdit>(j, "w_NOME"), "Caixa Filial");
    // Saving stores the permits-posting flag S, a final date of 31/12/2050 and today as the
    // initial date, as the checks below read back from the table.
    e.gravar();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    ASSERT_EQ(e.estado(), ui::EstadoRegistro::Navegando) << ultima().toStdString();
    const int novo = *e.codigoAtual();
    const data::Registro gravada = conta(novo);
    EXPECT_EQ(gravada.texto("CONTAS"), "11101002");
    EXPECT_EQ(gravada.texto("TIPO"), "S");
    EXPECT_EQ(gravada.valor("DATAFINAL").toDate(), QDate(2050, 12, 31));
    EXPECT_EQ(gravada.valor("DATAINICIAL").toDate(), QDate::currentDate());

    // By name, through the account search (F3).
    e.navegar(data::Direcao::Primeiro);
    // Queued before the search opens. The lower-case "caixa f" still lands on "Caixa Filial".
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<ui::consulta::JanelaConsulta*>(w); c && c->isVisible()) {
                testing_support::digitaEBusca(*c, "caixa f");
                c->accept();
            }
    });
    e.acao("ProcuraNome")->trigger();
    EXPECT_EQ(e.codigoAtual(), novo);

    // By reduced code (F6): an unknown code stays on the account shown.
    e.navegar(data::Direcao::Primeiro);
    // This callback answers the question asking for a reduced code.
    e.definePergunta([novo] { return QString::number(novo); });
    e.acao("ProcuraResumido")->trigger();
    EXPECT_EQ(e.codigoAtual(), novo);
    // An unknown reduced code gives a warning and leaves the shown account as it was.
    e.definePergunta([] { return QStringLiteral("999"); });
    e.procuraResumido();
    EXPECT_EQ(ultima(), "Registro não Encontrado!");
    EXPECT_EQ(e.codigoAtual(), novo);
    // By account code (F4).
    e.definePergunta([] { return QStringLiteral("4.1.1.01.001"); });
    e.procuraContabil();
    EXPECT_EQ(e.codigoAtual(), 6);

    e.vaiPara(novo);
    // The audit text starts with who included the account and that user's department.
    e.acao("Auditoria")->trigger();
    EXPECT_TRUE(ultima().startsWith("Responsável pela inclusão: 5 - Ana\rDepartamento do Usuário: Contabilidade"))
        << ultima().toStdString();
}

TEST_F(PlanoDeContasJanela, RecusasDoEditor) {
    const auto ctx = contexto();
    TPlanodeContas j(ctx);
    j.show();
    ledger::EditorConta& e = *j.editor();

    // An existing analytic code is refused on leaving the field, with the account's description.
    e.incluir();
    auto* contas = campo<ui::EditMascarado>(j, "w_CONTAS");
    contas->setFocus();
    QTest::keyClicks(contas, "11101001");
    QTest::keyClick(contas, Qt::Key_Return);
    EXPECT_EQ(ultima(), "Conta Já Cadastrada\rCodigo Resumido: 5\rCodigo Contábil: 11101001\rDescrição da Conta:Caixa Geral");
    EXPECT_TRUE(contas->hasFocus() || !QApplication::focusWidget());
    e.cancelar();
    EXPECT_EQ(e.estado(), ui::EstadoRegistro::Navegando);

    // "Não" in Permite Lançamentos on an account with postings: refused and set back.
    lancamento(6);
    e.vaiPara(6);
    e.alterar();
    // Index 1 is "Não". Saving is refused, the combo goes back to "Sim" and the stored flag stays
    // S.
    campo<QComboBox>(j, "w_TIPO")->setCurrentIndex(1);
    e.gravar();
    EXPECT_EQ(ultima(), "Não é possivel mudar o campo Permite Lançamento\rJá existem registros nesta conta");
    EXPECT_EQ(campo<QComboBox>(j, "w_TIPO")->currentText(), "Sim");
    EXPECT_EQ(conta(6).texto("TIPO"), "S");
    e.cancelar();

    // Deleting an account with postings is refused; without, it goes.
    e.vaiPara(6);
    e.excluir();
    EXPECT_FALSE(conta(6).vazio());
    e.vaiPara(5);
    e.excluir();
    EXPECT_TRUE(conta(5).vazio());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();

    // Navigation past the ends warns with the chart's words.
    e.navegar(data::Direcao::Ultimo);
    e.navegar(data::Direcao::Proximo);
    EXPECT_EQ(ultima(), "Atenção vc Já esta no Final do Arquivo");
    e.navegar(data::Direcao::Primeiro);
    e.navegar(data::Direcao::Anterior);
    EXPECT_EQ(ultima(), "Atenção vc Já esta no Inicio do Arquivo");
    EXPECT_EQ(e.codigoAtual(), 1);
}

TEST_F(PlanoDeContasJanela, ListagemMarcaAgrupadorasComLancamentosEGradePassaPelasRegras) {
    lancamento(3);  // a posting on the grouping account "111"
    const auto ctx = contexto();
    TPlanodeContas j(ctx);
    // Page 1 is the listing.
    j.paginas()->setCurrentIndex(1);
    ledger::ListagemPlano& l = *j.listagem();
    EXPECT_EQ(l.de()->text(), "1");
    EXPECT_EQ(l.ate()->text(), "19999999");
    l.aplicaFiltro();
    auto* m = l.modelo();
    // The default range 1 to 19999999 keeps the five accounts whose codes start with 1 and leaves
    // out 41101001.
    ASSERT_EQ(m->rowCount(), 5);  // group 1 only
    QStringList marcas;
    // Column 8 holds the mark. Only the third row, account 111 with its posting, carries X.
    for (int i = 0; i < m->rowCount(); ++i) marcas << m->data(m->index(i, 8)).toString();
    EXPECT_EQ(marcas, (QStringList{"", "", "X", "", ""}));

    // A grid change runs the same checks as the editor: a code already in use is refused.
    EXPECT_TRUE(m->setData(m->index(4, 1), QStringLiteral("11101")));
    EXPECT_TRUE(ultima().startsWith("Conta Já Cadastrada\rCodigo Resumido: 4")) << ultima().toStdString();
    EXPECT_EQ(conta(5).texto("CONTAS"), "11101001");
    // A name change is written to the table directly.
    m->setData(m->index(4, 2), QStringLiteral("Caixa Matriz"));
    EXPECT_EQ(conta(5).texto("NOME"), "Caixa Matriz");

    // The maintenance action, after its question: a refused row is skipped and named, the
    // others are changed.
    executa(contabil.att(), "INSERT INTO PLANOREFERENCIA (CODIGO, DESCRICAO) VALUES ('1.01.01', 'Caixa')");
    executa(contabil.att(), "UPDATE PLANOCONTAS SET CODIGO = '1.01.01', TIPO = 'N' WHERE CODIGOCONTABIL = 5");
    executa(contabil.att(), "UPDATE PLANOCONTAS SET TIPO = 'S' WHERE CODIGOCONTABIL = 4");
    l.aplicaFiltro();
    l.grade()->setCurrentIndex(m->index(0, 0));
    mensagens.answers = {true};
    l.aplicaManutencao();
    // Account 111 is refused and named with the postings message. Account 4 goes back to N, and
    // account 5 back to S with a final date of 31/12/2014.
    EXPECT_EQ(ultima(), "Contas não alteradas:\r111: Não é possivel mudar o campo Permite Lançamento\rJá existem registros nesta conta");
    EXPECT_EQ(conta(4).texto("TIPO"), "N");
    EXPECT_EQ(conta(5).texto("TIPO"), "S");
    EXPECT_EQ(conta(5).valor("DATAFINAL").toDate(), QDate(2014, 12, 31));

    // The month distribution of the chosen year.
    j.distribuicao()->defineAno(2026);
    j.paginas()->setCurrentIndex(2);
    ASSERT_EQ(j.distribuicao()->modelo()->rowCount(), 1);
    EXPECT_EQ(j.distribuicao()->modelo()->data(j.distribuicao()->modelo()->index(0, 4)).toString(), "150,25");  // Março(D)

    // Payroll mapping: a grouping account is refused, a posting one accepted and named.
    j.paginas()->setCurrentIndex(4);
    EXPECT_FALSE(j.folha()->inclui("10", "3", "6"));
    EXPECT_EQ(ultima(), "Conta Contábil não Permite Lançamento");
    EXPECT_FALSE(j.folha()->inclui("10", "x", "6"));
    EXPECT_EQ(ultima(), "Conta Contábil não Cadastrada");
    EXPECT_TRUE(j.folha()->inclui("10", "5", "6"));
    ASSERT_EQ(j.folha()->modelo()->rowCount(), 1);
    EXPECT_EQ(j.folha()->modelo()->data(j.folha()->modelo()->index(0, 2)).toString(), "Caixa Matriz");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

// The listing grid's referential code has its search like the editor's: F1 or the space bar on
// the cell, the ellipsis button (or F1) while typing it; the search stands on the cell's code
// and the chosen code goes through the chart's rules. Other columns open nothing.
TEST_F(PlanoDeContasJanela, ListagemBuscaOCodigoReferencial) {
    // Two referential codes, with account 5 set to the second.
    executa(contabil.att(), "INSERT INTO PLANOREFERENCIA (CODIGO, DESCRICAO) VALUES ('1.01.01', 'Caixa')");
    executa(contabil.att(), "INSERT INTO PLANOREFERENCIA (CODIGO, DESCRICAO) VALUES ('1.01.02', 'Bancos')");
    executa(contabil.att(), "UPDATE PLANOCONTAS SET CODIGO = '1.01.02' WHERE CODIGOCONTABIL = 5");
    const auto ctx = contexto();
    TPlanodeContas j(ctx);
    j.paginas()->setCurrentIndex(1);
    ledger::ListagemPlano& l = *j.listagem();
    l.aplicaFiltro();
    auto* m = l.modelo();
    // Row 4 is account 5.
    ASSERT_EQ(m->data(m->index(4, 0)).toString(), "5");
    QStringList posicoes;  // the code each search stood on as it opened
    int buscas = 0;
    // Queues a handler that counts each search opened, records the code it stands on, moves to the
    // row holding `codigo` and accepts. It captures by reference, so it must run while this test
    // is still running.
    auto escolhe = [&](const QString& codigo) {
        QTimer::singleShot(0, [&, codigo] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<ui::consulta::JanelaConsulta*>(w); c && c->isVisible()) {
                    ++buscas;
                    EXPECT_EQ(c->windowTitle(), "Selecione uma Conta Referencial");
                    posicoes << c->valorAtual("CODIGO").toString();
                    for (int i = 0; i < c->modelo()->rowCount(); ++i)
                        if (c->modelo()->linha(i).texto("CODIGO") == codigo) c->grade()->setCurrentIndex(c->modelo()->index(i, 0));
                    c->accept();
                }
        });
    };

    // F1 on column 3, the referential code, opens the search at 1.01.02 and stores the chosen
    // 1.01.01.
    l.grade()->setCurrentIndex(m->index(4, 3));
    escolhe("1.01.01");
    QTest::keyClick(l.grade(), Qt::Key_F1);
    EXPECT_EQ(conta(5).texto("CODIGO"), "1.01.01");
    l.grade()->setCurrentIndex(m->index(4, 3));
    escolhe("1.01.02");
    // Space does the same, from 1.01.01 back to 1.01.02.
    QTest::keyClick(l.grade(), Qt::Key_Space);
    EXPECT_EQ(conta(5).texto("CODIGO"), "1.01.02");

    l.grade()->setCurrentIndex(m->index(4, 3));
    // While the cell is being edited, it shows a tool button named BuscaReferencial that opens the
    // same search.
    l.grade()->edit(m->index(4, 3));
    auto* reticencias = l.grade()->findChild<QToolButton*>("BuscaReferencial");
    ASSERT_NE(reticencias, nullptr);
    escolhe("1.01.01");
    reticencias->click();
    EXPECT_EQ(conta(5).texto("CODIGO"), "1.01.01");
    // Each search opened on the code stored just before it: 1.01.02, then 1.01.01, then 1.01.02.
    EXPECT_EQ(posicoes, (QStringList{"1.01.02", "1.01.01", "1.01.02"}));

    // Column 2 is the name, and F1 there opens nothing.
    l.grade()->setCurrentIndex(m->index(4, 2));
    escolhe("1.01.02");  // nothing opens: the pending choice finds no search window
    QTest::keyClick(l.grade(), Qt::Key_F1);
    // Runs the queued handler, which finds no search window, so the count stays at three and the
    // code is unchanged.
    QApplication::processEvents();
    EXPECT_EQ(buscas, 3);
    EXPECT_EQ(conta(5).texto("CODIGO"), "1.01.01");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}

TEST_F(PlanoDeContasJanela, FiltroListaAFaixaNaOrdemEscolhida) {
    ledger::TFiltroPlano f(contexto());
    EXPECT_EQ(f.windowTitle(), "Listagem de Plano de Contas");
    std::vector<std::vector<report_engine::PageText>> saidas;
    // Each report is rendered to text as soon as it is produced.
    f.defineSaida([&](const report_engine::Report& r, bool) { saidas.push_back(report_engine::renderText(r)); });
    // The range 11 to 11101999 holds 11, 111, 11101 and 11101001, leaving out 1 and 41101001.
    f.contaInicial()->setValor("11");
    f.contaFinal()->setValor("11101999");
    // The order is chosen by the radio button's text.
    for (auto* r : f.findChildren<QRadioButton*>())
        if (r->text() == "Alfabetica") r->setChecked(true);
    f.tela();
    ASSERT_EQ(saidas.size(), 1u);
    QStringList nomes;
    // Names are the detail items that start with a letter, since codes start with digits.
    for (const auto& item : saidas[0].at(0).items)
        if (item.kind == report_engine::BandKind::Detail && item.text.at(0).isLetter()) nomes << item.text;
    EXPECT_EQ(nomes, (QStringList{"ATIVO CIRCULANTE", "CAIXA", "Caixa Geral", "DISPONIVEL"}));
}

TEST_F(PlanoDeContasJanela, TitulosDoFornecedorDaContaEExportacaoParaOFinanceiro) {
    TempDatabase financeiro{"financeiro"};
    // Supplier 7 in the finance database points at account 6's code, 41101001.
    executa(financeiro.att(), "INSERT INTO CADASTRO (FORNECEDOR, NOME, CONTABILX1) VALUES (7, 'Banco', '41101001')");
    // One payable title for that supplier, with one parcel of 12,50 due today.
    executa(financeiro.att(), "INSERT INTO CPR1 (NUMEROCPR, TIPO, CLIFOR, DOCUMENTO, EMISSAO) VALUES "
                              "(1, 'P', 7, 'Tarifa', CURRENT_DATE)");
    executa(financeiro.att(), "INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, VENCIMENTO) VALUES (1, 1, 12.5, CURRENT_DATE)");
    const auto ctx = contexto();
    TPlanodeContas j(ctx);
    // The finance attachment is handed over through a callback.
    j.defineFinanceiro([&financeiro] { return &financeiro.att(); });
    j.editor()->vaiPara(6);
    j.paginas()->setCurrentIndex(3);
    EXPECT_EQ(j.paginas()->tabText(3), "Lançamentos Financeiros");
    // Account 6's page lists that title. Nothing is paid, so the whole 12,50 is open.
    EXPECT_EQ(j.financeiros()->titulos()->rowCount(), 1);
    EXPECT_EQ(j.financeiros()->totais()->text(), "Total de Titulos: 12,50    Total em Aberto: 12,50    Total Pago: 0,00");

    j.paginas()->setCurrentIndex(1);
    // Two yeses for the export; the result counts one nature added and none already there.
    mensagens.answers = {true, true};
    j.listagem()->exportaParaFinanceiro();
    EXPECT_EQ(ultima(), "Naturezas incluídas: 1\rJá existentes: 0");
    // The new CUSTOS row uses code 6 and the type Despesa.
    EXPECT_EQ(data::LeRegistro(financeiro.att(), "CUSTOS", "CUSTOS", 6).texto("TIPOCONTA"), "Despesa");
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
}
