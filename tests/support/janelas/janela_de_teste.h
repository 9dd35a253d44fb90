#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "data/session/dados.h"
#include "data/session/direito_acesso.h"
#include "support/scripted_message_service.h"
#include "support/temp_database.h"
#include "ui/contexto_janela.h"

namespace testing_support {

// What a window test starts from: the two databases every window reads, the session of the
// user the test signs in as, the messages the windows show (answered from a script), and the
// errors they hand to their handler.
class JanelaDeTeste : public ::testing::Test {
protected:
    TempDatabase fatura{"fatura"};
    TempDatabase contabil{"contabil"};
    std::unique_ptr<data::Dados> dados;
    ScriptedMessageService mensagens;
    QStringList erros;               // what the windows' error handler received
    std::vector<int> codigosDeErro;  // the Firebird codes among them

    // Opens the session as `usuario`; call it after the rows the session reads are in place.
    void entra(int usuario);
    // The context a window is built with, with the rights it is shown with.
    ui::ContextoJanela contexto(const data::DireitoAcesso& direitos = {});
    // Every message shown so far, and the last one ("" when none).
    QStringList mostradas() const;
    QString ultima() const;
};

}  // namespace testing_support
