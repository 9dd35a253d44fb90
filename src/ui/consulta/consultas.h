#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace fb { class Attachment; }
namespace ui { struct ContextoJanela; }

// One call per search, for the windows that offer one (F1, F3, the ellipsis buttons). Each
// shows the search modally over `pai` and answers the chosen value, or nullopt when the user
// closed it without choosing (or the list was empty).
namespace ui::consulta {

// Accounts by name ("Contas" mode): the chosen account's code (CONTAS, digits only).
std::optional<QString> consultaConta(const ContextoJanela& contexto, QWidget* pai, const QString& textoInicial = {});
// Accounts by name ("Resumido" mode): the chosen account's reduced code (CODIGOCONTABIL);
// `atual` selects that account when the list opens.
std::optional<int> consultaResumido(const ContextoJanela& contexto, QWidget* pai, std::optional<int> atual = {},
                                    const QString& textoInicial = {});
// Standard histories: the chosen history's number.
std::optional<int> consultaHistorico(const ContextoJanela& contexto, QWidget* pai);
// Cost centres of the accounting database: the chosen centre's number.
std::optional<int> consultaCentroCusto(const ContextoJanela& contexto, QWidget* pai);
// The referential chart, standing on `atual`: the chosen referential code.
std::optional<QString> consultaReferencial(const ContextoJanela& contexto, QWidget* pai, const QString& atual = {});
// Ready-made phrases: the chosen phrase's text (also left on the clipboard).
std::optional<QString> consultaFrase(const ContextoJanela& contexto, QWidget* pai);

// The general searches ("Consulta").
std::optional<int> consultaUsuario(const ContextoJanela& contexto, QWidget* pai);
std::optional<int> consultaUnidadeNegocio(const ContextoJanela& contexto, QWidget* pai);
std::optional<QString> consultaMunicipio(const ContextoJanela& contexto, QWidget* pai, const QString& uf);
std::optional<int> consultaCentroCustoGeral(const ContextoJanela& contexto, QWidget* pai);
std::optional<int> consultaPatrim(const ContextoJanela& contexto, QWidget* pai, fb::Attachment& patrim);
// The clinical suite's agreements (CONVENIO of the main database): the chosen code.
std::optional<QString> consultaConvenio(const ContextoJanela& contexto, QWidget* pai);

}  // namespace ui::consulta
