/*
 * Checks the check-column rules without any widget: EstaMarcado tells whether a value is in the
 * ';'-separated checked list, AlternaCheck gives the value a toggle writes (the first checked or
 * unchecked entry), and a read-only column gives no value at all.
 */
#include <gtest/gtest.h>

#include "ui/regra_check_grid.h"
#include "support/qt_print.h"

using namespace ui;

TEST(CheckGrid, RegraDeAlternar) {
    ColunaCheck sims{"S;s", "N", false};
    EXPECT_TRUE(EstaMarcado(sims, "S"));
    EXPECT_TRUE(EstaMarcado(sims, "s"));
    EXPECT_FALSE(EstaMarcado(sims, "N"));
    EXPECT_FALSE(EstaMarcado(sims, ""));

    struct Caso { QVariant atual; QVariant esperado; };
    // Unchecked, empty and null values all toggle to "S", the first checked entry; booleans simply
    // flip.
    for (const Caso& c : {Caso{"S", "N"}, Caso{"s", "N"}, Caso{"N", "S"}, Caso{"", "S"}, Caso{QVariant(), "S"},
                          Caso{true, false}, Caso{false, true}})
        EXPECT_EQ(AlternaCheck(sims, c.atual), c.esperado) << c.atual.toString().toStdString();

    ColunaCheck simNao{"Sim", "Não;N", false};
    EXPECT_EQ(AlternaCheck(simNao, "SIM"), QVariant("Não"));  // checked values compared without case
    EXPECT_EQ(AlternaCheck(simNao, "N"), QVariant("Sim"));
    ColunaCheck leitura{"S", "N", true};
    EXPECT_FALSE(AlternaCheck(leitura, "S").has_value());

    // Of the three argument pairs tried, only (false, true) returns true.
    EXPECT_TRUE(EngoleSetaParaBaixo(false, true));
    EXPECT_FALSE(EngoleSetaParaBaixo(true, true));
    EXPECT_FALSE(EngoleSetaParaBaixo(false, false));
}
