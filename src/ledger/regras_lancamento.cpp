/*
 * Posting checks that either return or throw LancamentoRecusado with the text the user sees,
 * through recusa. Each check is independent, so the caller chooses which to run and in what order.
 * propoeLinha and podeDeixarLancamento compute a result instead of throwing.
 */
#include "ledger/regras_lancamento.h"

namespace ledger::regras {

namespace {

QString ddmmaaaa(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Never returns, which lets the checks below dereference an optional right after testing it.
[[noreturn]] void recusa(const QString& mensagem) { throw LancamentoRecusado(mensagem); }

}  // namespace

void verificaTravaContabil(const QDate& data, const std::optional<QDate>& trava, Operacao operacao) {
    // A missing or invalid lock, or a date after it, passes. A date equal to the lock is refused.
    // With a lock of 31/01, a posting on 31/01 is refused and one on 01/02 passes.
    if (!trava || !trava->isValid() || data > *trava) return;
    QString m = QStringLiteral("Impossível inserir/alterar/excluir lançamento com data inferior a ") + ddmmaaaa(*trava);
    // Only inserts and changes get the line naming where the lock is defined.
    if (operacao == Operacao::InclusaoOuAlteracao) m += QStringLiteral("\rDefinido em Cadastro da Empresa");
    recusa(m);
}

void verificaHistorico(const QString& historico) {
    if (historico.trimmed().isEmpty()) recusa(QStringLiteral("Informe o histórico do lançamento"));
}

void verificaData(const QDate& data) {
    if (!data.isValid()) recusa(QStringLiteral("Informe a data do lançamento"));
}

void verificaLado(const QString& tipo) {
    if (tipo != QLatin1String("D") && tipo != QLatin1String("C"))
        recusa(QStringLiteral("Valores possiveis D-Debito ou C-Credito"));
}

void verificaValor(const money::Money& valor) {
    // Zero is allowed. Only a value below an empty Money is refused.
    if (valor < money::Money()) recusa(QStringLiteral("O valor da partida não pode ser negativo (o lado é dado por D ou C)"));
}

void verificaConta(const std::optional<ContaCadastrada>& conta, const QDate& data, bool aceitaLancamento,
                   bool vigencia) {
    // The checks stop at the first failure. The dereferences below are reached only when the
    // account exists.
    if (!conta) recusa(QStringLiteral("Conta Contábil não Cadastrada"));
    if (aceitaLancamento && conta->tipo == QLatin1String("N"))
        recusa(QStringLiteral("Conta Contábil não Permite Lançamento"));
    // An invalid posting date skips the vigency test. A final date equal to the posting date still
    // passes.
    if (vigencia && conta->dataFinal && data.isValid() && *conta->dataFinal < data)
        recusa(QStringLiteral("Conta Contábil não Permite Lançamento posterior a ") + ddmmaaaa(*conta->dataFinal));
}

void verificaCentroCusto(const std::optional<CentroCadastrado>& centro, const QDate& data, bool vigencia) {
    if (!centro) recusa(QStringLiteral("Centro de Custo não Cadastrado"));
    // An opening date equal to the posting date passes. Only an opening date after it is refused.
    if (vigencia && centro->dataMin && data.isValid() && *centro->dataMin > data)
        recusa(QStringLiteral("A data minima para utilização do Centro de Custo\r") + centro->nome +
               QStringLiteral("\resta estabelecidade para ") + ddmmaaaa(*centro->dataMin) +
               QStringLiteral("\rfavor utilizar outro centro de custos"));
}

void verificaTravaCentroCusto(const std::optional<CentroCadastrado>& centro, const QDate& data) {
    // Unlike verificaCentroCusto, a missing centre, missing opening date or invalid date passes
    // silently here.
    if (!centro || !centro->dataMin || !data.isValid() || !(data < *centro->dataMin)) return;
    recusa(QStringLiteral("A data minima para alteração/exclusão do Centro de Custo\r") + centro->nome +
           QStringLiteral("\resta estabelecidade para ") + ddmmaaaa(*centro->dataMin) +
           QStringLiteral("\rImpossivel alteração/exclusão"));
}

void verificaEquilibrio(const Saldos& saldos) {
    // Any nonzero difference is refused, and the message shows all three sums.
    if (!saldos.diferenca.isZero())
        recusa(QStringLiteral("Lançamento sem equilíbrio: Débitos ") + saldos.debitos.format() +
               QStringLiteral(", Créditos ") + saldos.creditos.format() + QStringLiteral(", Diferença ") +
               saldos.diferenca.format());
}

LinhaLancamento propoeLinha(const money::Money& diferenca) {
    LinhaLancamento l;
    // Zero or negative goes to the debit side. A difference of -150,00 proposes D 150,00, +80,00
    // proposes C 80,00, and 0 proposes D 0,00.
    if (diferenca <= money::Money()) {
        l.tipo = QStringLiteral("D");
        l.valor = -diferenca;
    } else {
        l.tipo = QStringLiteral("C");
        l.valor = diferenca;
    }
    l.historico = QStringLiteral(" ");
    return l;
}

bool podeDeixarLancamento(const Saldos& saldos, std::optional<int> ultimoAlterador, int usuario) {
    // An unbalanced posting may be left only by someone other than its last changer. An unknown
    // last changer never equals usuario, so it lets anyone leave.
    return saldos.diferenca.isZero() || ultimoAlterador != usuario;
}

QString mensagemLancamentoComDiferenca() {
    return QStringLiteral("Lançamento com Diferença. Primeiro complete antes de sair");
}

QString mensagemHistoricoPadraoInexistente() { return QStringLiteral("Codigo de Historico Padrão não Cadastrado"); }

}  // namespace ledger::regras
