/*
 * Builds the user-facing messages of the chart of accounts, with "\r" separating the lines of each
 * message.
 */
#include "ledger/mensagens_plano.h"

namespace ledger::mensagens {

QString contaJaCadastrada(int codigoContabil, const QString& contas, const QString& nome) {
    return QStringLiteral("Conta Já Cadastrada\rCodigo Resumido: ") + QString::number(codigoContabil) +
           QStringLiteral("\r") + QStringLiteral("Codigo Contábil: ") + contas + QStringLiteral("\r") +
           QStringLiteral("Descrição da Conta:") + nome;
}

QString perguntaSubConta(const QString& nomeDoPai) {
    // The parent's name gets a line of its own, followed directly by the question mark.
    return QStringLiteral("Cadastrar Sub-Conta da conta\r") + nomeDoPai + QStringLiteral("?");
}

QString semSubContaLivre(const QString& contasFormatada) {
    return QStringLiteral("Não há código livre para uma nova sub-conta de ") + contasFormatada +
           QStringLiteral(":\ro nível seguinte já está completo. Digite o código da conta.");
}

}  // namespace ledger::mensagens
