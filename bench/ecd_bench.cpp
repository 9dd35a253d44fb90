// The ECD (digital accounting bookkeeping file) of the last year of the generated book of one
// million posting lines over five years (2020-2024, ~200,000 lines in 2024, about 3,000
// accounts): the whole generation (chart, monthly balances, postings, statements) with the
// layout validator's pass, then the save. Target: <= 30 s and <= 200 MB.
//
//   ecd_bench [--db ARQ.fdb] [--linhas N] [--tipo G|B]
//   (--db keeps the generated book in that file for the next run)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "data/fb/attachment.h"
#include "schema/migrator.h"
#include "sped/gerador_ecd.h"
#include "support/livro_gerado.h"

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Reads the value given after a named option in the command-line arguments, which the lambda
    // captures by reference.
    auto opcao = [&args](const QString& nome) { return bench_support::opcao(args, nome); };
    QTemporaryDir dir;
    const QString banco = bench_support::caminhoDoLivro(args, dir.path());
    // Opens the book at banco or generates it; with --db the file outlives the run, and without it
    // the book lives in the scratch folder.
    const auto att = bench_support::abreOuGeraLivro(banco, args);

    // Fixed company record the generator reads by field name.
    data::Registro empresa;
    empresa.define(QStringLiteral("RAZAOSOCIAL"), QStringLiteral("EMPRESA DO BENCHMARK"));
    empresa.define(QStringLiteral("CNPJ"), QStringLiteral("11222333000181"));
    empresa.define(QStringLiteral("UF"), QStringLiteral("BA"));
    empresa.define(QStringLiteral("CIDADEIBGE"), QStringLiteral("2927408"));
    empresa.define(QStringLiteral("CIDADE"), QStringLiteral("SALVADOR"));
    empresa.define(QStringLiteral("NUM_ORD"), 1);
    data::ParametrosModulo parametros;
    // Module parameters, added as fixed name/value pairs.
    for (const auto& [n, v] : std::vector<std::pair<const char*, const char*>>{
             {"emaildiretor", "d@exemplo.com"}, {"telefonediretor", "7133334444"}, {"nomecontador", "CICLANO"},
             {"cpfcontador", "11144477735"}, {"crccontador", "BA012345O1"}, {"ufcontador", "BA"},
             {"validadeCRCcontador", "31/12/2026"}})
        parametros.adiciona(QString::fromLatin1(n), QString::fromLatin1(v));
    sped::ParametrosEcd p;
    p.de = QDate(2024, 1, 1);
    p.ate = QDate(2024, 12, 31);
    p.nomeSignatario = QStringLiteral("FULANO DE TAL");
    p.cpfSignatario = QStringLiteral("52998224725");
    // Only the first character of --tipo is used; when the option is absent, p.tipo keeps its
    // default.
    if (!opcao(QStringLiteral("--tipo")).isEmpty()) p.tipo = opcao(QStringLiteral("--tipo")).at(0);

    QElapsedTimer t;
    t.start();
    // Process CPU seconds before generation; the difference is printed next to wall-clock time, so
    // waiting on the database shows as the gap.
    const double cpu0 = bench_support::cpuSegundos();
    const sped::ResultadoEcd r = sped::geraEcd(*att, empresa, parametros, p);
    // Generation time excludes saving, which is timed separately below.
    const double geracao = bench_support::segundos(t);
    std::printf("ECD 2024 (%c): %lld linhas, %lld I200, %lld I250, %lld I155 em %.3f s (processo %.3f s)\n",
                p.tipo.toLatin1(), static_cast<long long>(r.arquivo.totalDeLinhas()),
                static_cast<long long>(r.arquivo.quantidade(QStringLiteral("I200"))),
                static_cast<long long>(r.arquivo.quantidade(QStringLiteral("I250"))),
                static_cast<long long>(r.arquivo.quantidade(QStringLiteral("I155"))), geracao,
                bench_support::cpuSegundos() - cpu0);
    // When there are errors, only the first is described; the temporary QByteArray lives until the
    // end of the full expression, so the pointer stays valid during printf.
    std::printf("erros do validador: %zu%s\n", r.erros.size(),
                r.erros.empty() ? "" : (QStringLiteral(" (primeiro: ") + sped::descreveErros(r.erros, 1) + u')').toUtf8().constData());
    // Restarted so that this measure covers only writing the file.
    t.restart();
    r.arquivo.salva(dir.filePath(QStringLiteral("ecd.txt")));
    const double gravacao = bench_support::segundos(t);
    std::printf("gravacao: %.3f s; pico de memoria: %ld MB\n", gravacao, bench_support::picoMemoriaMb());
    // The time target applies to generation plus saving; the memory peak is read again, after the
    // save.
    std::printf("meta: <= 30 s (%s), <= 200 MB (%s)\n", geracao + gravacao <= 30 ? "atingida" : "NAO atingida",
                bench_support::picoMemoriaMb() <= 200 ? "atingida" : "NAO atingida");
    return 0;
}
