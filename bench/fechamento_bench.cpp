// The year-end closing on a generated book of one million posting lines over five years
// (2020-2024, as the books' benchmark builds it) with a chart of 3,825 analytic accounts, 1,530
// of them result accounts, 50 cost centres and centre 999. Prints, for 2024: the calculation
// of every centre (monthly balances) and of some centres (posting lines), the close (one
// posting per result account with a balance), a second close (nothing to write) and the
// reopening, each with its wall-clock and processor time.
//
//   fechamento_bench [--db ARQ.fdb] [--linhas N]
//   (--db keeps the generated book in that file; a book already closed is reopened first)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/fechamento_exercicio.h"
#include "reports/saldos_fechamento.h"
#include "schema/migrator.h"

namespace {

constexpr int kAnaliticasPorGrupo = 17;  // per 5-digit group: 5 x 3 x 3 x 5 x 17 = 3,825

double segundos(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e9; }

double cpuSegundos() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Groups 1..5 -> 3 (2 digits) -> 3 (3 digits) -> 5 (5 digits) -> 17 analytic (8 digits).
int criaPlano(fb::Attachment& att) {
    {
        fb::Transaction ddl(att);
        att.executeImmediate(ddl, QStringLiteral("CREATE TABLE BENCH_ANALITICAS (I INTEGER NOT NULL PRIMARY KEY, "
                                                 "CODIGO INTEGER NOT NULL)"));
        ddl.commit();
    }
    fb::Transaction tx(att);
    fb::Statement lista(att, tx, QStringLiteral("INSERT INTO BENCH_ANALITICAS (I, CODIGO) VALUES (:I, :C)"));
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                    "VALUES (:C, :K, :N, :T, '01')"));
    int codigo = 0, analiticas = 0;
    auto add = [&](const QString& contas, bool analitica) {
        st.bind("C", ++codigo).bind("K", contas).bind("N", QStringLiteral("CONTA GERADA ") + contas);
        st.bind("T", analitica ? QStringLiteral("S") : QStringLiteral("N")).execute();
        if (analitica) lista.bind("I", analiticas++).bind("C", codigo).execute();
    };
    for (int g = 1; g <= 5; ++g) {
        const QString n1 = QString::number(g);
        add(n1, false);
        for (int a = 1; a <= 3; ++a) {
            const QString n2 = n1 + QString::number(a);
            add(n2, false);
            for (int b = 1; b <= 3; ++b) {
                const QString n3 = n2 + QString::number(b);
                add(n3, false);
                for (int c = 1; c <= 5; ++c) {
                    const QString n4 = n3 + QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
                    add(n4, false);
                    for (int d = 1; d <= kAnaliticasPorGrupo; ++d)
                        add(n4 + QStringLiteral("%1").arg(d, 3, 10, QChar(u'0')), true);
                }
            }
        }
    }
    fb::Statement cc(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
    for (int c = 1; c <= 50; ++c) cc.bind("C", c).bind("N", QStringLiteral("CENTRO %1").arg(c)).execute();
    cc.bind("C", 999).bind("N", QStringLiteral("FECHAMENTO")).execute();
    tx.commit();
    return analiticas;
}

// Postings written by the server itself, evenly over a year: three in four have two lines, one
// in four has four; a third of the lines go to the 30 busiest accounts, one line in five has
// no centre.
void criaLancamentos(fb::Attachment& att, int linhas, int ano, int analiticas) {
    fb::Transaction tx(att);
    const QString bloco = QStringLiteral(R"(
EXECUTE BLOCK
AS
DECLARE ALVO INTEGER = %1;
DECLARE FEITAS INTEGER = 0;
DECLARE PRIMEIRO DATE = DATE '%2-01-01';
DECLARE DIAS INTEGER;
DECLARE X BIGINT = 4242;
DECLARE N INTEGER;
DECLARE K INTEGER;
DECLARE J INTEGER;
DECLARE CONTA INTEGER;
DECLARE V NUMERIC(18,2);
DECLARE CC INTEGER;
DECLARE DIA DATE;
BEGIN
    DIAS = DATEDIFF(DAY FROM PRIMEIRO TO DATEADD(1 YEAR TO PRIMEIRO));
    WHILE (FEITAS < ALVO) DO
    BEGIN
        DIA = DATEADD(CAST(FEITAS * 1.0 / ALVO * DIAS AS INTEGER) DAY TO PRIMEIRO);
        X = MOD(X * 1103515245 + 12345, 2147483648);
        K = IIF(MOD(X, 4) = 0, 2, 1);
        X = MOD(X * 1103515245 + 12345, 2147483648);
        V = MOD(X, 2000000) / 100.00 + 0.01;
        X = MOD(X * 1103515245 + 12345, 2147483648);
        CC = MOD(X, 60);
        IF (CC > 50) THEN CC = NULL;
        INSERT INTO LANCACONTABIL1 (DATA, HISTORICO, USER1, DATA1)
        VALUES (:DIA, 'PAGAMENTO DE FORNECEDOR CONFORME NOTA FISCAL ' || :FEITAS, 1, CURRENT_TIMESTAMP)
        RETURNING NUMERO INTO :N;
        J = 0;
        WHILE (J < 2 * K) DO
        BEGIN
            X = MOD(X * 1103515245 + 12345, 2147483648);
            IF (MOD(X, 3) = 0) THEN
                SELECT CODIGO FROM BENCH_ANALITICAS WHERE I = MOD(:X / 3, 30) INTO :CONTA;
            ELSE
                SELECT CODIGO FROM BENCH_ANALITICAS WHERE I = MOD(:X / 3, %3) INTO :CONTA;
            INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, HISTORICO, USER1, DATA1)
            VALUES (:N, :CONTA, IIF(:J < :K, 'D', 'C'), :V, :CC,
                    IIF(MOD(:X, 7) = 0, 'COMPLEMENTO DA LINHA', NULL), 1, CURRENT_TIMESTAMP);
            J = J + 1;
        END
        FEITAS = FEITAS + 2 * K;
    END
END)");
    att.executeImmediate(tx, bloco.arg(linhas).arg(ano).arg(analiticas));
    tx.commit();
}

void geraLivro(fb::Attachment& att, int linhas) {
    QElapsedTimer t;
    t.start();
    const int analiticas = criaPlano(att);
    for (int ano = 2020; ano <= 2024; ++ano) {
        criaLancamentos(att, linhas / 5, ano, analiticas);
        std::printf("  %d: %d linhas geradas (%.0f s)\n", ano, linhas / 5, segundos(t));
    }
    fb::Transaction tx(att);
    fb::Statement st(att, tx, QStringLiteral("SELECT LIDAS, GRAVADAS FROM COMPACTA_SALDOMENSAL"));
    auto rs = st.executeQuery();
    rs.next();
    rs.close();
    tx.commit();
    std::printf("livro gerado: %d contas analiticas, 51 centros, %d linhas em 2020-2024 (%.0f s)\n", analiticas, linhas,
                segundos(t));
}

double mede(const char* nome, const std::function<QString()>& f) {
    QElapsedTimer t;
    t.start();
    const double cpu0 = cpuSegundos();
    const QString detalhe = f();
    const double s = segundos(t);
    std::printf("%-34s %7.3f s (processo %.3f s)  %s\n", nome, s, cpuSegundos() - cpu0, detalhe.toUtf8().constData());
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    auto opcao = [&args](const QString& nome) {
        const qsizetype i = args.indexOf(nome);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const int linhas = opcao(QStringLiteral("--linhas")).isEmpty() ? 1000000 : opcao(QStringLiteral("--linhas")).toInt();
    QTemporaryDir dir;
    QString banco = opcao(QStringLiteral("--db"));
    if (banco.isEmpty()) banco = dir.filePath(QStringLiteral("fechamento.fdb"));
    fb::ConnectionParams params;
    params.location = banco;
    params.name = QStringLiteral("Contabil");
    std::unique_ptr<fb::Attachment> att;
    if (QFile::exists(banco)) {
        att = fb::Attachment::open(params);
        std::printf("livro reaproveitado: %s\n", banco.toUtf8().constData());
    } else {
        att = fb::Attachment::create(params);
        schema::applyMigrations(*att, QStringLiteral("contabil"));
        geraLivro(*att, linhas);
    }

    const ledger::AutorGravacao autor(1, data::DireitoAcesso::total(1, ledger::kModuloFechamento));
    ledger::FechamentoExercicio fechamento(*att, reports::leitorSomasDoBalancete(), ledger::ParametrosFechamento{});
    fechamento.abre(2024, autor);  // a kept book closed by an earlier run
    const ledger::PeriodoFechamento todos{QDate(2024, 1, 1), QDate(2024, 12, 31),
                                          ledger::CentrosFechamento::todosOsCentros(), false};
    ledger::PeriodoFechamento alguns = todos;
    alguns.centros = ledger::CentrosFechamento::lista({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});

    auto totais = [](const ledger::CalculoFechamento& c) {
        return QStringLiteral("%1 contas, Debito %2, Credito %3, Saldo %4")
            .arg(c.linhas.size())
            .arg(c.totalDebito().format(), c.totalCredito().format(), c.resultado().format());
    };
    const double calculo = mede("calculo 2024, todos os centros", [&] { return totais(fechamento.calcula(todos)); });
    mede("calculo 2024, 10 centros", [&] { return totais(fechamento.calcula(alguns)); });
    const double fecha = mede("fechamento 2024", [&] {
        const auto r = fechamento.fecha(todos, autor);
        return QStringLiteral("%1 lancamentos, %2 contas com nova data").arg(r.lancamentos.size()).arg(r.contasComNovaData);
    });
    mede("segundo fechamento 2024", [&] {
        return QStringLiteral("%1 lancamentos").arg(fechamento.fecha(todos, autor).lancamentos.size());
    });
    mede("abertura 2024", [&] { return QStringLiteral("%1 lancamentos removidos").arg(fechamento.abre(2024, autor)); });
    std::printf("metas: calculo <= 3 s (%s), fechamento <= 5 s (%s)\n", calculo <= 3 ? "atingida" : "NAO atingida",
                fecha <= 5 ? "atingida" : "NAO atingida");
    return 0;
}
