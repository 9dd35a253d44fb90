#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QProgressDialog>
#include <QStatusBar>
#include <memory>

#include "app/login/ui/executa_login.h"
#include "app/login/ui/tsplash.h"
#include "app/timput_box_mask.h"
#include "data/connection/caminhos.h"
#include "data/connection/sgbd.h"
#include "data/fb/fb_error.h"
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

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("contabil"));
    QtMessageService mensagens;

    TSGBD::Opcoes opcoes;
    opcoes.mensagens = &mensagens;
    opcoes.pedeChave = [] { return TImputBoxMask::pergunta(); };
    opcoes.encerrarPrograma = [] { QCoreApplication::exit(1); };
    TSGBD sgbd(opcoes);
    if (sgbd.encerramentoPedido) return 1;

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

    // The splash while the session loads, then the login; a cancelled login ends the program.
    auto splash = std::make_unique<TSplash>();
    splash->show();
    QCoreApplication::processEvents();
    std::unique_ptr<sessao::Dados> dados;
    try {
        const QString caminhoConfig = localizaArquivoConfig(QStringLiteral("config.ini"));
        IniFile config = caminhoConfig.isEmpty() ? IniFile() : IniFile::load(caminhoConfig).value_or(IniFile());
        dados = std::make_unique<sessao::Dados>(sgbd.Fatura(), sgbd.Contabil(), std::move(config), sgbd.xUserIni());
        dados->inicia();
        dados->parametros().carrega(sgbd.Fatura());
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
        return 1;
    }
    splash.reset();
    const auto usuario = login::executaLogin(sgbd, *dados, mensagens, nullptr);
    if (!usuario) return 0;

    QMainWindow principal;
    principal.setWindowTitle(QStringLiteral("Sistema Contábil"));
    principal.statusBar()->addWidget(new QLabel(QStringLiteral("Módulo Contábil")));
    principal.statusBar()->addPermanentWidget(new QLabel(usuario->nome));
    principal.resize(1024, 700);
    principal.show();
    return app.exec();
}
