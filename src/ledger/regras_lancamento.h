#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ledger/lancamento.h"

namespace ledger {

// What the chart says about an account, and the cost-centre register about a cost centre.
struct ContaCadastrada {
    int codigoContabil = 0;
    QString contas;
    QString nome;
    QString tipo;  // "N" = grouping account, takes no postings
    std::optional<QDate> dataFinal;
};

struct CentroCadastrado {
    int centroCusto = 0;
    QString nome;
    std::optional<QDate> dataMin;
    std::optional<int> ccustoFin;
};

// The posting rules, each with the message the user sees. They raise LancamentoRecusado.
namespace regras {

enum class Operacao { InclusaoOuAlteracao, ExclusaoDoLancamento };

// The posting date must be later than the company's lock date, when one is set. Deleting a
// whole posting says so without the line naming where the date is defined.
void verificaTravaContabil(const QDate& data, const std::optional<QDate>& trava, Operacao operacao);

void verificaHistorico(const QString& historico);
void verificaData(const QDate& data);
void verificaLado(const QString& tipo);
void verificaValor(const money::Money& valor);

// The account of a line: it must exist; with `aceitaLancamento`, it must take postings; with
// `vigencia`, its final date must not be before the posting date.
void verificaConta(const std::optional<ContaCadastrada>& conta, const QDate& data, bool aceitaLancamento,
                   bool vigencia);

// The cost centre of a line (when set): it must exist; with `vigencia`, it must already be
// open on the posting date.
void verificaCentroCusto(const std::optional<CentroCadastrado>& centro, const QDate& data, bool vigencia);

// Changing or deleting a line (or the header) whose cost centre opens after the posting date.
void verificaTravaCentroCusto(const std::optional<CentroCadastrado>& centro, const QDate& data);

// The debit and credit sums of the lines must be equal.
void verificaEquilibrio(const Saldos& saldos);

// The line a new grid row proposes from the posting's DIFERENCA (debits − credits): a debit
// of what is missing on the debit side, else a credit of the excess; a debit of 0,00 on an
// empty or balanced posting.
LinhaLancamento propoeLinha(const money::Money& diferenca);

// The guard that keeps the last changer on an unbalanced posting.
bool podeDeixarLancamento(const Saldos& saldos, std::optional<int> ultimoAlterador, int usuario);
QString mensagemLancamentoComDiferenca();

// The standard history that does not exist.
QString mensagemHistoricoPadraoInexistente();

}  // namespace regras
}  // namespace ledger
