/*
 * Runs the "financeiro" command line, which carries finance records into the ledger.
 * comandoFinanceiro dispatches on the first argument to importar or pendentes. Both parse the same
 * filter options through filtroDe, sign in and check a right on the finance import module. Both
 * then build an ImportacaoFinanceiro over the ledger, finance and billing attachments through
 * importacaoDe. importar either simulates the run, printing every would-be posting line as
 * semicolon-separated CSV, or plans it and writes it; pendentes prints the plan's items with their
 * situation. Errors are thrown as Falha carrying the message, and a termination request during
 * writing ends in Interrompido.
 */
#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "data/session/registro.h"
#include "imports/importacao_financeiro.h"
#include "report_engine/csv_sink.h"
#include "ledger/cadastro_contabil.h"

namespace cli {

namespace {

// The cells are already written as the CSV wants them (texts through `texto`).
void imprimeLinha(const QStringList& celulas) { std::printf("%s\n", celulas.join(u';').toUtf8().constData()); }

// Two decimals with a comma as the decimal mark and no thousands grouping, because QString::number
// with 'f' writes none. For example, 1234.5 becomes "1234,50".
QString valorCsv(money::Money v) { return QString::number(v.toDouble(), 'f', 2).replace(u'.', u','); }

// Value-taking options shared by importar and pendentes; given to aceitaSo, so any option outside
// these lists is refused.
QStringList opcoesDoFiltro() {
    return {QStringLiteral("--de"),    QStringLiteral("--ate"),      QStringLiteral("--tipo"),   QStringLiteral("--conta"),
            QStringLiteral("--portador"), QStringLiteral("--lado"), QStringLiteral("--numeros")};
}

// Flags without a value that shape the same filter.
QStringList flagsDoFiltro() {
    return {QStringLiteral("--meus"), QStringLiteral("--somente-estoque"), QStringLiteral("--emissao-no-historico")};
}

// Throws Falha at the first bad option. --de and --ate are required, and a one-day period passes
// because only ate < de is refused.
imports::FiltroFinanceiro filtroDe(const Contexto& ctx) {
    imports::FiltroFinanceiro f;
    f.de = dataObrigatoria(ctx, QStringLiteral("--de"));
    f.ate = dataObrigatoria(ctx, QStringLiteral("--ate"));
    if (f.ate < f.de) throw Falha(QStringLiteral("A data final é anterior à inicial."));
    if (const auto conta = ctx.opcao(QStringLiteral("--conta"))) {
        bool ok = false;
        // toInt clears ok for text such as "12a", which is then refused instead of being read as
        // 0.
        f.contaCorrente = conta->toInt(&ok);
        if (!ok) throw Falha(QStringLiteral("Conta corrente inválida: %1").arg(*conta));
    }
    // A missing --portador becomes an empty, trimmed string in the filter.
    f.portador = ctx.opcao(QStringLiteral("--portador")).value_or(QString()).trimmed();
    if (const auto lado = ctx.opcao(QStringLiteral("--lado"))) {
        // Only the exact lower-case words map: "saida" gives "S" and "entrada" gives "E"; "Saida"
        // is refused.
        if (*lado == QLatin1String("saida")) f.tipo = QStringLiteral("S");
        else if (*lado == QLatin1String("entrada")) f.tipo = QStringLiteral("E");
        else throw Falha(QStringLiteral("Lado inválido: %1 (use saida ou entrada)").arg(*lado));
    }
    if (const auto numeros = ctx.opcao(QStringLiteral("--numeros"))) {
        // An empty result means the text could not be read as a comma-separated list of numbers.
        const auto lista = imports::leListaDeNumeros(*numeros);
        if (!lista) throw Falha(QStringLiteral("--numeros: informe números separados por vírgula (Ex.: 89098,78967)."));
        f.numeros = *lista;
    }
    f.somenteEstoque = ctx.temOpcao(QStringLiteral("--somente-estoque"));
    // Only ever set to true, so without the flag the filter keeps its own default.
    if (ctx.temOpcao(QStringLiteral("--emissao-no-historico"))) f.emissaoNoHistorico = true;
    const QString tipo = ctx.opcao(QStringLiteral("--tipo")).value_or(QStringLiteral("todos"));
    if (tipo != QLatin1String("todos")) {
        // "movimentos" switches on movements and transfers together. For example, --tipo baixas
        // leaves movimentos, transferencias and titulos false and sets baixas true.
        f.movimentos = f.transferencias = tipo == QLatin1String("movimentos");
        f.titulos = tipo == QLatin1String("titulos");
        f.baixas = tipo == QLatin1String("baixas");
        // An unknown word leaves all three flags false, and that is how it is detected and
        // refused.
        if (!f.movimentos && !f.titulos && !f.baixas)
            throw Falha(QStringLiteral("Tipo inválido: %1 (use movimentos, titulos, baixas ou todos)").arg(tipo));
    }
    return f;
}

// Parameters are read through a lambda over the session's LerParametro, alongside the company
// CNPJ. The ledger lock comes from the billing database for the company's CODIGO, or for company 1
// when CODIGO has no value.
imports::ImportacaoFinanceiro importacaoDe(Contexto& ctx) {
    data::Dados& dados = ctx.dados();
    return imports::ImportacaoFinanceiro(
        ctx.sgbd().Contabil(), ctx.sgbd().Financeiro(),
        imports::ParametrosFinanceiro::de([&](const QString& nome) { return dados.LerParametro(nome); },
                                          dados.empresa().valor(QStringLiteral("CNPJ")).toString()),
        ledger::leTravaContabil(ctx.sgbd().Fatura(), int(dados.empresa().inteiro(QStringLiteral("CODIGO")).value_or(1))));
}

// One row per line of every posting the run would write, named by the posting tables' fields;
// the records that cannot be posted go to the standard error at the end.
void imprimeSimulacao(imports::ImportacaoFinanceiro& imp, const imports::FiltroFinanceiro& filtro) {
    // The header names the columns in the same order the posting lines below are printed.
    imprimeLinha({QStringLiteral("IMPORTADO"), QStringLiteral("DATA"), QStringLiteral("HISTORICO"), QStringLiteral("TIPO"),
                  QStringLiteral("CODIGOCONTABIL"), QStringLiteral("VALOR"), QStringLiteral("CCUSTO"),
                  QStringLiteral("HISTORICO_LINHA")});
    // Refusals are collected during the callback and written only after all rows, so the standard
    // output holds nothing but CSV.
    QStringList recusados;
    const QString recusaGeral =
        imp.simula(filtro, [&](const imports::ItemFinanceiro& item, const ledger::Lancamento* lancamento) {
            if (item.recusado())
                recusados << item.rotulo() + QStringLiteral(": ") + QString(item.recusa).replace(u'\r', QStringLiteral(" - "));
            if (!lancamento) return;
            const ledger::CabecalhoLancamento& c = lancamento->cabecalho;
            // The header fields are repeated on every line, so each printed line is
            // self-contained.
            for (const ledger::LinhaLancamento& l : lancamento->linhas)
                imprimeLinha({report_engine::csvTextCell(c.importado), c.data.toString(QStringLiteral("dd/MM/yyyy")),
                              report_engine::csvTextCell(c.historico), l.tipo, QString::number(l.codigoContabil),
                              valorCsv(l.valor), l.ccusto ? QString::number(*l.ccusto) : QString(),
                              report_engine::csvTextCell(l.historico)});
        });
    // This is checked after the callbacks ran, so the header and some lines may already be on the
    // standard output.
    if (!recusaGeral.isEmpty()) throw Falha(QString(recusaGeral).replace(u'\r', u' '));
    // Refusals do not change the exit code: a simulation that got this far returns 0.
    if (!recusados.isEmpty()) imprime(stderr, QStringLiteral("Não podem ser lançados:\r") + recusados.join(u'\r'));
}

// "financeiro importar --de D --ate D [--tipo ...] [--simular] [--ignorar-recusados]".
int importar(Contexto& ctx) {
    // --simular and --ignorar-recusados are accepted here but not by pendentes.
    aceitaSo(ctx, opcoesDoFiltro(), flagsDoFiltro() + QStringList{QStringLiteral("--simular"), QStringLiteral("--ignorar-recusados")}, 1);
    // The filter is parsed before login, so a bad option fails without signing in.
    imports::FiltroFinanceiro filtro = filtroDe(ctx);
    const bool simular = ctx.temOpcao(QStringLiteral("--simular"));
    const UsuarioVerificado& u = ctx.login();
    // --meus limits the run to records of the signed-in user's code.
    if (ctx.temOpcao(QStringLiteral("--meus"))) filtro.usuario = u.codigo;
    // A simulation needs only the access right, and writing needs the include right. The returned
    // rights are recorded on the written postings through AutorGravacao.
    const data::DireitoAcesso direitos = confereDireito(ctx, imports::kModuloImportacaoFinanceiro,
                                                        simular ? Direito::Acesso : Direito::Incluir);
    imports::ImportacaoFinanceiro imp = importacaoDe(ctx);
    if (simular) {
        imprimeSimulacao(imp, filtro);
        return 0;
    }
    // Planning reads what the period holds; a non-empty recusaGeral blocks the whole run before
    // anything is written.
    const imports::PlanoFinanceiro plano = imp.planeja(filtro);
    if (!plano.recusaGeral.isEmpty()) throw Falha(QString(plano.recusaGeral).replace(u'\r', u' '));
    const imports::ResultadoFinanceiro r =
        imp.importa(plano, ledger::AutorGravacao(u.codigo, direitos), ctx.temOpcao(QStringLiteral("--ignorar-recusados")),
                    // A termination request stops the run between records: its one
                    // transaction is rolled back.
                    [](int, int) { return !encerramento::pedido(); });
    // A run stopped by the callback reports Interrompido rather than the importer's message.
    if (r.cancelado) throw Interrompido();
    if (!r.gravado) {
        imprime(stderr, r.mensagem);
        // When nothing was written, the exit code is 0 only if the plan had nothing to post,
        // relink or refuse. For example, a plan with 2 refused items and nothing else exits with
        // 1.
        return plano.aLancar() + plano.aReligar() == 0 && plano.recusados() == 0 ? 0 : 1;
    }
    imprime(stdout, r.mensagem);
    // Reports new postings and the already-posted records that were linked again separately.
    std::printf("Lançamentos gravados: %d; já lançados e religados: %d\n", r.lancamentos, r.religados);
    return 0;
}

// "financeiro pendentes --de D --ate D [--tipo ...]": what the period holds not yet imported,
// with what would happen to it or why it cannot be posted.
int pendentes(Contexto& ctx) {
    // Accepts only the filter; pendentes neither simulates nor writes.
    aceitaSo(ctx, opcoesDoFiltro(), flagsDoFiltro(), 1);
    imports::FiltroFinanceiro filtro = filtroDe(ctx);
    if (ctx.temOpcao(QStringLiteral("--meus"))) filtro.usuario = ctx.login().codigo;
    ctx.login();
    confereDireito(ctx, imports::kModuloImportacaoFinanceiro, Direito::Acesso);
    // Only planning runs here, so nothing is written to the ledger.
    const imports::PlanoFinanceiro plano = importacaoDe(ctx).planeja(filtro);
    if (!plano.recusaGeral.isEmpty()) throw Falha(QString(plano.recusaGeral).replace(u'\r', u' '));
    imprimeLinha({QStringLiteral("ORIGEM"), QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("VALOR"),
                  QStringLiteral("HISTORICO"), QStringLiteral("SITUACAO")});
    // The situation starts as "a importar" and is replaced by the relink note when the item is
    // already posted. Because the refusal check comes last, a refusal overrides both.
    for (const imports::ItemFinanceiro& item : plano.itens) {
        QString situacao = QStringLiteral("a importar");
        if (item.jaLancadoEm) situacao = QStringLiteral("já lançado no lançamento %1 (será religado)").arg(*item.jaLancadoEm);
        if (item.recusado()) situacao = item.recusa;
        imprimeLinha({imports::nomeDoTipo(item.tipo), QString::number(item.numero),
                      item.data.toString(QStringLiteral("dd/MM/yyyy")), valorCsv(item.valor), report_engine::csvTextCell(item.descricao),
                      report_engine::csvTextCell(QString(situacao).replace(u'\r', QStringLiteral(" - ")))});
    }
    return 0;
}

}  // namespace

// A missing sub-command comes back from value(0) as an empty string and reaches the error below.
int comandoFinanceiro(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == QLatin1String("importar")) return importar(ctx);
    if (sub == QLatin1String("pendentes")) return pendentes(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: financeiro %1 (use: financeiro importar | financeiro pendentes)")
                    .arg(sub));
}

}  // namespace cli
