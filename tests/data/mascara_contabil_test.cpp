/*
 * Exercises the account-code mask. deTexto turns a mask text into per-level digit widths and their
 * running totals, and those totals give each code its level, display form, range end and proposed
 * next sub-account; tamanhomascara is checked separately for several mask texts.
 */
#include <gtest/gtest.h>

#include "data/mascara_contabil.h"

TEST(MascaraContabil, ReadsTheDefaultAndOtherMasks) {
    const data::MascaraContabil padrao = data::MascaraContabil::deTexto(data::MascaraContabil::kPadrao);
    EXPECT_EQ(padrao.larguras(), (QList<int>{1, 1, 1, 2, 3}));
    // The lengths are running sums of the widths: 1, 1+1=2, 2+1=3, 3+2=5, 5+3=8.
    EXPECT_EQ(padrao.comprimentos(), (QList<int>{1, 2, 3, 5, 8}));
    EXPECT_EQ(padrao.tamanhomascara(), 8);
    const data::MascaraContabil outra = data::MascaraContabil::deTexto("0\\-9\\-99\\-9999;0;_");
    EXPECT_EQ(outra.comprimentos(), (QList<int>{1, 2, 4, 8}));
    EXPECT_EQ(outra.formata("12030001"), "1-2-03-0001");
    // An empty mask text falls back to kPadrao.
    EXPECT_EQ(data::MascaraContabil::deTexto("").larguras(), padrao.larguras());
}

TEST(MascaraContabil, LevelsDisplayAndRanges) {
    const data::MascaraContabil m;
    // A code has a level only when its length equals one of the cumulative lengths, and only the
    // full 8-digit code is analytic. "1110" has four digits, which falls between 3 and 5, so its
    // level is 0.
    struct Caso { QString codigo; int nivel; bool analitica; QString formatado; } casos[] = {
        {"1", 1, false, "1"}, {"11", 2, false, "1.1"}, {"111", 3, false, "1.1.1"},
        {"11101", 4, false, "1.1.1.01"}, {"11101001", 5, true, "1.1.1.01.001"}, {"1110", 0, false, "1.1.1.0"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(m.nivel(c.codigo), c.nivel) << c.codigo.toStdString();
        EXPECT_EQ(m.analitica(c.codigo), c.analitica) << c.codigo.toStdString();
        EXPECT_EQ(m.formata(c.codigo), c.formatado) << c.codigo.toStdString();
    }
    EXPECT_EQ(data::MascaraContabil::somenteDigitos("1.1.1.01.001"), "11101001");
    // The range end pads the prefix with nines up to the full 8 digits.
    EXPECT_EQ(m.fimDaFaixa("1"), "19999999");
    EXPECT_EQ(data::MascaraContabil::grupo("41101001"), 4);
}

TEST(MascaraContabil, ProposesTheNextSubAccountOrNothing) {
    const data::MascaraContabil m;
    // The proposal is the highest child one level below the parent, plus one. "111" with children
    // 11101 and 11102 gets 11103, while 11199 leaves no room in the two-digit width.
    struct Caso { QString pai; QStringList ramo; std::optional<QString> proposta; } casos[] = {
        {"111", {"111", "11101", "11102", "11102001"}, QString("11103")},
        {"111", {"111"}, QString("11101")},
        {"11101", {"11101"}, QString("11101001")},
        {"1", {"1", "11", "12"}, QString("13")},
        {"111", {"111", "11199"}, std::nullopt},   // the level is full
        {"1110", {"1110"}, std::nullopt},          // not a level boundary
        {"11101001", {"11101001"}, std::nullopt},  // analytic
    };
    for (const auto& c : casos) EXPECT_EQ(m.propoeSubConta(c.pai, c.ramo), c.proposta) << c.pai.toStdString();
    EXPECT_EQ(data::MascaraContabil::tipoContaDoGrupo("3", "09"), "04");
    EXPECT_EQ(data::MascaraContabil::tipoContaDoGrupo("5", "09"), "09");
}

TEST(MascaraContabil, TamanhoMascaraCountsDigitPlacesOfTheWholeMaskMinusOne) {
    // ";1;" lowers the count to 7 where ";0;" gives 8, and blanks around the text change nothing.
    const std::pair<const char*, int> casos[] = {
        {"0\\.9\\.9\\.99\\.999;0;_", 8},  // the usual mask: the ";0;" supplies the extra one
        {"  0\\.9\\.9\\.99\\.999;0;_  ", 8},
        {"0\\.9\\.9\\.99\\.999;1;_", 7},
        {"9.99.999;0;_", 6},
        {"", 8},  // no parameter: the default mask
    };
    for (auto [mascara, n] : casos)
        EXPECT_EQ(data::MascaraContabil::deTexto(QString::fromUtf8(mascara)).tamanhomascara(), n) << mascara;
}
