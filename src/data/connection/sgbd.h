#pragma once

#include <QFile>
#include <QString>
#include <array>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/connection/configuracao_sgbd.h"
#include "data/ini_file.h"

namespace data { class MessageService; }
namespace fb { class Attachment; class FbError; }

namespace data {

// Raised when a window needs a connection that the configuration dropped.
class ConexaoAusente : public std::runtime_error {
public:
    explicit ConexaoAusente(const QString& nome);
};

// The connection module: created first, it reads config.ini and user.ini, keeps the seven
// connections (opened at their first use and kept for the whole run) and turns every
// database error into a Portuguese message, ending the program for the fatal ones.
class TSGBD {
public:
    struct Opcoes {
        QString configIni;      // path of config.ini; "" looks beside the program, then in the user folder
        QString userIni;        // path of user.ini; same lookup
        QString ajustesIni;     // the program's own settings (cipher values); same lookup for contabil.ini
        PadroesDeConexao padroes;
        PedeChave pedeChave;    // the key dialog
        MessageService* mensagens = nullptr;
        std::function<void()> encerrarPrograma;  // asks the application to end after the current message
        QString arquivoRastro;  // where statement tracing goes when user.ini asks for it
    };

    explicit TSGBD(Opcoes opcoes);
    ~TSGBD();
    TSGBD(const TSGBD&) = delete;
    TSGBD& operator=(const TSGBD&) = delete;

    bool presente(const QString& nome) const;
    // The connection, attached at its first use. Throws ConexaoAusente or fb::FbError.
    fb::Attachment& conexao(const QString& nome);
    fb::Attachment& Fatura() { return conexao(QStringLiteral("Fatura")); }
    fb::Attachment& Contabil() { return conexao(QStringLiteral("Contabil")); }
    fb::Attachment& Financeiro() { return conexao(QStringLiteral("Financeiro")); }
    fb::Attachment& Almoxa() { return conexao(QStringLiteral("Almoxa")); }
    fb::Attachment& Patrim() { return conexao(QStringLiteral("Patrim")); }
    fb::Attachment& Imagens() { return conexao(QStringLiteral("Imagens")); }
    fb::Attachment& CEP() { return conexao(QStringLiteral("CEP")); }
    // The connection a saved SQL report runs on: when config.ini names a read-only user
    // ([sgbd] usuarioleitura) and the accounting database is on a server, an attachment of
    // that user to it (opened at first use and kept); otherwise the accounting connection.
    fb::Attachment& ContabilLeitura();
    bool conectado(const QString& nome) const;
    void desconecta(const QString& nome);

    const ConfiguracaoSgbd& configuracao() const { return config_; }
    IniFile& xUserIni() { return userIni_; }
    const QString& caminhoUserIni() const { return userIniPath_; }
    MessageService& mensagens() { return *opcoes_.mensagens; }

    // The program-wide handler of every exception no window catches.
    void ControleDeErroException(const std::exception& e);
    void TrataErroBanco(const fb::FbError& e);

    std::array<bool, 9> vBancoAtivo{};  // by connection tag
    bool ErroFinal = false;
    bool RecuperarErro = true;
    bool encerramentoPedido = false;

private:
    void pedeEncerramento();
    void diagnosticaTrava(const fb::FbError& e);
    void rastreia(const QString& evento);

    Opcoes opcoes_;
    ConfiguracaoSgbd config_;
    IniFile userIni_;
    QString userIniPath_;
    std::map<QString, std::unique_ptr<fb::Attachment>> abertas_;
    std::unique_ptr<QFile> rastro_;
};

}  // namespace data
