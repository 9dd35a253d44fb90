/*
 * Maps a record window's state to its status label and to the buttons it enables, given the user's
 * rights and whether a row is on screen.
 */
#include "ui/estado_registro.h"

namespace ui {

QString RotuloDoEstado(EstadoRegistro estado) {
    switch (estado) {
    case EstadoRegistro::Incluindo: return QStringLiteral("Incluindo...");
    case EstadoRegistro::Editando: return QStringLiteral("Editando...");
    // Navegando falls through to the return below, which also covers any value outside the enum.
    case EstadoRegistro::Navegando: break;
    }
    return QStringLiteral("Navegando...");
}

BotoesRegistro BotoesDoEstado(EstadoRegistro estado, const data::DireitoAcesso& direitos, bool administrador,
                              bool temRegistro) {
    BotoesRegistro b;
    // Inserting or editing: only save, cancel and open fields; every other flag keeps its false
    // default.
    if (estado != EstadoRegistro::Navegando) {
        b.gravar = b.cancelar = b.camposEditaveis = true;
        return b;
    }
    b.navegar = true;
    b.auditoria = temRegistro;
    b.incluir = administrador || direitos.podeIncluir();
    b.alterar = temRegistro && (administrador || direitos.podeAlterar());
    b.excluir = temRegistro && (administrador || direitos.podeExcluir());
    return b;
}

}  // namespace ui
