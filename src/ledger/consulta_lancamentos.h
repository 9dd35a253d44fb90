#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "data/common/mostra_auditoria.h"
#include "ledger/lancamento.h"

namespace fb { class Attachment; }

namespace ledger {

// A line as the entry window's grid shows it: the stored line with its account's code and
// name and its cost centre's name.
struct PartidaExibida {
    int sequencia = 0;
    LinhaLancamento linha;
    QString contas;
    QString nomeConta;
    QString nomeCentro;
};

// The lines of a posting in the order they were written (SEQUENCIA).
std::vector<PartidaExibida> partidasExibidas(fb::Attachment& contabil, int numero);

// The header columns the entry page searches by.
enum class CampoProcura { Importado, Documento, Referencia };

// The posting whose origin mark, cheque number or protocol is exactly `texto` (the lowest
// number when several match); nullopt for none or for a blank text.
std::optional<int> procuraLancamento(fb::Attachment& contabil, CampoProcura campo, const QString& texto);

// Whether a posting with that number exists.
bool lancamentoExiste(fb::Attachment& contabil, int numero);

// The audit stamps of a posting header and of one of its lines ("Auditoria - F12").
data::DadosAuditoria auditoriaDoLancamento(fb::Attachment& contabil, int numero);
data::DadosAuditoria auditoriaDaPartida(fb::Attachment& contabil, int sequencia);

}  // namespace ledger
