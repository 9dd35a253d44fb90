#pragma once

namespace app { class RegistroJanelas; }
namespace data { class TSGBD; }
namespace data { class Dados; }

namespace app {

// Registers every window the program has so far under the class name its menu items open.
// Items whose window is not registered open the "not yet available" window.
void registraJanelasDoPrograma(RegistroJanelas& janelas, data::Dados& dados, data::TSGBD& sgbd);

}  // namespace app
