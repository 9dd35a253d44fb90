/*
 * Starts the accounting program. It installs the termination handling, sets up the application and
 * its regional formats, and prepares the databases, asking for an administrator password on a
 * first start. It then loads the session behind a splash, runs the login, and builds the main
 * window from its dependencies. Finally it stamps the sign-on, shows the login reminders and runs
 * the event loop. A termination request is checked after each blocking step and ends main with its
 * exit code.
 */
#include <QApplication>
#include <QInputDialog>
#include <QDateTime>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSplashScreen>
#include <QTimer>

#include "app/ui/aplicacao_contabil.h"
#include "app/carimbos_usuario.h"
#include "app/formatos_regionais.h"
#include "app/ip_estacao.h"
#include "app/catalogo_menu.h"
#include "app/configura_perfil.h"
#include "app/relatorios_dinamicos.h"
#include "app/rights_gate.h"
#include "app/ui/registro_janelas.h"
#include "app/ui/splash.h"
#include "app/lembretes_login.h"
#include "app/direitos_da_sessao.h"
#include "app/ui/janelas_do_programa.h"
#include "login/ui/executa_login.h"
#include "login/ui/taltera_senha.h"
#include "app/ui/timput_box_mask.h"
#include "app/ui/tprincipal.h"
#include "data/connection/caminhos.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/sgbd.h"
#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/leitor_digital.h"
#include "app/mapear_menu.h"
#include "data/messages/traduz_mensagens.h"
#include "data/session/dados.h"
#include "schema/instalacao.h"
#include "ui/qt_message_service.h"

namespace {

// First start: the administrator chooses a password (there is no built-in one).
std::optional<QString> perguntaSenhaDoAdministrador(data::MessageService& mensagens) {
    // The loop repeats until both entries agree and are non-empty. Cancelling either dialog
    // returns nullopt, which main turns into exit code 0.
    for (;;) {
        bool ok = false;
        QString senha = QInputDialog::getText(nullptr, QStringLiteral("Primeiro acesso"),
                                              QStringLiteral("Escolha a senha do administrador (usuário 1):"),
                                              QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        QString repetida = QInputDialog::getText(nullptr, QStringLiteral("Primeiro acesso"),
                                                 QStringLiteral("Repita a senha:"), QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        // After either warning, both questions are asked again.
        if (senha.isEmpty()) mensagens.show(data::MessageService::Kind::Warning, QStringLiteral("A senha não pode ser vazia."));
        else if (senha != repetida) mensagens.show(data::MessageService::Kind::Warning, QStringLiteral("Senhas não coincidem."));
        else return senha;
    }
}

// The current company's names for the window's labels and the about box.
void mostraEmpresa(app::TPrincipal& principal, fb::Attachment& fatura) {
    // Reads company 1 only, committing the read explicitly. When there is no row, the window's
    // company labels are left as they were.
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT APELIDO, RAZAOSOCIAL, CNPJ FROM EMPRESAS WHERE CODIGO = :CODIGO"));
    st.bind("CODIGO", 1);
    auto rs = st.executeQuery();
    if (rs.next()) principal.defineEmpresa(rs.text("APELIDO"), rs.text("RAZAOSOCIAL"), rs.text("CNPJ"));
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    // A termination request (logout, shutdown, kill, Ctrl+C) leaves every event loop, the login
    // window's and the dialogs' included; main then returns and the destructors roll back what
    // is open and detach the databases. Installed before anything starts a thread.
    encerramento::instala();
    app::AplicacaoContabil app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("contabil"));
    QApplication::setApplicationDisplayName(app::TPrincipal::kTitulo);
    // Applied before any window exists, so every widget made later uses these formats.
    app::aplicaFormatosRegionais();
    data::TraduzMensagens(app);
    // The exit is queued to the event loop with code 128 plus the signal number; signal 15, for
    // example, gives 143.
    encerramento::AoPedido sair([&app](int sinal) {
        QMetaObject::invokeMethod(&app, [sinal] { QCoreApplication::exit(128 + sinal); }, Qt::QueuedConnection);
    });
    auto encerrado = [] { return encerramento::pedido(); };
    ui::QtMessageService mensagens;

    data::TSGBD::Opcoes opcoes;
    opcoes.mensagens = &mensagens;
    // When the database manager needs a key, it asks the user through the masked input box.
    opcoes.pedeChave = [] { return app::TImputBoxMask::pergunta(); };
    opcoes.encerrarPrograma = [] { QCoreApplication::exit(1); };
    data::TSGBD sgbd(opcoes);
    // The manager's constructor can already see a termination request; main then stops with 1.
    if (sgbd.encerramentoPedido) return 1;
    // A database error that no window handled is translated through the error table here; it
    // never ends the program untranslated.
    app.defineTrataErro([&sgbd](const std::exception& e) { sgbd.ControleDeErroException(e); });
    // The guard clears the handler on every return from main, before the sgbd it captures is
    // destroyed.
    const auto semTrataErro = qScopeGuard([&app] { app.defineTrataErro({}); });

    try {
        // The maximum starts at 7 and is replaced by the real total on each callback. The empty
        // cancel text means the dialog has no cancel button.
        QProgressDialog progresso(QStringLiteral("Preparando os bancos de dados..."), {}, 0, 7);
        progresso.setWindowTitle(QStringLiteral("Sistema Contábil"));
        progresso.setMinimumDuration(300);
        preparaBancos(sgbd, [&](const QString& etapa, int atual, int total) {
            progresso.setMaximum(total);
            progresso.setLabelText(QStringLiteral("Preparando o banco %1...").arg(etapa));
            progresso.setValue(atual);
        });
        if (encerrado()) return encerramento::codigoDeSaida();
        // The first-start question applies only when Fatura is present and needs an administrator.
        // Cancelling it ends with 0 and creates nothing.
        if (sgbd.presente(QStringLiteral("Fatura")) && precisaAdministrador(sgbd.Fatura())) {
            auto senha = perguntaSenhaDoAdministrador(mensagens);
            if (encerrado()) return encerramento::codigoDeSaida();
            if (!senha) return 0;
            criaEmpresaEAdministrador(sgbd.Fatura(), *senha);
        }
    } catch (const std::exception& e) {
        // Any failure while preparing is reported through the error table and ends the program
        // with 1.
        sgbd.ControleDeErroException(e);
        return 1;
    }

    // The splash while the session loads; then the login. A cancelled login ends the program.
    auto splash = app::mostraSplash();
    const QString caminhoConfig = data::localizaArquivoConfig(QStringLiteral("config.ini"));
    // A missing or unreadable config.ini gives an empty IniFile, so later reads fall back to their
    // defaults.
    const data::IniFile config = caminhoConfig.isEmpty() ? data::IniFile() : data::IniFile::load(caminhoConfig).value_or(data::IniFile());
    std::unique_ptr<data::Dados> dados;
    try {
        dados = std::make_unique<data::Dados>(sgbd.Fatura(), sgbd.Contabil(), config, sgbd.xUserIni());
        dados->inicia();
        dados->parametros().carrega(sgbd.Fatura());
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
        return 1;
    }
    // The splash is closed before the login window opens. The login itself is skipped when a
    // termination request has already arrived.
    splash.reset();
    const auto logado = encerrado() ? std::nullopt : login::executaLogin(sgbd, *dados, mensagens, nullptr);
    if (encerrado()) return encerramento::codigoDeSaida();
    if (!logado) return 0;
    const int usuario = logado->codigo;

    data::SemLeitor semLeitor;
    DireitosDaSessao direitos(*dados, semLeitor);
    app::RegistroJanelas janelas;
    app::registraJanelasDoPrograma(janelas, *dados, sgbd);
    app::TPrincipal::Dependencias dep;
    dep.sgbd = &sgbd;
    dep.mensagens = &mensagens;
    dep.direitos = &direitos;
    dep.janelas = &janelas;
    // Rebuilds the module catalogue from the menu tree and reloads the session's program list. It
    // then joins the result message and its warnings with carriage returns for a single box.
    dep.mapearMenu = [&sgbd, &dados] {
        const auto r = app::MapearMenu(sgbd.Fatura(), app::arvoreMenu<app::ItemMapeado>());
        dados->recarregaProgramas();
        QString texto = r.mensagem;
        for (const QString& aviso : r.avisos) texto += QStringLiteral("\r") + aviso;
        return texto;
    };
    // Records the shortcut bar's visibility and the time, then disconnects Fatura. The main window
    // receives this function, and main calls it itself after an external termination.
    dep.registraSaida = [&sgbd, usuario](bool barraVisivel) {
        app::registraSaidaUsuario(sgbd.Fatura(), usuario, barraVisivel, QDateTime::currentDateTime());
        sgbd.desconecta(QStringLiteral("Fatura"));
    };
    app::TPrincipal janelaPrincipal(dep);
    mensagens.setParent(&janelaPrincipal);
    janelaPrincipal.defineUsuario(usuario, logado->nome);
    const QString ip = app::ipDaEstacao(&config);
    try {
        // A failed sign-on stamp only warns; the program goes on.
        app::GuardaLoginUser(sgbd.Fatura(), usuario, ip, QDateTime::currentDateTime());
    } catch (const std::exception&) {
        mensagens.show(data::MessageService::Kind::Warning, app::kErroGuardarLogin);
    }
    try {
        mostraEmpresa(janelaPrincipal, sgbd.Fatura());
        // The shortcut bar as the user left it at the last sign-off.
        janelaPrincipal.mostraBarraAtalho(app::barraAtalhoDoUsuario(sgbd.Fatura(), usuario));
        janelaPrincipal.configuraperfil(perfilDaSessao(*dados, usuario));
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
        // After a handled error the program continues, unless the manager marked the error as
        // final.
        if (sgbd.ErroFinal) return 1;
    }
    try {
        janelaPrincipal.defineRelatoriosDinamicos(app::leNomesRelatorios(sgbd.Fatura()));
    } catch (const std::exception&) {
        // Without the saved-report list the submenu simply stays empty.
    }
    janelaPrincipal.showMaximized();
    try {
        // The reminders run after the window is shown: birthdays only if the user asked for them,
        // then unread mail, then the one-shot message.
        if (app::querAniversariantes(sgbd.Fatura(), usuario)) {
            const QString aniversariantes = app::lembreteAniversariantes(sgbd.Fatura(), QDate::currentDate());
            if (!aniversariantes.isEmpty()) mensagens.show(data::MessageService::Kind::Warning, aniversariantes);
        }
        // The mail reader opens when the user has unread internal mail (once it is registered).
        if (app::temCartasNaoLidas(sgbd.Fatura(), usuario) && janelas.janela(QStringLiteral("TMostraMensagemCarta")))
            janelaPrincipal.AbrirForm(QStringLiteral("TMostraMensagemCarta"), app::ItemMenu{});
        const QString mensagem = app::tomaMensagemAoUsuario(sgbd.Fatura(), usuario);
        if (!mensagem.isEmpty()) mensagens.show(data::MessageService::Kind::Information, mensagem);
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
    }
    // A user flagged to change the password gets the change dialog modally, before the event loop
    // starts.
    if (logado->solicitaSenha) {
        TAlteraSenha altera(sgbd.Fatura(), usuario, mensagens, &janelaPrincipal);
        altera.exec();
    }
    const QString tela = sgbd.xUserIni().value(QStringLiteral("main"), QStringLiteral("tela"));
    // The remembered screen, read from the user's ini, opens on the first pass of the event loop,
    // once the window is shown.
    QTimer::singleShot(0, &janelaPrincipal, [&janelaPrincipal, tela] { janelaPrincipal.abreTelaLembrada(tela); });
    // A request that arrived before the event loop runs ends the program here.
    const int codigo = encerrado() ? encerramento::codigoDeSaida() : app.exec();
    if (encerrado()) {
        // Ended from outside: the session is signed off as when the user closes the window.
        try {
            // Errors are swallowed here because the program is ending, and the request's exit code
            // is returned rather than the loop's.
            dep.registraSaida(janelaPrincipal.barraAtalhoVisivel());
        } catch (...) {
        }
        return encerramento::codigoDeSaida();
    }
    return codigo;
}
