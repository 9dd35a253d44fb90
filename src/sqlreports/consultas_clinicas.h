#pragma once

#include <QString>
#include <utility>
#include <vector>

namespace fb { class Attachment; }

namespace sqlreports {

// (code, name) pairs for the dynamic filter's lookups, read from the clinical suite's tables
// when the database has them. A database without the table or its columns offers nothing,
// without an error: a pure accounting installation has none of them.
using ItensConsulta = std::vector<std::pair<QString, QString>>;

ItensConsulta gruposProfissionais(fb::Attachment& banco);  // GRUPOMEDICO: A_GRUPOM, A_NOMEGRUPO
ItensConsulta convenios(fb::Attachment& banco);            // CONVENIO: CONVENIO, A_NOME
ItensConsulta tiposAtendimento(fb::Attachment& banco);     // TIPOATENDIMENTO: CODIGO, DESCRICAO

}  // namespace sqlreports
