/*
 * Imports a chart of accounts from a CSV table inside one write transaction that commits only
 * after every row was included. Each row starts from the new-account defaults for today and takes
 * what the file gives. Its referential code is checked before it is included. A warning from that
 * check is kept with the row number. An error, or a rule or database failure while including, is
 * rethrown as RegraViolada prefixed with the row, so the commit is never reached.
 */
#include "imports/importacao_plano.h"

#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/transaction.h"
#include "ledger/plano_de_contas.h"
#include "ledger/regras_conta.h"
#include "data/regra_violada.h"
#include "imports/leitor_csv.h"

namespace imports {

namespace {

ledger::ContaPlano contaDaLinha(const TabelaCsv& arquivo, const LinhaCsv& linha, const QDate& hoje) {
    auto campo = [&](const char* nome) { return arquivo.campo(linha, QString::fromUtf8(nome)); };
    // TIPO and the two dates replace the defaults only when given, while CONTAS, NOME, TIPOCONTA
    // and CODIGO are always assigned, even when empty.
    ledger::ContaPlano c = ledger::contaNova(hoje);
    c.contas = campo("CONTAS");
    c.nome = campo("NOME");
    c.codigoContabil = inteiroDoCampo(campo("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"));
    if (!campo("TIPO").isEmpty()) c.tipo = campo("TIPO");
    c.tipoConta = campo("TIPOCONTA");
    c.codigo = campo("CODIGO");
    if (!campo("DATAINICIAL").isEmpty()) c.dataInicial = dataDoCampo(campo("DATAINICIAL"), QStringLiteral("DATAINICIAL"));
    if (!campo("DATAFINAL").isEmpty()) c.dataFinal = dataDoCampo(campo("DATAFINAL"), QStringLiteral("DATAFINAL"));
    return c;
}

}  // namespace

const QStringList& colunasDoArquivoPlano() {
    static const QStringList colunas = {
        QStringLiteral("CONTAS"),    QStringLiteral("NOME"),        QStringLiteral("CODIGOCONTABIL"),
        QStringLiteral("TIPO"),      QStringLiteral("TIPOCONTA"),   QStringLiteral("DATAINICIAL"),
        QStringLiteral("DATAFINAL"), QStringLiteral("CODIGO")};
    return colunas;
}

ResultadoImportacaoPlano importaPlano(fb::Attachment& contabil, const TabelaCsv& arquivo,
                                      const data::MascaraContabil& mascara, int usuario, const QDate& hoje) {
    arquivo.exigeColunas({QStringLiteral("CONTAS"), QStringLiteral("NOME")}, colunasDoArquivoPlano());
    ResultadoImportacaoPlano r;
    fb::Transaction tx(contabil);
    ledger::PlanoDeContas plano(contabil, tx, mascara, usuario);
    for (const LinhaCsv& linha : arquivo.linhas()) {
        try {
            ledger::ContaPlano conta = contaDaLinha(arquivo, linha, hoje);
            // The check comes before inclui, so a row whose referential code is an error never
            // adds its account.
            const ledger::ConferenciaReferencial ref = plano.confereReferencial(conta.codigo, hoje);
            if (ref.resultado == ledger::ConferenciaReferencial::Resultado::Erro) throw data::RegraViolada(ref.mensagem);
            if (ref.resultado == ledger::ConferenciaReferencial::Resultado::Aviso)
                r.avisos << mensagemDaLinha(linha.numero, ref.mensagem);
            plano.inclui(conta);
            ++r.incluidas;
        } catch (const data::RegraViolada& e) {
            // Both kinds of failure leave tx uncommitted and carry "Linha N" to the caller.
            throw data::RegraViolada(mensagemDaLinha(linha.numero, e.mensagem()));
        } catch (const fb::FbError& e) {
            throw data::RegraViolada(mensagemDaLinha(linha.numero, e.message()));
        }
    }
    tx.commit();
    return r;
}

}  // namespace imports
