#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace data { class TSGBD; }
namespace fb { class Attachment; }

// Creates the databases the configuration names that do not exist yet (embedded files, or
// on the server), applies the migrations each has not seen and stores any plain password
// left in the users' table as its hash. Safe to run again: a second run changes nothing.
struct ResultadoInstalacao {
    QStringList criados;           // connection names of databases created now
    int migracoesAplicadas = 0;
    QStringList linhas;            // one line per database, for the user
};

using ProgressoInstalacao = std::function<void(const QString& etapa, int atual, int total)>;

ResultadoInstalacao preparaBancos(data::TSGBD& sgbd, const ProgressoInstalacao& progresso = {});

// True when the main database has no administrator yet (first start).
bool precisaAdministrador(fb::Attachment& fatura);

// Company 1 and the administrator (user 1) with the given password, when they do not exist.
void criaEmpresaEAdministrador(fb::Attachment& fatura, const QString& senhaAdministrador);

// "host:path" or "host/port:path" is a server location; anything else is an embedded file.
bool localEhServidor(const QString& local);
