#pragma once

#include "app/item_menu.h"

namespace app {

// The rights check the main window makes before it opens a module (menu item or shortcut
// button). An implementation registers the module and answers whether the current user may
// open it now; the window opens nothing on a refusal.
class RightsGate {
public:
    virtual ~RightsGate() = default;
    virtual bool podeAbrir(const ItemMenu& item) = 0;
};

// The administrator's gate: every module is allowed.
class AdministradorPermiteTudo : public RightsGate {
public:
    bool podeAbrir(const ItemMenu&) override { return true; }
};

}  // namespace app
