#pragma once

#include <QString>

namespace fb { class Attachment; class Transaction; }

// The account of a payroll mapping row (INTEGRACAO_FOLHA.DEBITO / CREDITO hold a reduced
// code as text).
namespace ledger {

inline const QString kContaNaoCadastrada = QStringLiteral("Conta Contábil não Cadastrada");
inline const QString kContaNaoPermiteLancamento = QStringLiteral("Conta Contábil não Permite Lançamento");

struct ContaDaFolha {
    QString recusa;  // "" when the account is accepted
    QString nome;    // the account's name, shown beside the code
};

// An empty or non-numeric text, or a code with no account, is "not registered"; an account
// that takes no postings is refused too.
ContaDaFolha confereContaDaFolha(fb::Attachment& contabil, fb::Transaction& tx, const QString& texto);

}  // namespace ledger
