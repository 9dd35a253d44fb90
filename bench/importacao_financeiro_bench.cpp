// The finance import of a month of bank movements: 100,000 movements (a quarter of them
// settling a title's parcel, the rest split over one or two cost natures) become postings
// with their marks in one transaction over the accounting and finance databases.
// Target: the whole run (selection, composition, checks, writing) in 30 s or less.
//
//   importacao_financeiro_bench [movements]   (default 100000)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "imports/importacao_financeiro.h"
#include "schema/migrator.h"
#include "support/livro_gerado.h"

namespace {

// Creates nome.fdb in the scratch folder and applies the named schema; the returned pointer owns
// the attachment, and the accounting and finance databases are separate files.
std::unique_ptr<fb::Attachment> criaBanco(const QTemporaryDir& dir, const QString& nome, const QString& esquema) {
    fb::ConnectionParams params;
    params.location = dir.filePath(nome + QStringLiteral(".fdb"));
    params.name = nome;
    auto att = fb::Attachment::create(params);
    schema::applyMigrations(*att, esquema);
    return att;
}

// Chart: 20 banks, 200 expense natures, 50 suppliers, the interest accounts; 20 centres
// mapped from finance departments 1..20, and the withholding account.
void preparaContabil(fb::Attachment& att) {
    fb::Transaction tx(att);
    {
        fb::Statement conta(att, tx,
                            QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                           "VALUES (:C, :K, 'CONTA', 'S', '01')"));
        // Every account is analytic ('S') with the same name, keyed by the code given.
        auto cria = [&](int codigo, const QString& contas) { conta.bind("C", codigo).bind("K", contas).execute(); };
        // Banks get codes 1..20 with accounts "11101001".."11101020", natures 101..300 with
        // "41101xxx", suppliers 401..450 with "21101xxx", and codes 901..904 are the single
        // accounts below; the finance side points at these same account strings.
        for (int i = 1; i <= 20; ++i) cria(i, QStringLiteral("11101%1").arg(i, 3, 10, QChar(u'0')));
        for (int i = 1; i <= 200; ++i) cria(100 + i, QStringLiteral("41101%1").arg(i, 3, 10, QChar(u'0')));
        for (int i = 1; i <= 50; ++i) cria(400 + i, QStringLiteral("21101%1").arg(i, 3, 10, QChar(u'0')));
        cria(901, QStringLiteral("31201001"));
        cria(902, QStringLiteral("41201001"));
        cria(903, QStringLiteral("41201002"));
        cria(904, QStringLiteral("21201001"));
        // Centre c carries CCUSTOFIN c, which maps finance department c to centre c for c in
        // 1..20; centre 999 has no finance department.
        fb::Statement centro(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME, CCUSTOFIN) VALUES (:C, 'C', :C)"));
        for (int c = 1; c <= 20; ++c) centro.bind("C", c).execute();
        fb::Statement semCentro(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (999, 'SEM')"));
        semCentro.execute();
        // Classifies account 21201001 (code 904) as 'IRRF'.
        fb::Statement classe(att, tx, QStringLiteral("INSERT INTO CLASSE (CONTAS, DESCRICAO, TIPO, OPERACAO) "
                                                     "VALUES ('21201001', 'IRRF', 'C', 'S')"));
        classe.execute();
    }
    tx.commit();
}

void preparaFinanceiro(fb::Attachment& att, int movimentos) {
    fb::Transaction tx(att);
    {
        // Each finance account is bound to a bank account and to department C, equal to its
        // number.
        fb::Statement conta(att, tx, QStringLiteral("INSERT INTO CONTAS (CONTA, A_NOME, CONTAS, DEPTO) VALUES (:C, 'BANCO', :K, :C)"));
        for (int i = 1; i <= 20; ++i)
            conta.bind("C", i).bind("K", QStringLiteral("11101%1").arg(i, 3, 10, QChar(u'0'))).execute();
        fb::Statement custo(att, tx, QStringLiteral("INSERT INTO CUSTOS (CUSTOS, A_NOME, CONTABILX) VALUES (:C, 'N', :K)"));
        for (int i = 1; i <= 200; ++i)
            custo.bind("C", i).bind("K", QStringLiteral("41101%1").arg(i, 3, 10, QChar(u'0'))).execute();
        fb::Statement cadastro(att, tx, QStringLiteral("INSERT INTO CADASTRO (FORNECEDOR, NOME, CONTABILX1) VALUES (:C, 'FORNECEDOR', :K)"));
        for (int i = 1; i <= 50; ++i)
            cadastro.bind("C", i).bind("K", QStringLiteral("21101%1").arg(i, 3, 10, QChar(u'0'))).execute();

        fb::Statement mov(att, tx,
                          QStringLiteral("INSERT INTO MOVIMEN (NUMERO, CONTA, DATA1, DATA2, HISTORICO, TIPO, VALOR, CHEQUE) "
                                         "VALUES (:N, :C, :D, :D, :H, :T, :V, :Q)"));
        fb::Statement mc(att, tx,
                         QStringLiteral("INSERT INTO MOVCUSTOS (NUMERO, CUSTOS, DEPTO, VALOR, CPR) VALUES (:N, :C, :D, :V, :P)"));
        fb::Statement cpr1(att, tx,
                           QStringLiteral("INSERT INTO CPR1 (NUMEROCPR, TIPO, CLIFOR, DOCUMENTO, EMISSAO, COMPETENCIA, "
                                          "VALOR, IRRF, LANCACONTABIL) VALUES (:N, 'P', :F, :N, :D, :D, :V, :I, 1)"));
        fb::Statement cpr2(att, tx,
                           QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR, PARCELA, DATABAIXA) VALUES (:N, :N, :V, :D)"));
        // Dates cycle through 2024-03-01 plus n%31, that is, March 1..31; the amount in cents is
        // 1000 + (n*7919)%500000, from 10.00 to 5009.99 (n=1 gives 8919, that is, 89.19).
        for (int n = 1; n <= movimentos; ++n) {
            const QDate data = QDate(2024, 3, 1).addDays(n % 31);
            const int centavos = 1000 + (n * 7919) % 500000;
            const double valor = centavos / 100.0;
            // Every fourth movement settles a parcel; type 'E' goes to unpaid multiples of 3 and
            // 'S' to the rest, and a cheque number is set only when n is a multiple of 5,
            // otherwise NULL.
            const bool paga = n % 4 == 0;
            mov.bind("N", n).bind("C", 1 + n % 20).bind("D", data).bind("H", QStringLiteral("Movimento %1").arg(n))
                .bind("T", n % 3 == 0 && !paga ? QStringLiteral("E") : QStringLiteral("S")).bind("V", valor)
                .bind("Q", n % 5 == 0 ? QVariant(n) : QVariant()).execute();
            if (paga) {
                // A settled movement gets a title and parcel numbered n, supplier 1 + n%50, IRRF
                // 1.5 when n%8 == 0, and one nature line whose CPR links back to the title.
                cpr1.bind("N", n).bind("F", 1 + n % 50).bind("D", data).bind("V", valor).bind("I", n % 8 == 0 ? 1.5 : 0.0).execute();
                cpr2.bind("N", n).bind("V", valor).bind("D", data).execute();
                mc.bind("N", n).bind("C", 1 + n % 200).bind("D", 1 + n % 20).bind("V", valor).bind("P", n).execute();
            } else if (n % 2 == 0) {
                // Integer division keeps the first half in whole cents and the second takes the
                // rest: 8919 cents splits into 44.59 and 44.60.
                const double metade = (centavos / 2) / 100.0;
                mc.bind("N", n).bind("C", 1 + n % 200).bind("D", 1 + n % 20).bind("V", metade).bind("P", QVariant()).execute();
                // The second part uses a different nature and department, so a split movement
                // touches two of each.
                mc.bind("N", n).bind("C", 1 + (n + 1) % 200).bind("D", 1 + (n + 3) % 20).bind("V", valor - metade)
                    .bind("P", QVariant()).execute();
            } else {
                mc.bind("N", n).bind("C", 1 + n % 200).bind("D", 1 + n % 20).bind("V", valor).bind("P", QVariant()).execute();
            }
        }
    }
    // All finance rows are committed together; the movements are only visible to the import after
    // this.
    tx.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int movimentos = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    // Two databases: postings are written to the accounting one and the marks to the finance one.
    auto contabil = criaBanco(dir, QStringLiteral("Contabil"), QStringLiteral("contabil"));
    auto financeiro = criaBanco(dir, QStringLiteral("Financeiro"), QStringLiteral("financeiro"));
    QElapsedTimer t;
    t.start();
    preparaContabil(*contabil);
    preparaFinanceiro(*financeiro, movimentos);
    std::printf("%d movimentos de março de 2024 gerados em %.1f s\n", movimentos, bench_support::segundos(t));

    // The interest and discount accounts are given as the chart codes created above (901..903), as
    // strings.
    imports::ParametrosFinanceiro p;
    p.jurosRecebidos = QStringLiteral("901");
    p.jurosPagos = QStringLiteral("902");
    p.descConcedidos = QStringLiteral("903");
    p.composicao = true;
    imports::ImportacaoFinanceiro imp(*contabil, *financeiro, p, QDate(2023, 12, 31));
    imports::FiltroFinanceiro f;
    f.de = QDate(2024, 3, 1);
    f.ate = QDate(2024, 3, 31);

    // The peak the generation reached is left behind: from here on the peak is the import's.
    const long picoGeracao = bench_support::picoMemoriaMb();
    // Returns whether the peak could be reset; if not, the later peak still includes data
    // generation, and the printing below branches on this.
    const bool zerado = bench_support::zeraPicoMemoria();
    t.restart();
    const double cpu0 = bench_support::cpuSegundos();
    // Planning (selection, composition, checks) and writing are timed apart; the plan built here
    // is exactly what importa writes.
    const imports::PlanoFinanceiro plano = imp.planeja(f);
    const double planejamento = bench_support::segundos(t);
    const long picoSelecao = bench_support::picoMemoriaMb();
    t.restart();
    const imports::ResultadoFinanceiro r = imp.importa(plano, ledger::AutorGravacao(1, {}), false);
    const double gravacao = bench_support::segundos(t);
    // A refused import prints at most 400 characters of the message and exits with 1 without
    // dropping the databases; the scratch folder is still removed as dir goes out of scope.
    if (!r.gravado) {
        std::printf("importação recusada: %s\n", r.mensagem.left(400).toUtf8().constData());
        return 1;
    }
    std::printf("seleção, composição e verificação: %.1f s; gravação de %d lançamentos com as marcas, uma transação: %.1f s\n",
                planejamento, r.lancamentos, gravacao);
    std::printf("total: %.1f s (%.1f s de processador; meta: 30 s)\n", planejamento + gravacao,
                bench_support::cpuSegundos() - cpu0);
    if (zerado)
        std::printf("pico de memória da importação: %ld MB (ao fim da seleção: %ld MB; da geração dos dados: %ld MB)\n",
                    bench_support::picoMemoriaMb(), picoSelecao, picoGeracao);
    else
        std::printf("pico de memória do processo (geração e importação): %ld MB\n", bench_support::picoMemoriaMb());

    t.restart();
    // A second selection after the import shows how many movements are still listed as pending
    // once the marks are written.
    const imports::PlanoFinanceiro segundo = imp.planeja(f);
    std::printf("segunda seleção: %zu registros pendentes em %.1f s\n", segundo.itens.size(), bench_support::segundos(t));
    // Both databases are dropped before the scratch folder is removed.
    contabil->dropDatabase();
    financeiro->dropDatabase();
    return 0;
}
