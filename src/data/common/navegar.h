#pragma once

#include <QString>
#include <optional>

namespace fb { class Attachment; }

namespace data {

// The navigation buttons' Tag: first, previous, next, last.
enum class Direcao { Primeiro = 1, Anterior = 2, Proximo = 3, Ultimo = 4 };

struct ResultadoNavegacao {
    // The key of the row the window shows next; nullopt leaves it empty (no row at all).
    std::optional<qint64> chave;
    QString aviso;  // shown as a warning when not empty
};

inline const QString kJaNoPrimeiro = QStringLiteral("Atenção você já está no primeiro registro da tabela");
inline const QString kJaNoUltimo = QStringLiteral("Atenção você já está no ultimo registro da tabela");

// Moves a one-row editing window over table `tabela` by its integer key `chave` (generator
// `gerador`). `atual` is the key shown now (0 when empty). Previous and next reach the
// nearest key however far it is; a move with nowhere to go stays on `atual` and warns.
// "Last" is the generator's row, or the highest key not above it when that row was deleted.
// The names must be a table, its column and a generator of the database.
ResultadoNavegacao Navegar(fb::Attachment& att, const QString& tabela, const QString& chave, const QString& gerador,
                           qint64 atual, Direcao direcao);

}  // namespace data
