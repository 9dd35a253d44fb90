#pragma once

#include <QString>
#include <optional>

#include "admin/listas_usuarios.h"
#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace admin {

// "Listagem de Acesso por Usuário": the rights of one user (or of every user, "Todos os
// Usuários."), grouped by user with his name, registration date and state.
report_engine::Report listaAcessoPorUsuario(fb::Attachment& fatura, std::optional<int> usuario,
                                            const report_engine::PageFrameInfo& frame);
// "Listagem de Perfil de Usuários": every profile by name with its rights.
report_engine::Report listaPerfisDeUsuarios(fb::Attachment& fatura, const report_engine::PageFrameInfo& frame);
// "Listagem de Usuários com Acesso a Tela": the users holding a right to one module.
report_engine::Report listaUsuariosComAcessoATela(fb::Attachment& fatura, const QString& programa,
                                                  const report_engine::PageFrameInfo& frame);

// The same rows for CSV files, under the database fields' names.
LinhasDeLista linhasAcessoPorUsuario(fb::Attachment& fatura, std::optional<int> usuario);
LinhasDeLista linhasPerfisDeUsuarios(fb::Attachment& fatura);
LinhasDeLista linhasUsuariosComAcessoATela(fb::Attachment& fatura, const QString& programa);

}  // namespace admin
