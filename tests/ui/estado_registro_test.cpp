// Which buttons a single-record window enables in each state, by the user's rights.
#include <gtest/gtest.h>

#include "ui/estado_registro.h"

using namespace ui;

TEST(EstadoRegistro, BotoesPorEstadoEDireitos) {
    // A right is granted by the value "S"; the default-built nenhum grants none.
    data::DireitoAcesso soIncluir;
    soIncluir.incluir = "S";
    data::DireitoAcesso alterarExcluir;
    alterarExcluir.alterar = "S";
    alterarExcluir.excluir = "S";
    const data::DireitoAcesso nenhum;

    struct Caso {
        const char* nome;
        EstadoRegistro estado;
        data::DireitoAcesso direitos;
        bool admin, temRegistro;
        bool incluir, alterar, excluir, gravar, cancelar, navegar;
    };
    // Fields per case: state, rights, admin, has a record, then the expected incluir, alterar,
    // excluir, gravar, cancelar, navegar. An admin gets incluir, alterar and excluir without any
    // rights. An empty table leaves only incluir and navigation. Incluindo and Editando enable
    // just gravar and cancelar and turn navigation off, whatever the rights.
    const Caso casos[] = {
        {"admin navega", EstadoRegistro::Navegando, nenhum, true, true, true, true, true, false, false, true},
        {"sem direitos", EstadoRegistro::Navegando, nenhum, false, true, false, false, false, false, false, true},
        {"so incluir", EstadoRegistro::Navegando, soIncluir, false, true, true, false, false, false, false, true},
        {"alterar e excluir", EstadoRegistro::Navegando, alterarExcluir, false, true, false, true, true, false, false, true},
        {"tabela vazia", EstadoRegistro::Navegando, nenhum, true, false, true, false, false, false, false, true},
        {"incluindo", EstadoRegistro::Incluindo, nenhum, true, true, false, false, false, true, true, false},
        {"editando", EstadoRegistro::Editando, alterarExcluir, false, true, false, false, false, true, true, false},
    };
    for (const Caso& c : casos) {
        const BotoesRegistro b = BotoesDoEstado(c.estado, c.direitos, c.admin, c.temRegistro);
        EXPECT_EQ(b.incluir, c.incluir) << c.nome;
        EXPECT_EQ(b.alterar, c.alterar) << c.nome;
        EXPECT_EQ(b.excluir, c.excluir) << c.nome;
        EXPECT_EQ(b.gravar, c.gravar) << c.nome;
        EXPECT_EQ(b.cancelar, c.cancelar) << c.nome;
        EXPECT_EQ(b.navegar, c.navegar) << c.nome;
        // Fields are editable in every state except Navegando.
        EXPECT_EQ(b.camposEditaveis, c.estado != EstadoRegistro::Navegando) << c.nome;
    }
    EXPECT_EQ(RotuloDoEstado(EstadoRegistro::Navegando), "Navegando...");
    EXPECT_EQ(RotuloDoEstado(EstadoRegistro::Incluindo), "Incluindo...");
    EXPECT_EQ(RotuloDoEstado(EstadoRegistro::Editando), "Editando...");
}
