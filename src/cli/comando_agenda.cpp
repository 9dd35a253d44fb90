/*
 * Implements "agenda listar". It checks the accepted options, builds a FiltroAgenda from required
 * dates and optional code lists, and checks the CSV output name. Only then does it log in and
 * write the tasks listed from the Patrim connection as CSV rows. Every command-line error is
 * raised before login, so a bad call never asks for a password.
 */
#include "agenda/codigos_agenda.h"
#include "agenda/lista_tarefas.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/opcoes_livros.h"
#include "cli/saida_csv.h"
#include "data/connection/sgbd.h"

namespace cli {

namespace comando_agenda_aux {

// "--situacao 0,100": codes of the table only, each a whole number.
QList<int> codigosDe(const Contexto& ctx, const QString& opcao, const std::vector<agenda::CodigoTexto>& validos) {
    QList<int> r;
    const auto texto = ctx.opcao(opcao);
    if (!texto) return r;
    // Empty pieces are skipped, so "0,,100" and "0,100," both give {0, 100}; an absent option
    // gives an empty list.
    for (const QString& parte : texto->split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int c = parte.trimmed().toInt(&ok);
        bool conhecido = false;
        // A code counts only if it parsed and equals an entry of validos. "x", or a number not in
        // the table, is a Falha that lists every accepted code with its text.
        for (const agenda::CodigoTexto& v : validos) conhecido = conhecido || (ok && v.codigo == c);
        if (!conhecido) {
            QStringList aceitos;
            for (const agenda::CodigoTexto& v : validos) aceitos << QStringLiteral("%1 (%2)").arg(v.codigo).arg(v.texto);
            throw Falha(QStringLiteral("Código inválido em %1: \"%2\". Aceitos: %3.")
                            .arg(opcao, parte.trimmed(), aceitos.join(QStringLiteral(", "))));
        }
        r << c;
    }
    return r;
}

// Unlike codigosDe, any whole number is accepted here; it is not checked against a table.
std::optional<int> codigoDe(const Contexto& ctx, const QString& opcao) {
    const auto texto = ctx.opcao(opcao);
    if (!texto) return std::nullopt;
    bool ok = false;
    const int c = texto->trimmed().toInt(&ok);
    if (!ok) throw Falha(QStringLiteral("Informe %1 com um código numérico.").arg(opcao));
    return c;
}

}  // namespace comando_agenda_aux

// "agenda listar": the tasks of the maintenance agenda's diary ("Agenda de Manutenção") as
// CSV. The agenda's menu item is open to every user, so logging in is enough.
int comandoAgenda(Contexto& ctx) {
    using namespace comando_agenda_aux;
    aceitaSo(ctx,
             {QStringLiteral("--de"), QStringLiteral("--ate"), QStringLiteral("--situacao"), QStringLiteral("--prioridade"),
              QStringLiteral("--responsavel"), QStringLiteral("--equipamento"), QStringLiteral("--saida")},
             {}, 1);
    // Only "listar" is supported; any other first argument, or none, gives the usage text.
    if (ctx.argumentos().value(0) != u"listar")
        throw Falha(QStringLiteral("Use: agenda listar --de DD/MM/AAAA --ate DD/MM/AAAA [--situacao N,N] "
                                   "[--prioridade N,N] [--responsavel N] [--equipamento N] [--saida ARQ.csv]"));
    agenda::FiltroAgenda filtro;
    filtro.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    filtro.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    // Equal dates are allowed; only a start date after the end date fails.
    if (filtro.de > filtro.ate) throw Falha(QStringLiteral("A data inicial é posterior à data final."));
    filtro.situacoes = codigosDe(ctx, QStringLiteral("--situacao"), agenda::situacoes());
    filtro.prioridades = codigosDe(ctx, QStringLiteral("--prioridade"), agenda::prioridades());
    filtro.responsavel = codigoDe(ctx, QStringLiteral("--responsavel"));
    filtro.equipamento = codigoDe(ctx, QStringLiteral("--equipamento"));
    const auto saida = ctx.opcao(QStringLiteral("--saida"));
    // The extension check ignores case, so "TAREFAS.CSV" passes; without --saida there is no
    // check.
    if (saida && !saida->endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        throw Falha(QStringLiteral("A listagem da agenda é gravada em CSV (--saida ARQ.csv)."));
    // Login comes after every check. The agenda needs no menu right, so confereDireito is not
    // called.
    ctx.login();
    std::vector<QStringList> linhas;
    for (const agenda::TarefaListada& t : agenda::listaTarefas(ctx.sgbd().Patrim(), filtro))
        linhas.push_back(agenda::linhaCsvAgenda(t));
    escreveCsv(saida, agenda::colunasCsvAgenda(), linhas);
    return 0;
}

}  // namespace cli
