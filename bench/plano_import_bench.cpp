// Times the chart import (every row through the checks of a post) of a generated file of
// 2,000 accounts into an empty scratch embedded database. Target: under 2 s.
//
//   plano_import_bench [accounts]   (default 2000)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

#include "data/fb/attachment.h"
#include "data/mascara_contabil.h"
#include "imports/importacao_plano.h"
#include "imports/leitor_csv.h"
#include "schema/migrator.h"

namespace {

// Groups 1..4, five accounts per level down to four analytic accounts per 5-digit account.
QString planoGerado(int quantas) {
    // The header counts as an entry, so the size test in adiciona lets exactly quantas accounts
    // follow it: with quantas 2000, adding stops once linhas holds 2001 entries.
    QStringList linhas = {QStringLiteral("CONTAS;NOME;TIPO")};
    auto adiciona = [&](const QString& contas) {
        // Past the cap the loops still run but add nothing. Each group yields 1 + 5 × (1 + 5 × (1
        // + 4 × 5)) = 531 accounts, so 2000 covers groups 1..3 whole and 407 accounts of group 4.
        // Groups 5..9 appear only when quantas exceeds 2124.
        if (linhas.size() <= quantas)
            linhas << contas + QStringLiteral(";Conta ") + contas + (contas.size() == 8 ? QStringLiteral(";S") : QStringLiteral(";N"));
    };
    for (int g = 1; g <= 9; ++g) {
        const QString n1 = QString::number(g);
        adiciona(n1);
        for (int a = 1; a <= 5; ++a) {
            const QString n2 = n1 + QString::number(a);
            adiciona(n2);
            for (int b = 1; b <= 5; ++b) {
                const QString n3 = n2 + QString::number(b);
                adiciona(n3);
                for (int c = 1; c <= 4; ++c) {
                    const QString n5 = n3 + QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
                    adiciona(n5);
                    // Only these 8-digit codes (1 + 1 + 1 + 2 + 3 digits) get TIPO S; every
                    // shorter code gets N.
                    for (int d = 1; d <= 4; ++d) adiciona(n5 + QStringLiteral("%1").arg(d, 3, 10, QChar(u'0')));
                }
            }
        }
    }
    return linhas.join(QStringLiteral("\r\n"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi turns a non-numeric argument into 0, and then the file holds the header alone.
    const int quantas = argc > 1 ? std::atoi(argv[1]) : 2000;
    // Each round builds a new database in its own temporary folder, so all three imports start
    // from an empty chart.
    for (int rodada = 1; rodada <= 3; ++rodada) {
        QTemporaryDir dir;
        fb::ConnectionParams params;
        params.location = dir.filePath(QStringLiteral("bench.fdb"));
        params.name = QStringLiteral("Contabil");
        auto att = fb::Attachment::create(params);
        schema::applyMigrations(*att, QStringLiteral("contabil"));
        // Groups 5..9 take their type from the file only; give them one.
        QString texto = planoGerado(quantas);
        texto.replace(QStringLiteral("CONTAS;NOME;TIPO"), QStringLiteral("CONTAS;NOME;TIPO;TIPOCONTA"));
        QStringList linhas = texto.split(QStringLiteral("\r\n"));
        // Starting at 1 skips the header, which already got the TIPOCONTA column above.
        for (int i = 1; i < linhas.size(); ++i) linhas[i] += QStringLiteral(";09");

        QElapsedTimer timer;
        timer.start();
        // The timer spans both parsing and importing. leitura captures the parsing share, and
        // total includes it.
        const auto tabela = imports::TabelaCsv::deTexto(linhas.join(QStringLiteral("\r\n")));
        const qint64 leitura = timer.nsecsElapsed();
        const auto r = imports::importaPlano(*att, tabela, data::MascaraContabil(), 1);
        const double total = timer.nsecsElapsed() / 1e9;
        std::printf("rodada %d: %d contas importadas em %.3f s (leitura do arquivo %.3f s)%s\n", rodada, r.incluidas,
                    total, leitura / 1e9, total < 2.0 ? "" : "  ACIMA DA META DE 2 s");
    }
    return 0;
}
