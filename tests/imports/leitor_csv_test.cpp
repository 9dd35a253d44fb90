// The one reader of text files: the sheet of postings, the chart and the cost centres read a
// file the same way, whatever encoding a spreadsheet saved it in.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ledger/fixture_lancamentos.h"
#include "data/mascara_contabil.h"
#include "data/regra_violada.h"
#include "imports/importacao_centros.h"
#include "imports/importacao_plano.h"
#include "imports/leitor_csv.h"
#include "imports/pacote_de_teste.h"

using namespace imports;
using pacote_de_teste::grava;

namespace {

// "Água – “São Paulo” 5€" as Windows-1252 (the dash, the curly quotes and the euro sign are
// where it differs from Latin-1).
const QByteArray kWindows1252 = "\xc1gua \x96 \x93S\xe3o Paulo\x94 5\x80";
const QString kTexto = QString::fromUtf8("Água – “São Paulo” 5€");

}  // namespace

TEST(LeitorCsv, Utf8AndWindows1252ReadTheSameInEveryImport) {
    QTemporaryDir dir;
    const QByteArray utf8 = kTexto.toUtf8();
    const QByteArray modelos[] = {
        "CENTROCUSTO;NOME\r\n10;" + utf8 + "\r\n",
        "\xef\xbb\xbf" "CENTROCUSTO;NOME\r\n10;" + utf8 + "\r\n",
        "CENTROCUSTO;NOME\r\n10;" + kWindows1252 + "\r\n",
    };
    for (const QByteArray& bytes : modelos) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        const QString caminho = grava(dir.filePath("centros.csv"), bytes);
        const Planilha p = leCsv(caminho);
        ASSERT_EQ(p.linhas.size(), 2u);
        EXPECT_EQ(p.linhas[0].celula(0).texto, "CENTROCUSTO");
        EXPECT_EQ(p.linhas[1].celula(1).texto, kTexto);
        const TabelaCsv t = TabelaCsv::leArquivo(caminho);
        ASSERT_EQ(t.linhas().size(), 1u);
        EXPECT_EQ(t.campo(t.linhas()[0], "NOME"), kTexto);
    }
}

TEST(LeitorCsv, QuotesOpenAFieldOnlyAtItsStartAndMustBeClosed) {
    const Planilha p = leCsvDeTexto("a;  \"b;\"\"c\"\"\r\nd\";5\" polegadas;x\"y\n\n\"fim\"");
    ASSERT_EQ(p.linhas.size(), 3u);
    EXPECT_EQ(p.linhas[0].celula(1).texto, "b;\"c\"\nd");
    EXPECT_EQ(p.linhas[0].celula(2).texto, "5\" polegadas");  // a quote mid-field is a character
    EXPECT_EQ(p.linhas[0].celula(3).texto, "x\"y");
    EXPECT_EQ(p.linhas[1].numero, 3);  // the blank line after the two-line row
    EXPECT_EQ(p.linhas[2].numero, 4);
    EXPECT_EQ(p.linhas[2].celula(0).texto, "fim");

    // An open quote would swallow every row after it into one field.
    const QString aberta = "CONTAS;NOME\n1;Ativo\n11;\"Circulante\n111;Disponível\n";
    try {
        leCsvDeTexto(aberta);
        FAIL();
    } catch (const ArquivoInvalido& e) {
        EXPECT_EQ(e.mensagem(), "Linha 3: aspas abertas e nunca fechadas; o arquivo está incompleto ou tem aspas a mais");
    }
    EXPECT_THROW(TabelaCsv::deTexto(aberta), data::RegraViolada);
}

TEST(LeitorCsv, ChartAndCostCentresFromAWindowsFileKeepTheirNames) {
    // The register imports used to read every file as UTF-8: a Windows-1252 name came out as
    // replacement characters, where the sheet of postings read it right.
    testing_support::TempDatabase db("contabil");
    QTemporaryDir dir;
    const TabelaCsv centros =
        TabelaCsv::leArquivo(grava(dir.filePath("centros.csv"), "CENTROCUSTO;NOME\r\n10;" + kWindows1252 + "\r\n"));
    EXPECT_EQ(imports::importaCentros(db.att(), centros, 1), 1);
    EXPECT_EQ(fixture_lancamentos::valor(db.att(), "SELECT NOME FROM CENTROCUSTO WHERE CENTROCUSTO = 10").toString(),
              kTexto);

    const TabelaCsv plano =
        TabelaCsv::leArquivo(grava(dir.filePath("plano.csv"), "CONTAS;NOME\r\n1;Ativo \x96 Circula\xe7\xe3o\r\n"));
    EXPECT_EQ(imports::importaPlano(db.att(), plano, data::MascaraContabil(), 1).incluidas, 1);
    EXPECT_EQ(fixture_lancamentos::valor(db.att(), "SELECT NOME FROM PLANOCONTAS WHERE CONTAS = '1'").toString(),
              QString::fromUtf8("Ativo – Circulação"));
}
