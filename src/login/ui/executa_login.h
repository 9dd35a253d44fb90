#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "login/usuario_login.h"
#include "data/session/dados.h"

namespace data { class MessageService; }
class QWidget;
namespace data { class TSGBD; }
namespace data { class LeitorDigital; }

namespace login {

// The version tag stamped in logs: "Contabil-" + the program's version.
QString tagVersao();

// The start-up login: shows the login window modally and answers the user who logged in,
// with the session (Vendedor, company) set for that user; nullopt when the window was
// closed or a refusal ends the program.
std::optional<UsuarioLogado> executaLogin(data::TSGBD& sgbd, data::Dados& dados, data::MessageService& mensagens,
                                          QWidget* parent, data::LeitorDigital* leitor = nullptr);

// Re-authentication through the same window and rules; the session is left as it is.
class ReautenticadorTSenha : public data::Reautenticador {
public:
    ReautenticadorTSenha(data::Dados& dados, data::MessageService& mensagens, QWidget* parent,
                         std::function<void()> encerrarPrograma, data::LeitorDigital* leitor = nullptr);
    std::optional<int> reautentica() override;

private:
    data::Dados& dados_;
    data::MessageService& mensagens_;
    QWidget* parent_;
    std::function<void()> encerrar_;
    data::LeitorDigital* leitor_;
};

}  // namespace login
