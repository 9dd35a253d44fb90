/*
 * Implements the "direitos" command, which grants or removes a user's rights on a module, lists
 * one user's rights as CSV, and produces three access listings as CSV or as an exported report.
 * comandoDireitos dispatches on the first argument. Each handler restricts the accepted options,
 * parses them, logs in, and checks the operator's own right on admin::kModuloControleAcesso before
 * it reads or writes. Granting and removing go through admin::ControleAcesso, which is built with
 * the right that was checked. Module text is turned into its key by data::ChavePrograma before it
 * is compared or stored.
 */
#include <cstdio>

#include "admin/controle_acesso.h"
#include "admin/listas_direitos.h"
#include "admin/quadro_da_empresa.h"
#include "app/catalogo_menu.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "cli/saida_csv.h"
#include "data/connection/sgbd.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/dados.h"
#include "data/session/verifica_acesso.h"
#include "report_engine/report_export.h"

namespace cli {

namespace {

// A missing --usuario gives an empty string, and its toInt fails, so both absence and values such
// as "abc", "0" or "-3" end in Falha.
int usuarioDaOpcao(const Contexto& ctx) {
    bool ok = false;
    const int usuario = ctx.opcao(QStringLiteral("--usuario")).value_or(QString()).toInt(&ok);
    if (!ok || usuario <= 0) throw Falha(QStringLiteral("Informe o usuário com --usuario N (número maior que zero)."));
    return usuario;
}

// A right only makes sense for a module the program knows: an item of its menu or a row of
// the module catalogue. A typing error would otherwise create a right nothing ever reads.
QString moduloConhecido(fb::Attachment& fatura, const QString& texto) {
    // The text is normalized once, so the menu comparison and the SQL lookup use the same key; an
    // empty key means --modulo was absent or blank.
    const QString modulo = data::ChavePrograma(texto);
    if (modulo.isEmpty()) throw Falha(QStringLiteral("Informe o módulo com --modulo TEXTO."));
    // Menu items are checked first, so a module found in the menu is accepted without opening a
    // transaction on Fatura.
    for (const app::ItemMenu& item : app::catalogoMenu())
        if (data::ChavePrograma(item.nomeModulo()) == modulo) return modulo;
    // The catalogue table is reached only when no menu item matched the key.
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT 1 FROM PROGRAMASCONTABIL WHERE PROGRAMA = :P"));
    st.bind("P", modulo);
    if (st.executeQuery().next()) return modulo;
    throw Falha(QStringLiteral("Módulo desconhecido: \"%1\" (use o nome do item do menu, como \"Balancete Mensal\").")
                    .arg(modulo));
}

// Each flag is true only when its switch is on the command line; with none given, flags.algum() is
// false, and "retirar" uses that to remove the whole module row.
admin::Flags flagsDaLinha(const Contexto& ctx) {
    admin::Flags f;
    f.incluir = ctx.temOpcao(QStringLiteral("--incluir"));
    f.alterar = ctx.temOpcao(QStringLiteral("--alterar"));
    f.excluir = ctx.temOpcao(QStringLiteral("--excluir"));
    f.imprimir = ctx.temOpcao(QStringLiteral("--imprimir"));
    return f;
}

// login must run before confereDireito; the right it returns is handed to ControleAcesso together
// with the user now in session.
admin::ControleAcesso controleDoOperador(Contexto& ctx) {
    ctx.login();
    // The commands themselves check the operator's own "Controle de Acesso" row flag by flag.
    const data::DireitoAcesso direito = confereDireito(ctx, admin::kModuloControleAcesso, Direito::Acesso);
    return admin::ControleAcesso(ctx.sgbd().Fatura(), ctx.dados().usuarioEmUso(), direito);
}

// When conceder is true, the given flags are granted. When it is false and any switch is present,
// only those flags are cleared; with no switch, the module row is removed. The user and flags are
// parsed before any login.
int conceder(Contexto& ctx, bool conceder) {
    // Restricts the command line to these two valued options and four switches.
    aceitaSo(ctx, {QStringLiteral("--usuario"), QStringLiteral("--modulo")},
             {QStringLiteral("--incluir"), QStringLiteral("--alterar"), QStringLiteral("--excluir"),
              QStringLiteral("--imprimir")},
             1);
    const int usuario = usuarioDaOpcao(ctx);
    const admin::Flags flags = flagsDaLinha(ctx);
    admin::ControleAcesso controle = controleDoOperador(ctx);
    // The module is validated after the right check, because it needs the Fatura connection opened
    // by login.
    const QString modulo = moduloConhecido(ctx.sgbd().Fatura(), ctx.opcao(QStringLiteral("--modulo")).value_or(QString()));
    if (conceder) {
        controle.defineFlags(usuario, modulo, flags, true);
        std::printf("Acesso a \"%s\" concedido ao usuário %d.\n", modulo.toUtf8().constData(), usuario);
    } else if (flags.algum()) {
        controle.defineFlags(usuario, modulo, flags, false);
        std::printf("Permissões retiradas do usuário %d em \"%s\".\n", usuario, modulo.toUtf8().constData());
    } else {
        controle.retira(usuario, modulo);
        std::printf("Acesso a \"%s\" retirado do usuário %d.\n", modulo.toUtf8().constData(), usuario);
    }
    return 0;
}

int listar(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--usuario"), QStringLiteral("--saida")}, {}, 1);
    const int usuario = usuarioDaOpcao(ctx);
    ctx.login();
    // Everyone sees the own rights ("Meus Acessos"); another user's need the window's row.
    if (usuario != ctx.dados().usuarioEmUso()) confereDireito(ctx, admin::kModuloControleAcesso, Direito::Acesso);
    // Built with a default right, because only direitosDe is called on it.
    admin::ControleAcesso leitura(ctx.sgbd().Fatura(), ctx.dados().usuarioEmUso(), {});
    std::vector<QStringList> linhas;
    for (const data::DireitoAcesso& d : leitura.direitosDe(usuario))
        linhas.push_back({QString::number(d.acesso), QString::number(d.operador), d.programa, d.incluir, d.alterar,
                          d.excluir, d.imprimir});
    escreveCsv(ctx.opcao(QStringLiteral("--saida")),
               {"ACESSO", "OPERADOR", "PROGRAMA", "INCLUIR", "ALTERAR", "EXCLUIR", "IMPRIMIR"}, linhas);
    return 0;
}

// The window's three listings: "relatorio" ("Listagem de Acesso por Usuário" of one user, or of
// all without --usuario), "perfis" ("Listagem de Perfil de Usuários"), "tela" ("Listagem de
// Usuários com Acesso a Tela" of one module). Like the window's print buttons they need the
// print right of "Controle de Acesso".
int listagem(Contexto& ctx, const QString& qual) {
    // --usuario is accepted only for "relatorio" and --modulo only for "tela"; "perfis" takes only
    // --saida.
    QStringList opcoes{QStringLiteral("--saida")};
    if (qual == u"relatorio") opcoes << QStringLiteral("--usuario");
    if (qual == u"tela") opcoes << QStringLiteral("--modulo");
    aceitaSo(ctx, opcoes, {}, 1);
    std::optional<int> usuario;
    // Without --usuario the optional stays empty, and the "relatorio" listing functions receive it
    // that way.
    if (ctx.temOpcao(QStringLiteral("--usuario"))) usuario = usuarioDaOpcao(ctx);
    QString modulo;
    if (qual == u"tela") {
        modulo = ctx.opcao(QStringLiteral("--modulo")).value_or(QString()).trimmed();
        if (modulo.isEmpty()) throw Falha(QStringLiteral("Informe a rotina com --modulo TEXTO (como o menu a mostra)."));
        // Unlike conceder, the module here is only normalized and is not checked against the menu
        // or the catalogue.
        modulo = data::ChavePrograma(modulo);
    }
    // The output file is required and is read before login, so a missing --saida fails without a
    // connection.
    const QString saida = saidaObrigatoria(ctx);
    ctx.login();
    confereDireito(ctx, admin::kModuloControleAcesso, Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    // A name ending in ".csv" in any case gets the plain rows; any other name goes through
    // report_engine::exportReport with a report that carries the company header.
    if (saida.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        const admin::LinhasDeLista l = qual == u"relatorio" ? admin::linhasAcessoPorUsuario(fatura, usuario)
                                       : qual == u"perfis"  ? admin::linhasPerfisDeUsuarios(fatura)
                                                            : admin::linhasUsuariosComAcessoATela(fatura, modulo);
        escreveCsv(saida, l.colunas, l.linhas);
    } else {
        const auto quadro = admin::quadroDaEmpresa(fatura, 1, ctx.dados().usuarioEmUso());
        report_engine::exportReport(qual == u"relatorio" ? admin::listaAcessoPorUsuario(fatura, usuario, quadro)
                                    : qual == u"perfis"  ? admin::listaPerfisDeUsuarios(fatura, quadro)
                                                         : admin::listaUsuariosComAcessoATela(fatura, modulo, quadro),
                                    saida);
    }
    // On success the output path is printed.
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace

// A missing subcommand gives an empty string from value(0) and falls through to the usage Falha.
int comandoDireitos(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == u"conceder") return conceder(ctx, true);
    if (sub == u"retirar") return conceder(ctx, false);
    if (sub == u"listar") return listar(ctx);
    if (sub == u"relatorio" || sub == u"perfis" || sub == u"tela") return listagem(ctx, sub);
    throw Falha(QStringLiteral("Use: direitos conceder|retirar|listar --usuario N ... | direitos relatorio|perfis|tela ..."));
}

}  // namespace cli
