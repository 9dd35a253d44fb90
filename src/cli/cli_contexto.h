#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>

#include "login/verifica_credenciais.h"

namespace data { class TSGBD; }
namespace data { class MessageService; }

namespace cli {

// A failure the command line reports as one Portuguese line on stderr (exit code 1).
class Falha : public std::runtime_error {
public:
    explicit Falha(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// What every command receives: the global options, the connection module built from the
// same configuration the program reads, and the logged-in user once `login()` ran.
class Contexto {
public:
    Contexto(QString configPath, int usuario, QStringList argumentos);
    ~Contexto();

    data::TSGBD& sgbd();
    // Logs in as --usuario with the password of CONTABIL_SENHA or typed at the terminal.
    const UsuarioVerificado& login();
    const QStringList& argumentos() const { return argumentos_; }
    int usuario() const { return usuario_; }

    // The value after an option ("--de 01/01/2024"), or nullopt when absent.
    std::optional<QString> opcao(const QString& nome) const;
    bool temOpcao(const QString& nome) const;
    // Where the connection `nome` points (file path or server location), once the connection
    // module has been built.
    std::optional<QString> localDoBanco(const QString& nome) const;

private:
    QString configPath_;
    int usuario_;
    QStringList argumentos_;
    std::unique_ptr<data::MessageService> mensagens_;
    std::unique_ptr<data::TSGBD> sgbd_;
    std::optional<UsuarioVerificado> logado_;
};

// Reads a password from the terminal without echo; nullopt when there is no terminal.
std::optional<QString> leSenhaDoTerminal(const QString& pergunta);

// The password given in CONTABIL_SENHA, or typed at the terminal.
QString senhaDoUsuario(const QString& pergunta);

}  // namespace cli
