/*
 * Checks ValidaCEP against postal codes paired with states: a code must fall in its state's range,
 * codes below 01000-000 get their own message, and an empty code passes.
 */
#include <gtest/gtest.h>

#include "admin/cep.h"
#include "support/qt_print.h"

using namespace admin;

// The state matches in any case and a hyphen is allowed. 20000000 is outside SP but valid for RJ,
// 69300000 belongs to RR and not AM, and 70000000 is accepted for both DF and GO.
TEST(Cep, ValidoPeloEstado) {
    struct Caso { const char* cep; const char* uf; bool valido; };
    for (const Caso& c : {Caso{"", "SP", true},          Caso{"01001000", "SP", true},
                          Caso{"01001-000", "sp", true},  Caso{"19999999", "SP", true},
                          Caso{"20000000", "SP", false},  Caso{"20040020", "RJ", true},
                          Caso{"29000000", "ES", true},   Caso{"30130000", "MG", true},
                          Caso{"40000000", "BA", true},   Caso{"69300000", "RR", true},
                          Caso{"69300000", "AM", false},  Caso{"69400000", "AM", true},
                          Caso{"69200000", "AM", true},   Caso{"69900000", "AC", true},
                          Caso{"68900000", "AP", true},   Caso{"68800000", "PA", true},
                          Caso{"70000000", "DF", true},   Caso{"70000000", "GO", true},
                          Caso{"77000000", "TO", true},   Caso{"78900000", "RO", true},
                          Caso{"78800000", "MT", true},   Caso{"79000000", "MS", true},
                          Caso{"80000000", "PR", true},   Caso{"88000000", "SC", true},
                          Caso{"90000000", "RS", true},   Caso{"99999999", "RS", true},
                          Caso{"90000000", "XX", false},  Caso{"7000000", "DF", false},
                          Caso{"7000000x", "DF", false}})
        EXPECT_EQ(ValidaCEP(c.cep, c.uf).valido, c.valido) << c.cep << " " << c.uf;

    // All three low codes, 00000000 included, give the same message.
    for (const char* baixo : {"00999999", "01000000", "00000000"}) {
        const auto r = ValidaCEP(baixo, "SP");
        EXPECT_FALSE(r.valido);
        EXPECT_EQ(r.erro, "C.E.P. tem que ser maior que [01000-000]") << baixo;
    }
    EXPECT_TRUE(ValidaCEP("70000000", "DF").erro.isEmpty());
}
