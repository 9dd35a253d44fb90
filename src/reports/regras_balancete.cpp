/*
 * Holds the trial-balance rules that do not depend on any layout. It maps a "Grau" menu item to a
 * maximum code length and decides from that length and the filter flags whether a row prints. It
 * adds up the movement of account groups 1 to 4, taken from the first character of the code, and
 * turns those totals into the simulated closing line. It also maps a menu caption to the caption
 * that picks the report.
 */
#include "reports/regras_balancete.h"

#include "reports/mascara_contas.h"

namespace reports {

int grauPara(const QString& mascara, GrauBalancete item) {
    const int index = static_cast<int>(item);
    if (mascara.trimmed().isEmpty() || mascara.trimmed() == kMascaraPadrao) {
        static const int padrao[] = {3, 4, 5, 0, 10, 10};
        return padrao[index];
    }
    return index + 4;
}

bool linhaBalanceteVisivel(int L, int grau, bool semMovimento, bool simulado, bool mostrarSemMovimento,
                           QChar primeiroDigito) {
    bool visivel;
    // A zero-movement row whose code is longer than 5 is hidden before the other tests. A shorter
    // zero-movement row only disappears through the "sem movimento" rule below.
    if (semMovimento && L > 5) {
        visivel = false;
    } else if (simulado) {
        // When simulating, groups 3 to 6 are hidden, and other rows need a length strictly below
        // the grade. Without simulation, a length equal to the grade is allowed.
        const bool resultado = primeiroDigito >= u'3' && primeiroDigito <= u'6';
        visivel = !resultado && (grau < 1 || L < grau);
    } else {
        visivel = grau < 1 || L <= grau;
    }
    // With "Contas sem Movimento" off, this overrides the earlier result. For example, with
    // simulado on, digit '4', L=3, grau=5 and some movement, the row is first hidden but then
    // shown because 5 >= 3.
    if (!mostrarSemMovimento) {
        if (semMovimento)
            visivel = false;
        else if (grau >= L)
            visivel = true;
    }
    return visivel;
}

void TotaisGrupos::soma(const QString& contas, money::Money resultado) {
    // Only codes longer than 7 characters are summed. The range tests compare strings, so "1.." is
    // at least "1" and below "2".
    if (contas.size() <= 7) return;
    if (contas >= u"1" && contas < u"2")
        ativo += resultado;
    else if (contas >= u"2" && contas < u"3")
        passivo += resultado;
    else if (contas >= u"3" && contas < u"4")
        receitas += resultado;
    else if (contas >= u"4" && contas < u"5")
        despesas += resultado;
}

LinhaFechamento linhaFechamento(const TotaisGrupos& grupos, money::Money anteriorReceitas, money::Money anteriorDespesas) {
    LinhaFechamento l;
    // With receitas -1000 and despesas 600, resultado is -400, debito is 600 and credito is 1000.
    l.resultado = grupos.receitas + grupos.despesas;
    l.mostrar = !l.resultado.isZero();
    l.anterior = anteriorReceitas + anteriorDespesas;
    l.debito = grupos.despesas;
    l.credito = -grupos.receitas;
    l.saldo = l.anterior + grupos.receitas + grupos.despesas;
    return l;
}

std::optional<QString> legendaDoFiltroBalancete(const QString& itemDoMenu) {
    QString item = itemDoMenu;
    // The '&' mnemonic marks are removed before comparing, so "&Balancete Mensal" matches.
    item.remove(u'&');
    if (item == u"Balancete Mensal" || item == u"Balanço Patrimonial") return item;
    // The menu spells the item without the "n"; the caption, which chooses the report, has it.
    if (item == u"Demostrativo de Resultado" || item == u"Demonstrativo de Resultado")
        return QStringLiteral("Demonstrativo de Resultado");
    return std::nullopt;
}

}  // namespace reports
