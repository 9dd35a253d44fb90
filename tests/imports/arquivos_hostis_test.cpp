// Crafted packages and workbooks of a few hundred bytes: each is refused with a message in
// Portuguese, is never read past its end and never gets to allocate what its bytes claim.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ledger/fixture_lancamentos.h"
#include "imports/arquivo_zip.h"
#include "imports/importacao_planilha.h"
#include "imports/leitor_xlsx.h"
#include "pacote_de_teste.h"
#include "support/autor_de_teste.h"

using namespace imports;
using namespace pacote_de_teste;

namespace {

// The message of the ArquivoInvalido that `f` throws, or "(aceito)".
template <class F>
std::string recusa(F f) {
    try {
        f();
    } catch (const ArquivoInvalido& e) {
        return e.mensagem().toStdString();
    }
    return "(aceito)";
}

const QByteArray kConteudo = "<parte>dezessete</parte>";

}  // namespace

TEST(PacoteZip, SizesFromTheFileAreCheckedBeforeTheyAreUsed) {
    QTemporaryDir dir;
    struct Caso {
        const char* nome;
        Membro membro;
        const char* mensagem;  // what the refusal says; "" = read back whole
    };
    const quint64 k64MB = 64ull * 1024 * 1024;
    const Caso casos[] = {
        {"como deve ser, comprimido", {"a.xml", kConteudo, true}, ""},
        {"como deve ser, armazenado", {"a.xml", kConteudo, false}, ""},
        // 2^64 - 16 is negative once taken as signed: it used to pass the bounds check, and
        // zlib was told to read four gigabytes from a buffer of a few hundred bytes.
        {"tamanho comprimido zip64 além do arquivo",
         {"a.xml", kConteudo, true, std::nullopt, 0xFFFFFFFFFFFFFFF0ull},
         "A planilha está danificada (a.xml)"},
        {"tamanho comprimido armazenado além do arquivo",
         {"a.xml", kConteudo, false, std::nullopt, 0x8000000000000000ull},
         "A planilha tem uma parte grande demais para importar: a.xml (mais de 64 MB descompactada)"},
        {"tamanho declarado zip64 de 4 GB",
         {"a.xml", kConteudo, true, 0xFFFFFFFFull},
         "A planilha tem uma parte grande demais para importar: a.xml (mais de 64 MB descompactada)"},
        {"tamanho declarado logo acima do limite",
         {"a.xml", kConteudo, true, k64MB + 1},
         "A planilha tem uma parte grande demais para importar: a.xml (mais de 64 MB descompactada)"},
        // Declared smaller than it inflates to: inflation stops at the declared size.
        {"tamanho declarado menor que o real", {"a.xml", kConteudo, true, 10}, "A planilha está danificada (a.xml)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = grava(dir.filePath("p.xlsx"), zip({c.membro}));
        QByteArray lido;
        EXPECT_EQ(recusa([&] { lido = ArquivoZip(caminho).le("a.xml"); }), c.mensagem[0] ? c.mensagem : "(aceito)");
        if (!c.mensagem[0]) {
            EXPECT_EQ(lido, kConteudo);
        }
    }
}

TEST(PacoteZip, APartThatInflatesPastTheCapIsRefused) {
    // 65 MB of zeros deflate to some 64 KB: honest sizes, but more than a sheet may be.
    QTemporaryDir dir;
    const QString caminho =
        grava(dir.filePath("bomba.xlsx"), zip({{"xl/worksheets/sheet1.xml", QByteArray(65 * 1024 * 1024, '\0'), true}}));
    ASSERT_LT(QFileInfo(caminho).size(), 1024 * 1024);
    EXPECT_EQ(recusa([&] { ArquivoZip(caminho).le("xl/worksheets/sheet1.xml"); }),
              "A planilha tem uma parte grande demais para importar: xl/worksheets/sheet1.xml (mais de 64 MB descompactada)");
}

TEST(LeitorXlsx, CellReferencesAndRowNumbersOutsideTheSheetAreRefused) {
    QTemporaryDir dir;
    const std::string celula = "A folha da planilha tem uma referência de célula inválida: ";
    const std::string linha = "A folha da planilha tem um número de linha inválido: ";
    const std::string limites = " (as células vão de A1 a XFD1048576)";
    struct Caso {
        const char* linhas;
        std::string mensagem;
    };
    const Caso casos[] = {
        // Used to write before the start of the row's cells and crash.
        {R"(<row r="2"><c r="ZAAAAAA2"><v>1</v></c></row>)", celula + "\"ZAAAAAA2\"" + limites},
        // Used to build a row of twelve million cells.
        {R"(<row r="2"><c r="ZZZZZ2"><v>1</v></c></row>)", celula + "\"ZZZZZ2\"" + limites},
        {R"(<row r="2"><c r="XFE2"><v>1</v></c></row>)", celula + "\"XFE2\"" + limites},
        {R"(<row r="2"><c r="A1048577"><v>1</v></c></row>)", celula + "\"A1048577\"" + limites},
        {R"(<row r="2"><c r="A0"><v>1</v></c></row>)", celula + "\"A0\"" + limites},
        {R"(<row r="2"><c r="2A"><v>1</v></c></row>)", celula + "\"2A\"" + limites},
        {R"(<row r="1048577"><c><v>1</v></c></row>)", linha + "\"1048577\" (as linhas vão de 1 a 1048576)"},
        {R"(<row r="99999999999"><c><v>1</v></c></row>)", linha + "\"99999999999\" (as linhas vão de 1 a 1048576)"},
        {R"(<row r="0"><c><v>1</v></c></row>)", linha + "\"0\" (as linhas vão de 1 a 1048576)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linhas);
        const QString caminho = grava(dir.filePath("p.xlsx"), xlsx(c.linhas));
        EXPECT_EQ(recusa([&] { leXlsx(caminho); }), c.mensagem);
    }

    // The last cell of the sheet is still a cell, and costs one cell, not sixteen thousand.
    const Planilha p = leXlsx(grava(dir.filePath("canto.xlsx"),
                                    xlsx(R"(<row r="1048576"><c r="XFD1048576"><v>7</v></c></row>)")));
    ASSERT_EQ(p.linhas.size(), 1u);
    EXPECT_EQ(p.linhas[0].numero, 1048576);
    EXPECT_DOUBLE_EQ(p.linhas[0].celula(16383).numero, 7);
    EXPECT_EQ(p.linhas[0].largura(), 16384);
    const QString alem = grava(dir.filePath("alem.xlsx"), xlsx(R"(<row r="5"><c r="XFD5"><v>7</v></c><c><v>8</v></c></row>)"));
    EXPECT_EQ(recusa([&] { leXlsx(alem); }), celula + "\"XFD+1\"" + limites);
}

TEST(LeitorXlsx, ADamagedOrMissingSharedTextRefusesTheFile) {
    QTemporaryDir dir;
    const QByteArray textos = "<sst><si><t>D</t></si><si><t>C</t></si></sst>";
    struct Caso {
        const char* nome;
        QByteArray linhas;
        std::optional<QByteArray> textos;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"lista cortada", R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)", QByteArray("<sst><si><t>D</t></si><si><t>C"),
         "A lista de textos da planilha (sharedStrings.xml) está danificada: "},  // + the parser's words
        {"índice além da lista", R"(<row r="3"><c r="C3" t="s"><v>2</v></c></row>)", textos,
         "A célula C3 da planilha aponta para o texto compartilhado \"2\", que não existe: a planilha está danificada"},
        {"índice que não é número", R"(<row r="3"><c r="C3" t="s"><v>x</v></c></row>)", textos,
         "A célula C3 da planilha aponta para o texto compartilhado \"x\", que não existe: a planilha está danificada"},
        {"sem a lista", R"(<row r="3"><c t="s"><v>0</v></c></row>)", std::nullopt,
         "A célula da linha 3 da planilha aponta para o texto compartilhado \"0\", que não existe: a planilha está "
         "danificada"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString caminho = grava(dir.filePath("p.xlsx"), xlsx(c.linhas, c.textos));
        EXPECT_EQ(recusa([&] { leXlsx(caminho); }).substr(0, c.mensagem.size()), c.mensagem);
    }
}

TEST(LeitorXlsx, AMissingSideTextNoLongerImportsAnUnbalancedPosting) {
    // Row 3's side (column C) points past the shared texts. Read as an empty cell, the row was
    // skipped and the posting went in with its debit alone.
    testing_support::TempDatabase db("contabil");
    fixture_lancamentos::preparaCadastro(db.att());
    QTemporaryDir dir;
    const QString caminho = grava(
        dir.filePath("lancamentos.xlsx"),
        xlsx(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>data</t></is></c></row>)"
             R"(<row r="2"><c r="A2"><v>45356</v></c><c r="B2" t="inlineStr"><is><t>Compra</t></is></c>)"
             R"(<c r="C2" t="s"><v>0</v></c><c r="E2"><v>100</v></c><c r="F2"><v>5</v></c></row>)"
             R"(<row r="3"><c r="C3" t="s"><v>1</v></c><c r="E3"><v>100</v></c><c r="F3"><v>6</v></c></row>)",
             QByteArray("<sst><si><t>D</t></si></sst>")));
    EXPECT_EQ(recusa([&] { importaArquivo(db.att(), caminho, testing_support::autorComTodosOsDireitos(7), std::nullopt); }),
              "A célula C3 da planilha aponta para o texto compartilhado \"1\", que não existe: a planilha está danificada");
    EXPECT_EQ(fixture_lancamentos::conta(db.att(), "SELECT COUNT(*) FROM LANCACONTABIL1"), 0);
}
