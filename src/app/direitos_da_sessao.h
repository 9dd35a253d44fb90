#pragma once

#include "app/configura_perfil.h"
#include "app/rights_gate.h"

namespace data { class Dados; }
namespace data { class LeitorDigital; }

// The rights check of the logged-in session: every menu item and shortcut button asks
// VerificaAcesso (which also registers a module the catalogue does not know yet).
class DireitosDaSessao : public app::RightsGate {
public:
    DireitosDaSessao(data::Dados& dados, data::LeitorDigital& leitor) : dados_(dados), leitor_(leitor) {}
    bool podeAbrir(const app::ItemMenu& item) override;

private:
    data::Dados& dados_;
    data::LeitorDigital& leitor_;
};

// The menu gating of the session's user, from its rights rows and the catalogue as the
// server has it now.
app::PerfilMenu perfilDaSessao(data::Dados& dados, int usuario);
