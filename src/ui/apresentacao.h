#pragma once

#include <QString>
#include <QStringList>

#include "data/session/cores_empresa.h"

// What the shared grid painting, button images and message boxes decide, apart from drawing.
namespace ui {

// MostraMensagem's type: 1 information, 2 warning, anything else error.
enum class TipoMensagem { Informacao, Atencao, Erro };
TipoMensagem TipoDaMensagem(int tipo);

// Colours of a data-grid cell (PintaGrade): odd records on CorDBGrid, even ones on white,
// black text; a selected or focused cell on CorSelecao with the system's highlight text.
struct CoresCelula {
    data::Cor fundo;
    data::Cor texto;
    bool textoDestaqueDoSistema = false;
};
CoresCelula CorDaCelula(int numeroRegistro, bool selecionadaOuFocada, const data::CoresInterface& cores);

// Images of the nine record buttons (first, previous, next, last, insert, edit, delete, save,
// cancel), relative to the executable's folder.
const QStringList& FigurasDosBotoes();

// Whether the file exists in the folder "figuras" of `pastaPrograma` (the executable's folder).
bool ExisteFigura(const QString& nome, const QString& pastaPrograma);
// Its path ("" when the file does not exist).
QString CaminhoFigura(const QString& nome, const QString& pastaPrograma);

}  // namespace ui
