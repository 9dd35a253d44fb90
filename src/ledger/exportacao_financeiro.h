#pragma once

#include <QString>
#include <QStringList>

namespace fb { class Attachment; }

// Revenue and expense accounts copied to the finance module's cost natures (CUSTOS), so the
// finance module can classify its movements by them.
namespace ledger {

inline const QString kConfirmaExportacao = QStringLiteral("Cadastrar realmente exportar?");
inline const QString kConfirmaExportacaoDeNovo = QStringLiteral("Deseja assim mesmo?");

struct ResultadoExportacaoFinanceiro {
    int incluidas = 0;
    int existentes = 0;      // accounts whose code the natures already hold: left untouched
    QStringList recusadas;   // "31101001: reason" — not copied
};

// Every account of groups 3 (revenue) and 4 (expenses) whose code is not yet a nature's
// CONTAS becomes a nature keyed by the account's reduced code. A reduced code already used by
// another nature, or a code longer than the nature's accounting column, is named in
// `recusadas` and skipped. The natures are written in one transaction: all or nothing.
ResultadoExportacaoFinanceiro exportaReceitasEDespesas(fb::Attachment& contabil, fb::Attachment& financeiro);

}  // namespace ledger
