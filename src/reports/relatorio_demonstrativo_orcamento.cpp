/*
 * Builds the budget statements and the budget proposal on a shared column framework.
 * colunasDoDemonstrativo picks the value columns for a statement type. registrosDoDemonstrativo
 * turns each LinhaOrcamento into a detail record holding every value field and sums the top-level
 * rows into one summary record. montaRelatorioOrcamentario lays the columns out, adds one group
 * level, the Total Geral band and optional signatures, then applies the page frame. The records
 * are built once, when the report is assembled, and every source the report opens reads that same
 * list.
 */
#include "reports/relatorio_demonstrativo_orcamento.h"

#include <memory>

#include "report_engine/list_sources.h"
#include "reports/faixas_balancete.h"
#include "reports/faixas_livros.h"
#include "reports/mascara_contas.h"

namespace reports {

using namespace report_engine;
using money::Money;

namespace {

// Money and MoneyDC columns are marked for totalling by the trailing true, while text columns pass
// false, so registrosDoDemonstrativo never reads them as Money. Titles are decoded as UTF-8 for
// their accents, field names as Latin-1.
ColunaValor colunaDinheiro(const char* titulo, const char* campo, const QString& grupo = {}) {
    return {QString::fromUtf8(titulo), QString::fromLatin1(campo), ValueFormat::Money, grupo, true};
}
ColunaValor colunaComLetra(const char* titulo, const char* campo, const QString& grupo = {}) {
    return {QString::fromUtf8(titulo), QString::fromLatin1(campo), ValueFormat::MoneyDC, grupo, true};
}
ColunaValor colunaTexto(const char* titulo, const char* campo) {
    return {QString::fromUtf8(titulo), QString::fromLatin1(campo), ValueFormat::Text, {}, false};
}

// Returns seven columns: receita changes only the first and last titles, and each of the first
// three money columns is followed by its percentage as text.
std::vector<ColunaValor> colunasReformulacao(bool receita) {
    return {colunaDinheiro(receita ? "Orçado Inicial" : "Valor Orçado Inicial", "ORCAMENTO"),
            colunaTexto("%", "PERCENTUAL"),
            colunaDinheiro("Suplementação", "SUPLEMENTO"),
            colunaTexto("%", "PERC_SUPLEMENTO"),
            colunaDinheiro("Anulação", "ANULACAO"),
            colunaTexto("%", "PERC_ANULACAO"),
            colunaDinheiro(receita ? "Orçado Reformulado Final" : "Orçamento Reformulado Final", "REFORMULADO")};
}

// The difference column of the members that print one.
Money diferencaDoMembro(DemonstrativoOrcamento tipo, const LinhaOrcamento& l) {
    using D = DemonstrativoOrcamento;
    // Revenue comparisons use diferencaReceita and the budget balance sheet uses diferencaDaConta,
    // which also receives the account code. Every other type falls to diferencaDespesa, including
    // types whose column lists show no difference.
    switch (tipo) {
    case D::ComparativoReceita:
    case D::ReformulacaoReceitaII: return diferencaReceita(l.saldo(), l.orcamento);
    case D::BalancoOrcamentario: return diferencaDaConta(l.contas, l.saldo(), l.orcamento);
    default: return diferencaDespesa(l.saldo(), l.orcamento);
    }
}

// Every value field is set whatever the type, so any column list finds its field in the record.
// base is the first row's balance, which PERCENTUAL is computed against. EXECUTADO1 is always a
// default-constructed Money.
void defineValoresOrcamento(Record& r, DemonstrativoOrcamento tipo, const LinhaOrcamento& l, Money base) {
    r.set(QStringLiteral("ORCAMENTO"), l.orcamento);
    r.set(QStringLiteral("SALDO"), l.saldo());
    r.set(QStringLiteral("ORCAMENTO1"), l.orcamento1);
    r.set(QStringLiteral("EXECUTADO1"), Money());
    r.set(QStringLiteral("SUPLEMENTO"), l.suplemento);
    r.set(QStringLiteral("ANULACAO"), l.anulacao);
    r.set(QStringLiteral("REFORMULADO"), l.reformulado());
    r.set(QStringLiteral("DIFERENCA"), diferencaDoMembro(tipo, l));
    r.set(QStringLiteral("PROPOSTO"), l.proposto);
    r.set(QStringLiteral("PERCENTUAL"), percentualDoSaldo(l.saldo(), base));
    // The supplement and annulment percentages are fixed text and are not computed.
    r.set(QStringLiteral("PERC_SUPLEMENTO"), QStringLiteral("0,00"));
    r.set(QStringLiteral("PERC_ANULACAO"), QStringLiteral("0,00"));
}

}  // namespace

std::vector<ColunaValor> colunasDoDemonstrativo(DemonstrativoOrcamento tipo, int ano) {
    using D = DemonstrativoOrcamento;
    switch (tipo) {
    case D::ReceitaSintetico:
    case D::DespesaSintetico: {
        const QString esteAno = QStringLiteral("Exercicio %1").arg(ano), proximo = QStringLiteral("Exercicio %1").arg(ano + 1);
        return {colunaDinheiro("Orçado", "ORCAMENTO", esteAno), colunaComLetra("Executado", "SALDO", esteAno),
                colunaDinheiro("Orçado", "ORCAMENTO1", proximo), colunaDinheiro("Executado", "EXECUTADO1", proximo)};
    }
    case D::ReceitaAnalitico:
    case D::DespesaAnalitico: return {colunaComLetra("Dotação", "SALDO")};
    case D::ReformulacaoReceita: return colunasReformulacao(true);
    case D::ReformulacaoDespesa: return colunasReformulacao(false);
    case D::ComparativoReceita:
        return {colunaDinheiro("Orçado", "ORCAMENTO"), colunaComLetra("Arrec. Per.", "SALDO"), colunaDinheiro("Diferença", "DIFERENCA")};
    case D::ComparativoDespesa:
        return {colunaDinheiro("Orçado", "ORCAMENTO"), colunaComLetra("Exec. Per.", "SALDO"), colunaDinheiro("Diferença", "DIFERENCA")};
    case D::ReformulacaoReceitaII:
        return {colunaDinheiro("Orçado Inicial", "ORCAMENTO"), colunaComLetra("Executado", "SALDO"), colunaDinheiro("Resultado", "DIFERENCA")};
    case D::ReformulacaoDespesaII:
        return {colunaDinheiro("Valor Orçado\nInicialmente", "ORCAMENTO"), colunaComLetra("Executado", "SALDO"),
                colunaDinheiro("Orçado -\nExecutado", "DIFERENCA"), colunaDinheiro("Suplementação", "SUPLEMENTO"),
                colunaDinheiro("Anulação", "ANULACAO"), colunaDinheiro("Orçamento\nReformulado", "REFORMULADO")};
    case D::BalancoOrcamentario:
        return {colunaDinheiro("Previsão", "ORCAMENTO"), colunaComLetra("Execução", "SALDO"), colunaDinheiro("Diferênça", "DIFERENCA")};
    }
    // Reached only for a value outside the listed enumerators; the report then has no value
    // columns.
    return {};
}

std::vector<Record> registrosDoDemonstrativo(const DemonstrativoOrcamentario& d, const std::vector<ColunaValor>& colunas,
                                             const QString& mascara, const QColor& listra) {
    std::vector<Record> out;
    Record resumo(RecordKind::Summary);
    // One running sum per column, kept at the same index as colunas; only the entries of total
    // columns are ever added to.
    std::vector<Money> totais(colunas.size());
    // Built over out. Detail records reach out only through adiciona and fecha, and the summary is
    // appended after fecha.
    GruposPorDigito grupos(out);
    for (const LinhaOrcamento& l : d.linhas) {
        Record r(RecordKind::Detail);
        r.set(QStringLiteral("CODIGOCONTABIL"), l.codigo);
        r.set(QStringLiteral("CONTAS"), l.contas);
        r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(l.contas, mascara));
        r.set(QStringLiteral("NOME"), l.nome);
        r.set(QStringLiteral("NEGRITO"), l.tipo == u"N");
        r.set(QStringLiteral("FUNDO"), fundoDaLinha(l.contas, l.listrada, listra));
        defineValoresOrcamento(r, d.filtro.tipo, l, d.saldoPrimeiraLinha);
        // Only one-character account codes feed Total Geral, and they are summed before the
        // visibility test, so a hidden top-level row still counts. Example: rows 1 and 2 with
        // ORCAMENTO 100 and 50, plus row 11 with 30, give TOTAL_ORCAMENTO 150.
        if (l.contas.size() == 1)
            for (std::size_t i = 0; i < colunas.size(); ++i)
                if (colunas[i].total) totais[i] += r.value(colunas[i].campo).value<Money>();
        if (!l.visivel) continue;
        grupos.adiciona(l.contas, std::move(r));
    }
    grupos.fecha();
    for (std::size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].total) resumo.set(QStringLiteral("TOTAL_") + colunas[i].campo, totais[i]);
    out.push_back(std::move(resumo));
    return out;
}

namespace {

Report montaRelatorioOrcamentario(const DemonstrativoOrcamentario& d, const ParametrosLivros& par, const PageFrameInfo& quadro,
             std::vector<ColunaValor> colunasValor, const QString& titulo, const QString& nome, bool paisagem,
             Band faixaTopo) {
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = titulo;
    layout.name = nome;
    // Orientation is set before contentWidth is read on the next line, and the columns are spread
    // over that width.
    if (paisagem) layout.page.orientation = QPageLayout::Landscape;
    layout.startPage = d.filtro.paginaInicial;
    const double largura = layout.page.contentWidth();
    const ConjuntoColunas colunas(std::move(colunasValor), largura);
    layout.columnHeader = colunas.cabecalho(QStringLiteral("Especificação"));
    // The one group level has an empty header of height 0; newPageBefore carries the filter's
    // quebraPagina.
    GroupLevel grupo;
    grupo.header = Band(BandKind::GroupHeader, 0, QStringLiteral("Grupo"));
    grupo.newPageBefore = d.filtro.quebraPagina;
    layout.groups.push_back(grupo);
    layout.detail = colunas.detalhe();
    Band resumo(BandKind::Summary, 0, QStringLiteral("Resumo"));
    resumo.addChild(colunas.totalGeral());
    if (d.filtro.assinaturas) resumo.addChild(faixaAssinaturas(largura, par));
    layout.summary = resumo;
    layout.csvColumns = colunas.csv();
    applyPageFrame(layout, quadro, {std::move(faixaTopo)});

    // Records are computed now from the columns as ConjuntoColunas holds them, so the totals line
    // up with the laid-out columns. They are kept in a shared_ptr so that each call of openSource
    // wraps the same list in a new source.
    auto lista = std::make_shared<const std::vector<Record>>(
        registrosDoDemonstrativo(d, colunas.colunas(), par.mascara(), stripeColour(quadro)));
    rel.openSource = [lista] { return std::make_unique<RecordListSource>(lista); };
    return rel;
}

Band faixaAnoProposta(int ano) {
    Band b(BandKind::Child, 5.5, QStringLiteral("Ano"));
    b.add(Element::label(QRectF(0, 0.5, 10, 4), QStringLiteral("Ano:")).bold().size(8));
    b.add(Element::label(QRectF(10, 0.5, 20, 4), QString::number(ano)).size(8).named(QStringLiteral("ANO")));
    return b;
}

}  // namespace

Report relatorioDemonstrativoOrcamento(const DemonstrativoOrcamentario& d, const ParametrosLivros& par,
                                       const PageFrameInfo& quadro, const QString& rotuloCentros) {
    // membroOrcamento supplies the orientation, the title, the form name and the type used to
    // choose the columns.
    const MembroOrcamento& m = membroOrcamento(d.filtro.tipo);
    // The report's layout does not exist yet, so the period band's width is taken from a local
    // PageSetup given the same orientation.
    PageSetup pagina;
    if (m.paisagem) pagina.orientation = QPageLayout::Landscape;
    return montaRelatorioOrcamentario(d, par, quadro, colunasDoDemonstrativo(m.tipo, d.ano), m.titulo, m.nomeRelatorio, m.paisagem,
                 faixaPeriodo(pagina.contentWidth(), d.filtro.de, d.filtro.ate, rotuloCentros));
}

Report relatorioPropostaOrcamento(const DemonstrativoOrcamentario& d, const ParametrosLivros& par,
                                  const PageFrameInfo& quadro) {
    // Works on a copy so the caller's filter keeps its page break and start page. The proposal
    // always starts at page 1 with no group breaks.
    DemonstrativoOrcamentario semQuebra = d;
    semQuebra.filtro.quebraPagina = false;
    semQuebra.filtro.paginaInicial = 1;
    // Its single money column is marked for totalling, so the summary carries TOTAL_PROPOSTO.
    return montaRelatorioOrcamentario(semQuebra, par, quadro, {colunaDinheiro("Orçamento Proposto", "PROPOSTO")},
                 QStringLiteral("Proposta Orçamentária"), QStringLiteral("ListaPropostaOrc2"), false, faixaAnoProposta(d.ano));
}

}  // namespace reports
