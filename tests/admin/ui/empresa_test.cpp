// The company window over real embedded databases: the save keyed by the company's code, the
// report colours, the state field, the shared company row, rights and the parameter tab.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "admin/atividades_empresa.h"
#include "admin/ui/aba_parametros.h"
#include "admin/ui/grade_atividades.h"
#include "admin/ui/empresa.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/edit_mascarado.h"
#include "ui/grade_dados.h"
#include "ui/modelo_dados.h"
#include "support/scripted_message_service.h"

using admin::TEmpresa;
using testing_support::TempDatabase;

namespace {

using testing_support::executa;

// Seeds a head office and a branch with the same legal name, plus user 1. It also switches the
// session to company 2. The "financeiro" database is handed to the window for the economic
// activities.
class JanelaEmpresa : public testing_support::JanelaDeTeste {
protected:
    TempDatabase financeiro{"financeiro"};

    void SetUp() override {
        // Head office and branch share the legal name; another module's column is set.
        executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, APELIDO, CNPJ, UF, CORRELATORIO, CAMINHODICOM) "
                              "VALUES (1, 'ALFA COMERCIO LTDA', 'MATRIZ', '12345678000190', 'SP', '255', 'D:\\dicom')");
        executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, APELIDO, CNPJ, UF) "
                              "VALUES (2, 'ALFA COMERCIO LTDA', 'FILIAL', '12345678000270', 'SP')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (1, 'Administrador')");
        entra(1);
        dados->MudaEmpresa(2);
    }
    ui::ContextoJanela contexto(const data::DireitoAcesso& d = {}) {
        return JanelaDeTeste::contexto(d);
    }
    // Builds a new window each time it is called, so a window made after defineUsuario gets the
    // new user's rights.
    std::unique_ptr<TEmpresa> janela(const data::DireitoAcesso& d = {}) {
        return std::make_unique<TEmpresa>(contexto(d), admin::QuemSemeia{0, false, "10.0.0.9", "Contabil-1.0"},
                                          &financeiro.att());
    }
    // Reads the row straight from the database, so the tests check what was stored and not what
    // the window shows.
    data::Registro empresaDoBanco(int codigo) {
        return data::LeRegistro(fatura.att(), "EMPRESAS", "CODIGO", codigo);
    }
};

}  // namespace

TEST_F(JanelaEmpresa, GravarUmaFilialComAMesmaRazaoSocialMantemAsDuas) {
    auto j = janela();
    EXPECT_EQ(j->codigoAtual(), 2);  // opens on the session's company
    // Gravar stays off while only browsing.
    EXPECT_FALSE(j->acao("Gravar")->isEnabled());
    j->alterar();
    ASSERT_TRUE(j->editando());
    qobject_cast<QLineEdit*>(j->campo("APELIDO"))->setText("FILIAL NORTE");
    // The combo's text carries the state name, but only the two-letter code "BA" is stored.
    qobject_cast<QComboBox*>(j->campo("UF"))->setCurrentText("BA- BAHIA");
    // The typed date text is stored as a date, 31 January 2024.
    qobject_cast<QLineEdit*>(j->campo("TRAVACONTABIL"))->setText("31/01/2024");
    j->corRelatorio()->setCurrentIndex(0);  // black: the stored colour stays
    j->gravar();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    EXPECT_FALSE(j->editando());

    const data::Registro filial = empresaDoBanco(2);
    EXPECT_EQ(filial.texto("APELIDO"), "FILIAL NORTE");
    EXPECT_EQ(filial.texto("UF"), "BA");
    EXPECT_EQ(filial.valor("TRAVACONTABIL").toDate(), QDate(2024, 1, 31));
    // The branch had no colour, and choosing black leaves it null.
    EXPECT_TRUE(filial.valor("CORRELATORIO").isNull());
    const data::Registro matriz = empresaDoBanco(1);
    // The head office is untouched although it shares the legal name, so the save picks the row by
    // CODIGO.
    EXPECT_EQ(matriz.texto("APELIDO"), "MATRIZ");
    EXPECT_EQ(matriz.texto("UF"), "SP");
    EXPECT_EQ(matriz.texto("CAMINHODICOM"), "D:\\dicom");
    // The whole program sees the change.
    EXPECT_EQ(dados->empresa().texto("APELIDO"), "FILIAL NORTE");

    // A report colour chosen is stored as its number; another module's column is untouched.
    j->anterior();
    // anterior moves from company 2 to company 1.
    EXPECT_EQ(j->codigoAtual(), 1);
    // The stored text '255' comes back as the combo's data, 255.
    EXPECT_EQ(j->corRelatorio()->currentData().toInt(), 255);
    j->alterar();
    j->corRelatorio()->setCurrentIndex(j->corRelatorio()->findText("Azul"));
    j->gravar();
    // "Azul" is stored as the decimal text of 0xFF0000, 16711680.
    EXPECT_EQ(empresaDoBanco(1).texto("CORRELATORIO"), QString::number(0xFF0000));
    EXPECT_EQ(empresaDoBanco(1).texto("CAMINHODICOM"), "D:\\dicom");
}

// The messages tab keeps the purchasing and clinical texts; F1 in "IBGE" while editing lists
// the municipalities of the state in "UF" and stores the chosen code.
TEST_F(JanelaEmpresa, MensagensEMunicipioDoIbge) {
    // Two municipalities of UFCOD 29 and one of 35, so a list filtered by state can be told apart.
    executa(fatura.att(), "INSERT INTO CADMUN (MUNCOD, MUNNOMEX, UFCOD) VALUES ('2927408', 'SALVADOR', 29)");
    executa(fatura.att(), "INSERT INTO CADMUN (MUNCOD, MUNNOMEX, UFCOD) VALUES ('2910800', 'FEIRA DE SANTANA', 29)");
    executa(fatura.att(), "INSERT INTO CADMUN (MUNCOD, MUNNOMEX, UFCOD) VALUES ('3550308', 'SAO PAULO', 35)");
    auto j = janela();
    auto* ibge = qobject_cast<QLineEdit*>(j->campo("CIDADEIBGE"));
    ASSERT_NE(ibge, nullptr);
    QStringList listados;
    // Closes the search on the row of `municipio`, noting what it listed.
    auto escolhe = [&listados](const QString& municipio) {
        // The timer is queued before F1 is pressed. It then fires inside the event loop of the
        // search window, which must be running before keyClick returns, and there it picks the row
        // and accepts.
        QTimer::singleShot(0, [&listados, municipio] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<ui::consulta::JanelaConsulta*>(w); c && c->isVisible()) {
                    EXPECT_EQ(c->windowTitle(), "Selecione um Cod. do Municipio");
                    listados.clear();
                    // Records every listed name, and makes the row matching municipio the current
                    // one.
                    for (int i = 0; i < c->modelo()->rowCount(); ++i) {
                        listados << c->modelo()->linha(i).texto("MUNNOMEX");
                        if (listados.last() == municipio) c->grade()->setCurrentIndex(c->modelo()->index(i, 0));
                    }
                    c->accept();
                }
        });
    };
    QTest::keyClick(ibge, Qt::Key_F1);  // not editing: no search
    EXPECT_TRUE(ibge->text().isEmpty());

    j->alterar();
    // Bahia is chosen while the session company is in SP. The list that follows has only UFCOD 29
    // entries.
    qobject_cast<QComboBox*>(j->campo("UF"))->setCurrentText("BA - BAHIA");
    escolhe("SALVADOR");
    QTest::keyClick(ibge, Qt::Key_F1);
    EXPECT_EQ(listados, (QStringList{"FEIRA DE SANTANA", "SALVADOR"}));  // the state typed, not the session's
    EXPECT_EQ(ibge->text(), "2927408");
    qobject_cast<QPlainTextEdit*>(j->campo("MENSAGEM"))->setPlainText("Entregar pela manhã");
    qobject_cast<QPlainTextEdit*>(j->campo("LOCALENTRAGA"))->setPlainText("Almoxarifado central");
    qobject_cast<QPlainTextEdit*>(j->campo("EMITENF"))->setPlainText("Faturar contra a matriz");
    qobject_cast<QLineEdit*>(j->campo("MENSCART"))->setText("Carteira do Paciente");
    qobject_cast<QPlainTextEdit*>(j->campo("MENSAGEM_MARCA"))->setPlainText(QString(310, u'x'));  // kept to 300
    j->gravar();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    const data::Registro r = empresaDoBanco(2);
    EXPECT_EQ(r.texto("CIDADEIBGE"), "2927408");
    EXPECT_EQ(r.texto("MENSAGEM"), QString::fromUtf8("Entregar pela manhã"));
    EXPECT_EQ(r.texto("LOCALENTRAGA"), "Almoxarifado central");
    EXPECT_EQ(r.texto("EMITENF"), "Faturar contra a matriz");
    // MENSCART is compared trimmed, so any padding on the stored value does not matter.
    EXPECT_EQ(r.texto("MENSCART").trimmed(), "Carteira do Paciente");
    EXPECT_EQ(r.texto("MENSAGEM_MARCA"), QString(300, u'x'));
    j->anterior();
    // Moving away and back reloads the record, which shows that the saved text is read from the
    // database.
    j->proximo();
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(j->campo("EMITENF"))->toPlainText(), "Faturar contra a matriz");
}

TEST_F(JanelaEmpresa, CancelarDesfazESemDireitoNaoEdita) {
    auto j = janela();
    j->alterar();
    qobject_cast<QLineEdit*>(j->campo("APELIDO"))->setText("OUTRO");
    j->cancelar();
    // Cancelling restores the branch's stored nickname.
    EXPECT_EQ(qobject_cast<QLineEdit*>(j->campo("APELIDO"))->text(), "FILIAL");

    // User 9 has no row and no rights, so a window built now cannot edit.
    dados->defineUsuario(9);
    auto semDireito = janela();
    EXPECT_FALSE(semDireito->acao("Alterar")->isEnabled());
    // Calling alterar directly still does not start editing.
    semDireito->alterar();
    EXPECT_FALSE(semDireito->editando());
    // Nor may such a user change a parameter in the grid.
    auto* aba = semDireito->abaParametros();
    semDireito->paginas()->setCurrentWidget(aba);
    aba->recuperaParametros();
    ASSERT_FALSE(aba->linhas().empty());
    // Cleared so that only the message from gravaCelula is counted.
    mensagens.shown.clear();
    aba->gravaCelula(0, 2, "X");
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text, "Usuário não tem acesso para editar.");
    // The refused edit leaves the cell's earlier value in place.
    EXPECT_NE(aba->grade()->item(0, 2)->text(), "X");
}

TEST_F(JanelaEmpresa, RecuperarParametrosMontaArvoreEBusca) {
    auto j = janela();
    auto* aba = j->abaParametros();
    j->paginas()->setCurrentWidget(aba);
    // Choosing the page opens the tab.
    EXPECT_TRUE(aba->aberta());
    aba->recuperaParametros();
    ASSERT_FALSE(mensagens.shown.empty());
    // The first run creates 129 parameters. The message then goes on after "Inicio: ".
    EXPECT_TRUE(mensagens.shown.back().text.startsWith("Parametros Gerados com sucesso!\n129 itens criados,\nInicio: "))
        << mensagens.shown.back().text.toStdString();
    aba->recuperaParametros();
    // A second run finds every parameter present and creates none.
    EXPECT_TRUE(mensagens.shown.back().text.contains("\n0 itens criados,"));
    // The program's parameter read answers right after generation, without reopening anything.
    EXPECT_EQ(dados->LerParametro("ufcontador"), "SP");  // what the program reads follows at once
    EXPECT_EQ(aba->arvore()->topLevelItem(0)->text(0), "Todos");

    aba->escolheGrupo("Tesoureiro");
    EXPECT_EQ(aba->titulo()->text(), "Parametros ( Tesoureiro)");
    EXPECT_EQ(aba->grade()->rowCount(), 3);
    EXPECT_TRUE(aba->grade()->isColumnHidden(3));
    aba->escolheGrupo("Todos");
    EXPECT_FALSE(aba->grade()->isColumnHidden(3));

    aba->busca()->setText("masc");
    // The search text is applied by tique calls, not by typing alone. The test drives eleven
    // before reading the grid.
    for (int i = 0; i < 11; ++i) aba->tique();
    ASSERT_EQ(aba->grade()->rowCount(), 1);
    EXPECT_EQ(aba->grade()->item(0, 0)->text(), "MASCARACONTABIL");
    // Writing the value column updates the stored parameter, the program's read and the tab's row
    // list together.
    aba->gravaCelula(0, 2, "0.9.9.99.9999");
    EXPECT_EQ(dados->LerParametro("mascaracontabil"), "0.9.9.99.9999");
    EXPECT_EQ(aba->linhas().at(0).texto("VALOR"), "0.9.9.99.9999");
    aba->busca()->clear();
    aba->tique();
    // After the search is cleared, one tique brings back all 129 rows.
    EXPECT_EQ(aba->grade()->rowCount(), 129);
}

TEST_F(JanelaEmpresa, AtividadesEconomicasNoBancoDoFinanceiro) {
    auto j = janela();
    auto* a = j->atividades();
    ASSERT_NE(a, nullptr);
    // A seven-digit code with the type "Secundária" is accepted, and the type is stored as "S".
    a->codigo()->setValor("6201501");
    a->descricao()->setText("Desenvolvimento de programas de computador sob encomenda");
    a->tipo()->setCurrentText("Secundária");
    a->inclui();
    a->codigo()->setValor("62015");  // too short
    a->descricao()->setText("Outra");
    a->inclui();
    // Only the short code raised an error; the first inclusion raised none.
    EXPECT_EQ(erros, QStringList{admin::kCodigoAtividadeInvalido});
    // The activities are read from the financeiro database, not from fatura.
    const auto lista = admin::atividades(financeiro.att());
    ASSERT_EQ(lista.size(), 1u);
    EXPECT_EQ(lista[0].codigo, "6201501");
    EXPECT_EQ(lista[0].tipo, "S");
    // The grid shows the type's full label, not the stored letter.
    EXPECT_EQ(a->grade()->item(0, 2)->text(), "Secundária");

    dados->defineUsuario(9);  // no edit right: the list is shown, not changed
    auto semDireito = janela();
    EXPECT_EQ(semDireito->atividades()->grade()->rowCount(), 1);
    // Without the right the description field is disabled.
    EXPECT_FALSE(semDireito->atividades()->descricao()->isEnabled());
}

// Saves a picture of the window for the documentation when SCREENSHOT_DIR is set.
TEST_F(JanelaEmpresa, Screenshot) {
    const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR");
    if (pasta.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    // Fills the address, phone and grid colour so the picture shows a complete record.
    executa(fatura.att(), "UPDATE EMPRESAS SET ENDERECO = 'Av. Sete de Setembro', NUMERO = '1200', BAIRRO = 'Centro', "
                          "CIDADE = 'Salvador', CEP = '40060001', TELEFONE = '71999990000', CORDBGRID = '$00F0CAA6' "
                          "WHERE CODIGO = 2");
    auto j = janela();
    // The fixed size keeps the picture the same from run to run.
    j->resize(1000, 800);
    j->show();
    QDir().mkpath(pasta);
    EXPECT_TRUE(j->grab().save(pasta + "/dados_da_empresa.png"));
}
