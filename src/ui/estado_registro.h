#pragma once

#include <QString>

#include "data/session/direito_acesso.h"

// What a single-record editing window allows in each of its states, apart from the widgets.
namespace ui {

enum class EstadoRegistro { Navegando, Incluindo, Editando };

// "Navegando...", "Incluindo...", "Editando...".
QString RotuloDoEstado(EstadoRegistro estado);

struct BotoesRegistro {
    bool incluir = false, alterar = false, excluir = false;
    bool gravar = false, cancelar = false;
    bool navegar = false;     // first, previous, next, last and "go to"
    bool auditoria = false;
    bool camposEditaveis = false;
};

// Browse state: navigation, audit and the editing buttons the rights row allows (the
// administrator may do everything); "Alterar" and "Excluir" also need a row on screen.
// Insert and edit states: only "Gravar" and "Cancelar", with the fields open for typing.
BotoesRegistro BotoesDoEstado(EstadoRegistro estado, const data::DireitoAcesso& direitos, bool administrador,
                              bool temRegistro);

}  // namespace ui
