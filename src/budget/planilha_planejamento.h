#pragma once

#include <QString>

#include "budget/planejamento.h"

namespace budget {

// The planning sheet, laid out like the grid: row 1 "Conta", "Natureza da Operação", "Tipo",
// "Total" and the department names from column E; one row per nature (code, name, type, the
// values); two rows below the last nature "Produzido por: QuintorCPR" and then "Orvex".
// Every value cell must hold a number: an empty one refuses the export (data::RegraViolada
// naming it) before anything is written; the file replaces ARQ only once complete.
void exportaPlanilha(const GradePlanejamento& grade, const QString& caminho);

// Reads an edited sheet back into the grid by position (row r, column c of the sheet into the
// same cell of the grid). The sheet must carry the grid's natures in column A and its
// departments in row 1, in the grid's order: otherwise nothing changes and data::RegraViolada
// says where they differ. An empty cell empties the grid's cell; a cell that is not a number is
// skipped. The file is only read. Returns how many cells changed value.
int importaPlanilha(GradePlanejamento& grade, const QString& caminho);

}  // namespace budget
