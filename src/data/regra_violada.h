#pragma once

#include <QString>
#include <stdexcept>

namespace data {

// A business rule refused an operation. `mensagem()` is the text shown to the user (an error
// message box in a window, one line on stderr in the command line); nothing was written.
class RegraViolada : public std::runtime_error {
public:
    explicit RegraViolada(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

}  // namespace data
