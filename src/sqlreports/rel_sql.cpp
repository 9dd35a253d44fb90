/*
 * Builds the printed SQL report. Every text band prints one precomposed field, LINHA, and the row
 * source fills it per record. relatorioImpresso lays out the column header, group headers, a
 * level-1 footer, the detail band, the summary and a parameter title band. Its openSource creates
 * a FonteRelSql that pulls result rows and turns each into queued records: group headers when
 * grouping keys change, a footer with the group total, one detail with line, zebra flag and CSV
 * cells, and a final summary of running totals. One LinhasRelatorio is built once and shared by
 * the layout and every source opened.
 */
#include "sqlreports/rel_sql.h"

#include <algorithm>
#include <deque>

#include "report_engine/record.h"
#include "report_engine/report_source.h"
#include "sqlreports/formato_campo.h"
#include "sqlreports/linhas_relatorio.h"

namespace sqlreports {

namespace rel_sql_impl {

// The field every text band reads; the source sets it on each header, footer, detail and summary
// record.
const QString kLinha = QStringLiteral("LINHA");
const QString kZebra = QStringLiteral("ZEBRA");
// Each result column i gets a CSV cell named CSV_i, matching the csvColumns added to the layout.
QString campoCsv(int i) { return QStringLiteral("CSV_%1").arg(i); }

// A CSV cell for a result value: amounts with a decimal comma, dates dd/mm/yyyy, text as is.
QVariant valorCsv(const QVariant& v) {
    // NULL becomes an empty cell.
    if (v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        // Two decimals with a comma: 1234.5 becomes "1234.50" and then "1234,50".
        QString s = QString::number(v.toDouble(), 'f', 2);
        return s.replace(u'.', u',');
    }
    if (valorNumerico(v)) return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Anything else is formatted with an empty mask.
    return formataValor(v, {});
}

class FonteRelSql : public report_engine::ReportSource {
public:
    FonteRelSql(std::shared_ptr<const LinhasRelatorio> linhas, std::unique_ptr<FonteLinhas> fonte)
        : linhas_(std::move(linhas)), fonte_(std::move(fonte)), totais_(linhas_->colunas().size(), 0.0) {}

    bool next() override {
        while (pendentes_.empty() && !fim_) avanca();
        if (pendentes_.empty()) return false;
        atual_ = std::move(pendentes_.front());
        pendentes_.pop_front();
        return true;
    }
    const report_engine::Record& current() const override { return atual_; }

private:
    // The current row's grouping values, outermost level first; an index past the row's end yields
    // an invalid QVariant.
    QVariantList chaves(const QVariantList& v) const {
        QVariantList k;
        for (const auto& g : linhas_->grupos()) k << v.value(g.indice);
        return k;
    }

    void fechaGrupo() {
        // Only an open group gets a footer, and only when the layout has one; the total is reset
        // either way.
        if (linhas_->rodapeDeGrupo() && grupoAberto_) {
            report_engine::Record r(report_engine::RecordKind::GroupFooter, 0);
            r.set(kLinha, linhas_->rodapeGrupo(totalGrupo_));
            r.set(QStringLiteral("TOTAL"), totalGrupo_);
            pendentes_.push_back(std::move(r));
        }
        totalGrupo_ = 0;
    }

    void avanca() {
        auto valores = fonte_->proxima();
        if (!valores) {
            fim_ = true;
            // At the end of the rows, the last open group is closed before the summary is queued.
            if (!linhas_->grupos().empty() && grupoAberto_) fechaGrupo();
            if (linhas_->temResumo()) {
                report_engine::Record r(report_engine::RecordKind::Summary);
                r.set(kLinha, linhas_->resumo(totais_));
                pendentes_.push_back(std::move(r));
            }
            return;
        }
        const auto& grupos = linhas_->grupos();
        if (!grupos.empty()) {
            const QVariantList k = chaves(*valores);
            // muda is the first level whose key changed, or -1 when none did. With levels (A,B),
            // keys (1,x)→(1,y) give muda=1: only the level-2 header is re-queued. Keys (1,y)→(2,y)
            // give muda=0: a footer, then both headers.
            int muda = -1;
            if (!grupoAberto_) muda = 0;
            else
                for (int i = 0; i < k.size(); ++i)
                    if (k.at(i) != chavesAtuais_.value(i)) { muda = i; break; }
            if (muda >= 0) {
                // The footer belongs to level 1 only, so only a change at the outermost level
                // closes a group.
                if (muda == 0 && grupoAberto_) fechaGrupo();
                // Every level from the changed one inward gets a new header, tagged with its level
                // index i.
                for (int i = muda; i < int(grupos.size()); ++i) {
                    report_engine::Record h(report_engine::RecordKind::GroupHeader, i);
                    h.set(kLinha, linhas_->cabecalhoGrupo(grupos[size_t(i)], *valores));
                    pendentes_.push_back(std::move(h));
                }
                grupoAberto_ = true;
                chavesAtuais_ = k;
            }
        }
        // Rows are numbered from 1; the number feeds the printed line and the zebra flag, with
        // even rows shaded.
        ++numero_;
        const auto& colunas = linhas_->colunas();
        // Only totaliza columns add, and only for numeric values; a NULL or text value is skipped
        // rather than counted.
        for (size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i].totaliza && valorNumerico(valores->value(colunas[i].indice)))
                totais_[i] += valores->value(colunas[i].indice).toDouble();
        // The row adds to the group total after any footer for the previous group has been queued.
        totalGrupo_ += linhas_->valorDoGrupo(*valores);
        report_engine::Record d(report_engine::RecordKind::Detail);
        d.set(kLinha, linhas_->linha(numero_, *valores));
        d.set(kZebra, numero_ % 2 == 0);
        // Every result column, printed or not, gets a CSV cell.
        for (int i = 0; i < valores->size(); ++i) d.set(campoCsv(i), valorCsv(valores->at(i)));
        pendentes_.push_back(std::move(d));
    }

    std::shared_ptr<const LinhasRelatorio> linhas_;
    std::unique_ptr<FonteLinhas> fonte_;
    std::deque<report_engine::Record> pendentes_;
    report_engine::Record atual_;
    std::vector<double> totais_;
    double totalGrupo_ = 0;
    QVariantList chavesAtuais_;
    bool grupoAberto_ = false;
    bool fim_ = false;
    int numero_ = 0;
};

report_engine::Band bandaDeTexto(report_engine::BandKind tipo, const QString& nome, double largura, double altura,
                                 const QString& familia, double tamanho, bool negrito = false) {
    using namespace report_engine;
    Band b(tipo, altura, nome);
    // The single field element spans the band and reads LINHA.
    b.add(Element::fieldOf(QRectF(0, 0, largura, altura), kLinha, ValueFormat::Text).named(kLinha).bold(negrito).size(tamanho));
    b.elements.back().font.family = familia;
    return b;
}

}  // namespace rel_sql_impl

QString familiaDaFonte(const QString& fonteDetalhe) {
    const QString f = fonteDetalhe.trimmed().toLower();
    // The match is a case-insensitive prefix: blank or "Courier…" maps to monospace, "Times…" to
    // serif, anything else to sans.
    if (f.isEmpty() || f.startsWith(QStringLiteral("courier"))) return QStringLiteral("DejaVu Sans Mono");
    if (f.startsWith(QStringLiteral("times"))) return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

report_engine::Report relatorioImpresso(const RelatorioSql& relatorio, const QStringList& camposResultado,
                                        AbreFonte abreFonte, const report_engine::PageFrameInfo& quadro,
                                        const QStringList& resumoParametros) {
    using namespace report_engine;
    using namespace rel_sql_impl;
    auto linhas = std::make_shared<const LinhasRelatorio>(relatorio, camposResultado);

    ReportLayout layout;
    layout.title = relatorio.relatorio.trimmed();
    layout.name = QStringLiteral("RelSql");
    // Only "1" gives landscape; any other value gives portrait.
    layout.page.orientation = relatorio.orientacao == QStringLiteral("1") ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Fewer than one page column is raised to one.
    layout.columns = std::max(1, relatorio.colunas);
    // The lines flow in the page columns; the title and the page frame span the page.
    const double largura = layout.columnWidth();
    const QString familia = familiaDaFonte(relatorio.fonteDetalhe);
    const double tamanho = relatorio.fonteDetalheTam > 0 ? relatorio.fonteDetalheTam : 9;
    // A line is the point size at 0.3528 mm per point, times 1.4 for spacing. For example, 9 pt
    // gives 9 × 0.3528 × 1.4 ≈ 4.45 mm.
    const double altura = tamanho * 0.3528 * 1.4;

    // The column header prints once per page, so it names the fields above every page column.
    Band cabecalho(BandKind::ColumnHeader, altura, QStringLiteral("Cabecalho"));
    for (int c = 0; c < layout.columnCount(); ++c) {
        // One label per page column, placed at x = largura × c.
        Element rotulo = Element::label(QRectF(largura * c, 0, largura, altura), linhas->cabecalho());
        rotulo.font.family = familia;
        rotulo.font.pointSize = tamanho;
        rotulo.font.bold = true;
        cabecalho.add(std::move(rotulo));
    }
    layout.columnHeader = std::move(cabecalho);

    // One GroupLevel per grouping level, outermost first, matching the level indices the source
    // puts on GroupHeader records.
    for (size_t i = 0; i < linhas->grupos().size(); ++i) {
        GroupLevel nivel;
        nivel.header = bandaDeTexto(BandKind::GroupHeader, QStringLiteral("Grupo%1").arg(linhas->grupos()[i].nivel), largura,
                                    altura, familia, tamanho, true);
        // Only the outermost level has a footer, matching fechaGrupo, which emits level-0 footers.
        if (i == 0 && linhas->rodapeDeGrupo())
            nivel.footer = bandaDeTexto(BandKind::GroupFooter, QStringLiteral("RodapeGrupo"), largura, altura, familia, tamanho, true);
        layout.groups.push_back(std::move(nivel));
    }

    layout.detail = bandaDeTexto(BandKind::Detail, QStringLiteral("Detalhe"), largura, altura, familia, tamanho);
    // When LINHA is "1", a thin rule is drawn along the bottom of each detail line.
    if (relatorio.linha == QStringLiteral("1")) layout.detail.add(Element::hline(0, altura - 0.2, largura, 0.1));
    if (relatorio.zebra == QStringLiteral("1"))
        layout.detail.beforePrint = [](BandPrint& p) {
            // The shading reads the ZEBRA flag the source set: even-numbered rows print grey, odd
            // ones white.
            p.background = p.value(kZebra).toBool() ? QColor(230, 230, 230) : QColor(Qt::white);
        };
    if (linhas->temResumo())
        layout.summary = bandaDeTexto(BandKind::Summary, QStringLiteral("Resumo"), largura, altura, familia, tamanho, true);

    for (int i = 0; i < camposResultado.size(); ++i)
        layout.csvColumns.push_back({camposResultado.at(i), campoCsv(i), CsvColumn::Kind::Text, {}});

    std::optional<Band> parametros;
    if (!resumoParametros.isEmpty()) {
        // Each summary line takes 4.2, plus 1 overall; three lines give a band 13.6 high.
        Band b(BandKind::Title, 4.2 * double(resumoParametros.size()) + 1, QStringLiteral("Parametros"));
        for (int i = 0; i < resumoParametros.size(); ++i)
            b.add(Element::label(QRectF(0, 4.2 * i, layout.page.contentWidth(), 4.2), resumoParametros.at(i)).right().size(8));
        parametros = std::move(b);
    }
    // The page frame is applied first. The parameter lines then become a child of the title band
    // it made, or become the title band themselves.
    applyPageFrame(layout, quadro);
    if (parametros) {
        if (layout.titleBand) layout.titleBand->addChild(std::move(*parametros));
        else layout.titleBand = std::move(*parametros);
    }

    Report report;
    report.layout = std::move(layout);
    // Each openSource call opens a new row source and a fresh FonteRelSql with zeroed totals, all
    // sharing the same LinhasRelatorio.
    report.openSource = [linhas, abreFonte = std::move(abreFonte)]() -> std::unique_ptr<ReportSource> {
        return std::make_unique<FonteRelSql>(linhas, abreFonte());
    };
    return report;
}

}  // namespace sqlreports
