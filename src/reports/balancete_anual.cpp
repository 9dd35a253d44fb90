/*
 * Builds a one-year trial balance by turning the year into a 1 January to 31 December
 * FiltroBalancete with every grade, and letting montaBalancete read and roll up the sums. It then
 * recomputes each row's visibility and stripe by this report's own grade and movement rule. The
 * text export walks only the visible rows and joins their fields with '¬'.
 */
#include "reports/balancete_anual.h"

#include <QDate>
#include <stdexcept>

#include "exports/arquivo_texto.h"
#include "reports/mascara_contas.h"
#include "reports/valida_filtro_livros.h"

namespace reports {

QString validaFiltroBalanceteAnual(const FiltroBalanceteAnual& f) {
    // Checked first, so QDate is never built from an unusable year.
    if (f.ano < 1900 || f.ano > 9999) return QStringLiteral("Informe o Ano com quatro dígitos.");
    if (f.centros.isNothing()) return QStringLiteral("O centro de custo inicial é maior que o final.");
    return validaFaixaDeContas(f.contaDe, f.contaAte);
}

BalanceteAnual montaBalanceteAnual(fb::Attachment& contabil, const FiltroBalanceteAnual& f, const QString& mascara) {
    if (QString erro = validaFiltroBalanceteAnual(f); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    // Only the fields this report offers are copied; the closing and statement options keep their
    // defaults, so the monthly balances serve whenever every centre is taken.
    FiltroBalancete fa;
    fa.de = QDate(f.ano, 1, 1);
    fa.ate = QDate(f.ano, 12, 31);
    fa.centros = f.centros;
    fa.contaDe = f.contaDe;
    fa.contaAte = f.contaAte;
    fa.grau = GrauBalancete::Todos;
    fa.paginaInicial = f.paginaInicial;
    fa.quebraPagina = f.quebraPagina;
    fa.zebrar = f.zebrar;
    BalanceteAnual a;
    a.filtro = f;
    a.grau = grauDoisPeriodos(f.grau);
    a.balancete = montaBalancete(contabil, fa, mascara);
    int impressas = 0;
    for (LinhaBalancete& l : a.balancete.linhas) {
        const int L = static_cast<int>(l.contas.size());
        // Grade 0 shows every length; otherwise the code must be shorter than the grade, so grade
        // 5 prints codes of up to 4 characters. One-character rows print even without movement.
        l.visivel = (a.grau == 0 || L < a.grau) && (f.mostrarSemMovimento || L <= 1 || !l.semMovimento());
        // Recomputed for every row, so stripes set by montaBalancete under its own visibility are
        // replaced.
        l.listrada = l.visivel && L > 1 && f.zebrar && (impressas++ % 2 == 1);
    }
    return a;
}

QStringList linhasTextoBalanceteAnual(const BalanceteAnual& a, const QString& mascara) {
    QStringList linhas{QStringLiteral("N.O.¬Cod.Cont.¬Descricao¬Anterior¬Debitos¬Creditos¬Saldo")};
    for (const LinhaBalancete& l : a.balancete.linhas) {
        if (!l.visivel) continue;
        linhas << QStringList{QString::number(l.codigo), mascaraConta(l.contas, mascara), l.nome.trimmed(),
                              l.anterior.formatDC(), l.debito.format(), l.credito.format(), l.saldo().formatDC()}
                      .join(u'¬');
    }
    return linhas;
}

void gravaTextoBalanceteAnual(const BalanceteAnual& a, const QString& mascara, const QString& arquivo) {
    exports::ArquivoTexto saida(arquivo);
    for (const QString& linha : linhasTextoBalanceteAnual(a, mascara)) saida.escreveLinha(linha);
    saida.conclui();
}

QString mensagemTextoBalanceteAnual() { return QStringLiteral("O relatório Balancete foi exportado para o .txt"); }

}  // namespace reports
