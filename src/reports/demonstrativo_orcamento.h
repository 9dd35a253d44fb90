#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "costs/cost_centre_selection.h"
#include "data/money/money.h"

namespace fb { class Attachment; }

// The budget-accountability statements: each revenue (group 3) or expense (group 4) account of
// the trial balance set against its budget of the accounting table ORCAMENTO (per account and
// year; the finance module's budget per nature is another table).
namespace reports {

enum class DemonstrativoOrcamento {
    ReceitaSintetico,       // "Demonstrativo Sintetico da Receita"
    DespesaSintetico,       // "Demonstrativo Sintetico da Despesa"
    ReceitaAnalitico,       // "Demonstrativo Analitico da Receita"
    DespesaAnalitico,       // "Demonstrativo Analitico da Despesa"
    ReformulacaoReceita,    // "1ª Reformulação da Receita Orçamentária"
    ReformulacaoDespesa,    // "1ª Reformulação da Despesa Orçamentária"
    ComparativoReceita,     // "Comparativo de Receita Orçada com Arrecada"
    ComparativoDespesa,     // "Comparativo de Despesa Fixada com Executada"
    ReformulacaoReceitaII,  // "Reformulação da Receita Orçamentária"
    ReformulacaoDespesaII,  // "Reformulação da Despesa Orçamentária"
    BalancoOrcamentario,    // "Balanço Orçamentário": groups 3 and 4 together
};

// The items of "Grau do Balancete", in order: Grau 3/4/5 → 3/4/5, Todos → 0 (no limit).
enum class GrauOrcamento { Grau3 = 0, Grau4, Grau5, Todos };
int grauOrcamento(GrauOrcamento item);

// What sets one statement apart from the others.
struct MembroOrcamento {
    DemonstrativoOrcamento tipo;
    QString comando;       // contabil-cli prestacao <comando>
    QString classeFiltro;  // the filter window the menu opens
    QString itemDoMenu;    // the menu item (its rights row) and the filter's caption
    QString legenda;       // the filter's caption
    QString titulo;        // the report's title
    QString nomeRelatorio; // the report form's name in the page footer
    QChar grupoDe, grupoAte;
    bool analitico = false;  // the trial balance alone, without budget and without grade
    bool paisagem = false;
    GrauOrcamento grauPadrao = GrauOrcamento::Grau4;
};
const std::vector<MembroOrcamento>& membrosOrcamento();
const MembroOrcamento& membroOrcamento(DemonstrativoOrcamento tipo);
std::optional<DemonstrativoOrcamento> membroPorComando(const QString& comando);
std::optional<DemonstrativoOrcamento> membroPorClasse(const QString& classeFiltro);

struct FiltroOrcamento {
    DemonstrativoOrcamento tipo = DemonstrativoOrcamento::ReceitaSintetico;
    QDate de, ate;
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
    GrauOrcamento grau = GrauOrcamento::Grau4;
    bool quebraPagina = true;
    bool zebrar = false;
    bool assinaturas = true;
    int paginaInicial = 1;
};

// One account: the trial balance's figures of its subtree and the budget of its subtree for the
// budget year (the year of the start date) and the year after.
struct LinhaOrcamento {
    int codigo = 0;
    QString contas, nome, tipo;
    money::Money anterior, debito, credito;
    money::Money orcamento, orcamento1, suplemento, suplemento1, anulacao;
    money::Money proposto;  // the proposal's own sum of the year (no roll-up)
    money::Money saldo() const { return anterior + debito - credito; }
    bool semValores() const {
        return orcamento.isZero() && anterior.isZero() && debito.isZero() && credito.isZero();
    }
    money::Money reformulado() const { return orcamento + suplemento - anulacao; }
    bool visivel = false;
    bool listrada = false;
};

struct DemonstrativoOrcamentario {
    FiltroOrcamento filtro;
    int ano = 0;   // the budget year
    int grau = 0;
    std::vector<LinhaOrcamento> linhas;  // the accounts of the groups, in CONTAS order
    money::Money saldoPrimeiraLinha;     // the base of the reformulations' "%"
};

// The revenue difference: what was collected beyond the budget when the balance is a credit
// (−SALDO − ORCAMENTO), the budget less the balance otherwise.
money::Money diferencaReceita(money::Money saldo, money::Money orcamento);
// The expense difference: ORCAMENTO − SALDO.
money::Money diferencaDespesa(money::Money saldo, money::Money orcamento);
// The difference of a row by its group: revenue rule for group 3, expense rule otherwise.
money::Money diferencaDaConta(const QString& contas, money::Money saldo, money::Money orcamento);
// SALDO as a share of the first row's, "#,##0.00%"; "0,00%" when that base is zero.
QString percentualDoSaldo(money::Money saldo, money::Money base);
// Whether a row prints: not when budget, opening, debits and credits are all zero; otherwise
// within the grade (0: every length; else codes shorter than the grade).
bool linhaOrcamentoVisivel(const LinhaOrcamento& l, int grau);

// The message that refuses the filter ("" accepts it).
QString validaFiltroOrcamento(const FiltroOrcamento& filtro);

// The statement: the trial balance of the period by its own grouped read (the same accounts,
// centres and dates give the same balances), the budget read in one grouped query and rolled up
// the chart like the balances. Throws std::invalid_argument with the message of an unusable
// filter, fb::FbError on database errors.
DemonstrativoOrcamentario montaDemonstrativoOrcamento(fb::Attachment& contabil, const FiltroOrcamento& filtro,
                                                      const QString& mascara);

// "Proposta Orçamentária" of a year: the trial balance of 1 January to 31 December of the year,
// groups 3 and 4, and for each account the sum of its budget rows of the year ("Orçamento
// Proposto"). With "Contas Zeradas" = "Não" a row prints exactly when that sum is not zero.
struct FiltroPropostaOrcamento {
    int ano = 0;
    GrauOrcamento grau = GrauOrcamento::Grau4;
    bool contasZeradas = false;  // "Sim"
    bool assinaturas = true;
};
// The year typed in "Ano": four digits, else nullopt.
std::optional<int> anoDaProposta(const QString& texto);
DemonstrativoOrcamentario montaPropostaOrcamento(fb::Attachment& contabil, const FiltroPropostaOrcamento& filtro,
                                                  const QString& mascara);

}  // namespace reports
