/*
 * Runs one modal search window per Show call, in the mode that call picks, on the accounting
 * database, and keeps the chosen value for the typed getters.
 */
#include "ui/consulta/consulta_contabil.h"

#include "data/session/dados.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/contexto_janela.h"

namespace ui::consulta {

TConsultaContabil::TConsultaContabil(const ContextoJanela& contexto, QWidget* pai) : contexto_(contexto), pai_(pai) {}

int TConsultaContabil::mostra(const DescritorConsulta& descritor) {
    modo_ = descritor.modo;
    // Cleared first so that a cancelled search never leaves the previous choice readable.
    resultado_ = {};
    JanelaConsulta janela(descritor, contexto_.dados.contabil(), contexto_.dados.cores(), pai_);
    janela.defineTrataErro(contexto_.trataErro);
    // textoInicial and posicao are applied on every call until the caller changes them.
    janela.defineTextoInicial(textoInicial);
    janela.definePosicao(posicao);
    const int r = janela.exec();
    if (r == 1) resultado_ = janela.escolhido();
    // OK with nothing chosen still answers 0.
    return resultado_.isNull() ? 0 : r;
}

int TConsultaContabil::ShowModalParts() { return mostra(modoContas()); }
int TConsultaContabil::ShowResumido() { return mostra(modoResumido()); }
int TConsultaContabil::ShowHistorico() { return mostra(modoHistorico()); }
int TConsultaContabil::ShowCentroCusto() { return mostra(modoCentroCustoContabil()); }
int TConsultaContabil::ShowREFERENCIAL() { return mostra(modoReferencial()); }

}  // namespace ui::consulta
