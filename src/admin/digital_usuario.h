#pragma once

#include <QString>

namespace fb { class Attachment; }
namespace data { class LeitorDigital; }

namespace admin {

inline const QString kErroAcessoDispositivo = QStringLiteral("Erro ao tentar acessar dispositivo");
inline const QString kSemLeitorNaEstacao =
    QStringLiteral("Erro ao tentar acessar dispositivo\nNenhum leitor biométrico está instalado nesta estação.");
inline const QString kErroCapturaDigital = QStringLiteral("Erro de captura");
inline const QString kErroIndiceDigital = QStringLiteral("Erro");
inline const QString kDigitalDoUsuarioCadastrada = QStringLiteral("Digital cadastrada");

// "Cadastrar Digital": opens the reader, captures a finger, closes the reader, adds the
// template to the reader's index under the user's code and appends it to USUARIOS_DIGITAL
// (earlier enrolments stay). Answers the message to show: kDigitalDoUsuarioCadastrada on
// success, else why nothing was stored (kSemLeitorNaEstacao on a workstation without reader).
QString cadastraDigital(fb::Attachment& fatura, data::LeitorDigital& leitor, int usuario);

// How many fingerprints the user has enrolled.
int digitaisDoUsuario(fb::Attachment& fatura, int usuario);

}  // namespace admin
