#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "login/verifica_credenciais.h"

namespace data { class TSGBD; }
namespace data { class MessageService; }
namespace data { class Dados; }

namespace cli {

// A failure the command line reports as one Portuguese line on stderr (exit code 1).
class Falha : public std::runtime_error {
public:
    explicit Falha(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// A termination request (SIGTERM, SIGINT, SIGHUP) arrived while the command waited or worked;
// main ends with status 128 + signal once the destructors have rolled back and detached.
class Interrompido : public std::runtime_error {
public:
    Interrompido() : std::runtime_error("Interrompido.") {}
};

// What every command receives: the global options, the connection module built from the
// same configuration the program reads, and the logged-in user once `login()` ran.
class Contexto {
public:
    Contexto(QString configPath, int usuario, QStringList argumentos);
    ~Contexto();

    data::TSGBD& sgbd();
    // Logs in as --usuario with the password of CONTABIL_SENHA or typed at the terminal,
    // through the login window's rules: unknown, blocked and deactivated users, the access
    // period, directory users checked by the directory and the block after ten wrong
    // passwords (counted per user, whatever window or command they were typed in). Falha
    // with the login's message when refused.
    const UsuarioVerificado& login();
    // The session of the logged-in user (its rights, parameters and company); logs in first.
    data::Dados& dados();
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
    std::unique_ptr<data::Dados> sessao_;
    std::optional<UsuarioVerificado> logado_;
};

// Reads a password from the terminal without echo; nullopt when there is no terminal.
// Interrompido when a termination request arrives while it waits.
std::optional<QString> leSenhaDoTerminal(const QString& pergunta);

// Prints a message of the program's rules, one line per carriage return in it.
void imprime(FILE* saida, const QString& mensagem);

// The password given in CONTABIL_SENHA, or typed at the terminal.
QString senhaDoUsuario(const QString& pergunta);

}  // namespace cli
