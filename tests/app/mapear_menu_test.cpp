// The module catalogue rebuilt from the main menu, on a real embedded database.
#include <gtest/gtest.h>

#include "app/mapear_menu.h"
#include "support/qt_print.h"
#include "support/catalogo_de_programas.h"
#include "support/temp_database.h"

using namespace app;
using testing_support::programasDoCatalogo;
using testing_support::TempDatabase;
using testing_support::executa;

namespace {

// Gives each test its own temporary "fatura" database, reached through att().
class BancoFatura : public ::testing::Test {
protected:
    TempDatabase fatura{"fatura"};
    fb::Attachment& att() { return fatura.att(); }
};

}  // namespace

TEST_F(BancoFatura, MapearMenuReconstroiOCatalogo) {
    // The kind "P" row 'Permanente' survives the rebuild, while the kind "F" row 'Antigo' is
    // replaced.
    executa(att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                   "VALUES ('Permanente', 'P', 9, 9, -1)");
    executa(att(), "INSERT INTO PROGRAMASCONTABIL (PROGRAMA, RELATORIO, MENUHORIZONTAL, MENUVERTICAL, SUBMENU) "
                   "VALUES ('Antigo', 'F', 0, 7, -1)");
    // The separator and the tag-5 "Sobre" item are left out of the catalogue, but the separator
    // still takes up an index, so "&Históricos" is stored at vertical 2.
    const std::vector<ItemMapeado> menu = {
        {"&Cadastros", 0, {{"&Plano de Contas", 0, {}}, {"-", 0, {}}, {"&Históricos", 0, {}}, {"Sobre", 5, {}}}},
        {"&Relatórios", 0,
         {{"Livro &Razão", 0, {}},
          {"&Balancetes", 0, {{"Balancete &Geral", 0, {}}, {"-", 0, {}}, {"Balancete &Comparativo", 0, {}}}},
          {"Livro Razão", 0, {}}}},  // the same name twice: the second cannot be added
    };
    const ResultadoMapa r = MapearMenu(att(), menu);
    EXPECT_EQ(r.mensagem, "Menu Gerado com Sucesso!");
    EXPECT_EQ(r.avisos, QStringList{"Erro ao Criar acesso:Livro Razão"});
    // Each row reads PROGRAMA|H|V|SUB|RELATORIO, with ampersands removed; sub-items get an empty
    // kind.
    EXPECT_EQ(programasDoCatalogo(att()), (QStringList{"Plano de Contas|0|0|-1|F", "Históricos|0|2|-1|F",
                                            "Livro Razão|1|0|-1|F", "Balancetes|1|1|-1|F",
                                            "Balancete Geral|1|1|0|", "Balancete Comparativo|1|1|2|",
                                            "Permanente|9|9|-1|P"}));
}
