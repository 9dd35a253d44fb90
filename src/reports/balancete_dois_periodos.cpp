/*
 * Builds the two-year comparison by running the trial balance once per calendar year over a single
 * chart read inside one read-only transaction. It then walks both results row by row, copying each
 * account's figures into one side-by-side row and adding the per-year group totals and Total
 * Geral. The comparative balance sheet keeps only groups 1 and 2, whereas the trial-balance mode
 * applies the account range.
 */
#include "reports/balancete_dois_periodos.h"

#include <QDate>
#include <QHash>
#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/transaction.h"
#include "reports/balancete.h"
#include "reports/valida_filtro_livros.h"

namespace reports {

int grauDoisPeriodos(GrauDoisPeriodos item) {
    switch (item) {
    case GrauDoisPeriodos::Grau3: return 3;
    case GrauDoisPeriodos::Grau4: return 4;
    case GrauDoisPeriodos::Grau5: return 5;
    case GrauDoisPeriodos::Todos: return 0;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

int ultimoAnoDasListas() { return QDate::currentDate().year() + 1; }

namespace {

QString validaAno(int ano, const QString& rotulo) {
    if (ano < 1900 || ano > 9999) return QStringLiteral("Informe o %1 com quatro dígitos.").arg(rotulo);
    return {};
}

bool comparadoInclui(const QString& contas) {
    // Groups 1 and 2 whole, whatever the length of the code.
    return !contas.isEmpty() && (contas[0] == u'1' || contas[0] == u'2');
}

}  // namespace

QString validaFiltroDoisPeriodos(const FiltroDoisPeriodos& f) {
    if (QString m = validaAno(f.ano1, QStringLiteral("Ano 1")); !m.isEmpty()) return m;
    if (QString m = validaAno(f.ano2, QStringLiteral("Ano 2")); !m.isEmpty()) return m;
    if (f.centros.isNothing()) return costs::CostCentreSelection::nothingSelectedMessage();
    if (f.modo == ModoDoisPeriodos::Balancete)
        if (QString m = validaFaixaDeContas(f.contaDe, f.contaAte); !m.isEmpty()) return m;
    return {};
}

bool linhaDoisPeriodosVisivel(const LinhaDoisPeriodos& l, int grau, bool simulado) {
    if (l.anos[0].semMovimento() && l.anos[1].semMovimento()) return false;
    // The first character is compared as a character, so every code starting with 3, 4, 5 or 6 is
    // hidden.
    if (simulado && !l.contas.isEmpty() && l.contas[0] >= u'3' && l.contas[0] <= u'6') return false;
    return grau == 0 || l.contas.size() < grau;
}

BalanceteDoisPeriodos montaBalanceteDoisPeriodos(fb::Attachment& contabil, const FiltroDoisPeriodos& f) {
    if (QString erro = validaFiltroDoisPeriodos(f); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    // One chart for both years keeps the two Balancete results aligned row by row, which the
    // pairing loop depends on.
    const std::vector<ContaPlano> plano = lePlanoDeContas(contabil, tx);

    // Each year through the trial balance: the same sums, roll-up and group totals.
    std::array<Balancete, 2> anos;
    for (int i = 0; i < 2; ++i) {
        FiltroBalancete fa;
        const int ano = i == 0 ? f.ano1 : f.ano2;
        fa.de = QDate(ano, 1, 1);
        fa.ate = QDate(ano, 12, 31);
        fa.centros = f.centros;
        fa.grau = GrauBalancete::Todos;
        // leSomasDoPeriodo takes the monthly balances for this whole-year filter when every centre
        // is selected. The empty mask and the absent range keep every chart row in each result.
        anos[i] = montaBalancete(plano, leSomasDoPeriodo(contabil, tx, fa), fa, QString());
    }

    BalanceteDoisPeriodos b;
    b.filtro = f;
    b.grau = grauDoisPeriodos(f.grau);
    int impressas = 0;
    // Rows are paired by position: both results come from the same chart with no range, so row k
    // is the same account in each year.
    for (std::size_t k = 0; k < anos[0].linhas.size(); ++k) {
        const LinhaBalancete& a = anos[0].linhas[k];
        const LinhaBalancete& c = anos[1].linhas[k];
        if (f.modo == ModoDoisPeriodos::BalancoComparado) {
            if (!comparadoInclui(a.contas)) continue;
        } else {
            if (f.contaDe && a.contas < *f.contaDe) continue;
            if (f.contaAte && a.contas > *f.contaAte) continue;
        }
        LinhaDoisPeriodos l;
        l.codigo = a.codigo;
        l.contas = a.contas;
        l.nome = a.nome;
        l.tipo = a.tipo;
        l.anos[0] = {a.anterior, a.debito, a.credito};
        l.anos[1] = {c.anterior, c.debito, c.credito};
        for (int i = 0; i < 2; ++i) {
            // Group totals and Total Geral are kept per year, from the rows that passed this
            // report's range or group filter.
            b.grupos[i].soma(l.contas, l.anos[i].debito - l.anos[i].credito);
            if (l.contas.size() == 1) {
                b.total[i].anterior += l.anos[i].anterior;
                b.total[i].debito += l.anos[i].debito;
                b.total[i].credito += l.anos[i].credito;
            }
        }
        l.visivel = linhaDoisPeriodosVisivel(l, b.grau, f.simularFechamento);
        if (l.visivel && l.contas.size() > 1) l.listrada = f.zebrar && (impressas++ % 2 == 1);
        b.linhas.push_back(std::move(l));
    }
    // The closing lines come from the full per-year results, not only from the rows kept here.
    for (int i = 0; i < 2; ++i) b.fechamento[i] = anos[i].fechamento;
    return b;
}

}  // namespace reports
