#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "costs/cost_centre_selection.h"
#include "data/money/money.h"
#include "reports/parametros_livros.h"
#include "reports/regras_balancete.h"

namespace fb { class Attachment; class Transaction; }

namespace reports {

// The reports the trial-balance filter produces; the caption chosen by the menu selects one.
// The balance sheet and the income statement are the same rows under their own rules
// (reports/demonstracoes.h).
enum class ModoBalancete { Balancete, BalancoPatrimonial, DemonstrativoResultado };

// The first digits of the income statement's accounts (from the module parameters).
struct GruposResultado {
    QChar de = u'3', ate = u'4';
    bool operator==(const GruposResultado&) const = default;
};

struct FiltroBalancete {
    ModoBalancete modo = ModoBalancete::Balancete;
    QDate de, ate;
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
    GrauBalancete grau = GrauBalancete::Grau6;
    std::optional<QString> contaDe, contaAte;  // structured codes (digits); none: "Todos"
    bool simularFechamento = false;
    bool semEncerramento = false;      // leaves out the year-end closing postings
    bool mostrarSemMovimento = false;  // " Contas sem Movimento "
    bool quebraPagina = true;          // "Quebra de página"
    bool zebrar = false;               // " Zebrar Papel "
    bool assinaturas = true;           // "Assinaturas"
    int paginaInicial = 1;
    // The statements' own inputs.
    bool antesEncerramento = false;    // "Emissão antes do encerramento": the period leaves out the closing postings
    bool colunaResultado = false;      // "Mostrar Coluna Resultado"
    GruposResultado gruposResultado;   // the income statement's groups
    bool varianteEntidade = false;     // the client entity's income statement (codes of 5 or fewer always print)
};

// One account of the chart with the sums of its subtree.
struct LinhaBalancete {
    int codigo = 0;
    QString contas;
    QString nome;
    QString tipo;  // "N": synthetic (bold)
    money::Money anterior, debito, credito;
    money::Money resultado() const { return debito - credito; }
    money::Money saldo() const { return anterior + debito - credito; }
    bool semMovimento() const { return anterior.isZero() && debito.isZero() && credito.isZero(); }
    bool visivel = false;
    bool listrada = false;  // zebra stripe (rows past level 1 only)
};

struct Balancete {
    FiltroBalancete filtro;
    int grau = 0;
    std::vector<LinhaBalancete> linhas;  // every account of the range, in CONTAS order
    TotaisGrupos grupos;
    LinhaFechamento fechamento;          // meaningful with simularFechamento
    // "Total Geral": the sums of the one-character rows.
    money::Money totalAnterior, totalDebito, totalCredito;
    money::Money totalResultado() const { return totalDebito - totalCredito; }
    money::Money totalFinal() const { return totalAnterior + totalDebito - totalCredito; }
    // The balance sheet's check: assets, liabilities and equity, and the result not yet carried
    // to equity (open result accounts and the closing account), from every account's own lines.
    money::Money ativo, passivo, resultadoAberto;
};

// Message for a range whose first account comes after the last, or codes that are not digits.
QString validaFiltroBalancete(const FiltroBalancete& filtro);

// The trial balance read in one grouped pass over the posting lines up to the end date
// (opening and movement together), rolled up the chart by code prefix. With a cost-centre
// selection the opening balance covers the same centres as the movement. Throws
// std::invalid_argument with a Portuguese message for an unusable filter (nothing ticked,
// inverted dates), fb::FbError on database errors.
Balancete montaBalancete(fb::Attachment& contabil, const FiltroBalancete& filtro, const QString& mascara);

// Per-account sums (own lines only) before and within the period.
struct SomaConta {
    int codigo;
    money::Money anterior, debito, credito;
    bool operator==(const SomaConta&) const = default;
};
// Read from the posting lines in one grouped pass.
std::vector<SomaConta> leSomasLancamentos(fb::Attachment& contabil, const FiltroBalancete& filtro);
// The sums the trial balance adds, inside the caller's transaction: from the monthly balances
// where they serve, else from the posting lines.
std::vector<SomaConta> leSomasDoPeriodo(fb::Attachment& contabil, fb::Transaction& tx, const FiltroBalancete& filtro);
// Read from the monthly balances (SALDOMENSAL) when the period is whole months and every cost
// centre is taken; nullopt otherwise.
std::optional<std::vector<SomaConta>> leSomasMensais(fb::Attachment& contabil, const FiltroBalancete& filtro);

// The same, from per-account sums already read.
struct ContaPlano {
    int codigo;
    QString contas, nome, tipo;
};
Balancete montaBalancete(const std::vector<ContaPlano>& plano, const std::vector<SomaConta>& somas,
                         const FiltroBalancete& filtro, const QString& mascara);
// The whole chart in CONTAS order, inside the caller's transaction.
std::vector<ContaPlano> lePlanoDeContas(fb::Attachment& contabil, fb::Transaction& tx);

}  // namespace reports
