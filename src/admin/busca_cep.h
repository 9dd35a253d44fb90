#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "messaging/requisicao_http.h"

namespace fb { class Attachment; }
namespace data { class IniFile; }

namespace admin {

struct Usuario;

inline const QString kCepInexistente =
    QStringLiteral("CEP Inexistente.\nNão foi encontrado cep na nossa base, nem na internet");
inline const QString kCepIncompativel = QStringLiteral("C.E.P. não Compativel com UF");
inline const QString kCepOitoDigitos = QStringLiteral("O C.E.P. deve ter 8 dígitos.");

struct EnderecoCep {
    QString uf, cidade, bairro, logradouro;
};

struct ResultadoBuscaCep {
    std::optional<EnderecoCep> endereco;
    bool daInternet = false;  // found by the web service, not in the local postal-code database
    QString erro;             // why nothing was found (kCepInexistente, or the web failure)
};

// The public postal-code web service ([cep] endereco of config.ini; HTTPS only).
QString enderecoServicoCep(const data::IniFile& config);

// A postal code as the lookups accept it: exactly 8 digits ("40020-000" and "40.020-000" are
// read as their digits); anything else is nullopt and never reaches a query or an address.
std::optional<QString> cepDeOitoDigitos(const QString& texto);

// The web service's reply ('meu_callback({...})' or plain JSON); nullopt without a state.
std::optional<EnderecoCep> leRespostaCep(const QByteArray& resposta);

// The local database's BUSCAENDERECOPORCEP alone (nothing found: no address, no error).
ResultadoBuscaCep buscaCepLocal(fb::Attachment* local, const QString& cep);
// The web service alone, bounded by the HTTPS timeout; touches no database, so it may run
// off the GUI thread.
ResultadoBuscaCep buscaCepWeb(const QString& cep, const QString& servicoWeb, const messaging::ConfiguracaoHttp& http);

// The local database's BUSCAENDERECOPORCEP first (when `local` has it), then the web service
// with a bounded timeout.
ResultadoBuscaCep buscaCep(fb::Attachment* local, const QString& cep, const QString& servicoWeb,
                           const messaging::ConfiguracaoHttp& http);

// Fills the user's address: a local hit fills the state and city when inserting or empty and
// the district and street when empty; a web hit overwrites them (upper case, no accents).
// Answers kCepIncompativel when the code does not belong to the resulting state, else empty.
QString aplicaCep(Usuario& usuario, const QString& cep, const ResultadoBuscaCep& resultado, bool incluindo);

}  // namespace admin
