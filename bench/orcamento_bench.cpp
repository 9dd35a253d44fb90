// The budget planning on a generated finance database: 2,124 natures of operation (four levels),
// 50 departments, 1,000,000 movements of 2024 split by nature and department, 50,000 open
// payables and receivables, and a budget row per nature. Prints "Calcular" on "Utilizado" for
// the year (target <= 3 s), "Calcular" on "Orçado", "Gerar Orçamento" of the whole grid, and the
// budget proposal of the year (target <= 2 s), each with wall-clock and processor time; the two
// with targets print the best of three runs after a warming one, and the slowest.
//
//   orcamento_bench [--db ARQ.fdb] [--linhas N]
//   (--db keeps the generated database in that file and reuses it)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "budget/planejamento.h"
#include "budget/proposta_orcamento.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "schema/migrator.h"
#include "support/livro_gerado.h"

namespace {

using bench_support::segundos;
using bench_support::mede;
using bench_support::medeMelhorDeTres;

// PSQL blocks go as they are (their :variables are no parameters).
void executa(fb::Attachment& att, const QString& sql) {
    fb::Transaction tx(att);
    att.executeImmediate(tx, sql);
    tx.commit();
}

// Natures g, g.k, g.k.j and g.k.j.NN (4 x 5 x 5 x 20 leaves, numbered in that nesting, so the
// leaf L of 0..1999 is nature (L/500)*531 + (L%500)/100*106 + (L%100)/20*21 + L%20 + 4); every fifth
// level-3 nature is a summary; departments 1..50; movements and open items spread over 2024, the open items payables and receivables in turn.
void geraFinanceiro(fb::Attachment& att, int movimentos) {
    QElapsedTimer t;
    t.start();
    executa(att, QStringLiteral(R"(
EXECUTE BLOCK AS
DECLARE G INTEGER = 1; DECLARE K INTEGER; DECLARE J INTEGER; DECLARE F INTEGER; DECLARE N INTEGER = 0;
BEGIN
    WHILE (G <= 4) DO BEGIN
        N = N + 1; INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, TIPOCUSTO, LISTAR, CONTABILX)
            VALUES (:N, :G, 'GRUPO ' || :G, 'D', 'N', :G);
        K = 1;
        WHILE (K <= 5) DO BEGIN
            N = N + 1; INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, TIPOCUSTO, LISTAR, CONTABILX)
                VALUES (:N, :G || '.' || :K, 'SUBGRUPO ' || :N, 'D', 'N', :G || :K);
            J = 1;
            WHILE (J <= 5) DO BEGIN
                N = N + 1; INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, TIPOCUSTO, LISTAR, CONTABILX)
                    VALUES (:N, :G || '.' || :K || '.' || :J, 'CONTA ' || :N, 'D', IIF(:J = 5, 'S', 'N'), :G || :K || :J);
                F = 1;
                WHILE (F <= 20) DO BEGIN
                    N = N + 1; INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, TIPOCUSTO, LISTAR, CONTABILX)
                        VALUES (:N, :G || '.' || :K || '.' || :J || '.' || LPAD(:F, 2, '0'), 'NATUREZA ' || :N, 'D', 'N',
                                :G || :K || :J || LPAD(:F, 2, '0'));
                    INSERT INTO ORCAMENTO (CUSTOS, ANO, ORCAMENTO, ORCAMENTO_PROPOSTO) VALUES (:N, 2024, :N * 10, :N * 11);
                    F = F + 1;
                END
                J = J + 1;
            END
            K = K + 1;
        END
        G = G + 1;
    END
    N = 1;
    WHILE (N <= 50) DO BEGIN INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (:N, 'DEPARTAMENTO ' || :N); N = N + 1; END
END)"));
    executa(att, QStringLiteral(R"(
EXECUTE BLOCK AS
DECLARE I INTEGER = 0; DECLARE X BIGINT = 4242; DECLARE NAT INTEGER; DECLARE L INTEGER; DECLARE DIA DATE;
BEGIN
    WHILE (I < %1) DO BEGIN
        X = MOD(X * 1103515245 + 12345, 2147483648);
        L = MOD(X, 2000);
        NAT = (L / 500) * 531 + MOD(L, 500) / 100 * 106 + MOD(L, 100) / 20 * 21 + MOD(L, 20) + 4;
        DIA = DATEADD(CAST(I * 366.0 / %1 AS INTEGER) DAY TO DATE '2024-01-01');
        INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (:I + 1, IIF(MOD(:X, 3) = 0, 'E', 'S'), :DIA);
        INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, DEPTO, VALOR)
            VALUES (:I + 1, :I + 1, :NAT, MOD(:X / 7, 50) + 1, MOD(:X, 100000) / 100.0);
        IF (MOD(I, 20) = 0) THEN BEGIN
            INSERT INTO CPR1 (NUMEROCPR, TIPO, COMPETENCIA) VALUES (:I + 1, IIF(MOD(:I / 20, 2) = 0, 'P', 'R'), :DIA);
            INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, VENCIMENTO) VALUES (:I + 1, :I + 1, 10, :DIA);
            INSERT INTO CPR3 (INDICECPR2, NUMEROCPR, CUSTOS, DEPTO, VALOR, VENCIMENTO)
                VALUES (:I + 1, :I + 1, :NAT, MOD(:X / 11, 50) + 1, 10, :DIA);
            INSERT INTO EMPENHO (EMPENHO_ID, ORCAMENTO_ANO, STATUS) VALUES (:I + 1, 2024, 1);
            INSERT INTO EMPENHO2 (EMPENHO_ID, CUSTOS_ID, VALOR) VALUES (:I + 1, :NAT, 5);
        END
        I = I + 1;
    END
END)")
                      .arg(movimentos));
    std::printf("financeiro gerado: %d movimentos em 2024 (%.0f s)\n", movimentos, segundos(t));
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTemporaryDir dir;
    QString banco = bench_support::opcao(args, QStringLiteral("--db"));
    if (banco.isEmpty()) banco = dir.filePath(QStringLiteral("financeiro.fdb"));
    fb::ConnectionParams params;
    params.location = banco;
    params.name = QStringLiteral("Financeiro");
    std::unique_ptr<fb::Attachment> att;
    if (QFile::exists(banco)) {
        std::printf("financeiro reaproveitado: %s\n", banco.toUtf8().constData());
        att = fb::Attachment::open(params);
    } else {
        att = fb::Attachment::create(params);
        schema::applyMigrations(*att, QStringLiteral("financeiro"));
        const QString linhas = bench_support::opcao(args, QStringLiteral("--linhas"));
        geraFinanceiro(*att, linhas.isEmpty() ? 1000000 : linhas.toInt());
    }

    budget::GradePlanejamento grade;
    mede("grade (naturezas e departamentos)", [&] {
        grade = budget::gradeDoFinanceiro(*att, false);
        return QStringLiteral("%1 naturezas x %2 departamentos").arg(grade.linhas()).arg(grade.colunas() - 1);
    });
    const double calcular = medeMelhorDeTres("Calcular Utilizado 2024", [&] {
        budget::calculaUtilizado(*att, grade, budget::periodoDoPlanejamento(1, 2024, true));
        return QStringLiteral("Total do grupo 1: %1").arg(grade.valor(0, 0).value_or(money::Money()).format());
    });
    mede("Gerar Orcamento 2025", [&] {
        const auto r = budget::geraOrcamento(*att, grade, 2025, std::nullopt, 1);
        return QStringLiteral("%1 incluidas, %2 alteradas").arg(r.incluidas).arg(r.alteradas);
    });
    mede("Calcular Orcado 2025", [&] {
        budget::calculaOrcado(*att, grade, 2025, std::nullopt);
        return QStringLiteral("Total do grupo 1: %1").arg(grade.valor(0, 0).value_or(money::Money()).format());
    });
    const double proposta = medeMelhorDeTres("Proposta Orcamentaria 2024", [&] {
        const auto p = budget::montaPropostaOrcamento(*att, 2024);
        return QStringLiteral("%1 linhas, Orcado do grupo 1 %2")
            .arg(p.linhas.size())
            .arg(p.linhas.empty() ? QString() : p.linhas.front().orcado.format());
    });
    // The next run starts from the same stored budget.
    executa(*att, QStringLiteral("DELETE FROM ORCAMENTO WHERE ANO = 2025"));
    std::printf("metas: Calcular <= 3 s (%s), proposta <= 2 s (%s)\n", calcular <= 3 ? "atingida" : "NAO atingida",
                proposta <= 2 ? "atingida" : "NAO atingida");
    return 0;
}
