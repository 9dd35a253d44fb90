/*
 * Builds the author of posting writes from the session's user and rights row, and raises
 * LancamentoRecusado when that row lacks the right asked for.
 */
#include "ledger/autor_gravacao.h"

#include "data/session/verifica_acesso.h"
#include "ledger/lancamento.h"
#include "data/session/dados.h"

namespace ledger {

namespace {

// The message names the module when the row carries a program name; a blank name gives the shorter
// message.
[[noreturn]] void recusa(const QString& acao, const data::DireitoAcesso& direitos) {
    const QString modulo = direitos.programa.trimmed();
    if (modulo.isEmpty()) throw LancamentoRecusado(QStringLiteral("Usuário sem permissão para %1 lançamentos.").arg(acao));
    throw LancamentoRecusado(QStringLiteral("Usuário sem permissão para %1 lançamentos em \"%2\".").arg(acao, modulo));
}

}  // namespace

AutorGravacao::AutorGravacao(int usuario, data::DireitoAcesso direitos)
    : usuario_(usuario), direitos_(std::move(direitos)) {}

AutorGravacao AutorGravacao::daSessao(const data::Dados& dados, const QString& modulo) {
    const QString chave = data::ChavePrograma(modulo);
    const int usuario = dados.usuarioEmUso();
    // The administrator gets a full-rights row. A user with no row for the module gets one holding
    // only the user and key, with every other field default-built.
    if (dados.administrador()) return {usuario, data::DireitoAcesso::total(usuario, chave)};
    if (const data::DireitoAcesso* d = dados.localizaAcesso(chave)) return {usuario, *d};
    return {usuario, data::DireitoAcesso{0, usuario, chave, {}, {}, {}, {}, {}}};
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

}  // namespace ledger
