#pragma once

#include <exception>
#include <functional>

#include "data/session/direito_acesso.h"

namespace data { class MessageService; }
namespace data { class TSGBD; }
namespace data { class Dados; }

namespace ui {

// What every window of a module receives when it opens: the session, the message service,
// the user's rights inside the module (from VerificaAcesso) and the program-wide handler of
// database errors (TSGBD::ControleDeErroException in the program).
struct ContextoJanela {
    data::Dados& dados;
    data::MessageService& mensagens;
    data::DireitoAcesso direitos;
    std::function<void(const std::exception&)> trataErro;

    // The program's context: messages and database errors through the connection module.
    static ContextoJanela doPrograma(data::Dados& dados, data::TSGBD& sgbd, const data::DireitoAcesso& direitos);

    // Runs an action of the window; an exception goes to trataErro (or, without one, to an
    // error box) and false is returned.
    bool protegido(const std::function<void()>& acao) const;
};

}  // namespace ui
