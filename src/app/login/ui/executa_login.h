#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "app/login/usuario_login.h"
#include "data/session/dados.h"

class MessageService;
class QWidget;
class TSGBD;
namespace comum { class LeitorDigital; }

namespace login {

// The version tag stamped in logs: "Contabil-" + the program's version.
QString tagVersao();

// The start-up login: shows the login window modally and answers the user who logged in,
// with the session (Vendedor, company) set for that user; nullopt when the window was
// closed or a refusal ends the program.
std::optional<UsuarioLogado> executaLogin(TSGBD& sgbd, sessao::Dados& dados, MessageService& mensagens,
                                          QWidget* parent, comum::LeitorDigital* leitor = nullptr);

// Re-authentication through the same window and rules; the session is left as it is.
class ReautenticadorTSenha : public sessao::Reautenticador {
public:
    ReautenticadorTSenha(sessao::Dados& dados, MessageService& mensagens, QWidget* parent,
                         std::function<void()> encerrarPrograma, comum::LeitorDigital* leitor = nullptr);
    std::optional<int> reautentica() override;

private:
    sessao::Dados& dados_;
    MessageService& mensagens_;
    QWidget* parent_;
    std::function<void()> encerrar_;
    comum::LeitorDigital* leitor_;
};

}  // namespace login
