#pragma once

#include "app/menu/configura_perfil.h"
#include "app/menu/rights_gate.h"

namespace sessao { class Dados; }
namespace comum { class LeitorDigital; }

// The rights check of the logged-in session: every menu item and shortcut button asks
// VerificaAcesso (which also registers a module the catalogue does not know yet).
class DireitosDaSessao : public menu::RightsGate {
public:
    DireitosDaSessao(sessao::Dados& dados, comum::LeitorDigital& leitor) : dados_(dados), leitor_(leitor) {}
    bool podeAbrir(const menu::ItemMenu& item) override;

private:
    sessao::Dados& dados_;
    comum::LeitorDigital& leitor_;
};

// The menu gating of the session's user, from its rights rows and the catalogue as the
// server has it now.
menu::PerfilMenu perfilDaSessao(sessao::Dados& dados, int usuario);
