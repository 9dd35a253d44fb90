// Edit masks of the stored notation turned into Qt input masks, and the value a masked edit keeps.
#include <gtest/gtest.h>

#include "ui/edit_mascarado.h"
#include "ui/mascara_edicao.h"

using ui::EditMascarado;
using ui::MascaraEdicao;

TEST(MascaraEdicao, ConverteParaAMascaraDoQt) {
    struct Caso {
        QString mascara, qt;
        int editaveis;
    };
    const Caso casos[] = {
        {MascaraEdicao::contabilPadrao(), "9.0.0.00.000;_", 8},
        {"0\\.0\\.0\\.00\\.0000;0;_", "9.9.9.99.9999;_", 9},  // every level required
        {"99999;0; ", "00000; ", 5},                          // optional digits, blank shown as space
        {"00/00/0000;1;_", "99/99/9999;_", 8},                // "/" is a literal
        {"LL-\\A0;0;*", "AA-\\A9;*", 3},                      // a literal "A" must be escaped for Qt
    };
    for (const Caso& c : casos) {
        const MascaraEdicao m(c.mascara);
        EXPECT_EQ(m.mascaraQt(), c.qt) << c.mascara.toStdString();
        EXPECT_EQ(m.posicoesEditaveis(), c.editaveis) << c.mascara.toStdString();
    }
    EXPECT_TRUE(MascaraEdicao().vazia());
    EXPECT_EQ(MascaraEdicao().mascaraQt(), "");
}

TEST(MascaraEdicao, FormataEGuardaSoOsDigitosDaConta) {
    const MascaraEdicao m(MascaraEdicao::contabilPadrao());
    EXPECT_FALSE(m.gravaLiterais());
    EXPECT_EQ(m.formata("11101001"), "1.1.1.01.001");
    EXPECT_EQ(m.formata("111"), "1.1.1");
    EXPECT_EQ(m.formata(""), "");
    EXPECT_EQ(m.valor("1.1.1.01.001"), "11101001");
    EXPECT_EQ(m.valor("1.1.1.__.___"), "111");
    EXPECT_EQ(m.valor("2.1._.__.___"), "21");
    // A mask that keeps its literals stores what is shown.
    const MascaraEdicao data("00/00/0000;1;_");
    EXPECT_EQ(data.formata("31/12/2026"), "31/12/2026");
    EXPECT_EQ(data.valor("31/12/2026"), "31/12/2026");
}

TEST(EditMascarado, TypedCodeIsStoredAsDigitsOnly) {
    EditMascarado edit(MascaraEdicao::contabilPadrao());
    EXPECT_EQ(edit.inputMask(), "9.0.0.00.000;_");
    edit.setValor("11101001");
    EXPECT_EQ(edit.text(), "1.1.1.01.001");
    EXPECT_EQ(edit.valor(), "11101001");

    edit.clear();
    edit.setCursorPosition(0);
    for (QChar c : QStringLiteral("21")) edit.insert(c);
    EXPECT_EQ(edit.valor(), "21");
    EXPECT_TRUE(edit.hasAcceptableInput());  // the optional levels may stay empty

    edit.setValor("");
    EXPECT_EQ(edit.valor(), "");
    EXPECT_FALSE(edit.hasAcceptableInput());  // the group digit is required

    // Changing the mask keeps the value.
    edit.setValor("31101");
    edit.setMascara("0\\-00\\-00;0;_");
    EXPECT_EQ(edit.text(), "3-11-01");
    EXPECT_EQ(edit.valor(), "31101");
}
