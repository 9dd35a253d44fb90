#pragma once

#include <QString>

namespace ui::consulta { class JanelaConsulta; }

namespace testing_support {

// Types `texto` in a search window's search edit and confirms it with Enter, as a user does,
// and returns once the list has run with it (a failed expectation when it never does).
void digitaEBusca(ui::consulta::JanelaConsulta& janela, const QString& texto);

}  // namespace testing_support
