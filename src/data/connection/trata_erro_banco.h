#pragma once

#include <QString>
#include <optional>

#include "data/messages/message_service.h"

namespace data {

// What the program does about one database error, decided from its Firebird code and the
// server's message alone (no database access, no window): the box to show, an optional
// second question, and whether the program must end.
struct ErrorDialog {
    MessageService::Kind kind;
    QString text;
    bool yesNo = false;
};

struct ErrorReaction {
    enum class Consequence {
        None,
        Terminate,            // end after the message
        TerminateOnYes,       // end when the answer is Yes
        TerminateOnNo,        // end when the answer is No
        SecondQuestionOnYes,  // Yes asks `second`; Yes there ends the program
        LockDiagnosis,        // look up who holds the lock
    };
    std::optional<ErrorDialog> dialog;
    std::optional<ErrorDialog> second;
    Consequence consequence = Consequence::None;
    bool fatal = false;  // the ending is a fatal error: no exit question, no sign-off stamp
};

ErrorReaction TrataErroBanco(long code, const QString& msg);

// The n-th line (from 1) of a server message whose lines end with CRLF; the last line when
// the message has fewer.
QString linhaDaMensagem(const QString& msg, int n);

struct ErrorOutcome {
    bool terminate = false;
    bool erroFinal = false;
};

// Shows the reaction's boxes through the message service and returns what follows from the
// answers. The lock diagnosis is not run here (it needs the database).
ErrorOutcome executaReacao(const ErrorReaction& reaction, MessageService& messages);

// The four grid and descriptor index messages that never reach the user.
bool mensagemSilenciada(const QString& message);

}  // namespace data
