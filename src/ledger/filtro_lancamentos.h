#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <optional>

#include "data/money/money.h"

namespace fb { class Statement; }
#include "data/condicao_sql.h"

namespace ledger {

// The side the review listing keeps (" Tipo ").
enum class LadoFiltro { Ambos, Debito, Credito };

// The filter of the posting review listing, also handed to the posting listing report when
// the user prints what is listed. Every value reaches SQL as a bound parameter.
struct FiltroLancamentos {
    QDate de, ate;
    LadoFiltro lado = LadoFiltro::Ambos;
    // Account codes (CONTAS, digits); none: " Contas " "Todos".
    std::optional<QString> contaDe, contaAte;
    // Cost-centre numbers; none: " Centro de Custos " "Todos".
    std::optional<int> centroDe, centroAte;
    // "Valor de": both bounds or neither.
    std::optional<money::Money> valorDe, valorAte;
    // Text contained in the posting history (case ignored).
    QString historico;
    bool somenteImportados = false;
    bool transferencias = false;

    // What "Cancelar Filtro" leaves: every posting from 01/01/2000 to 31/12/2050.
    static FiltroLancamentos semFiltro();
    // The cost-centre range the period totals and the day check take (1 to 99999 for all).
    int centroInicial() const { return centroDe.value_or(1); }
    int centroFinal() const { return centroAte.value_or(99999); }
};

// The names the statement gives the header, line and chart tables.
struct TabelasLancamento {
    QString cabecalho = QStringLiteral("LANCACONTABIL1");
    QString linha = QStringLiteral("LANCACONTABIL2");
    QString plano = QStringLiteral("PLANOCONTAS");
};

// The period: "<cab>.DATA >= :F_DATA1 AND <cab>.DATA <= :F_DATA2".
data::CondicaoSql condicaoDoPeriodo(const FiltroLancamentos& f, const TabelasLancamento& t = {});
// Everything the filter asks beyond the period (side, accounts, cost centres, imported,
// transfers, history, value), each term starting with " AND "; empty for no such term.
data::CondicaoSql condicaoExtra(const FiltroLancamentos& f, const TabelasLancamento& t = {});

// The message that refuses a filter, "" when it can be applied.
QString validaFiltroLancamentos(const FiltroLancamentos& f);

}  // namespace ledger
