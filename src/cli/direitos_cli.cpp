/*
 * Checks, before a command acts, that the signed-in user holds the right the command needs in one
 * module, mirroring the menu's rights rows. confereDireito asks the session for the administrator
 * flag and then for the rights row of the module's key. permite maps the requested right to that
 * row's column, and verbo supplies the word for the refusal message.
 */
#include "cli/direitos_cli.h"

#include "cli/cli_contexto.h"
#include "data/session/verifica_acesso.h"
#include "data/session/dados.h"

namespace cli {

namespace {

bool permite(const data::DireitoAcesso& d, Direito direito) {
    switch (direito) {
    case Direito::Acesso: return true;
    case Direito::Incluir: return d.podeIncluir();
    case Direito::Alterar: return d.podeAlterar();
    case Direito::Excluir: return d.podeExcluir();
    case Direito::Imprimir: return d.podeImprimir();
    }
    return false;
}

QString verbo(Direito direito) {
    switch (direito) {
    case Direito::Acesso: return QStringLiteral("acessar");
    case Direito::Incluir: return QStringLiteral("incluir");
    case Direito::Alterar: return QStringLiteral("alterar");
    case Direito::Excluir: return QStringLiteral("excluir");
    case Direito::Imprimir: return QStringLiteral("imprimir");
    }
    return {};
}

}  // namespace

data::DireitoAcesso confereDireito(Contexto& ctx, const QString& modulo, Direito direito) {
    data::Dados& dados = ctx.dados();
    const QString chave = data::ChavePrograma(modulo);
    // The administrator passes without any rights row being looked up.
    if (dados.administrador()) return data::DireitoAcesso::total(dados.usuarioEmUso(), chave);
    const data::DireitoAcesso* d = dados.localizaAcesso(chave);
    if (!d || !permite(*d, direito))
        throw Falha(QStringLiteral("Usuário sem permissão para %1 em \"%2\".").arg(verbo(direito), modulo));
    return *d;
}

}  // namespace cli
