/*
 * Tests the SPED text core: the field cleaning and formatting helpers, the counts that block
 * closings and conclui write, and saving the file. Records are added with registro, each block is
 * closed with encerraBloco, and conclui then appends block 9. After conclui, registro throws.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "ecd_exemplo.h"
#include "sped/arquivo_sped.h"

namespace {

TEST(ArquivoSped, CamposLimposEFormatados) {
    // Pipes and line breaks become spaces, so \r\n yields two spaces, and the ends are trimmed.
    EXPECT_EQ(sped::limpaTexto(" A|B\r\nC\n"), "A B  C");
    EXPECT_EQ(sped::textoSemAcento("Ação | Lançamento\n"), "Acao   Lancamento");
    EXPECT_EQ(sped::valor(money::Money::fromCents(123456)), "1234,56");
    EXPECT_EQ(sped::valor(money::Money::fromCents(-50)), "-0,50");
    EXPECT_EQ(sped::valorAbsoluto(money::Money::fromCents(-15050)), "150,50");
    EXPECT_EQ(sped::lado(money::Money::fromCents(-1)), "C");
    EXPECT_EQ(sped::lado(money::Money()), "D");
    EXPECT_EQ(sped::lado(money::Money(), "C"), "C");
    // Dates are written as ddmmyyyy, and an invalid QDate is written as an empty field.
    EXPECT_EQ(sped::data(QDate(2024, 2, 9)), "09022024");
    EXPECT_EQ(sped::data(QDate()), "");
}

// Block closings, 9900 and 9999 come from what was written, and the marked line counts are
// the file's physical lines.
TEST(ArquivoSped, ContagensDoQueFoiEscrito) {
    sped::ArquivoSped a;
    // kTotalDeLinhas is a placeholder that is replaced at conclui by the file's total line count,
    // 21 here.
    a.registro("0000", {"X", sped::ArquivoSped::kTotalDeLinhas, "Y"});
    a.registro("0001", {"0"});
    a.encerraBloco(u'0');
    a.registro("I001", {"0"});
    for (int i = 0; i < 3; ++i) a.registro("I050", {QString::number(i)});
    a.encerraBloco(u'I');
    a.conclui();
    QStringList linhas;
    for (const QByteArray& l : a.linhas()) linhas.append(QString::fromLatin1(l));
    // Worked counts: 0990 counts 0000, 0001 and itself, giving 3. I990 counts I001, three I050 and
    // itself, giving 5. The 9900 for 9900 counts its own ten lines. 9990 counts 9001, ten 9900,
    // 9990 and 9999, giving 13.
    const QStringList esperado = {"|0000|X|21|Y|", "|0001|0|",      "|0990|3|",      "|I001|0|",      "|I050|0|",
                                  "|I050|1|",      "|I050|2|",      "|I990|5|",      "|9001|0|",      "|9900|0000|1|",
                                  "|9900|0001|1|", "|9900|0990|1|", "|9900|I001|1|", "|9900|I050|3|", "|9900|I990|1|",
                                  "|9900|9001|1|", "|9900|9900|10|", "|9900|9990|1|", "|9900|9999|1|", "|9990|13|",
                                  "|9999|21|"};
    EXPECT_EQ(linhas.join('\n').toStdString(), esperado.join('\n').toStdString());
    EXPECT_EQ(linhas.size(), 21);
    EXPECT_THROW(a.registro("I050", {}), std::logic_error);
}

TEST(ArquivoSped, GravaIso88591ComCrLf) {
    sped::ArquivoSped a;
    a.registro("0000", {"Ação", "€"});
    a.conclui();
    QTemporaryDir dir;
    // The sub directory does not exist yet, so salva must create it.
    const QString caminho = dir.filePath("sub/ecd.txt");
    a.salva(caminho);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The accented letters come out as single Latin-1 bytes, the euro sign has no Latin-1 byte and
    // becomes ?, and every line ends in CRLF. 9001 follows directly because no other block was
    // written.
    EXPECT_TRUE(bytes.startsWith(QByteArray("|0000|A\xE7\xE3o|?|\r\n|9001|0|\r\n")));
    // The total of 9 lines is 0000, 9001, five 9900 lines, 9990 and 9999.
    EXPECT_TRUE(bytes.endsWith("|9999|9|\r\n"));
    // The path treats the file just saved as a directory, so the write fails with
    // FalhaArquivoSped.
    EXPECT_THROW(a.salva(dir.filePath("sub/ecd.txt/nao")), sped::FalhaArquivoSped);
}

}  // namespace
