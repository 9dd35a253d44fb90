#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>
#include <functional>
#include <optional>

#include "login/regras_periodo.h"
#include "login/usuario_login.h"

namespace data { class MessageService; }
namespace data { class LeitorDigital; }
namespace data { class Dados; }

namespace login {

// What the login window does after a step.
enum class Desfecho {
    Nada,             // nothing happened (empty code, attempt not started)
    FocoCodigo,       // a message was shown; the focus goes back to "Codigo"
    FocoSenha,        // the focus goes to the password
    LimpaSenha,       // wrong password: clear it and focus it
    Permanece,        // refused; the window stays as it is
    Cancela,          // the window closes with Cancel (the program then ends)
    EncerraPrograma,  // the program ends at once
    Sucesso           // the window closes with OK
};

struct ResultadoCodigo {
    Desfecho desfecho = Desfecho::Nada;
    std::optional<UsuarioLogin> usuario;  // the located user, when found
};

struct ResultadoDigital {
    Desfecho desfecho = Desfecho::Permanece;
    std::optional<int> codigo;  // the user the finger identified
};

// The rules of the login window, without the window: the code check, the login attempts of
// the three paths, the block after ten wrong passwords, the fingerprint login and what a
// successful login does to the session. One instance per showing of the window; the count of
// wrong passwords lives in each user's row, so it outlives the instance. The command line
// logs in through the same rules (loginDireto).
class LoginService {
public:
    struct Opcoes {
        QString versao;  // the version tag, "Contabil-" + version
        QString ip;      // the workstation's address
        // Re-authentication leaves the session's user, company and connection mark alone.
        bool reautenticacao = false;
        // Clocks and the directory check; empty: the server's clock (view AGORA), the
        // workstation's clock and ValidaLDAP with config.ini's [ldap] settings.
        std::function<QDateTime()> horaServidor;
        std::function<QTime()> horaLocal;
        std::function<bool(const QString& dominio, const QString& conta, const QString& senha)> validaDiretorio;
    };

    static inline const QString kNaoEncontrado = QStringLiteral("Usuário não Encontrado!");
    static inline const QString kCadastroBloqueado = QStringLiteral("Cadastro de usuário Bloqueado!");
    static inline const QString kSenhaBloqueada =
        QStringLiteral("Senha Bloqueada. Entre em contato com com o Adminsitrador do Sistema");
    static QString senhaInvalida(int restam) {
        return QStringLiteral("Senha Invalida. restam ") + QString::number(restam) + QStringLiteral(" vezes");
    }
    static constexpr int kTentativas = 10;

    LoginService(data::Dados& dados, data::MessageService& mensagens, Opcoes opcoes);

    // On leaving "Codigo": finds the user by code or registration number and checks the
    // record and its access period.
    ResultadoCodigo verificaCodigo(const QString& digitado);

    // A login attempt with the code and password as typed.
    Desfecho tentaLogin(Caminho caminho, const QString& codigoDigitado, const QString& senha);

    // A login without the window (the command line): the user given by its code as a number
    // (no six-character rule, no registration number), refused when unknown or blocked as at
    // the code check, then an attempt as a click on "Logar": the directory checks a directory
    // user's password, the access period is checked and a wrong password counts towards the
    // block. Sucesso when the session now belongs to the user.
    Desfecho loginDireto(int codigo, const QString& senha);

    // Identifies a finger and, when it belongs to a user, logs in as a click on "Logar" with
    // the identity verified (the stored password is never read).
    ResultadoDigital tentaLoginPorDigital(data::LeitorDigital& leitor);

    // The user's count of wrong passwords after the last miss of this instance (0 after a good login).
    int vezes() const { return vezes_; }
    const std::optional<UsuarioLogado>& usuarioLogado() const { return logado_; }

private:
    Desfecho tenta(Caminho caminho, const QString& codigoDigitado, const QString& senha, bool identidadeVerificada);
    std::optional<UsuarioLogin> localizaParaTentativa(const QString& codigoDigitado);
    Desfecho senhaErrada(const UsuarioLogin& usuario);
    std::optional<Desfecho> recusaPorSituacao(const UsuarioLogin& usuario, Caminho caminho);
    bool mostraPeriodo(const UsuarioLogin& usuario, Caminho caminho);
    void conclui(const UsuarioLogin& usuario, Caminho caminho);
    void erro(const QString& texto);
    void aviso(const QString& texto);

    data::Dados& dados_;
    data::MessageService& mensagens_;
    Opcoes opcoes_;
    int vezes_ = 0;
    // The code the last code check located. The window writes it back into "Codigo", and
    // it is looked up as it is, without the six-character rule.
    std::optional<int> codigoConferido_;
    std::optional<UsuarioLogado> logado_;
};

}  // namespace login
