// The cost-centre window over real embedded databases (accounting, main and finance).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "costs/ui/cad_centro_custo.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "ledger/mensagens_plano.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "support/janelas/busca_de_teste.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/consulta/janela_consulta.h"
#include "support/scripted_message_service.h"

using costs::TCad_CentroCusto;
using testing_support::TempDatabase;
using ui::EstadoRegistro;

namespace {

using testing_support::executa;

// The accounting and main databases, `mensagens`, `erros` and `dados` come from `JanelaDeTeste`;
// the finance database is added here for the department list.
class CadCentroCusto : public testing_support::JanelaDeTeste {
protected:
    TempDatabase financeiro{"financeiro"};

    void SetUp() override {
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (5, 'MARIA')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (7, 'JOSE')");
        executa(financeiro.att(), "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (40, 'Vendas')");
        executa(financeiro.att(), "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (30, 'Administração')");
        // Runs before every test, so records the window writes carry user 5 (checked at USER1
        // below).
        entra(5);
    }
    ui::ContextoJanela contexto() {
        // Full rights on "Centro de Custos", so no test is stopped by a permission.
        return JanelaDeTeste::contexto(data::DireitoAcesso::total(5, "Centro de Custos"));
    }
    std::unique_ptr<TCad_CentroCusto> janela() {
        return std::make_unique<TCad_CentroCusto>(contexto(), &financeiro.att());
    }
    // The window names each field's editor "w_" plus its column.
    static QLineEdit* edit(const TCad_CentroCusto& j, const char* coluna) {
        return j.findChild<QLineEdit*>(QStringLiteral("w_") + coluna);
    }
    void centro(int numero, const QString& nome) {
        // Inserted straight into the table, bypassing the window, with user 5 as inclusion author.
        executa(contabil.att(), QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME, USER1, DATAUSER1) "
                                               "VALUES (%1, '%2', 5, CURRENT_TIMESTAMP)").arg(numero).arg(nome));
    }
};

}  // namespace

TEST_F(CadCentroCusto, CriaCentroEExclusaoRecusadaEnquantoLinhasOUsam) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Cadastro de Centro de Custos");
    j->incluir();
    // With the generator untouched, the first suggested number is 1.
    EXPECT_EQ(edit(*j, "CENTROCUSTO")->text(), "1");  // the generator's value plus one
    edit(*j, "NOME")->setText("ADMINISTRAÇÃO");
    // The first radio button is the one stored as RESULTADO "S".
    j->findChild<QRadioButton*>()->setChecked(true);  // "Sim"
    j->findChild<QComboBox*>("w_TIPO")->setCurrentIndex(3);
    j->departamentos()->setCurrentIndex(j->departamentos()->findText("Vendas"));
    // `setCurrentIndex` does not emit `activated`, which Qt emits only on user choice, so the
    // signal is raised by hand to copy department 40 into CCUSTOFIN.
    emit j->departamentos()->activated(j->departamentos()->currentIndex());
    EXPECT_EQ(edit(*j, "CCUSTOFIN")->text(), "40");
    edit(*j, "DATAMIN")->setText("01/02/2024");
    j->findChild<QDoubleSpinBox*>("w_TIPO1")->setValue(12);
    j->gravar();
    ASSERT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    EXPECT_EQ(j->estado(), EstadoRegistro::Navegando);

    const data::Registro r = data::LeRegistro(contabil.att(), "CENTROCUSTO", "CENTROCUSTO", 1);
    EXPECT_EQ(r.texto("NOME"), "ADMINISTRAÇÃO");
    EXPECT_EQ(r.texto("RESULTADO"), "S");
    EXPECT_EQ(r.texto("TIPO"), "X");
    EXPECT_EQ(r.inteiro("CCUSTOFIN"), 40);
    EXPECT_EQ(r.valor("DATAMIN").toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(r.inteiro("USER1"), 5);
    EXPECT_TRUE(r.valor("DATAUSER1").toDateTime().isValid());
    EXPECT_EQ(j->gradeCentros()->rowCount(), 1);

    // A posting line carries the centre: the delete is refused and the centre stays.
    executa(contabil.att(), "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                            "VALUES (1, '11101001', 'Caixa', 'S', '01')");
    executa(contabil.att(), "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, USER1, DATA1) "
                            "VALUES (1, DATE '2024-03-05', 'x', 1, CURRENT_TIMESTAMP)");
    executa(contabil.att(), "INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, DATA1) "
                            "VALUES (1, 1, 'D', 5, 1, 1, CURRENT_TIMESTAMP)");
    // Answers yes to the delete confirmation.
    mensagens.answers = {true};
    j->excluir();
    EXPECT_EQ(mostradas(), QStringList{"Deseja apagar o Registro?"});
    // The refusal reaches `erros`, and the window keeps showing centre 1.
    EXPECT_EQ(erros, QStringList{ledger::mensagens::kHaDependentes});
    EXPECT_EQ(edit(*j, "CENTROCUSTO")->text(), "1");
    EXPECT_FALSE(data::LeRegistro(contabil.att(), "CENTROCUSTO", "CENTROCUSTO", 1).vazio());

    // Once the lines are gone the centre and its payroll codes go.
    j->paginas()->setCurrentIndex(1);
    j->novoCodigoFolha()->setText("RH-01");
    j->incluiCodigoFolha();
    EXPECT_EQ(j->codigosFolha()->count(), 1);
    executa(contabil.att(), "DELETE FROM LANCACONTABIL1");
    mensagens.answers = {true};
    // With the posting headers deleted, the delete now succeeds and also removes the centre's
    // payroll codes.
    j->excluir();
    EXPECT_TRUE(data::LeRegistro(contabil.att(), "CENTROCUSTO", "CENTROCUSTO", 1).vazio());
    EXPECT_TRUE(data::LeRegistro(contabil.att(), "CENTROCUSTOS_EXT", "CENTROCUSTO", 1).vazio());
}

TEST_F(CadCentroCusto, RecusaRegrasDoCentroEMantemODigitado) {
    auto j = janela();
    j->incluir();
    // A name made only of spaces counts as empty.
    edit(*j, "NOME")->setText("   ");
    j->gravar();
    EXPECT_EQ(mostradas(), QStringList{"Informe a descrição do centro de custo."});
    // After a refusal the window stays in insert mode with the typed values kept.
    EXPECT_EQ(j->estado(), EstadoRegistro::Incluindo);
    edit(*j, "NOME")->setText("VENDAS");
    // 31 February is refused by name with the text as typed.
    edit(*j, "DATAMIN")->setText("31/02/2024");
    j->gravar();
    EXPECT_EQ(mostradas().last(), "Data Mínima inválida: 31/02/2024");
    EXPECT_EQ(j->estado(), EstadoRegistro::Incluindo);
}

TEST_F(CadCentroCusto, VaiParaBuscaPorNomeEOrdemDaGrade) {
    centro(3, "VENDAS");
    centro(8, "ADMINISTRACAO");
    centro(12, "PRODUCAO");
    auto j = janela();
    // The window opens on the highest centre.
    EXPECT_EQ(edit(*j, "CENTROCUSTO")->text(), "12");
    // "3" moves there; empty, non-numeric and unknown answers leave the window on centre 3.
    QStringList respostas{"3", "", "abc", "99999"};
    j->definePerguntaCodigo([&]() -> std::optional<QString> { return respostas.takeFirst(); });
    for (int i = 0; i < 4; ++i) j->vaiParaRegistro();
    EXPECT_EQ(edit(*j, "CENTROCUSTO")->text(), "3");
    // Centre 3 is the first, so stepping back shows nothing.
    j->navegar(data::Direcao::Anterior);  // the first: no message
    EXPECT_TRUE(mensagens.shown.empty());

    // F3's search window is the general one ("&Cancela"), whose search finds names containing
    // the text ("NDA": VENDAS; the accounting one would position at PRODUCAO).
    auto busca = [](const char* texto, const char* botao) {
        // Queued with zero delay so it runs inside the modal search's event loop, after
        // `buscaPeloNome` has opened it and is blocked.
        QTimer::singleShot(0, [texto, botao] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<ui::consulta::JanelaConsulta*>(w); c && c->isVisible()) {
                    EXPECT_EQ(c->descritor().rotuloFechar, "&Cancela");
                    EXPECT_EQ(c->windowTitle(), "Selecione um Centro Custo");
                    testing_support::digitaEBusca(*c, texto);
                    for (auto* b : c->findChildren<QPushButton*>())
                        if (b->text() == botao) b->click();
                }
        });
    };
    busca("NDA", "&Ok");
    j->buscaPeloNome();
    EXPECT_EQ(edit(*j, "NOME")->text(), "VENDAS");
    busca("DUC", "&Cancela");  // closed without choosing: the window stays
    j->buscaPeloNome();
    EXPECT_EQ(edit(*j, "NOME")->text(), "VENDAS");
    busca("DUC", "&Ok");
    j->buscaPeloNome();
    EXPECT_EQ(edit(*j, "NOME")->text(), "PRODUCAO");

    auto nomes = [&] {
        QStringList r;
        for (int i = 0; i < j->gradeCentros()->rowCount(); ++i) r << j->gradeCentros()->item(i, 1)->text();
        return r;
    };
    // The grid starts in number order: 3, 8, 12.
    EXPECT_EQ(nomes(), QStringList({"VENDAS", "ADMINISTRACAO", "PRODUCAO"}));
    // The first click on the name column sorts descending, and the second ascending.
    j->ordenaPorColuna(1);
    EXPECT_EQ(nomes(), QStringList({"VENDAS", "PRODUCAO", "ADMINISTRACAO"}));
    j->ordenaPorColuna(1);
    EXPECT_EQ(nomes(), QStringList({"ADMINISTRACAO", "PRODUCAO", "VENDAS"}));
}

TEST_F(CadCentroCusto, AutoriaComNomesDoBancoPrincipal) {
    centro(3, "VENDAS");
    auto j = janela();
    j->mostraAuditoria();
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_TRUE(mensagens.shown[0].text.startsWith("Responsável pela Inclusão:MARIA\rData da Inclusão:"));
    // Changing to user 7 before saving makes the audit show that user's name as last alteration.
    dados->defineUsuario(7);
    j->alterar();
    j->gravar();
    j->mostraAuditoria();
    EXPECT_TRUE(mensagens.shown.back().text.contains("\rResponsável pela Ult. Alteração:JOSE\rData da Alteração:"));
}

TEST_F(CadCentroCusto, CampoDaFolhaEscondidoComRhSoft) {
    for (const auto& [sistema, visivel] : std::vector<std::pair<QString, bool>>{{"rhsoft", false}, {"RHSoft", false},
                                                                                 {"SANVORA", true}, {"", true}}) {
        // Parameters are reset each round so only this round's payroll system is set.
        dados->parametros() = data::ParametrosModulo();
        dados->parametros().adiciona("SistemaFolha", sistema);
        auto j = janela();
        EXPECT_EQ(j->campoRhVisivel(), visivel) << sistema.toStdString();
        // `isVisibleTo` is used because the window is never shown.
        EXPECT_EQ(edit(*j, "CCUSTORH")->isVisibleTo(j.get()), visivel) << sistema.toStdString();
    }
}

// Saves a picture of the window for the documentation when SCREENSHOT_DIR is set.
TEST_F(CadCentroCusto, Screenshot) {
    const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR");
    // Skipped unless a folder is given, so normal runs write no file.
    if (pasta.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    centro(1, "ADMINISTRAÇÃO");
    centro(2, "VENDAS");
    executa(contabil.att(), "UPDATE CENTROCUSTO SET RESULTADO = 'S', TIPO = 'X', CCUSTOFIN = 30, DATAMIN = DATE '2024-01-01'");
    auto j = janela();
    j->resize(1280, 640);
    // Shown so `grab` renders the real layout at the requested size.
    j->show();
    QDir().mkpath(pasta);
    EXPECT_TRUE(j->grab().save(pasta + "/cadastro_centro_de_custos.png"));
}
