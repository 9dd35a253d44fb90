// Every window the program registers opens from its menu item, and the menu item's caption
// reaches the windows whose caption chooses what they produce.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "../aplicacao_teste.h"
#include "app/ui/janelas_do_programa.h"
#include "app/catalogo_menu.h"
#include "app/ui/registro_janelas.h"
#include "data/connection/sgbd.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "support/temp_database.h"

using testing_support::TempDatabase;

namespace {

TEST(JanelasDoPrograma, CadaItemDoMenuRegistradoAbreSuaJanela) {
    aplicacaoDeTeste();
    QTemporaryDir dir;
    data::ScriptedMessageService mensagens;
    data::TSGBD::Opcoes o;
    o.configIni = dir.filePath("config.ini");
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.padroes.pastaDados = dir.path();
    o.mensagens = &mensagens;
    data::TSGBD sgbd(o);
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

}  // namespace
