#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/money/money.h"
#include "ledger/autor_gravacao.h"

namespace fb { class Attachment; class Transaction; }

namespace ledger {

// The module's name in the catalogue and the rights table (its menu caption without "&").
inline const QString kModuloFechamento = QStringLiteral("Fechamento de Exercicio");

// The cost centre every closing line goes to, whatever centres were computed.
inline constexpr int kCentroFechamento = 999;

// A closing the rules refuse before anything is written; the text is the user's message.
class FechamentoRecusado : public std::runtime_error {
public:
    explicit FechamentoRecusado(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The cost centres of a closing: every line ("Todos") or the ticked centres (lines without a
// centre always count, as centre 0).
struct CentrosFechamento {
    bool todos = true;
    QList<int> marcados;

    static CentrosFechamento todosOsCentros() { return {}; }
    static CentrosFechamento lista(QList<int> centros);
    // "0" followed by ",n" for each ticked centre ("0,1,7,12"); "0" for all.
    QString textoLista() const;
    bool vazio() const { return !todos && marcados.isEmpty(); }
};

struct PeriodoFechamento {
    QDate de, ate;
    CentrosFechamento centros;
    // "Calcular Saldo do dia": the calculation leaves out the closing postings already
    // written, giving the balances as they stood before any closing. The close itself always
    // counts them, so a balance already closed is never closed again.
    bool saldoDoDia = false;
};

// The period's message for an unusable period or selection; empty when it can be computed.
QString validaPeriodoFechamento(const PeriodoFechamento& p);

// Sums of one account's own lines: before the start (opening) and within the period.
struct SomaPeriodo {
    int codigo = 0;
    money::Money anterior, debito, credito;
};

// Reads the per-account sums of the lines dated up to `ate`, of the given cost centres
// (nullopt: every line), inside the caller's transaction, in one grouped pass;
// `semEncerramento` leaves out the closing postings. The books' balance service provides it
// (reports::leitorSomasDoBalancete), so the closing and the trial balance add the same lines.
using LeitorSomas = std::function<std::vector<SomaPeriodo>(
    fb::Attachment&, fb::Transaction&, const QDate& de, const QDate& ate, const std::optional<QList<int>>& centros,
    bool semEncerramento)>;

// The module parameters the closing reads (EMPRESACONFIG, system CONTABIL).
struct ParametrosFechamento {
    QString contaFechamento = QStringLiteral("51101001");  // ContadeFechamento
    QString grupoFinal = QStringLiteral("5");              // GrupoFinalFechamento, as stored
    // Length of the codes of the analytic accounts whose balances are closed and summed in
    // the totals (one company's chart uses 9).
    int digitosAnaliticos = 8;

    static ParametrosFechamento le(fb::Attachment& fatura);
    // From the stored values (an empty ContadeFechamento takes the default account).
    static ParametrosFechamento deValores(const QString& contaDeFechamento, const QString& grupoFinalFechamento);
    // The first code past the accounts listed ("8" when the parameter is empty) and past the
    // accounts whose lines are summed ("5" when empty).
    QString limiteDaLista() const;
    QString limiteDaSubarvore() const;
};

// One account of the chart as the closing lists it.
struct ContaFechamento {
    int codigo = 0;
    QString contas;
    QString nome;
    std::optional<QDate> dataInicial;
};

// One row of the grid: the account with the sums of itself and its subtree, and the balance of
// its own lines (what its closing posting carries).
struct LinhaCalculo {
    int codigo = 0;
    QString contas;
    QString nome;
    money::Money anterior, debito, credito;
    money::Money saldo() const { return anterior + debito - credito; }
    money::Money saldoProprio;
    bool somada = false;  // in the subtree list: its own lines count
};

struct CalculoFechamento {
    std::vector<LinhaCalculo> linhas;  // CONTAS order
    money::Money despesas;  // E: balances of the analytic accounts of group 4 and above
    money::Money receitas;  // R: balances of the analytic accounts below group 4
    // The totals panel: "Debito" E, "Credito" −R, "Saldo" −R − E (positive for a profit).
    money::Money totalDebito() const { return despesas; }
    money::Money totalCredito() const { return -receitas; }
    money::Money resultado() const { return -receitas - despesas; }
};

// The calculation from the two chart lists and the own-line sums (no database).
CalculoFechamento calculaFechamento(const std::vector<ContaFechamento>& lista,
                                    const std::vector<ContaFechamento>& subarvore,
                                    const std::vector<SomaPeriodo>& somas, int digitosAnaliticos = 8);

// The accounts that get a closing posting, in code order: analytic (at least the analytic
// length), summed, not the closing account itself, own balance not zero. Each posting takes the
// account's own lines only, so an account and its sub-accounts never close the same amount twice.
std::vector<const LinhaCalculo*> contasAEncerrar(const CalculoFechamento& c, const QString& contaFechamento,
                                                 int digitosAnaliticos = 8);

// "FCH" + the end date as dd/mm/yy.
QString marcaFechamento(const QDate& fim);
// "Fechamento do Exercicio de dd/mm/yyyy até dd/mm/yyyy", plus "\rCentros de Custos: Varios"
// when not every centre was taken.
QString historicoFechamento(const QDate& de, const QDate& ate, bool todosOsCentros);
// The refusal when the closing account or cost centre 999 is missing from the registers.
QString mensagemContaAusente(const QString& conta);
QString mensagemCentroAusente();

struct ResultadoFechamento {
    CalculoFechamento calculo;       // the balances closed, computed inside the close
    std::vector<int> lancamentos;    // NUMERO of each closing posting written
    int contasComNovaData = 0;       // accounts whose DATAINICIAL moved
};

// The year-end closing: calculation, close and reopening.
class FechamentoExercicio {
public:
    FechamentoExercicio(fb::Attachment& contabil, LeitorSomas leitor, ParametrosFechamento parametros);

    // "Executar Calculos". FechamentoRecusado for an unusable period or selection.
    CalculoFechamento calcula(const PeriodoFechamento& p);

    // "Fechar Periodo": checks the closing account and centre 999, recomputes the balances
    // inside its transaction, writes one posting per account to close through the posting
    // writer and moves DATAINICIAL of the accounts below group 5 to the day after the period,
    // all in one transaction: on any error nothing stays. A period already closed writes
    // nothing. The author needs the right to include.
    ResultadoFechamento fecha(const PeriodoFechamento& p, const AutorGravacao& autor);

    // "Abrir Periodo": ABREEXERCICIO of a four-digit year; the number of closing postings
    // removed. The author needs the right to delete.
    int abre(int ano, const AutorGravacao& autor);

    const ParametrosFechamento& parametros() const { return parametros_; }

private:
    CalculoFechamento calculaNa(fb::Transaction& tx, const PeriodoFechamento& p, bool contaEncerramentos);

    fb::Attachment& att_;
    LeitorSomas leitor_;
    ParametrosFechamento parametros_;
};

// The year "Abrir Periodo" offers: today minus twelve months.
int anoSugeridoParaAbertura(const QDate& hoje);
// The year typed for "Abrir Periodo": four digits, or nullopt.
std::optional<int> anoDeAbertura(const QString& texto);
QString perguntaAbertura(int ano);
QString mensagemAberturaExecutada();
QString mensagemFechamentoExecutado();

}  // namespace ledger
