#include "cli/direitos_cli.h"

#include "cli/cli_contexto.h"
#include "data/session/verifica_acesso.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"

namespace cli {

namespace {

bool permite(const data::DireitoAcesso& d, Direito direito) {
    switch (direito) {
    case Direito::Incluir: return d.podeIncluir();
    case Direito::Alterar: return d.podeAlterar();
    case Direito::Excluir: return d.podeExcluir();
    case Direito::Imprimir: return d.podeImprimir();
    }
    return false;
}

QString verbo(Direito direito) {
    switch (direito) {
    case Direito::Incluir: return QStringLiteral("incluir");
    case Direito::Alterar: return QStringLiteral("alterar");
    case Direito::Excluir: return QStringLiteral("excluir");
    case Direito::Imprimir: return QStringLiteral("imprimir");
    }
    return {};
}

}  // namespace

void confereDireito(Contexto& ctx, const QString& modulo, Direito direito) {
    const int usuario = ctx.login().codigo;
    data::Dados dados(ctx.sgbd().Fatura(), ctx.sgbd().Contabil());
    dados.defineUsuario(usuario);
    if (dados.administrador()) return;
    const data::DireitoAcesso* d = dados.localizaAcesso(data::ChavePrograma(modulo));
    if (!d || !permite(*d, direito))
        throw Falha(QStringLiteral("Usuário sem permissão para %1 em \"%2\".").arg(verbo(direito), modulo));
}

}  // namespace cli
