#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

// The table of balance-analysis ratios (ANALISEBALANCO, on the accounting database): a number
// from GEN_ANALISEBALANCO, a description, a formula and a value. Stored and edited only: how a
// formula is evaluated is not settled, so nothing computes VALOR.
namespace reports::analise_balanco {

struct Indice {
    int indice = 0;             // INDICE; 0 for a new ratio (the generator numbers it)
    QString descricao;          // "Descrição do Indice", up to 200 characters
    QString formula;            // "Formula", up to 100 characters
    std::optional<double> valor;  // VALOR
};

inline const QString kDescricaoLonga = QStringLiteral("A Descrição do Indice tem no máximo 200 caracteres");
inline const QString kFormulaLonga = QStringLiteral("A Formula tem no máximo 100 caracteres");
inline const QString kValorInvalido = QStringLiteral("Informe um valor numérico (ex.: 1.234,56)");

// The value typed the Brazilian way ("1.234,56", "0,5", "-2"); empty: no value; nullopt in
// `ok` false when it is not a number.
std::optional<double> leValor(const QString& texto, bool* ok);
QString formataValor(const std::optional<double>& valor);

// Why the ratio cannot be saved ("" when it can); blanks around the texts dropped.
QString confere(Indice& indice);

std::vector<Indice> lista(fb::Attachment& contabil);  // by INDICE
// Each write is committed at once on the accounting database; the checks throw RegraViolada.
// Returns the stored INDICE.
int inclui(fb::Attachment& contabil, Indice indice);
void altera(fb::Attachment& contabil, Indice indice);
bool exclui(fb::Attachment& contabil, int indice);

}  // namespace reports::analise_balanco
