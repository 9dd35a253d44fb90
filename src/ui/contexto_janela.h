#pragma once

#include <exception>
#include <functional>

#include "data/session/direito_acesso.h"

class MessageService;
class TSGBD;
namespace sessao { class Dados; }

namespace ui {

// What every window of a module receives when it opens: the session, the message service,
// the user's rights inside the module (from VerificaAcesso) and the program-wide handler of
// database errors (TSGBD::ControleDeErroException in the program).
struct ContextoJanela {
    sessao::Dados& dados;
    MessageService& mensagens;
    sessao::DireitoAcesso direitos;
    std::function<void(const std::exception&)> trataErro;

    // The program's context: messages and database errors through the connection module.
    static ContextoJanela doPrograma(sessao::Dados& dados, TSGBD& sgbd, const sessao::DireitoAcesso& direitos);

    // Runs an action of the window; an exception goes to trataErro (or, without one, to an
    // error box) and false is returned.
    bool protegido(const std::function<void()>& acao) const;
};

}  // namespace ui
