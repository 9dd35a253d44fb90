// The report filter window: the interval combo, the start page, the cost-centre list and its
// "nothing ticked" message, and a report built off the GUI thread.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QProgressDialog>
#include <QTimer>

#include "data/common/intervalo.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "support/janelas/janela_de_teste.h"
#include "support/temp_database.h"
#include "ui/janela_filtro.h"
#include "ui/lista_centros_custo.h"
#include "support/scripted_message_service.h"

using testing_support::TempDatabase;

namespace {

// A filter whose report is an empty layout; it remembers what it was asked for.
class FiltroTeste : public ui::JanelaFiltro {
public:
    using JanelaFiltro::JanelaFiltro;
    using JanelaFiltro::carregaCentrosCusto;
    // Holds the values montaRelatorio was last called with; a test resets it to tell whether a
    // later run happened at all.
    std::optional<ui::ValoresFiltro> pedido;
    // Starts true and stays true when montaRelatorio never runs; otherwise it records whether the
    // last build ran on the application's main thread.
    bool naLinhaDaJanela = true;
    // Optional hook run inside montaRelatorio with the cancel flag, so a test can make the build
    // throw or wait until it is cancelled.
    std::function<void(const std::atomic_bool&)> trabalho;

protected:
    // Records the request and the thread it ran on, runs the hook, then returns an empty Report,
    // which is what reaches the output callback.
    std::optional<report_engine::Report> montaRelatorio(const ui::ValoresFiltro& v, const std::atomic_bool& cancelado) override {
        pedido = v;
        naLinhaDaJanela = QThread::currentThread() == QCoreApplication::instance()->thread();
        if (trabalho) trabalho(cancelado);
        return report_engine::Report{};
    }
};

class Filtro : public testing_support::JanelaDeTeste {
protected:
    // Each output the window makes appends one pair, so the order of screen and printer runs can
    // be compared as a whole.
    std::vector<std::pair<int, bool>> saidas;  // start page, printer

    void SetUp() override {
        entra(1);
    }
    std::unique_ptr<FiltroTeste> janela(ui::JanelaFiltro::Opcoes opcoes) {
        auto j = std::make_unique<FiltroTeste>(
            "Livro Razão", JanelaDeTeste::contexto(),
            opcoes);
        // The callback keeps only the layout's start page and the printer flag from each report.
        j->defineSaida([this](const report_engine::Report& r, bool impressora) { saidas.push_back({r.layout.startPage, impressora}); });
        return j;
    }
    void centro(int numero, const QString& nome) {
        fb::Transaction tx(contabil.att());
        // Each centre goes in its own committed transaction, so the window's own load can read it.
        fb::Statement st(contabil.att(), tx, "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME, USER1, DATAUSER1) VALUES (:C, :N, 1, CURRENT_TIMESTAMP)");
        st.bind("C", numero);
        st.bind("N", nome);
        st.execute();
        tx.commit();
    }
};

}  // namespace

// Emits activated by hand because setCurrentIndex alone does not emit it; each of the six entries
// must then fill both dates from InicioIntervalo and FimIntervalo for that index.
TEST_F(Filtro, IntervaloPreencheAsDatas) {
    auto j = janela({});
    EXPECT_EQ(j->dataInicial()->date(), QDate::currentDate());
    EXPECT_EQ(j->dataFinal()->date(), QDate::currentDate());
    QComboBox* intervalo = j->intervalo();
    ASSERT_EQ(intervalo->count(), 6);
    EXPECT_EQ(intervalo->itemText(0), "Hoje");
    EXPECT_EQ(intervalo->itemText(4), "Ultimo Mês");
    for (int i = 0; i < intervalo->count(); ++i) {
        intervalo->setCurrentIndex(i);
        emit intervalo->activated(i);
        EXPECT_EQ(j->dataInicial()->date(), data::InicioIntervalo(i)) << i;
        EXPECT_EQ(j->dataFinal()->date(), data::FimIntervalo(i)) << i;
    }
    EXPECT_EQ(j->dataInicial()->displayFormat(), "dd/MM/yyyy");
}

TEST_F(Filtro, PaginaInicialVaiParaORelatorio) {
    auto j = janela({.paginaInicial = true});
    EXPECT_EQ(j->paginaInicial()->text(), "00001");
    j->paginaInicial()->setText("00042");
    j->tela();
    // An empty start page reaches the report as page 1, so the expected outputs are {42, screen}
    // and then {1, printer}.
    j->paginaInicial()->setText("");
    j->impressora();
    EXPECT_EQ(saidas, (std::vector<std::pair<int, bool>>{{42, false}, {1, true}}));
    EXPECT_FALSE(j->pedido->centros.isNothing());
    EXPECT_FALSE(j->naLinhaDaJanela);  // the report was built off the GUI thread
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(Filtro, CentrosDeCustoENadaMarcado) {
    centro(12, "Administração");
    centro(3, "Obras");
    auto j = janela({.centrosCusto = true});
    j->carregaCentrosCusto();
    ui::ListaCentrosCusto* lista = j->centrosCusto();
    ASSERT_EQ(lista->count(), 2);
    // Items are ordered by number, not by name, with the number padded to four digits: centre 3
    // comes before centre 12.
    EXPECT_EQ(lista->item(0)->text(), "0003-Obras");
    EXPECT_EQ(lista->item(1)->text(), "0012-Administração");
    EXPECT_EQ(lista->selecao().kind(), costs::CostCentreSelection::Kind::All);

    // Unticking centre 3 leaves the request's list text as "0,12".
    lista->marca(3, false);
    j->tela();
    ASSERT_TRUE(j->pedido);
    EXPECT_EQ(j->pedido->centros.listText(), "0,12");

    j->pedido.reset();
    lista->marcaTodos(false);
    j->tela();
    // With nothing ticked the message is shown and no build runs, so saidas still holds only the
    // earlier run.
    EXPECT_FALSE(j->pedido);  // no run at all
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text, costs::CostCentreSelection::nothingSelectedMessage());
    EXPECT_EQ(saidas.size(), 1u);
    EXPECT_TRUE(erros.isEmpty());
}

TEST_F(Filtro, ErroDoRelatorioVaiParaOTratamentoEOCancelarInterrompe) {
    auto j = janela({});
    // An exception from the build lands in erros with its text, and no output is made.
    j->trabalho = [](const std::atomic_bool&) { throw std::runtime_error("falhou"); };
    j->tela();
    EXPECT_EQ(erros, QStringList{"falhou"});
    EXPECT_TRUE(saidas.empty());

    // Cancelling the progress window stops the work and shows nothing.
    j->trabalho = [](const std::atomic_bool& cancelado) {
        while (!cancelado) QThread::msleep(10);
    };
    // Queued before tela(), since it must fire while tela() is still running; after 600 ms it
    // emits canceled on any open progress dialog, and the hook, polling every 10 ms, then returns.
    QTimer::singleShot(600, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w)) emit p->canceled();
    });
    j->tela();
    EXPECT_TRUE(saidas.empty());
}

TEST_F(Filtro, ImpressoraSoComDireito) {
    dados->defineUsuario(5);
    data::DireitoAcesso semImprimir;
    // A default DireitoAcesso is passed for user 5, and with it the printer button must start
    // disabled.
    FiltroTeste j("Livro Razão", ui::ContextoJanela{*dados, mensagens, semImprimir, {}}, {});
    QPushButton* impressora = nullptr;
    for (auto* b : j.findChildren<QPushButton*>())
        if (b->text() == "&Impressora") impressora = b;
    ASSERT_TRUE(impressora);
    EXPECT_FALSE(impressora->isEnabled());
}
