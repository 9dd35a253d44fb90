/*
 * Runs the "log-acesso" command. It checks the user number and the period and, when the user is
 * not the one signed in, the print right on "Usuários". A --saida not ending in .csv goes to the
 * report exporter; otherwise the entries are turned into rows and written through escreveCsv.
 */
#include <cstdio>

#include "admin/lista_log_usuario.h"
#include "admin/log_usuario.h"
#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "cli/saida_csv.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "report_engine/report_export.h"

namespace cli {

namespace {

// An invalid QDateTime prints as an empty cell.
QString momento(const QDateTime& m) { return m.isValid() ? m.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString(); }

}  // namespace

// "log-acesso": the sign-on history of one user ("Lista de Log de Usuário"), the "--ate"
// day included whole. Everyone reads the own history; another user's is read from the users'
// registry, so it needs that window's print right.
int comandoLogAcesso(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--usuario"), QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--saida"),
                   QStringLiteral("--sistema")});
    bool ok = false;
    // A missing --usuario becomes an empty string, so toInt clears ok and the usage error follows.
    const int usuario = ctx.opcao(QStringLiteral("--usuario")).value_or(QString()).toInt(&ok);
    if (!ok || usuario <= 0) throw Falha(QStringLiteral("Informe o usuário com --usuario N (número maior que zero)."));
    const QDate de = dataObrigatoria(ctx, QStringLiteral("--de"));
    const QDate ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    if (de > ate) throw Falha(QStringLiteral("A data inicial é posterior à data final."));
    ctx.login();
    // This comparison uses the user in use after login, so reading your own history needs no
    // right.
    if (usuario != ctx.dados().usuarioEmUso()) confereDireito(ctx, QStringLiteral("Usuários"), Direito::Imprimir);
    const QDateTime inicio(de, QTime(0, 0));
    // The range ends at 23:59 on the --ate day.
    const QDateTime fim(ate, QTime(23, 59));
    // When --sistema is absent, an empty string is passed on.
    const QString sistema = ctx.opcao(QStringLiteral("--sistema")).value_or(QString());
    const auto saida = ctx.opcao(QStringLiteral("--saida"));
    // The extension test ignores case, so "LOG.CSV" also goes through escreveCsv, as does a
    // missing --saida.
    if (saida && !saida->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        fb::Attachment& fatura = ctx.sgbd().Fatura();
        report_engine::exportReport(
            admin::listaLogUsuario(fatura, usuario, inicio, fim, sistema,
                                   admin::quadroDaEmpresa(fatura, 1, ctx.dados().usuarioEmUso())),
            *saida);
        std::printf("%s\n", saida->toUtf8().constData());
        return 0;
    }
    const auto entradas = admin::logDoUsuario(ctx.sgbd().Fatura(), usuario, inicio, fim, sistema);
    std::vector<QStringList> linhas;
    // The DATA column is the date part of the sign-on time.
    for (const admin::EntradaLog& e : entradas)
        linhas.push_back({QString::number(e.usuario), e.nome, e.sistema, e.entrada.date().toString(QStringLiteral("dd/MM/yyyy")),
                          momento(e.entrada), momento(e.saida), e.ip, e.versao});
    escreveCsv(saida,
               {"USUARIO", "A_NOME", "SISTEMA", "DATA", "ENTRADA", "SAIDA", "IP", "VERSAO"}, linhas);
    return 0;
}

}  // namespace cli
