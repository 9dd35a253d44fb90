#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

namespace admin {

// An incident recorded against a user (ERROSUSER): "Erros Cometido pelo Usuário".
struct Incidente {
    qint64 sequencia = 0;
    int codigo = 0;
    QDate data;
    QString acontecido;
};

// A user's incidents, newest first.
std::vector<Incidente> incidentesDoUsuario(fb::Attachment& fatura, int codigo);
// A new incident (today's date by default); answers its key.
qint64 incluiIncidente(fb::Attachment& fatura, int codigo, const QDate& data, const QString& acontecido);
void alteraIncidente(fb::Attachment& fatura, qint64 sequencia, const QDate& data, const QString& acontecido);
void excluiIncidente(fb::Attachment& fatura, qint64 sequencia);

// The users of the "Listagem" tab: code above 0, not cancelled, optionally of one department,
// with their address and whether they enrolled a fingerprint. Sorted by the column asked for
// ("CODIGO", "A_NOME", "EMAIL", "DIGITAL"; any other name sorts by name), ascending or not.
struct UsuarioListado {
    int codigo = 0;
    QString nome, email;
    bool digital = false;
};
std::vector<UsuarioListado> usuariosDaListagem(fb::Attachment& fatura, std::optional<int> depto, const QString& coluna,
                                               bool ascendente);

}  // namespace admin
