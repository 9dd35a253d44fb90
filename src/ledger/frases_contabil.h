#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

// Phrases (FRASESCONTABIL): short texts with a code of the user's choosing, pasted into any
// posting history. The code is the key: a repeated code is refused by the database.
namespace ledger::frases {

struct Frase {
    QString codigo;  // up to 5 characters
    QString frase;   // up to 200 characters
};

inline const QString kSemCodigo = QStringLiteral("Informe o Codigo da Frase");
inline const QString kSemFrase = QStringLiteral("Informe a Frase");
inline const QString kCodigoLongo = QStringLiteral("O Codigo da Frase tem no máximo 5 caracteres");
inline const QString kFraseLonga = QStringLiteral("A Frase tem no máximo 200 caracteres");

// Why the phrase cannot be saved as typed ("" when it can). The code is kept as typed
// (trailing blanks dropped); the phrase must not be blank.
QString ConfereFrase(const Frase& frase);

// All phrases in code order (the order of the window's grid).
std::vector<Frase> lista(fb::Attachment& contabil);
std::optional<Frase> localiza(fb::Attachment& contabil, const QString& codigo);

// Each write checks the phrase (RegraViolada), stamps the user and commits at once.
void inclui(fb::Attachment& contabil, const Frase& frase, int usuario);
// Changes the phrase whose code was `codigoAntigo` (its code may change too); throws
// RegraViolada when the row is no longer there.
void altera(fb::Attachment& contabil, const QString& codigoAntigo, const Frase& frase, int usuario);
bool exclui(fb::Attachment& contabil, const QString& codigo);

}  // namespace ledger::frases
