#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/session/registro.h"

namespace fb { class Attachment; }

namespace admin {

inline const QString kParametrosUsuarioGerados = QStringLiteral("Parametros do Usuário Gerados com sucesso!");

// A user's parameters of this module (USUARIOCONFIG, SISTEMA compared in upper case): the
// "Parametros" tab of the users' registry. Every write is committed at once.
class ParametrosUsuario {
public:
    ParametrosUsuario(fb::Attachment& fatura, QString sistema, int usuario);

    // The user's groups, by name.
    QStringList grupos();
    // The user's rows (INDICE, PARAMETRO, DESCRICAO, VALOR, GRUPO), all or of one group, by name.
    std::vector<data::Registro> linhas(const std::optional<QString>& grupo = std::nullopt);
    // Changes the value of one of the user's rows; false when the row is not the user's.
    bool defineValor(qint64 indice, const QString& valor);
    // The user variant of IncParametro: creates the row (name as given, group cut to 20
    // characters, the default as value), or corrects description and group and fills an empty
    // value with the default.
    void IncParametro(const QString& descricao, const QString& nome, const QString& grupo, const QString& padrao);
    // "Recuperar Parametros": the rows this module seeds for every user.
    void recupera();

private:
    fb::Attachment& fatura_;
    QString sistema_;
    int usuario_;
};

}  // namespace admin
