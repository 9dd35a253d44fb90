#pragma once

#include <QString>
#include <vector>

namespace fb { class Attachment; }

// Institutions responsible for the registration of entities (SPED_IRACE): a reference list
// of the digital bookkeeping, stored and edited only.
namespace ledger::irace {

struct Instituicao {
    QString codigo;  // COD_ENT_REF, up to 2 characters, the key
    QString nome;    // up to 60 characters
};

inline const QString kSemCodigo = QStringLiteral("Informe o Codigo da Instituição");
inline const QString kCodigoLongo = QStringLiteral("O Codigo tem no máximo 2 caracteres");
inline const QString kSemNome = QStringLiteral("Informe a Descrição da Instituição");
inline const QString kNomeLongo = QStringLiteral("A Descrição tem no máximo 60 caracteres");

// Why the institution cannot be saved ("" when it can); blanks around the values dropped.
QString ConfereInstituicao(Instituicao& instituicao);

std::vector<Instituicao> lista(fb::Attachment& contabil);  // in code order
// Writes commit at once; the checks throw RegraViolada, a repeated code is refused by the key.
void inclui(fb::Attachment& contabil, Instituicao instituicao);
void altera(fb::Attachment& contabil, const QString& codigoAntigo, Instituicao instituicao);
bool exclui(fb::Attachment& contabil, const QString& codigo);

}  // namespace ledger::irace
