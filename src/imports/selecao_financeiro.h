#pragma once

#include <QDate>
#include <QString>
#include <optional>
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

// "Títulos não Importados": a finance record (movement "S"/"E" or title "P"/"R") of the period
// with the posting that carries its mark, if any.
struct RegistroNaoImportado {
    qint64 indice = 0;
    QString tipo;
    QDate emissao;
    money::Money valor;
    std::optional<int> lancamento;

    // "Contabil": the posting number, or "Não Importado".
    QString contabil() const;
    // OKCONT: "S" when posted.
    QString okCont() const { return lancamento ? QStringLiteral("S") : QStringLiteral("N"); }
};

// The finance module's records issued in the period (its procedure FINANCEIROGERAL, given a
// condition made of the two dates alone) by date and type, each with its posting looked up by
// its mark ("F" + number for movements, "CPR" + number for titles).
std::vector<RegistroNaoImportado> registrosNaoImportados(fb::Attachment& contabil, fb::Attachment& financeiro,
                                                         const QDate& de, const QDate& ate);

}  // namespace imports
