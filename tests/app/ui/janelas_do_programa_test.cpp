// Every window the program registers opens from its menu item, and the menu item's caption
// reaches the windows whose caption chooses what they produce.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/ui/janelas_do_programa.h"
#include "app/catalogo_menu.h"
#include "app/configura_perfil.h"
#include "app/rights_gate.h"
#include "app/ui/registro_janelas.h"
#include "app/ui/tprincipal.h"
#include "data/connection/sgbd.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/fb/attachment.h"
#include "report_engine/ui/report_preview.h"
#include "schema/migrator.h"
#include "support/temp_database.h"
#include "ui/janela_filtro.h"
#include "ui/marca_campos.h"
#include "support/scripted_message_service.h"

using testing_support::TempDatabase;

namespace {

// The assets database the maintenance agenda opens, where the program would have created it.
void criaBancoPatrim(const QTemporaryDir& dir) {
    fb::ConnectionParams p;
    p.location = dir.filePath("patrim.fdb");
    p.user = "SYSDBA";
    p.dialect = 1;
    p.name = "PatrimDeTeste";
    auto att = fb::Attachment::create(p);
    schema::applyMigrations(*att, "patrim");
}

TEST(JanelasDoPrograma, CadaItemDoMenuRegistradoAbreSuaJanela) {
    QTemporaryDir dir;
    testing_support::ScriptedMessageService mensagens;
    data::TSGBD::Opcoes o;
    o.configIni = dir.filePath("config.ini");
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.padroes.pastaDados = dir.path();
    o.mensagens = &mensagens;
    data::TSGBD sgbd(o);
    criaBancoPatrim(dir);
    TempDatabase fatura("fatura");
    TempDatabase contabil("contabil");
    data::Dados dados(fatura.att(), contabil.att());
    dados.defineUsuario(1);
    app::RegistroJanelas janelas;
    app::registraJanelasDoPrograma(janelas, dados, sgbd);

    QHash<QString, QString> titulos;  // menu caption -> window caption, for the captioned windows
    int abertas = 0;
    for (const app::ItemMenu& item : app::catalogoMenu()) {
        const app::RegistroJanelas::Janela* j = janelas.janela(item.janela);
        if (!j) continue;
        std::unique_ptr<QWidget> w(j->cria(nullptr));
        ASSERT_TRUE(w) << item.janela.toStdString();
        if (j->prepara) j->prepara(w.get(), item);
        titulos.insert(item.legenda, w->windowTitle());
        ++abertas;
    }
    EXPECT_GE(abertas, 6);
    EXPECT_EQ(titulos.value("Demostrativo de Resultado"), "Demonstrativo de Resultado");
    EXPECT_EQ(titulos.value("Balancete Mensal"), "Balancete Mensal");
    EXPECT_EQ(titulos.value("Termo de Encerramento"), "Termo de Encerramento");
    EXPECT_EQ(titulos.value("Livro Razão"), "Livro Razão");
    EXPECT_TRUE(mensagens.shown.empty()) << mensagens.shown.front().text.toStdString();
}

// One window serves several menu items; each showing carries the rights row of the item that
// shows it, so "Termo de Encerramento" prints by its own row and not by "Termo de Abertura"'s,
// and each of the trial-balance items by its own.
TEST(JanelasDoPrograma, CadaItemLevaOsDireitosDaSuaLinha) {
    QTemporaryDir dir;
    testing_support::ScriptedMessageService mensagens;
    data::TSGBD::Opcoes o;
    o.configIni = dir.filePath("config.ini");
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.padroes.pastaDados = dir.path();
    o.mensagens = &mensagens;
    data::TSGBD sgbd(o);
    TempDatabase fatura("fatura");
    TempDatabase contabil("contabil");
    const QHash<QString, QString> imprime = {
        {"Termo de Abertura", "S"},   {"Termo de Encerramento", "N"},        {"Balancete Mensal", "N"},
        {QString::fromUtf8("Balanço Patrimonial"), "S"}, {"Demostrativo de Resultado", "N"},
        {QString::fromUtf8("Relatório Distribuição do Rateio"), "S"},
    };
    for (auto it = imprime.cbegin(); it != imprime.cend(); ++it)
        testing_support::executa(fatura.att(),
                                 "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
                                 "VALUES (5, :P, 'N', 'N', 'N', :I)",
                                 {{"P", it.key()}, {"I", it.value()}});
    data::Dados dados(fatura.att(), contabil.att());
    dados.defineUsuario(5);
    app::RegistroJanelas janelas;
    app::registraJanelasDoPrograma(janelas, dados, sgbd);

    // As the main window does: one instance per class, prepared for each item that shows it.
    QHash<QString, QWidget*> criadas;
    std::vector<std::unique_ptr<QWidget>> donas;
    int vistos = 0;
    for (const app::ItemMenu& item : app::catalogoMenu()) {
        if (!imprime.contains(item.nomeModulo())) continue;
        const app::RegistroJanelas::Janela* j = janelas.janela(item.janela);
        ASSERT_TRUE(j) << item.janela.toStdString();
        QWidget*& w = criadas[item.janela];
        if (!w) {
            donas.emplace_back(j->cria(nullptr));
            w = donas.back().get();
        }
        j->prepara(w, item);
        auto* filtro = qobject_cast<ui::JanelaFiltro*>(w);
        ASSERT_TRUE(filtro) << item.janela.toStdString();
        EXPECT_EQ(filtro->direitos().programa, item.nomeModulo());
        const bool pode = imprime.value(item.nomeModulo()) == "S";
        EXPECT_EQ(filtro->podeImprimir(), pode) << item.nomeModulo().toStdString();
        QPushButton* impressora = nullptr;
        for (QPushButton* b : filtro->findChildren<QPushButton*>())
            if (b->text() == "&Impressora") impressora = b;
        ASSERT_TRUE(impressora);
        EXPECT_EQ(impressora->isEnabled(), pode) << item.nomeModulo().toStdString();
        ++vistos;
    }
    EXPECT_EQ(vistos, imprime.size());
    EXPECT_EQ(criadas.size(), 2);
}

// Every data window the menu opens marks its inputs for the field information, and Ctrl+Alt+I
// names the focused input's column in a real window.
TEST(JanelasDoPrograma, JanelasDeDadosMarcamSeusCampos) {
    QTemporaryDir dir;
    testing_support::ScriptedMessageService mensagens;
    data::TSGBD::Opcoes o;
    o.configIni = dir.filePath("config.ini");
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.padroes.pastaDados = dir.path();
    o.mensagens = &mensagens;
    data::TSGBD sgbd(o);
    criaBancoPatrim(dir);
    TempDatabase fatura("fatura");
    TempDatabase contabil("contabil");
    data::Dados dados(fatura.att(), contabil.att());
    dados.defineUsuario(1);
    app::RegistroJanelas janelas;
    app::registraJanelasDoPrograma(janelas, dados, sgbd);

    int janelasDeDados = 0;
    for (const app::ItemMenu& item : app::catalogoMenu()) {
        const app::RegistroJanelas::Janela* j = janelas.janela(item.janela);
        // The spreadsheet import shows a file's rows, no table's; the ECD window writes a file;
        // the finance import lists records of several finance tables with what becomes of them; the
        // budget planning shows only the finance database, which this test does not open (its marks
        // are tested with one).
        if (!j || item.abertura != app::Abertura::JanelaFilha || item.janela == "TImportaExcel" ||
            item.janela == "TSpedContabil" || item.janela == "TImportaNotasFinanceiro" ||
            item.janela == "TCad_DeptoCusto")
            continue;
        std::unique_ptr<QWidget> w(j->cria(nullptr));
        int marcas = 0;
        for (const QWidget* c : w->findChildren<QWidget*>())
            if (c->property(ui::campos::kCampo).isValid() || c->property("camposGrade").isValid()) ++marcas;
        EXPECT_GE(marcas, 2) << item.janela.toStdString();
        ++janelasDeDados;
    }
    EXPECT_GE(janelasDeDados, 7);

    app::AdministradorPermiteTudo gate;
    app::TPrincipal::Dependencias dep;
    dep.sgbd = &sgbd;
    dep.mensagens = &mensagens;
    dep.direitos = &gate;
    dep.janelas = &janelas;
    app::TPrincipal principal(dep);
    principal.configuraperfil(app::configuraperfil(1, {}, {}, app::catalogoMenu()));
    principal.show();
    principal.activateWindow();
    principal.acaoMenu({0, 1, -1})->trigger();  // "&Historicos"
    ASSERT_NE(principal.areaMdi()->activeSubWindow(), nullptr);
    auto* texto = principal.areaMdi()->activeSubWindow()->findChild<QWidget*>("w_NOME");
    ASSERT_NE(texto, nullptr);
    texto->setFocus();
    QApplication::processEvents();
    if (QApplication::focusWidget() != texto) GTEST_SKIP() << "no keyboard focus on this platform";
    mensagens.shown.clear();
    principal.informacaoCampo();
    ASSERT_EQ(mensagens.shown.size(), 1u);
    EXPECT_EQ(mensagens.shown[0].text,
              QString::fromUtf8("INFORMAÇÕES SOBRE O CAMPO\r\rNOME DO CAMPO:NOME\rTABELA:HISTORICO\rCAMPO NÃO OBRIGATÓRIO"));
}

// "Listagem de Modulos do Sistema" previews the module catalogue as it is when asked for, with
// printing and saving as the user's print right in that item allows.
TEST(JanelasDoPrograma, ListagemDeModulosMostraOCatalogo) {
    QTemporaryDir dir;
    testing_support::ScriptedMessageService mensagens;
    data::TSGBD::Opcoes o;
    o.configIni = dir.filePath("config.ini");
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.padroes.pastaDados = dir.path();
    o.mensagens = &mensagens;
    data::TSGBD sgbd(o);
    TempDatabase fatura("fatura");
    TempDatabase contabil("contabil");
    testing_support::executa(fatura.att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, "
                                           "MENUVERTICAL, SUBMENU) VALUES ('Livro Razão', 'F', 2, 2, -1)");
    testing_support::executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (5, 'MARIA')");
    testing_support::executa(fatura.att(),
                             "INSERT INTO ACESSOSCONTABIL (OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
                             "VALUES (5, 'Listagem de Modulos do Sistema', 'N', 'N', 'N', 'N')");
    for (const auto& [usuario, podeImprimir] : {std::pair{1, true}, std::pair{5, false}}) {
        data::Dados dados(fatura.att(), contabil.att());
        dados.defineUsuario(usuario);
        app::RegistroJanelas janelas;
        app::registraJanelasDoPrograma(janelas, dados, sgbd);
        app::TPrincipal::Dependencias dep;
        dep.sgbd = &sgbd;
        dep.mensagens = &mensagens;
        app::TPrincipal principal(dep);

        const app::RegistroJanelas::Acao* listagem = janelas.acao("ListagemModulos");
        ASSERT_NE(listagem, nullptr);
        QString titulo;
        int paginas = 0;
        bool saida = !podeImprimir;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<report_engine::ReportPreview*>(w); r && r->isVisible()) {
                    titulo = r->windowTitle();
                    paginas = r->pageCount();
                    saida = r->outputAllowed();
                    r->reject();
                }
        });
        (*listagem)(principal);
        EXPECT_EQ(titulo, "Listagem de Modulos do Sistema") << usuario;
        EXPECT_EQ(paginas, 1) << usuario;
        EXPECT_EQ(saida, podeImprimir) << usuario;
    }
    EXPECT_TRUE(mensagens.shown.empty());
}

}  // namespace
