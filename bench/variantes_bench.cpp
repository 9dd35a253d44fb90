// The trial-balance variants on a generated book of one million posting lines over five years
// (2020-2024, as the books' benchmark builds it): the two-period trial balance of 2023 and 2024
// (target: 5 s) with every cost centre and with ten of them, the comparative balance sheet,
// the annual trial balance of 2024, and the PDF of the two-period report, each with its
// wall-clock and processor time.
//
//   variantes_bench [--db ARQ.fdb] [--linhas N]
//   (--db keeps the generated book in that file for the next run)

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "data/fb/attachment.h"
#include "report_engine/report_export.h"
#include "reports/balancete_anual.h"
#include "reports/balancete_dois_periodos.h"
#include "reports/mascara_contas.h"
#include "reports/relatorio_balancete_dois_periodos.h"
#include "schema/migrator.h"
#include "support/livro_gerado.h"

namespace {

double mede(const char* nome, const std::function<QString()>& f) { return bench_support::mede(nome, f, 44); }

QString resumo(const reports::BalanceteDoisPeriodos& b) {
    int visiveis = 0;
    for (const auto& l : b.linhas) visiveis += l.visivel;
    return QStringLiteral("%1 contas, %2 impressas, saldo final do grupo 1: %3")
        .arg(b.linhas.size())
        .arg(visiveis)
        .arg(b.linhas.empty() ? QString() : b.linhas.front().anos[1].saldo().formatDC());
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTemporaryDir dir;
    const QString banco = bench_support::caminhoDoLivro(args, dir.path());
    const auto att = bench_support::abreOuGeraLivro(banco, args);

    reports::FiltroDoisPeriodos f;
    f.ano1 = 2023;
    f.ano2 = 2024;
    reports::BalanceteDoisPeriodos b;
    for (int i = 0; i < 3; ++i)
        mede("Balancete 2 Periodos 2023/2024, todos", [&] {
            b = reports::montaBalanceteDoisPeriodos(*att, f);
            return resumo(b);
        });
    reports::FiltroDoisPeriodos centros = f;
    centros.centros = costs::CostCentreSelection::list({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    mede("Balancete 2 Periodos 2023/2024, 10 centros", [&] { return resumo(reports::montaBalanceteDoisPeriodos(*att, centros)); });
    reports::FiltroDoisPeriodos comparado = f;
    comparado.modo = reports::ModoDoisPeriodos::BalancoComparado;
    mede("Balanço Patrimonial Comparado 2023/2024", [&] { return resumo(reports::montaBalanceteDoisPeriodos(*att, comparado)); });
    reports::FiltroBalanceteAnual anual;
    anual.ano = 2024;
    anual.grau = reports::GrauDoisPeriodos::Todos;
    mede("Balancete Anual 2024", [&] {
        const reports::BalanceteAnual a = reports::montaBalanceteAnual(*att, anual, reports::kMascaraPadrao);
        return QStringLiteral("%1 contas").arg(a.balancete.linhas.size());
    });
    const QString pdf = dir.filePath(QStringLiteral("dois-periodos.pdf"));
    mede("PDF do Balancete 2 Periodos", [&] {
        report_engine::exportReport(reports::relatorioBalanceteDoisPeriodos(b, {}, {}, QStringLiteral("Todos")), pdf);
        return QStringLiteral("%1 KB").arg(QFile(pdf).size() / 1024);
    });
    std::printf("pico de memória: %ld MB\n", bench_support::picoMemoriaMb());
    return 0;
}
