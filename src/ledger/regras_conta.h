#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "ledger/conta_plano.h"

namespace data { class MascaraContabil; }

// Rules of one account that need no database.
namespace ledger {

// The account types offered by the window, code and caption ("01-Ativo"...).
const QStringList& tiposDeConta();
QString legendaDoTipo(const QString& tipoConta);  // "" for an unknown code

// A new account: takes postings, in use from today until 31/12/2050.
ContaPlano contaNova(const QDate& hoje = QDate::currentDate());
inline const QDate kFimPadrao{2050, 12, 31};

// Checks and normalises an account before it is written: TIPO upper case ("S" or "N"),
// code digits only and not longer than the mask, name present and within 110 characters,
// type one of the list (derived from the group when empty). Throws RegraViolada.
void normalizaParaGravar(ContaPlano& conta, const data::MascaraContabil& mascara);

// The listing's marker: "X" for a grouping account (7 digits or fewer) that carries posting
// lines; "" otherwise.
QString marcadorLancamentos(const QString& contas, bool temLancamentos);

// The listing's group filter: "Ativo" → 1..19999999 and so on; "Tudo" → 1..49999999.
enum class GrupoListagem { Ativo, Passivo, Receita, Despesas, Tudo };
struct FaixaContas {
    QString de;
    QString ate;
};
FaixaContas faixaDoGrupo(GrupoListagem grupo, const data::MascaraContabil& mascara);

// The maintenance action of the listing applied to one account: TIPO "S" for an analytic
// code and "N" otherwise; DATAFINAL 31/12/2014 when it carries a referential code.
void aplicaManutencao(ContaPlano& conta, const data::MascaraContabil& mascara);
inline const QDate kFimReferencialAntigo{2014, 12, 31};

}  // namespace ledger
