#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "imports/importacao_financeiro.h"

namespace imports {

// The finance import window's rules, kept apart from its widgets.

// The period the window opens on: the first and last day of the month before `hoje`.
FiltroFinanceiro filtroInicialFinanceiro(const QDate& hoje);

// Why the filter cannot be selected (empty when it can): dates, at least one kind, a
// department range in order.
QString validaFiltroFinanceiro(const FiltroFinanceiro& filtro);

// One row of the window's lists, as shown.
struct LinhaSelecaoFinanceiro {
    QString origem;     // "Movimento", "Transferência", "Título", "Baixa"
    QString numero;
    QString data;       // dd/mm/yyyy
    QString valor;      // #,##0.00
    QString historico;
    QString situacao;   // what the run does with it, or why it cannot be posted
};

// What the selection would import, relink or leave pending, in the plan's order.
std::vector<LinhaSelecaoFinanceiro> linhasDaSelecao(const PlanoFinanceiro& plano);

// What a run wrote: the records posted with their posting numbers, and those linked again.
std::vector<LinhaSelecaoFinanceiro> linhasImportadas(const PlanoFinanceiro& plano, const ResultadoFinanceiro& resultado);

// The question asked before writing when some records cannot be posted.
QString perguntaRecusados(const PlanoFinanceiro& plano);

}  // namespace imports
