#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace sqlreports {

// One token of an SQL text. Comments and blanks are dropped; string literals, quoted
// identifiers and ":NAME" parameters are single tokens, so a word inside them never counts
// as a keyword.
struct TokenSql {
    enum class Tipo { Palavra, Numero, Texto, Identificador, Parametro, Simbolo };
    Tipo tipo;
    QString texto;  // Palavra and Parametro in upper case (Parametro without ':')
};

std::vector<TokenSql> tokenizaSql(const QString& sql);

// A saved report may only read: exactly one SELECT (or WITH … SELECT), one optional ";" at
// the end, none of the words that write, run code or advance a generator (GEN_ID and
// NEXT VALUE FOR advance even in a read-only transaction). Returns the message for the user
// when the statement is refused, nothing when it may run.
std::optional<QString> recusaInstrucao(const QString& sql);

}  // namespace sqlreports
