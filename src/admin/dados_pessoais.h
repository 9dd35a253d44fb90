#pragma once

#include <QString>
#include <QStringList>

namespace fb { class Attachment; }

namespace admin {

// What a user changes of his own row in "Correio Eletrônico Interno/Troca de Senha".
struct DadosPessoais {
    QString paginaInicial;     // HTML
    bool diretoAoSite = false; // DIRETOAOSITE
    QString skin;              // SKIN: empty for "Normal"
};

DadosPessoais leDadosPessoais(fb::Attachment& fatura, int usuario);
// Only the user's own row: the code is the session's, never typed.
void gravaDadosPessoais(fb::Attachment& fatura, int usuario, const DadosPessoais& dados);

// "Normal" followed by the skin files (".skn") of `pasta`, by name.
QStringList skinsDisponiveis(const QString& pasta);

}  // namespace admin
