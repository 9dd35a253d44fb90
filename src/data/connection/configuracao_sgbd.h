#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "data/connection/decifra.h"

namespace data { class IniFile; }

namespace data {

// One of the seven connections of the program, as config.ini leaves it.
struct ConexaoConfigurada {
    QString nome;    // "Fatura", "Almoxa", ... (the name every other module uses)
    QString chave;   // its config.ini key: "fatura", "almoxa", ...
    int tag = 0;     // index of its connected flag
    int dialeto = 3;
    bool presente = true;  // false: dropped for the whole run
    QString local;   // file path (embedded) or host[/port]:path
    QString usuario;
    QString senha;
};

// The credentials and folder used when config.ini (or its `usuario`) is absent.
struct PadroesDeConexao {
    QString pastaDados;  // embedded databases live here when there is no config.ini
    QString usuario = QStringLiteral("SYSDBA");
    QString senha;
};

struct ConfiguracaoSgbd {
    std::vector<ConexaoConfigurada> conexoes;  // in the order Fatura, Almoxa, Patrim, CEP, Imagens, Financeiro, Contabil
    bool configEncontrado = false;
    bool rastrear = false;        // user.ini [sgbd] traceflag = 1
    QStringList mensagens;        // plain boxes to show, in order
    bool encerrar = false;        // the main database could not be set: the program ends
    // [sgbd] usuarioleitura / senhaleitura: a server user that may only read, for the saved
    // SQL reports (enciphered like usuario and senha). Empty: the reports use the accounting
    // connection itself, still in a read-only transaction.
    QString usuarioLeitura;
    QString senhaLeitura;

    const ConexaoConfigurada* conexao(const QString& nome) const;
};

// Whether a location names a Firebird server ("host:path", "host/port:path") rather than a
// file of the embedded engine ("/path", "C:\\path").
bool localEmServidor(const QString& local);

// Asks the user for the cipher key (the "Entre com a Chave" dialog); nullopt when cancelled.
using PedeChave = std::function<std::optional<QByteArray>()>;

// Reads the connections from config.ini (null when the file does not exist) and user.ini.
ConfiguracaoSgbd lerConfiguracaoSgbd(const IniFile* config, const IniFile* userIni, const PedeChave& pedeChave,
                                     const CipherSettings& cifra, const PadroesDeConexao& padroes);

}  // namespace data
