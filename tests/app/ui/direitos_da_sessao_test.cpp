/*
 * Builds a real main window over temporary fatura and contabil databases and checks that the
 * session's rights decide which menu actions and shortcut buttons are enabled. Catalogue and
 * access rows are inserted first. Then Dados is started and set to user 5. DireitosDaSessao and
 * TPrincipal are built on top of it, and configuraperfil applies the profile that perfilDaSessao
 * reads for that user.
 */
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "app/direitos_da_sessao.h"
#include "app/catalogo_menu.h"
#include "app/ui/tprincipal.h"
#include "data/session/leitor_digital.h"
#include "data/connection/sgbd.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

using namespace app;
using testing_support::TempDatabase;

using testing_support::executaPosicional;

namespace {

// Returns the first right-governed catalogue item with that module name; if none exists it throws,
// and the test ends with an error.
const ItemMenu& itemDoModulo(const QString& nome) {
    for (const ItemMenu& item : catalogoMenu())
        if (item.controladoPorDireito() && item.nomeModulo() == nome) return item;
    throw std::runtime_error("módulo ausente do menu");
}

}  // namespace

// A user with rights on two modules sees exactly those items (and the ones no right controls)
// enabled; a shortcut button of a module the user has no right to opens nothing.
TEST(DireitosDaSessao, RightsOnTwoModulesEnableExactlyThoseItems) {
    TempDatabase fatura("fatura"), contabil("contabil");
    executaPosicional(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (?, ?, 'S')", {5, "ANA"});
    const QStringList permitidos = {QString::fromUtf8("Lançamentos"), QStringLiteral("Plano de Contas")};
    for (const QString& nome : permitidos) {
        const ItemMenu& item = itemDoModulo(nome);
        // Each permitted module gets a catalogue row at its menu item's exact position, since
        // rights reach items through these positions.
        executaPosicional(fatura.att(),
                "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                "VALUES (?, 'F', ?, ?, ?)",
                {nome, item.posicao.horizontal, item.posicao.vertical, item.posicao.sub});
        // An access row for operator 5 with all four operations allowed; the ACESSO key comes from
        // the generator.
        executaPosicional(fatura.att(),
                "INSERT INTO ACESSOSCONTABIL (ACESSO, OPERADOR, PROGRAMA, INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR) "
                "VALUES (NEXT VALUE FOR GEN_ACESSOSCONTABIL, 5, ?, 'S', 'S', 'S', 'S')",
                {nome});
    }
    data::Dados dados(fatura.att(), contabil.att());
    dados.inicia();
    dados.defineUsuario(5);

    QTemporaryDir dir;
    testing_support::ScriptedMessageService mensagens;
    data::TSGBD::Opcoes o;
    o.configIni = dir.filePath("config.ini");
    o.userIni = dir.filePath("user.ini");
    o.ajustesIni = dir.filePath("contabil.ini");
    o.padroes.pastaDados = dir.path();
    o.mensagens = &mensagens;
    data::TSGBD sgbd(o);
    data::SemLeitor semLeitor;
    DireitosDaSessao direitos(dados, semLeitor);
    app::TPrincipal::Dependencias dep;
    dep.sgbd = &sgbd;
    dep.mensagens = &mensagens;
    dep.direitos = &direitos;
    app::TPrincipal p(dep);
    p.configuraperfil(perfilDaSessao(dados, 5));

    for (const ItemMenu& item : catalogoMenu()) {
        // Separators and group headers have no state to check; any other action must be enabled
        // exactly when no right controls it or its module is one of the two permitted.
        if (item.separador() || item.abertura == Abertura::Grupo) continue;
        const bool esperado = !item.controladoPorDireito() || permitidos.contains(item.nomeModulo());
        EXPECT_EQ(p.acaoMenu(item.posicao)->isEnabled(), esperado) << item.legenda.toStdString();
    }

    // The button is found by its hint text; "Balanço Patrimonial" has no right for user 5.
    QToolButton* proibido = p.botaoBarra(QString::fromUtf8("Balanço Patrimonial"));
    ASSERT_NE(proibido, nullptr);
    EXPECT_FALSE(proibido->isEnabled());
    // Qt ignores click() on a disabled button, so no MDI subwindow may open.
    proibido->click();
    EXPECT_TRUE(p.areaMdi()->subWindowList().isEmpty());

    // The permitted module's button opens exactly one subwindow.
    p.botaoBarra(QString::fromUtf8("Lançamentos"))->click();
    EXPECT_EQ(p.areaMdi()->subWindowList().size(), 1);
}
