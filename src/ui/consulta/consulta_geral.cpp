/*
 * Opens a general search window in the mode each Show call picks, on the database that mode
 * belongs to and titled by the mode's descriptor. It keeps the chosen value.
 */
#include "ui/consulta/consulta_geral.h"

#include "data/session/dados.h"
#include "ui/consulta/janela_consulta.h"
#include "ui/contexto_janela.h"

namespace ui::consulta {

TConsulta::TConsulta(const ContextoJanela& contexto, QWidget* pai) : contexto_(contexto), pai_(pai) {}

int TConsulta::mostra(const DescritorConsulta& descritor, fb::Attachment& banco) {
    modo_ = descritor.modo;
    resultado_ = {};
    // The database varies: four modes use fatura, ShowCentroCusto uses contabil and ShowPatrim
    // uses the caller's attachment.
    JanelaConsulta janela(descritor, banco, contexto_.dados.cores(), pai_);
    janela.setWindowTitle(descritor.titulo);
    janela.defineTrataErro(contexto_.trataErro);
    const int r = janela.exec();
    if (r == 1) resultado_ = janela.escolhido();
    // A null choice answers 0 even when the window closed with OK.
    return resultado_.isNull() ? 0 : r;
}

int TConsulta::ShowModalParts() { return mostra(modoUsuario(), contexto_.dados.fatura()); }
int TConsulta::ShowUnidadeNegocio() { return mostra(modoUnidadeNegocio(), contexto_.dados.fatura()); }
int TConsulta::ShowLocalizarIBGEMun(const QString& uf) { return mostra(modoMunicipio(uf), contexto_.dados.fatura()); }
int TConsulta::ShowCentroCusto() { return mostra(modoCentroCusto(), contexto_.dados.contabil()); }
int TConsulta::ShowPatrim(fb::Attachment& patrim) { return mostra(modoPatrim(), patrim); }
int TConsulta::ShowConvenio() { return mostra(modoConvenio(), contexto_.dados.fatura()); }

}  // namespace ui::consulta
