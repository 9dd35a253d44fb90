#pragma once

#include <QStringList>
#include <QString>
#include <optional>

#include "costs/cost_centre_selection.h"
#include "reports/balancete.h"
#include "reports/balancete_dois_periodos.h"

namespace fb { class Attachment; }

namespace reports {

// "Balancete de Verificação" of one calendar year ("Balancete Anual por Mês"): every account
// with its opening balance on 1 January, the year's debits and credits and its balance on
// 31 December, each account summing its subtree.
struct FiltroBalanceteAnual {
    int ano = 0;
    GrauDoisPeriodos grau = GrauDoisPeriodos::Grau5;  // the window offers Grau 3, 4 and 5
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();  // all, or a range
    std::optional<QString> contaDe, contaAte;
    bool mostrarSemMovimento = false;  // " Contas sem Movimento "
    bool zebrar = false;
    bool quebraPagina = false;
    int paginaInicial = 1;
};

struct BalanceteAnual {
    FiltroBalanceteAnual filtro;
    int grau = 0;
    // The rows of the range as the trial balance rolls them up; `visivel` follows this
    // report's rule.
    Balancete balancete;
};

QString validaFiltroBalanceteAnual(const FiltroBalanceteAnual& filtro);

// Rows are hidden past the grade, and (unless accounts without movement are shown) when their
// code is longer than one character and they have no opening balance, debits or credits. The
// group summary adds the analytic rows' movement by group. Throws std::invalid_argument with
// the message of an unusable filter.
BalanceteAnual montaBalanceteAnual(fb::Attachment& contabil, const FiltroBalanceteAnual& filtro, const QString& mascara);

// The text export ("exportatxt"): the header "N.O.¬Cod.Cont.¬Descricao¬Anterior¬Debitos¬Creditos¬Saldo"
// and one line per printed row (short code, dotted code, name, the four amounts as printed).
QStringList linhasTextoBalanceteAnual(const BalanceteAnual& balancete, const QString& mascara);
// Writes them to the file as the module's other text files (Windows-1252, CRLF), complete or
// not at all; throws exports::FalhaExportacao (a std::runtime_error) with the Portuguese text.
void gravaTextoBalanceteAnual(const BalanceteAnual& balancete, const QString& mascara, const QString& arquivo);
// The message shown after the export.
QString mensagemTextoBalanceteAnual();

}  // namespace reports
