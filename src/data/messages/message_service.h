#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace data {

// Every message box of the program goes through this service. The windows install the Qt
// form; tests and the command line install their own (scripted, or printing to stderr).
class MessageService {
public:
    enum class Kind { Information, Warning, Error };
    virtual ~MessageService() = default;
    // A box with an OK button.
    virtual void show(Kind kind, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool ask(Kind kind, const QString& text) = 0;
};


}  // namespace data
