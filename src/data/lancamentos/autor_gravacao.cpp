/*
 * Builds the posting-write rights of the session user for one module and turns a missing right
 * into a LancamentoRecusado exception. daSessao picks the rights entry, and each exige* method
 * checks the matching pode* test before its action, throwing with a message that names the action
 * and, when known, the module.
 */
#include "data/lancamentos/autor_gravacao.h"

#include "data/common/verifica_acesso.h"
#include "data/lancamentos/lancamento.h"
#include "data/session/dados.h"

namespace lancamentos {

namespace {

// A blank programa field gives the message without the quoted module name; the function never
// returns normally.
[[noreturn]] void recusa(const QString& acao, const sessao::DireitoAcesso& direitos) {
    const QString modulo = direitos.programa.trimmed();
    if (modulo.isEmpty()) throw LancamentoRecusado(QStringLiteral("Usuário sem permissão para %1 lançamentos.").arg(acao));
    throw LancamentoRecusado(QStringLiteral("Usuário sem permissão para %1 lançamentos em \"%2\".").arg(acao, modulo));
}

}  // namespace

AutorGravacao::AutorGravacao(int usuario, sessao::DireitoAcesso direitos)
    : usuario_(usuario), direitos_(std::move(direitos)) {}

AutorGravacao AutorGravacao::daSessao(const sessao::Dados& dados, const QString& modulo) {
    const QString chave = comum::ChavePrograma(modulo);
    const int usuario = dados.usuarioEmUso();
    // Administrators skip the lookup and get the full-rights entry built for this key.
    if (dados.administrador()) return {usuario, sessao::DireitoAcesso::total(usuario, chave)};
    if (const sessao::DireitoAcesso* d = dados.localizaAcesso(chave)) return {usuario, *d};
    // A user with no stored entry for the key still gets one, holding only the number and key with
    // the other fields value-initialized, so the pode* checks run against an object rather than a
    // missing entry.
    return {usuario, sessao::DireitoAcesso{0, usuario, chave, {}, {}, {}, {}, {}}};
}

void AutorGravacao::exigeInclusao() const {
    if (!podeIncluir()) recusa(QStringLiteral("incluir"), direitos_);
}

void AutorGravacao::exigeAlteracao() const {
    if (!podeAlterar()) recusa(QStringLiteral("alterar"), direitos_);
}

void AutorGravacao::exigeExclusao() const {
    if (!podeExcluir()) recusa(QStringLiteral("excluir"), direitos_);
}

}  // namespace lancamentos
