/*
 * Builds the program's window context and runs window actions so that an exception becomes a false
 * return, reported through the context's handler or as an error message.
 */
#include "ui/contexto_janela.h"

#include <QString>

#include "data/connection/sgbd.h"
#include "data/messages/message_service.h"

namespace ui {

ContextoJanela ContextoJanela::doPrograma(data::Dados& dados, data::TSGBD& sgbd, const data::DireitoAcesso& direitos) {
    // The handler captures sgbd by reference, so the connection must outlive every context
    // returned here.
    return {dados, sgbd.mensagens(), direitos, [&sgbd](const std::exception& e) { sgbd.ControleDeErroException(e); }};
}

bool ContextoJanela::protegido(const std::function<void()>& acao) const {
    try {
        acao();
        return true;
    } catch (const std::exception& e) {
        if (trataErro) trataErro(e);
        else mensagens.show(data::MessageService::Kind::Error, QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace ui
