// The printed text of a saved report: padding and alignment of the columns, line numbers,
// group levels, the group footer and the summary totals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "report_engine/page_rendering.h"
#include "report_engine/report_export.h"
#include "report_engine/text_sink.h"
#include "sqlreports/formato_campo.h"
#include "sqlreports/linhas_relatorio.h"
#include "sqlreports/rel_sql.h"

using namespace sqlreports;

namespace {

// Builds a report field from the parts these tests use; every other member keeps its default.
CampoRelatorio campo(const QString& nome, const QString& titulo, int tamanho, const QString& alinhamento,
                     const QString& mascara = {}) {
    CampoRelatorio c;
    c.campo = nome;
    c.titulo = titulo;
    c.tamanho = tamanho;
    c.alinhamento = alinhamento;
    c.mascara = mascara;
    return c;
}

// Row source over a fixed vector: `proxima` returns each row in order and then `nullopt`. Each
// `abre` call makes a new one, which starts again at the first row.
class ListaDeLinhas : public FonteLinhas {
public:
    explicit ListaDeLinhas(std::vector<QVariantList> l) : linhas_(std::move(l)) {}
    std::optional<QVariantList> proxima() override {
        if (i_ >= linhas_.size()) return std::nullopt;
        return linhas_[i_++];
    }

private:
    std::vector<QVariantList> linhas_;
    size_t i_ = 0;
};

// Joins the plain text of every rendered page, with a newline after each page.
QString textoDe(const report_engine::Report& r) {
    QString t;
    for (const auto& p : report_engine::renderText(r)) t += p.plainText() + u'\n';
    return t;
}

}  // namespace

TEST(LinhasRelatorio, ColumnsArePaddedCutOrKeptWholeByTheirAlignment) {
    RelatorioSql r;
    r.campos = {campo("NOME", "Nome", 8, "E"), campo("VALOR", "Valor", 10, "D", "moeda")};
    LinhasRelatorio semOrdem(r, {"NOME", "VALOR"});
    // "Nome" is padded to 8 and "Valor" right-aligned in 10, and each column is followed by one
    // space.
    EXPECT_EQ(semOrdem.cabecalho(), "Nome          Valor ");
    // Left-aligned text is cut to its width: "ABCDEFGHIJ" becomes "ABCDEFGH". "R$ 12,30" has 8
    // characters and is right-aligned in 10, so two spaces come before it.
    EXPECT_EQ(semOrdem.linha(1, {"ABCDEFGHIJ", 12.3}), "ABCDEFGH   R$ 12,30 ");
    // "A" is padded to 8 plus the separator, which gives eight spaces before the value.
    EXPECT_EQ(semOrdem.linha(1, {"A", 1234.5}), "A        R$ 1.234,50 ");  // 11 characters, whole
    // Null values print as blanks of the full column width.
    EXPECT_EQ(semOrdem.linha(1, {QVariant(), QVariant()}), QString(8, u' ') + u' ' + QString(10, u' ') + u' ');
    r.ordem = "1";
    LinhasRelatorio comOrdem(r, {"nome", "valor"});  // matched without regard to case
    EXPECT_TRUE(comOrdem.cabecalho().startsWith("  Ord  Nome "));
    EXPECT_TRUE(comOrdem.linha(3, {"X", 1.0}).startsWith("    3  X"));
}

TEST(FormatoCampo, KeywordsAndPatterns) {
    // NUMERO gives two decimals with dots between thousands. The keywords ignore case ("inteiro"),
    // and MOEDA puts the minus sign after "R$ ".
    EXPECT_EQ(formataValor(1234567.891, "NUMERO"), "1.234.567,89");
    EXPECT_EQ(formataValor(qint64(1234), "inteiro"), "1.234");
    EXPECT_EQ(formataValor(-5.5, "MOEDA"), "R$ -5,50");
    EXPECT_EQ(formataValor(QDate(2024, 3, 9), "DATA"), "09/03/2024");
    EXPECT_EQ(formataValor(QDateTime(QDate(2024, 3, 9), QTime(14, 5)), "DATAHORA"), "09/03/2024 14:05");
    // In the pattern mask, backslash-escaped characters are inserted as literals between the
    // digits.
    EXPECT_EQ(formataValor("12345678901", "000\\.000\\.000\\-00;0;_"), "123.456.789-01");
    // An empty mask returns the text unchanged.
    EXPECT_EQ(formataValor("texto", ""), "texto");
}

TEST(RelatorioImpresso, GroupLevelsPrintInTheirHeadersWithTheLevelOneTotalAndTheSummary) {
    RelatorioSql r;
    r.relatorio = "Vendas por cliente";
    CampoRelatorio cliente = campo("CLIENTE", "Cliente", 10, "E");
    cliente.grupo = "1";
    CampoRelatorio mes = campo("MES", "Mês", 5, "E");
    mes.grupo = "2";
    CampoRelatorio valor = campo("VALOR", "Valor", 10, "D", "NUMERO");
    valor.totalGrupo = "S";
    valor.totaliza = "S";
    // Cliente is group level 1 and Mês level 2, and VALOR is both group-totalled and
    // summary-totalled.
    r.campos = {cliente, mes, campo("DOC", "Doc", 6, "E"), valor};
    const QStringList campos = {"CLIENTE", "MES", "DOC", "VALOR"};
    const std::vector<QVariantList> linhas = {
        {"Ana", "Jan", "D1", 10.0}, {"Ana", "Fev", "D2", 5.0}, {"Bia", "Fev", "D3", 7.0}};
    auto abre = [&] { return std::make_unique<ListaDeLinhas>(linhas); };

    const QString texto = textoDe(relatorioImpresso(r, campos, abre, {}, {"Data: 01/03/2024 até 31/03/2024"}));
    EXPECT_TRUE(texto.contains("Data: 01/03/2024 até 31/03/2024"));
    EXPECT_TRUE(texto.contains("Cliente: Ana"));
    EXPECT_TRUE(texto.contains("Mês: Jan"));
    EXPECT_TRUE(texto.contains("Mês: Fev"));
    // The grouping columns print in their headers, not on the lines nor in the column header.
    EXPECT_TRUE(texto.contains("D1          10,00"));
    EXPECT_FALSE(texto.contains("Ana    D1"));
    EXPECT_FALSE(texto.contains("Cliente    Mês"));
    // Only the level-one groups print a footer: Ana 10 + 5 = 15 and Bia 7. That is two "Total"
    // lines, although there are three month groups.
    EXPECT_EQ(texto.count("Total"), 2);
    EXPECT_TRUE(texto.contains(QRegularExpression("Total +15,00")));
    EXPECT_TRUE(texto.contains(QRegularExpression("Total +7,00")));
    // The summary adds all rows: 10 + 5 + 7 = 22.
    EXPECT_TRUE(texto.contains("22,00"));

    // Without a TOTALGRUPO "S" column there is no group footer.
    r.campos[3].totalGrupo = "N";
    // `totaliza` still holds "S", so the summary total remains without the footer.
    const QString semRodape = textoDe(relatorioImpresso(r, campos, abre, {}));
    EXPECT_FALSE(semRodape.contains("Total"));
    EXPECT_TRUE(semRodape.contains("22,00"));
}

TEST(RelatorioImpresso, TheCsvHasOneColumnPerResultFieldNamedByIt) {
    RelatorioSql r;
    r.relatorio = "Lista";
    r.campos = {campo("NOME", "Nome", 8, "E")};
    auto abre = [] { return std::make_unique<ListaDeLinhas>(std::vector<QVariantList>{{"=SOMA()", 1.5}}); };
    QTemporaryDir dir;
    const QString arq = dir.filePath("r.csv");
    // VALOR has no field definition, but the CSV still has a column for it, named by the result
    // field.
    report_engine::exportReport(relatorioImpresso(r, {"NOME", "VALOR"}, abre, {}), arq);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The cell starting with "=" gets a leading apostrophe, the separator is ";", and 1.5 is
    // written with a decimal comma as "1,50".
    EXPECT_EQ(QString::fromUtf8(f.readAll()), "NOME;VALOR\n'=SOMA();1,50\n");
}

TEST(RelatorioImpresso, PageColumnsPutTheLinesSideBySideWithTheHeaderAboveEachColumn) {
    RelatorioSql r;
    r.relatorio = "Lista em colunas";
    r.colunas = 2;
    r.campos = {campo("NOME", "Nome", 12, "E")};
    std::vector<QVariantList> linhas;
    // 150 rows, zero-padded to three digits so the text keys sort and compare by number.
    for (int i = 1; i <= 150; ++i) linhas.push_back({QStringLiteral("Item %1").arg(i, 3, 10, QChar(u'0'))});
    auto abre = [&] { return std::make_unique<ListaDeLinhas>(linhas); };
    const report_engine::Report relatorio = relatorioImpresso(r, {"NOME"}, abre, {});

    const auto paginas = report_engine::renderText(relatorio);
    ASSERT_FALSE(paginas.empty());
    std::vector<double> cabecalhos;
    std::map<QString, QRectF> item;
    for (const auto& i : paginas[0].items) {
        // A column header is printed above each page column, so page 1 should hold two "Nome"
        // headers.
        if (i.kind == report_engine::BandKind::ColumnHeader && i.text.startsWith(u"Nome")) cabecalhos.push_back(i.rect.left());
        if (i.kind == report_engine::BandKind::Detail) item[i.text.trimmed()] = i.rect;
    }
    ASSERT_EQ(cabecalhos.size(), 2u);
    // The second page column starts 95 units to the right of the first.
    EXPECT_NEAR(cabecalhos[1] - cabecalhos[0], 95, 0.01);
    ASSERT_TRUE(item.count("Item 001"));
    // The second column starts with the line that follows the last of the first.
    int porColuna = 0;
    // Items whose left edge is below 50 are counted as the first column. The item numbered one
    // past that count must open the second column, level with "Item 001".
    for (const auto& [texto, rect] : item) porColuna += rect.left() < 50 ? 1 : 0;
    const QString seguinte = QStringLiteral("Item %1").arg(porColuna + 1, 3, 10, QChar(u'0'));
    ASSERT_TRUE(item.count(seguinte));
    EXPECT_NEAR(item[seguinte].left() - item["Item 001"].left(), 95, 0.01);
    EXPECT_NEAR(item[seguinte].top(), item["Item 001"].top(), 0.01);

    // A picture of page 1 is saved only when SCREENSHOT_DIR is set.
    if (const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR"); !pasta.isEmpty()) {
        QDir().mkpath(pasta);
        EXPECT_TRUE(report_engine::renderPageImage(relatorio, 0, 80).save(pasta + "/sql_relatorio_duas_colunas.png"));
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath("colunas.pdf");
    report_engine::exportReport(relatorio, pdf);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The exported PDF must begin with the "%PDF" signature.
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}
