// The financial statements on the shared generated book of one million posting lines
// (2020-2024): the balance sheet and the income statement of 2024 next to the trial balance
// of the same year (target: as fast, at most 0.5 s to the data), and the vertical analysis of
// 2022-2024 (target: at most 5 s), each with every cost centre and with ten of them.
//
//   demonstracoes_bench [--db ARQ.fdb] [--linhas N]
//   (--db keeps the generated book in that file and reuses it on the next run)

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "data/fb/attachment.h"
#include "reports/analise_vertical.h"
#include "reports/balancete.h"
#include "reports/demonstracoes.h"
#include "reports/mascara_contas.h"
#include "schema/migrator.h"
#include "support/livro_gerado.h"

namespace {


double mede(const char* nome, const std::function<QString()>& f) {
    return bench_support::medeMelhorDeTres(nome, f, 44);
}

QString resumo(const reports::Balancete& b) {
    int impressas = 0;
    for (const auto& l : b.linhas) impressas += l.visivel;
    return QStringLiteral("%1 linhas impressas, Total Geral %2").arg(impressas).arg(b.totalFinal().format());
}

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTemporaryDir dir;
    const QString banco = bench_support::caminhoDoLivro(args, dir.path());
    const auto att = bench_support::abreOuGeraLivro(banco, args, {.analiticasPorGrupo = 17, .centroDeFechamento = true});

    using reports::ModoBalancete;
    reports::FiltroBalancete ano;
    ano.de = QDate(2024, 1, 1);
    ano.ate = QDate(2024, 12, 31);
    const auto dez = costs::CostCentreSelection::list({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const reports::ParametrosDemonstracao par{};
    auto relatorio = [&](ModoBalancete modo, bool antes, const costs::CostCentreSelection& centros) {
        reports::FiltroBalancete f = ano;
        f.centros = centros;
        f.modo = modo;
        f.antesEncerramento = antes;
        if (modo != ModoBalancete::Balancete) f = reports::filtroDemonstracao(f, modo, par);
        return resumo(reports::montaBalancete(*att, f, reports::kMascaraPadrao));
    };
    const auto todos = costs::CostCentreSelection::all();
    const double balancete = mede("balancete 2024, todos os centros", [&] { return relatorio(ModoBalancete::Balancete, false, todos); });
    const double balanco = mede("balanco 2024, todos os centros", [&] { return relatorio(ModoBalancete::BalancoPatrimonial, false, todos); });
    const double dre = mede("DRE 2024, todos os centros", [&] { return relatorio(ModoBalancete::DemonstrativoResultado, false, todos); });
    const double dreAntes = mede("DRE 2024 antes do encerramento", [&] {
        return relatorio(ModoBalancete::DemonstrativoResultado, true, todos);
    });
    mede("balancete 2024, 10 centros", [&] { return relatorio(ModoBalancete::Balancete, false, dez); });
    mede("balanco 2024, 10 centros", [&] { return relatorio(ModoBalancete::BalancoPatrimonial, false, dez); });
    mede("DRE 2024 antes do encerramento, 10 centros", [&] {
        return relatorio(ModoBalancete::DemonstrativoResultado, true, dez);
    });

    auto analise = [&](const costs::CostCentreSelection& centros) {
        reports::FiltroAnaliseVertical f;
        f.anoInicial = 2022;
        f.centros = centros;
        const reports::AnaliseVertical a = reports::montaAnaliseVertical(*att, f);
        int impressas = 0;
        for (const auto& l : a.linhas) impressas += l.visivel;
        return QStringLiteral("%1 contas, %2 impressas").arg(a.linhas.size()).arg(impressas);
    };
    const double vertical = mede("analise vertical 2022-2024, todos", [&] { return analise(todos); });
    const double vertical10 = mede("analise vertical 2022-2024, 10 centros", [&] { return analise(dez); });

    // The same read as the trial balance: as fast, give or take the noise of a run. Leaving the
    // closing postings out reads their lines too, which the trial balance never does: that one
    // is held to the 0.5 s alone.
    const double comoBalancete = std::max(balanco, dre);
    std::printf("metas: balanco e DRE tao rapidos quanto o balancete (%.3f s): %s; DRE antes do encerramento "
                "<= 0,5 s: %s; analise vertical <= 5 s: %s (10 centros: %s)\n",
                balancete, comoBalancete <= 0.5 && comoBalancete <= balancete * 1.2 + 0.02 ? "atingida" : "NAO atingida",
                dreAntes <= 0.5 ? "atingida" : "NAO atingida", vertical <= 5 ? "atingida" : "NAO atingida",
                vertical10 <= 5 ? "atingida" : "NAO atingida");
    return 0;
}
