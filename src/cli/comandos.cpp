/*
 * Holds the one table that ties each command word of contabil-cli to its help line and to the
 * function that runs it. main uses the table in two ways. When the arguments are wrong, it prints
 * every help line in table order. Otherwise it finds the entry whose name equals the first word
 * left after the global options, builds a Contexto from the remaining words and calls that entry's
 * function. Each function returns the process exit code and reports failure by throwing; main
 * turns the exception into one line on standard error and exit code 1. The std::function member
 * could hold any callable, but every entry here names a plain function declared in comandos.h.
 */
#include "cli/comandos.h"

namespace cli {

// Returns the same table on every call, so callers may keep the reference or iterate it repeatedly
// without copying. Adding a command means declaring its function in comandos.h and adding one
// entry here. A function that has no entry cannot be reached from the command line, and the help
// text lists only what appears here. Subcommands such as "importar" or "listar" are not entries of
// their own: the command's function reads those words from its arguments.
const std::vector<Comando>& comandos() {
    // The function-local static is built once, on the first call, and lives until the program
    // ends; the language ensures that concurrent first calls still build it exactly once. main
    // matches nome exactly and case-sensitively, and its loop stops at the first equal entry, so a
    // second entry with a duplicate name could never be reached. Order only sets the order of the
    // help lines, e.g. versao is printed first. The uso strings are free text that nothing checks
    // against the options a command really accepts, so edit them together with that command's
    // option checks.
    static const std::vector<Comando> lista = {
        {QStringLiteral("versao"), QStringLiteral("versao"), comandoVersao},
        {QStringLiteral("init"), QStringLiteral("init [--admin-senha-arquivo ARQ]"), comandoInit},
        {QStringLiteral("sessao"), QStringLiteral("sessao"), comandoSessao},
        {QStringLiteral("modulos"), QStringLiteral("modulos --saida ARQ.pdf|.xlsx|.rtf"), comandoModulos},
        {QStringLiteral("plano"),
         QStringLiteral("plano importar ARQ.csv | plano listar --saida ARQ.pdf|.csv|.xlsx|.rtf [--de CONTA] [--ate CONTA] "
                        "[--ordem alfabetica|resumido|contabil]"),
         comandoPlano},
        {QStringLiteral("centros"), QStringLiteral("centros importar ARQ.csv"), comandoCentros},
        {QStringLiteral("balancete"),
         QStringLiteral("balancete --de DD/MM/AAAA --ate DD/MM/AAAA [--grau 3..7|todos] [--conta-de CONTAS "
                        "--conta-ate CONTAS] [--centros N,N,...] [--pagina-inicial N] [--simular-fechamento] "
                        "[--sem-movimento] --saida ARQ.pdf|.xlsx|.csv"),
         comandoBalancete},
        {QStringLiteral("cotas"),
         QStringLiteral("cotas --de DD/MM/AAAA --ate DD/MM/AAAA [as opções de balancete] --saida ARQ.pdf|.xlsx|.csv"),
         comandoCotas},
        {QStringLiteral("balanco"),
         QStringLiteral("balanco --de DD/MM/AAAA --ate DD/MM/AAAA [--grau 3..7|todos] [--centros N,N,...] "
                        "[--pagina-inicial N] [--sem-movimento] --saida ARQ.pdf|.xlsx|.csv"),
         comandoBalanco},
        {QStringLiteral("dre"),
         QStringLiteral("dre --de DD/MM/AAAA --ate DD/MM/AAAA [--centros N,N,...] [--pagina-inicial N] "
                        "[--antes-encerramento] [--coluna-resultado] [--sem-movimento] --saida ARQ.pdf|.xlsx|.csv"),
         comandoDre},
        {QStringLiteral("analise-vertical"),
         QStringLiteral("analise-vertical --ano AAAA [--centros N,N,...] [--conta-de CONTAS --conta-ate CONTAS] "
                        "[--sem-movimento] [--sem-quebra] --saida ARQ.pdf|.xlsx|.csv"),
         comandoAnaliseVertical},
        {QStringLiteral("balancete-2-periodos"),
         QStringLiteral("balancete-2-periodos --ano1 AAAA --ano2 AAAA [--grau 3|4|5|todos] [--conta-de CONTAS "
                        "--conta-ate CONTAS] [--centros N,N,...] [--pagina-inicial N] [--simular-fechamento] "
                        "--saida ARQ.pdf|.xlsx|.csv"),
         comandoBalanceteDoisPeriodos},
        {QStringLiteral("balanco-comparado"),
         QStringLiteral("balanco-comparado --ano1 AAAA --ano2 AAAA [--grau 3|4|5|todos] [--centros N,N,...] "
                        "[--pagina-inicial N] --saida ARQ.pdf|.xlsx|.csv"),
         comandoBalancoComparado},
        {QStringLiteral("balancete-anual"),
         QStringLiteral("balancete-anual --ano AAAA [--grau 3|4|5|todos] [--conta-de CONTAS --conta-ate CONTAS] "
                        "[--centros N,N,...] [--pagina-inicial N] [--sem-movimento] [--texto ARQ.txt] "
                        "--saida ARQ.pdf|.xlsx|.csv"),
         comandoBalanceteAnual},
        {QStringLiteral("prestacao"),
         QStringLiteral("prestacao receita-sintetico|despesa-sintetico|receita-analitico|despesa-analitico|"
                        "reformulacao-receita|reformulacao-despesa|comparativo-receita|comparativo-despesa|"
                        "reformulacao-receita-ii|reformulacao-despesa-ii|balanco-orcamentario --de DD/MM/AAAA "
                        "--ate DD/MM/AAAA [--grau 3|4|5|todos] [--centros N,N,...] [--pagina-inicial N] [--sem-quebra] "
                        "[--zebrar] [--sem-assinaturas] --saida ARQ.pdf|.xlsx|.csv | prestacao proposta --ano AAAA "
                        "[--grau 3|4|5|todos] [--contas-zeradas] [--sem-assinaturas] --saida ARQ.pdf|.xlsx|.csv"),
         comandoPrestacao},
        {QStringLiteral("orcamento"),
         QStringLiteral("orcamento importar|exportar --ano AAAA [--mes M] ARQ.xlsx | orcamento proposta --ano AAAA "
                        "[--busca TEXTO] --saida ARQ.pdf|.xlsx|.csv | orcamento extrato --ano AAAA --saida ARQ.pdf|.xlsx|.csv"),
         comandoOrcamento},
        {QStringLiteral("razao"),
         QStringLiteral("razao --de DD/MM/AAAA --ate DD/MM/AAAA [--conta-de CONTAS --conta-ate CONTAS] "
                        "[--centros N,N,...] [--pagina-inicial N] [--sem-movimento] --saida ARQ.pdf|.xlsx|.csv"),
         comandoRazao},
        {QStringLiteral("diario"),
         QStringLiteral("diario --de DD/MM/AAAA --ate DD/MM/AAAA [--centros N,N,...] [--pagina-inicial N] "
                        "[--livro N] --saida ARQ.pdf|.xlsx|.csv"),
         comandoDiario},
        {QStringLiteral("termo"),
         QStringLiteral("termo abertura|encerramento --livro N --pagina-inicial N --pagina-final N [--data TEXTO] "
                        "--saida ARQ.pdf"),
         comandoTermo},
        {QStringLiteral("lancamentos"), QStringLiteral("lancamentos importar ARQ.xlsx|ARQ.csv [--empresa N] | lancamentos listar --de DD/MM/AAAA "
                        "--ate DD/MM/AAAA [--centros N,N] [--sem-agrupar] [--saida ARQ.pdf|.csv|.xlsx]"),
         comandoLancamentos},
        {QStringLiteral("fechamento"),
         QStringLiteral("fechamento calcular --de DD/MM/AAAA --ate DD/MM/AAAA [--centros N,N] [--saldo-do-dia] "
                        "[--saida ARQ.csv] | fechamento fechar --de DD/MM/AAAA --ate DD/MM/AAAA [--centros N,N] | "
                        "fechamento abrir --ano AAAA"),
         comandoFechamento},
        {QStringLiteral("inconsistentes"), QStringLiteral("inconsistentes listar|corrigir --de DD/MM/AAAA --ate DD/MM/AAAA"),
         comandoInconsistentes},
        {QStringLiteral("exportar"),
         QStringLiteral("exportar lancamentos --de DD/MM/AAAA --ate DD/MM/AAAA --layout padrao|totvs [--transferencia] "
                        "--saida ARQ | exportar plano --saida ARQ"),
         comandoExportar},
        {QStringLiteral("sped"),
         QStringLiteral("sped ecd --de DD/MM/AAAA --ate DD/MM/AAAA --saida ARQ [--tipo G|R|A|B|Z] [--finalidade TEXTO] "
                        "[--qualificacao COD] [--validar-apenas ARQ.csv] [--salvar-com-erros] | sped validar ecd ARQ"),
         comandoSped},
        {QStringLiteral("empresa"), QStringLiteral("empresa mostrar | empresa definir CAMPO=VALOR..."), comandoEmpresa},
        {QStringLiteral("parametros"), QStringLiteral("parametros definir NOME=VALOR..."), comandoParametros},
        {QStringLiteral("financeiro"),
         QStringLiteral("financeiro importar --de DD/MM/AAAA --ate DD/MM/AAAA [--tipo movimentos|titulos|baixas|todos] "
                        "[FILTROS] [--emissao-no-historico] [--simular] [--ignorar-recusados] | financeiro pendentes "
                        "--de DD/MM/AAAA --ate DD/MM/AAAA [--tipo movimentos|titulos|baixas|todos] [FILTROS]; "
                        "FILTROS: [--conta N] [--portador TEXTO] [--lado saida|entrada] [--meus] [--numeros N,N] "
                        "[--somente-estoque]"),
         comandoFinanceiro},
        // Users, rights and the sign-on log.
        {QStringLiteral("usuarios"),
         QStringLiteral("usuarios listar [--saida ARQ.csv] | usuarios aniversariantes [--mes M] --saida ARQ.pdf|.xlsx|.csv "
                        "| usuarios por-departamento [--depto N] --saida ARQ.pdf|.xlsx|.csv"),
         comandoUsuarios},
        {QStringLiteral("usuario"), QStringLiteral("usuario criar --codigo N --nome TEXTO [--senha-arquivo ARQ]"), comandoUsuario},
        {QStringLiteral("direitos"),
         QStringLiteral("direitos conceder|retirar --usuario N --modulo TEXTO [--incluir] [--alterar] [--excluir] "
                        "[--imprimir] | direitos listar --usuario N [--saida ARQ.csv] | direitos relatorio [--usuario N] "
                        "--saida ARQ | direitos perfis --saida ARQ | direitos tela --modulo TEXTO --saida ARQ"),
         comandoDireitos},
        {QStringLiteral("log-acesso"),
         QStringLiteral("log-acesso --usuario N --de DD/MM/AAAA --ate DD/MM/AAAA [--sistema NOME] [--saida ARQ.csv]"),
         comandoLogAcesso},
        {QStringLiteral("correio"),
         QStringLiteral("correio enviados|recebidos --de DD/MM/AAAA --ate DD/MM/AAAA --saida ARQ.pdf|.xlsx|.csv"),
         comandoCorreio},
        // Saved SQL reports.
        {QStringLiteral("relatorio"),
         QStringLiteral("relatorio listar | relatorio executar NOME [--parametro NOME=VALOR...] --saida ARQ.csv|.xlsx|.pdf"),
         comandoRelatorio},
        // The document image bank.
        {QStringLiteral("documentos"),
         QStringLiteral("documentos anexar --lancamento N ARQ [--nome NOME] | documentos listar --lancamento N "
                        "[--saida ARQ.csv] | documentos exportar --numero N --saida ARQ"),
         comandoDocumentos},
        // The maintenance agenda.
        {QStringLiteral("agenda"),
         QStringLiteral("agenda listar --de DD/MM/AAAA --ate DD/MM/AAAA [--situacao N,N] [--prioridade N,N] "
                        "[--responsavel N] [--equipamento N] [--saida ARQ.csv]"),
         comandoAgenda},
    };
    // The reference stays valid for the whole run because it points at the static above, never at
    // a temporary. main's range-for over it can therefore span the call to the command's function.
    return lista;
}

}  // namespace cli
