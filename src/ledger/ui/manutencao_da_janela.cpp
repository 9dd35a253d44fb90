/*
 * Fills a ContextoManutencao from the window's session: user, administrator flag and rights. It
 * also sets the company's TRAVACONTABIL lock date, only when valid, and passes the finance
 * attachment through.
 */
#include "ledger/ui/manutencao_da_janela.h"

#include "data/session/dados.h"

namespace ledger {

ContextoManutencao contextoDaJanela(const ui::ContextoJanela& contexto, fb::Attachment* financeiro) {
    ContextoManutencao c;
    c.usuario = contexto.dados.usuarioEmUso();
    c.administrador = contexto.dados.administrador();
    c.direitos = contexto.direitos;
    const QDate trava = contexto.dados.empresa().valor(QStringLiteral("TRAVACONTABIL")).toDate();
    if (trava.isValid()) c.travaContabil = trava;
    c.financeiro = financeiro;
    return c;
}

}  // namespace ledger
