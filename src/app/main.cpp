#include <QApplication>
#include <QInputDialog>
#include <QDateTime>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QSplashScreen>
#include <QTimer>

#include "app/aplicacao_contabil.h"
#include "app/core/carimbos_usuario.h"
#include "app/core/formatos_regionais.h"
#include "app/core/ip_estacao.h"
#include "app/menu/catalogo_menu.h"
#include "app/menu/configura_perfil.h"
#include "app/menu/relatorios_dinamicos.h"
#include "app/menu/rights_gate.h"
#include "app/registro_janelas.h"
#include "app/splash.h"
#include "app/core/lembretes_login.h"
#include "app/direitos_da_sessao.h"
#include "app/janelas_do_programa.h"
#include "app/login/ui/executa_login.h"
#include "app/login/ui/taltera_senha.h"
#include "app/timput_box_mask.h"
#include "app/tprincipal.h"
#include "data/connection/caminhos.h"
#include "data/connection/sgbd.h"
#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/common/leitor_digital.h"
#include "data/common/mapear_menu.h"
#include "data/common/traduz_mensagens.h"
#include "data/session/dados.h"
#include "schema/instalacao.h"
#include "ui/qt_message_service.h"

namespace {

// First start: the administrator chooses a password (there is no built-in one).
std::optional<QString> perguntaSenhaDoAdministrador(MessageService& mensagens) {
    for (;;) {
        bool ok = false;
        QString senha = QInputDialog::getText(nullptr, QStringLiteral("Primeiro acesso"),
                                              QStringLiteral("Escolha a senha do administrador (usuário 1):"),
                                              QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        QString repetida = QInputDialog::getText(nullptr, QStringLiteral("Primeiro acesso"),
                                                 QStringLiteral("Repita a senha:"), QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        if (senha.isEmpty()) mensagens.show(MessageService::Kind::Warning, QStringLiteral("A senha não pode ser vazia."));
        else if (senha != repetida) mensagens.show(MessageService::Kind::Warning, QStringLiteral("Senhas não coincidem."));
        else return senha;
    }
}

// The current company's names for the window's labels and the about box.
void mostraEmpresa(TPrincipal& principal, fb::Attachment& fatura) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT APELIDO, RAZAOSOCIAL, CNPJ FROM EMPRESAS WHERE CODIGO = :CODIGO"));
    st.bind("CODIGO", 1);
    auto rs = st.executeQuery();
    if (rs.next()) principal.defineEmpresa(rs.text("APELIDO"), rs.text("RAZAOSOCIAL"), rs.text("CNPJ"));
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    AplicacaoContabil app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("contabil"));
    QApplication::setApplicationDisplayName(TPrincipal::kTitulo);
    principal::aplicaFormatosRegionais();
    comum::TraduzMensagens(app);
    QtMessageService mensagens;

    TSGBD::Opcoes opcoes;
    opcoes.mensagens = &mensagens;
    opcoes.pedeChave = [] { return TImputBoxMask::pergunta(); };
    opcoes.encerrarPrograma = [] { QCoreApplication::exit(1); };
    TSGBD sgbd(opcoes);
    if (sgbd.encerramentoPedido) return 1;
    // A database error that no window handled is translated through the error table here; it
    // never ends the program untranslated.
    app.defineTrataErro([&sgbd](const std::exception& e) { sgbd.ControleDeErroException(e); });
    const auto semTrataErro = qScopeGuard([&app] { app.defineTrataErro({}); });

    try {
        QProgressDialog progresso(QStringLiteral("Preparando os bancos de dados..."), {}, 0, 7);
        progresso.setWindowTitle(QStringLiteral("Sistema Contábil"));
        progresso.setMinimumDuration(300);
        preparaBancos(sgbd, [&](const QString& etapa, int atual, int total) {
            progresso.setMaximum(total);
            progresso.setLabelText(QStringLiteral("Preparando o banco %1...").arg(etapa));
            progresso.setValue(atual);
        });
        if (sgbd.presente(QStringLiteral("Fatura")) && precisaAdministrador(sgbd.Fatura())) {
            auto senha = perguntaSenhaDoAdministrador(mensagens);
            if (!senha) return 0;
            criaEmpresaEAdministrador(sgbd.Fatura(), *senha);
        }
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
        return 1;
    }

    // The splash while the session loads; then the login. A cancelled login ends the program.
    auto splash = mostraSplash();
    const QString caminhoConfig = localizaArquivoConfig(QStringLiteral("config.ini"));
    const IniFile config = caminhoConfig.isEmpty() ? IniFile() : IniFile::load(caminhoConfig).value_or(IniFile());
    std::unique_ptr<sessao::Dados> dados;
    try {
        dados = std::make_unique<sessao::Dados>(sgbd.Fatura(), sgbd.Contabil(), config, sgbd.xUserIni());
        dados->inicia();
        dados->parametros().carrega(sgbd.Fatura());
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
        return 1;
    }
    splash.reset();
    const auto logado = login::executaLogin(sgbd, *dados, mensagens, nullptr);
    if (!logado) return 0;
    const int usuario = logado->codigo;

    comum::SemLeitor semLeitor;
    DireitosDaSessao direitos(*dados, semLeitor);
    RegistroJanelas janelas;
    registraJanelasDoPrograma(janelas, *dados, sgbd);
    TPrincipal::Dependencias dep;
    dep.sgbd = &sgbd;
    dep.mensagens = &mensagens;
    dep.direitos = &direitos;
    dep.janelas = &janelas;
    dep.mapearMenu = [&sgbd, &dados] {
        const auto r = comum::MapearMenu(sgbd.Fatura(), menu::arvoreMenu<comum::ItemMenu>());
        dados->recarregaProgramas();
        QString texto = r.mensagem;
        for (const QString& aviso : r.avisos) texto += QStringLiteral("\r") + aviso;
        return texto;
    };
    dep.registraSaida = [&sgbd, usuario](bool barraVisivel) {
        principal::registraSaidaUsuario(sgbd.Fatura(), usuario, barraVisivel, QDateTime::currentDateTime());
        sgbd.desconecta(QStringLiteral("Fatura"));
    };
    TPrincipal janelaPrincipal(dep);
    mensagens.setParent(&janelaPrincipal);
    janelaPrincipal.defineUsuario(usuario, logado->nome);
    const QString ip = principal::ipDaEstacao(&config);
    try {
        principal::GuardaLoginUser(sgbd.Fatura(), usuario, ip, QDateTime::currentDateTime());
    } catch (const std::exception&) {
        mensagens.show(MessageService::Kind::Warning, principal::kErroGuardarLogin);
    }
    try {
        mostraEmpresa(janelaPrincipal, sgbd.Fatura());
        // The shortcut bar as the user left it at the last sign-off.
        janelaPrincipal.mostraBarraAtalho(principal::barraAtalhoDoUsuario(sgbd.Fatura(), usuario));
        janelaPrincipal.configuraperfil(perfilDaSessao(*dados, usuario));
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
        if (sgbd.ErroFinal) return 1;
    }
    try {
        janelaPrincipal.defineRelatoriosDinamicos(menu::leNomesRelatorios(sgbd.Fatura()));
    } catch (const std::exception&) {
        // Without the saved-report list the submenu simply stays empty.
    }
    janelaPrincipal.showMaximized();
    try {
        if (principal::querAniversariantes(sgbd.Fatura(), usuario)) {
            const QString aniversariantes = principal::lembreteAniversariantes(sgbd.Fatura(), QDate::currentDate());
            if (!aniversariantes.isEmpty()) mensagens.show(MessageService::Kind::Warning, aniversariantes);
        }
        // The mail reader opens when the user has unread internal mail (once it is registered).
        if (principal::temCartasNaoLidas(sgbd.Fatura(), usuario) && janelas.janela(QStringLiteral("TMostraMensagemCarta")))
            janelaPrincipal.AbrirForm(QStringLiteral("TMostraMensagemCarta"), menu::ItemMenu{});
        const QString mensagem = principal::tomaMensagemAoUsuario(sgbd.Fatura(), usuario);
        if (!mensagem.isEmpty()) mensagens.show(MessageService::Kind::Information, mensagem);
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
    }
    if (logado->solicitaSenha) {
        TAlteraSenha altera(sgbd.Fatura(), usuario, mensagens, &janelaPrincipal);
        altera.exec();
    }
    const QString tela = sgbd.xUserIni().value(QStringLiteral("main"), QStringLiteral("tela"));
    QTimer::singleShot(0, &janelaPrincipal, [&janelaPrincipal, tela] { janelaPrincipal.abreTelaLembrada(tela); });
    return app.exec();
}
