#pragma once

#include <QString>
#include <vector>

namespace fb { class Attachment; }

// The account classification (CLASSE): for each finance operation and each tax or adjustment
// item ("IRRF", "PIS", "DESCONTO"...), the account and the side of the line the finance import
// writes. A row has no key of its own: it is identified by account, item and side together.
namespace ledger::classificacao {

struct Classe {
    QString contas;     // account code, digits only (up to 15)
    QString descricao;  // item name, matched exactly by the import (up to 100)
    QString tipo;       // "D", "C" or empty
    QString operacao;   // one character, the finance operation
    bool operator==(const Classe&) const = default;
};

// A row of the window's grid: the classification and the name of its chart account ("" when
// the code is not in the chart: such a row is accepted).
struct LinhaClasse {
    Classe classe;
    QString nomeDaConta;
};

inline const QString kSemConta = QStringLiteral("Informe o Codigo da Conta");
inline const QString kSemDescricao = QStringLiteral("Informe a Descrição");
inline const QString kContaLonga = QStringLiteral("O Codigo da Conta tem no máximo 15 dígitos");
inline const QString kDescricaoLonga = QStringLiteral("A Descrição tem no máximo 100 caracteres");
inline const QString kTipoInvalido = QStringLiteral("Tipo deve ser D (Débito) ou C (Crédito)");
inline const QString kOperacaoLonga = QStringLiteral("A Operação tem um único caractere");
QString jaCadastrada(const Classe& c);

// Normalises a classification as it is stored (account digits only, side and operation in
// upper case) and says why it cannot be saved ("" when it can).
QString ConfereClasse(Classe& classe);

// All rows ordered by item name, with the account names.
std::vector<LinhaClasse> lista(fb::Attachment& contabil);
// The rows of one finance operation (what the import reads).
std::vector<Classe> daOperacao(fb::Attachment& contabil, const QString& operacao);

// Writes commit at once; the checks throw RegraViolada. An exact copy of an existing row is
// refused (one action would otherwise change or delete both copies).
void inclui(fb::Attachment& contabil, Classe classe);
// Changes the row identified by `antiga` (its account, item and side) and only that row.
void altera(fb::Attachment& contabil, const Classe& antiga, Classe nova);
bool exclui(fb::Attachment& contabil, const Classe& classe);

}  // namespace ledger::classificacao
