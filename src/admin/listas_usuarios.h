#pragma once

#include <QStringList>
#include <QVariant>
#include <optional>
#include <vector>

#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace admin {

// "Listagem de Aniversariantes": every user by birth month ("Mês:") and day, numbered from 1
// within each month; `mes` keeps one month only.
report_engine::Report listaAniversariantes(fb::Attachment& fatura, std::optional<int> mes,
                                           const report_engine::PageFrameInfo& frame);
// "Usuários por Departamento": the active users (ATIVO "S") by department name and user name;
// `depto` keeps one department only.
report_engine::Report listaUsuariosPorDepartamento(fb::Attachment& fatura, std::optional<int> depto,
                                                   const report_engine::PageFrameInfo& frame);

// The column header of a listing: bold titles from their left edges (mm), each ending 1 mm before
// the next, the last at `largura`.
report_engine::Band cabecalhoDeColunas(const std::vector<std::pair<double, QString>>& titulos, double largura);

// The same rows for a CSV file, under the database fields' names.
struct LinhasDeLista {
    QStringList colunas;
    std::vector<QStringList> linhas;
};
// The rows of `sql` (values bound by name) as text under `colunas`: dates dd/MM/yyyy, moments
// dd/MM/yyyy HH:mm:ss, texts trimmed. Every listing of users and rights reads its CSV through it.
LinhasDeLista leLinhasDeLista(fb::Attachment& fatura, const QString& sql,
                              const std::vector<std::pair<QString, QVariant>>& valores, const QStringList& colunas);
LinhasDeLista linhasAniversariantes(fb::Attachment& fatura, std::optional<int> mes);
LinhasDeLista linhasUsuariosPorDepartamento(fb::Attachment& fatura, std::optional<int> depto);

// The departments of "Filtro por Departamentos": (DEPTO, "001 - NAME"), by code.
std::vector<std::pair<int, QString>> departamentosDoFiltro(fb::Attachment& fatura);

}  // namespace admin
