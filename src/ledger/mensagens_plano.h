#pragma once

#include <QString>

// The chart window's own words, shared by the window, the command line and the import.
namespace ledger::mensagens {

// "Conta Já Cadastrada\rCodigo Resumido: 12\rCodigo Contábil: 11101001\rDescrição da Conta:Caixa"
QString contaJaCadastrada(int codigoContabil, const QString& contas, const QString& nome);
// "Cadastrar Sub-Conta da conta\r<nome>?"
QString perguntaSubConta(const QString& nomeDoPai);
// The level under the parent is full: no code can be proposed.
QString semSubContaLivre(const QString& contasFormatada);
inline const QString kNaoMudaPermiteLancamento =
    QStringLiteral("Não é possivel mudar o campo Permite Lançamento\rJá existem registros nesta conta");
inline const QString kReferencialNaoCadastrado = QStringLiteral("Conta contábil de referencia não cadastrada");
inline const QString kReferencialVencido = QStringLiteral("Data Final de utilização < Data de hoje");
// The database's dependent-rows refusal, as the error translation words it.
inline const QString kHaDependentes = QStringLiteral("Não pode executar Comando SQL. Há objetos dependentes");
inline const QString kRegistroNaoEncontrado = QStringLiteral("Registro não Encontrado!");

}  // namespace ledger::mensagens
