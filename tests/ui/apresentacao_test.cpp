/*
 * Checks the presentation helpers: grid cell colours by row and selection, the message kind picked
 * from a code, and figure lookup in the program folder's figuras subfolder, plus the fixed list of
 * button figures.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ui/apresentacao.h"
#include "support/qt_print.h"

using namespace data;
using namespace ui;

TEST(Apresentacao, CoresDaGradeEMensagens) {
    data::CoresInterface cores;
    cores.corDBGrid = data::Cor{0xDDEEFF};
    // Row 1 takes the configured grid colour and row 2 plain white. A selected cell uses the
    // system highlight for both background and text.
    EXPECT_EQ(CorDaCelula(1, false, cores).fundo, data::Cor{0xDDEEFF});
    EXPECT_EQ(CorDaCelula(2, false, cores).fundo, data::Cor{0xFFFFFF});
    EXPECT_EQ(CorDaCelula(3, false, cores).texto, data::Cor{0x000000});
    const auto selecionada = CorDaCelula(2, true, cores);
    EXPECT_TRUE(selecionada.fundo.destaqueDoSistema);
    EXPECT_TRUE(selecionada.textoDestaqueDoSistema);

    EXPECT_EQ(TipoDaMensagem(1), TipoMensagem::Informacao);
    EXPECT_EQ(TipoDaMensagem(2), TipoMensagem::Atencao);
    // Only 1 and 2 map to other kinds; 0 and 7 both give Erro.
    EXPECT_EQ(TipoDaMensagem(0), TipoMensagem::Erro);
    EXPECT_EQ(TipoDaMensagem(7), TipoMensagem::Erro);
}

TEST(Apresentacao, FigurasDaPastaDoPrograma) {
    QTemporaryDir pasta;
    QDir(pasta.path()).mkdir("figuras");
    QFile f(pasta.filePath("figuras/gravar.bmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(ExisteFigura("gravar.bmp", pasta.path()));
    EXPECT_FALSE(ExisteFigura("incluir.bmp", pasta.path()));
    // A name that climbs out of figuras is not found, even though the file it points to exists.
    EXPECT_FALSE(ExisteFigura("../figuras/gravar.bmp", pasta.path()));
    EXPECT_EQ(FigurasDosBotoes().size(), 9);
    EXPECT_EQ(FigurasDosBotoes().at(1), "figuras/menosUm.bmp");
}
