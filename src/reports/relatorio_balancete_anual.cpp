#include "reports/relatorio_balancete_anual.h"

#include <QDate>
#include <memory>
#include <tuple>

#include "report_engine/list_sources.h"
#include "reports/faixas_balancete.h"
#include "reports/faixas_livros.h"
#include "reports/mascara_contas.h"

namespace reports {

using namespace report_engine;

namespace {

constexpr double xNO = 0, wNO = 9;
constexpr double xCod = 9.5, wCod = 19;
constexpr double xNome = 29, wNome = 73;
constexpr double xAnt = 102, xDeb = 124, xCred = 146, xSaldo = 168, wValor = 22;
constexpr double kFonte = 7;

Element valor(double x, const QString& campo, ValueFormat f) {
    return Element::fieldOf(QRectF(x, 0.3, wValor, 3.8), campo, f).size(kFonte).right().named(campo);
}

Band cabecalhoColunas() {
    Band b(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    b.add(titulo(xNO, wNO, QStringLiteral("N.O.")));
    b.add(titulo(xCod, wCod, QStringLiteral("Cod. Cont.")));
    b.add(titulo(xNome, wNome, QStringLiteral("Descrição")));
    b.add(titulo(xAnt, wValor, QStringLiteral("Anterior"), true));
    b.add(titulo(xDeb, wValor, QStringLiteral("Debitos"), true));
    b.add(titulo(xCred, wValor, QStringLiteral("Creditos"), true));
    b.add(titulo(xSaldo, wValor, QStringLiteral("Saldo"), true));
    return b;
}

Band detalhe() {
    Band d(BandKind::Detail, 4.4, QStringLiteral("Detalhe"));
    d.add(Element::fieldOf(QRectF(xNO, 0.3, wNO, 3.8), QStringLiteral("CODIGOCONTABIL"), ValueFormat::Integer).size(kFonte));
    d.add(Element::fieldOf(QRectF(xCod, 0.3, wCod, 3.8), QStringLiteral("CONTAS_MASC"), ValueFormat::Text).size(kFonte));
    d.add(Element::fieldOf(QRectF(xNome, 0.3, wNome, 3.8), QStringLiteral("NOME"), ValueFormat::Text).size(kFonte));
    d.add(valor(xAnt, QStringLiteral("ANTERIOR"), ValueFormat::MoneyDC));
    d.add(valor(xDeb, QStringLiteral("DEBITO"), ValueFormat::Money));
    d.add(valor(xCred, QStringLiteral("CREDITO"), ValueFormat::Money));
    d.add(valor(xSaldo, QStringLiteral("SALDO"), ValueFormat::MoneyDC));
    aplicaEstiloDaLinha(d);
    return d;
}

Band totalGeral(double largura) {
    Band b(BandKind::Summary, 7, QStringLiteral("TotalGeral"));
    b.add(Element::hline(0, 0.5, largura, 0.3));
    b.add(Element::label(QRectF(xNome, 1.5, 40, 4), QStringLiteral("Total Geral")).bold().size(8));
    for (auto [x, campo, f] : {std::tuple{xAnt, "TOTAL_ANTERIOR", ValueFormat::MoneyDC},
                               std::tuple{xDeb, "TOTAL_DEBITO", ValueFormat::Money},
                               std::tuple{xCred, "TOTAL_CREDITO", ValueFormat::Money},
                               std::tuple{xSaldo, "TOTAL_SALDO", ValueFormat::MoneyDC}}) {
        Element e = valor(x, QString::fromLatin1(campo), f).bold();
        e.rect.moveTop(1.6);
        b.add(e);
    }
    return b;
}

std::vector<Record> registros(const BalanceteAnual& a, const QString& mascara, const QColor& listra) {
    std::vector<Record> out;
    QChar grupo;
    for (const LinhaBalancete& l : a.balancete.linhas) {
        if (!l.visivel) continue;
        const QChar g = l.contas.isEmpty() ? QChar() : l.contas[0];
        if (out.empty() || g != grupo) {
            if (!out.empty()) out.emplace_back(RecordKind::GroupFooter, 0);
            out.emplace_back(RecordKind::GroupHeader, 0).set(QStringLiteral("GRUPO"), QString(g));
            grupo = g;
        }
        Record& r = out.emplace_back(RecordKind::Detail);
        r.set(QStringLiteral("CODIGOCONTABIL"), l.codigo);
        r.set(QStringLiteral("CONTAS"), l.contas);
        r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(l.contas, mascara));
        r.set(QStringLiteral("NOME"), l.nome);
        r.set(QStringLiteral("ANTERIOR"), l.anterior);
        r.set(QStringLiteral("DEBITO"), l.debito);
        r.set(QStringLiteral("CREDITO"), l.credito);
        r.set(QStringLiteral("SALDO"), l.saldo());
        r.set(QStringLiteral("NEGRITO"), l.tipo == u"N");
        r.set(QStringLiteral("FUNDO"), fundoDaLinha(l.contas, l.listrada, listra));
    }
    if (!out.empty()) out.emplace_back(RecordKind::GroupFooter, 0);
    const Balancete& b = a.balancete;
    Record& s = out.emplace_back(RecordKind::Summary);
    s.set(QStringLiteral("TOTAL_ANTERIOR"), b.totalAnterior);
    s.set(QStringLiteral("TOTAL_DEBITO"), b.totalDebito);
    s.set(QStringLiteral("TOTAL_CREDITO"), b.totalCredito);
    s.set(QStringLiteral("TOTAL_SALDO"), b.totalFinal());
    s.set(QStringLiteral("GRUPO_ATIVO"), b.grupos.ativo);
    s.set(QStringLiteral("GRUPO_PASSIVO"), b.grupos.passivo);
    s.set(QStringLiteral("GRUPO_DESPESAS"), b.grupos.despesas);
    s.set(QStringLiteral("GRUPO_RECEITAS"), b.grupos.receitas);
    s.set(QStringLiteral("GRUPO_TOTAL_ATIVO"), b.grupos.totalAtivo());
    s.set(QStringLiteral("GRUPO_TOTAL_PASSIVO"), b.grupos.totalPassivo());
    return out;
}

std::vector<CsvColumn> colunasCsv() {
    using K = CsvColumn::Kind;
    return {{QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
            {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
            {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}},
            {QStringLiteral("ANTERIOR"), QStringLiteral("ANTERIOR"), K::MoneyAbs, {}},
            {QStringLiteral("ANTERIOR_DC"), QStringLiteral("ANTERIOR"), K::Side, {}},
            {QStringLiteral("DEBITO"), QStringLiteral("DEBITO"), K::Money, {}},
            {QStringLiteral("CREDITO"), QStringLiteral("CREDITO"), K::Money, {}},
            {QStringLiteral("SALDO"), QStringLiteral("SALDO"), K::MoneyAbs, {}},
            {QStringLiteral("SALDO_DC"), QStringLiteral("SALDO"), K::Side, {}}};
}

}  // namespace

Report relatorioBalanceteAnual(const BalanceteAnual& a, const ParametrosLivros& par, const PageFrameInfo& quadro,
                               const QString& rotuloCentros) {
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QStringLiteral("Balancete de Verificação");
    layout.name = QStringLiteral("ListaBalancete1");
    layout.startPage = a.filtro.paginaInicial;
    const double largura = layout.page.contentWidth();
    layout.columnHeader = cabecalhoColunas();
    GroupLevel grupo;
    grupo.header = Band(BandKind::GroupHeader, 0, QStringLiteral("Grupo"));
    grupo.newPageBefore = a.filtro.quebraPagina;
    layout.groups.push_back(grupo);
    layout.detail = detalhe();
    Band resumo = totalGeral(largura);
    resumo.addChild(faixaResumoGrupos());
    layout.summary = resumo;
    layout.csvColumns = colunasCsv();
    applyPageFrame(layout, quadro,
                   {faixaPeriodo(largura, QDate(a.filtro.ano, 1, 1), QDate(a.filtro.ano, 12, 31), rotuloCentros)});
    auto lista = std::make_shared<const std::vector<Record>>(registros(a, par.mascara(), stripeColour(quadro)));
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

}  // namespace reports
