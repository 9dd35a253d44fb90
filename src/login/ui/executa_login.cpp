/*
 * Builds the login window's options and runs the window in two settings: the login at start-up and
 * later re-authentication. Both go through opcoesDaJanela, and the two settings differ only in the
 * reautenticacao flag and in whether the remembered code is offered.
 */
#include "login/ui/executa_login.h"

#include "app/ip_estacao.h"

#include <QHostAddress>
#include <QNetworkInterface>

#include "login/ui/tsenha.h"
#include "contabil_version.h"
#include "data/connection/sgbd.h"

namespace login {

QString tagVersao() { return QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION); }

namespace {

TSenha::Opcoes opcoesDaJanela(data::Dados& dados, bool reautenticacao, data::LeitorDigital* leitor) {
    TSenha::Opcoes opcoes;
    opcoes.regras.versao = tagVersao();
    opcoes.regras.ip = app::ipDaEstacao(&dados.config());
    opcoes.regras.reautenticacao = reautenticacao;
    opcoes.leitor = leitor;
    // On re-authentication the code field starts empty instead of offering user.ini's code.
    opcoes.usaCodigoLembrado = !reautenticacao;
    return opcoes;
}

}  // namespace

std::optional<UsuarioLogado> executaLogin(data::TSGBD& sgbd, data::Dados& dados, data::MessageService& mensagens,
                                          QWidget* parent, data::LeitorDigital* leitor) {
    try {
        TSenha janela(dados, mensagens, opcoesDaJanela(dados, false, leitor), parent);
        if (janela.exec() != QDialog::Accepted) return std::nullopt;
        return janela.usuarioLogado();
    } catch (const std::exception& e) {
        sgbd.ControleDeErroException(e);
        return std::nullopt;
    }
}

ReautenticadorTSenha::ReautenticadorTSenha(data::Dados& dados, data::MessageService& mensagens, QWidget* parent,
                                           std::function<void()> encerrarPrograma, data::LeitorDigital* leitor)
    : dados_(dados), mensagens_(mensagens), parent_(parent), encerrar_(std::move(encerrarPrograma)), leitor_(leitor) {}

std::optional<int> ReautenticadorTSenha::reautentica() {
    TSenha janela(dados_, mensagens_, opcoesDaJanela(dados_, true, leitor_), parent_);
    const bool ok = janela.exec() == QDialog::Accepted;
    // This is checked before the result, because a refusal that ends the program closes the window
    // as rejected. The callback runs only when one was given.
    if (janela.encerrarPrograma() && encerrar_) encerrar_();
    if (!ok || !janela.usuarioLogado()) return std::nullopt;
    return janela.usuarioLogado()->codigo;
}

}  // namespace login
