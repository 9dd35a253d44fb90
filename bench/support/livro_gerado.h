#pragma once
// A realistic generated book for the benchmarks: a chart on the default mask (groups 1..5,
// three levels of synthetic accounts, analytic accounts of 8 digits), 50 cost centres and
// postings written by the server itself, evenly over each year.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace fb {
class Attachment;
}

namespace bench_support {

struct FormaDoLivro {
    int analiticasPorGrupo = 12;  // per 5-digit group: 5 x 3 x 3 x 5 x 12 = 2,700 analytic accounts
    bool centroDeFechamento = false;  // also cost centre 999, which the closing posts to
    int primeiroAno = 2020;
    int ultimoAno = 2024;
};

// Creates the chart and the centres; returns how many analytic accounts it wrote.
int criaPlano(fb::Attachment& att, const FormaDoLivro& forma);

// `linhas` posting lines over the year `ano`: three postings in four have two lines, one in four
// has four; a third of the lines go to the 30 busiest accounts; one line in five has no centre.
void criaLancamentos(fb::Attachment& att, int linhas, int ano, int analiticas);

// Chart, centres and `linhas` lines spread over the years of `forma`, then the monthly balances
// folded as a nightly job would. Prints its progress.
void geraLivro(fb::Attachment& att, int linhas, const FormaDoLivro& forma = {});

// The options every book benchmark takes: `--db ARQ.fdb` keeps the generated book in that file
// and reuses it on the next run (else `livro.fdb` in `pastaTemporaria`); `--linhas N` its size
// (1,000,000 lines).
QString opcao(const QStringList& args, const QString& nome);
QString caminhoDoLivro(const QStringList& args, const QString& pastaTemporaria);
// Opens the book at `banco`, or creates it there, migrates it and generates it.
std::unique_ptr<fb::Attachment> abreOuGeraLivro(const QString& banco, const QStringList& args,
                                                const FormaDoLivro& forma = {});

double segundos(const QElapsedTimer& t);
// Processor time of this process (user + system): on a busy machine it says more than the clock.
double cpuSegundos();
// Runs `f` once and prints its name (padded to `largura`), clock and processor time and the
// detail it returns; answers the clock time in seconds.
double mede(const char* nome, const std::function<QString()>& f, int largura = 34);
// The best of three runs after a first one that warms the page cache (as a second report of the
// day would find it): on a machine shared with other work the best run says what the code costs.
// Prints as mede() does, and also the slowest of the three.
double medeMelhorDeTres(const char* nome, const std::function<QString()>& f, int largura = 34);
long picoMemoriaMb();
// Starts the peak of picoMemoriaMb() again from the present size (Linux: /proc/self/clear_refs);
// false when the system does not allow it.
bool zeraPicoMemoria();

}  // namespace bench_support
