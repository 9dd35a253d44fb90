/*
 * Reads a cost-centre CSV and adds each row as a new cost centre, all inside one transaction on
 * the accounting attachment, and returns how many rows it added. The file's columns are checked
 * before the transaction opens. Each row's fields are then converted and passed to
 * CentrosDeCusto::inclui. A rule or database error is rethrown tagged with the row's number. The
 * commit comes only after the last row, so a throw leaves the transaction uncommitted.
 */
#include "imports/importacao_centros.h"

#include "costs/centros_de_custo.h"
#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "imports/leitor_csv.h"

namespace imports {

// Built once, on the first call, and shared by every caller.
const QStringList& colunasDoArquivoCentros() {
    static const QStringList colunas = {QStringLiteral("CENTROCUSTO"), QStringLiteral("NOME"),
                                        QStringLiteral("DATAMIN"),     QStringLiteral("RESULTADO"),
                                        QStringLiteral("CONTAS"),      QStringLiteral("TIPO"),
                                        QStringLiteral("CCUSTOFIN")};
    return colunas;
}

int importaCentros(fb::Attachment& contabil, const TabelaCsv& arquivo, int usuario) {
    // The header is checked before any database work starts.
    arquivo.exigeColunas({QStringLiteral("NOME")}, colunasDoArquivoCentros());
    fb::Transaction tx(contabil);
    costs::CentrosDeCusto centros(contabil, tx, usuario);
    int incluidos = 0;
    for (const LinhaCsv& linha : arquivo.linhas()) {
        // Reads the named column of the current row.
        auto campo = [&](const char* nome) { return arquivo.campo(linha, QString::fromUtf8(nome)); };
        try {
            costs::CentroCusto c;
            c.numero = inteiroDoCampo(campo("CENTROCUSTO"), QStringLiteral("CENTROCUSTO"));
            c.nome = campo("NOME");
            c.dataMin = dataDoCampo(campo("DATAMIN"), QStringLiteral("DATAMIN"));
            c.resultado = campo("RESULTADO");
            c.contas = campo("CONTAS");
            c.tipo = campo("TIPO");
            c.ccustoFin = inteiroDoCampo(campo("CCUSTOFIN"), QStringLiteral("CCUSTOFIN"));
            centros.inclui(c);
            ++incluidos;
        } catch (const data::RegraViolada& e) {
            throw data::RegraViolada(mensagemDaLinha(linha.numero, e.mensagem()));
        } catch (const fb::FbError& e) {
            throw data::RegraViolada(mensagemDaLinha(linha.numero, e.message()));
        }
    }
    tx.commit();
    return incluidos;
}

}  // namespace imports
