// The program's catch-all: an error that no window handled, raised from a slot, a timer or a
// key handler, reaches the error handler and is shown through the error table; the program
// goes on, or ends when the error is a fatal one.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/aplicacao_contabil.h"
#include "data/connection/sgbd.h"
#include "data/connection/trata_erro_banco.h"
#include "data/fb/fb_error.h"
#include "data/messages/message_service.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

using testing_support::TempDatabase;

namespace {

// This program's only application object: the one under test.
app::AplicacaoContabil& aplicacao() {
    static int argc = 1;
    static char nome[] = "app_aplicacao_tests";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static app::AplicacaoContabil* app = new app::AplicacaoContabil(argc, argv);
    return *app;
}

struct Programa {
    QTemporaryDir dir;
    testing_support::ScriptedMessageService mensagens;
    int encerramentos = 0;
    std::unique_ptr<data::TSGBD> sgbd;

    Programa() {
        data::TSGBD::Opcoes o;
        o.configIni = dir.filePath("config.ini");
        o.userIni = dir.filePath("user.ini");
        o.ajustesIni = dir.filePath("contabil.ini");
        o.padroes.pastaDados = dir.path();
        o.mensagens = &mensagens;
        o.encerrarPrograma = [this] { ++encerramentos; };
        sgbd = std::make_unique<data::TSGBD>(o);
        aplicacao().defineTrataErro([this](const std::exception& e) { sgbd->ControleDeErroException(e); });
    }
    ~Programa() { aplicacao().defineTrataErro({}); }
};

QString traducao(long codigo) { return data::TrataErroBanco(codigo, {}).dialog->text; }

}  // namespace

TEST(AplicacaoContabil, ErroDoBancoNumSlotApareceTraduzidoEOProgramaSegue) {
    aplicacao();
    Programa programa;
    TempDatabase banco("fatura");
    testing_support::executa(banco.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'Contabilidade')");

    // A button whose slot writes a duplicate key: the real server error, not caught by anyone.
    QPushButton botao(QStringLiteral("Gravar"));
    QObject::connect(&botao, &QPushButton::clicked, [&banco] {
        testing_support::executa(banco.att(), "INSERT INTO DEPTO (DEPTO, NOME) VALUES (3, 'De novo')");
    });
    botao.show();
    QTest::mouseClick(&botao, Qt::LeftButton);
    ASSERT_EQ(programa.mensagens.shown.size(), 1u);
    EXPECT_EQ(programa.mensagens.shown[0].text, traducao(fb::codes::kUniqueKeyViolation));
    EXPECT_EQ(programa.encerramentos, 0);
    EXPECT_FALSE(programa.sgbd->ErroFinal);

    // The same from a timer, and the program still answers: the button works again.
    QTimer::singleShot(0, [] { throw fb::FbError(fb::codes::kStringTruncation, QStringLiteral("string truncation")); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return programa.mensagens.shown.size() == 2; }, 5000));
    EXPECT_EQ(programa.mensagens.shown[1].text, traducao(fb::codes::kStringTruncation));
    QTest::mouseClick(&botao, Qt::LeftButton);
    EXPECT_EQ(programa.mensagens.shown.size(), 3u);
}

TEST(AplicacaoContabil, ErroFatalEncerraOProgramaDepoisDaMensagem) {
    aplicacao();
    Programa programa;
    QPushButton botao;
    QObject::connect(&botao, &QPushButton::clicked,
                     [] { throw fb::FbError(fb::codes::kLoginFailed, QStringLiteral("login failed")); });
    botao.show();
    QTest::mouseClick(&botao, Qt::LeftButton);
    ASSERT_EQ(programa.mensagens.shown.size(), 1u);
    EXPECT_EQ(programa.mensagens.shown[0].text, traducao(fb::codes::kLoginFailed));
    EXPECT_EQ(programa.encerramentos, 1);
    EXPECT_TRUE(programa.sgbd->ErroFinal);
}

// Another error is shown with its own text; a handler that fails is logged, and the event
// loop survives it.
TEST(AplicacaoContabil, OutrosErrosEUmTratamentoQueFalha) {
    aplicacao();
    Programa programa;
    QPushButton botao;
    QObject::connect(&botao, &QPushButton::clicked, [] { throw std::runtime_error("Arquivo não encontrado."); });
    botao.show();
    QTest::mouseClick(&botao, Qt::LeftButton);
    ASSERT_EQ(programa.mensagens.shown.size(), 1u);
    EXPECT_EQ(programa.mensagens.shown[0].text, QString::fromUtf8("Arquivo não encontrado."));

    aplicacao().defineTrataErro([](const std::exception&) { throw std::runtime_error("falhou"); });
    QTest::mouseClick(&botao, Qt::LeftButton);
    bool rodou = false;
    QTimer::singleShot(0, [&rodou] { rodou = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return rodou; }, 5000));
}
