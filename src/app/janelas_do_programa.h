#pragma once

class RegistroJanelas;
class TSGBD;
namespace sessao { class Dados; }

// Registers every window the program has so far under the class name its menu items open.
// Items whose window is not registered open the "not yet available" window.
void registraJanelasDoPrograma(RegistroJanelas& janelas, sessao::Dados& dados, TSGBD& sgbd);
