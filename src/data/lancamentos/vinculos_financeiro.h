#pragma once

#include <QString>
#include <optional>

#include "data/lancamentos/marca_origem.h"

namespace fb { class Attachment; }

namespace lancamentos {

// The finance rows carry the number of the posting made from them in their LANCACONTABIL
// column. Releasing a deleted posting's links happens here and only here: it runs after the
// accounting delete has been committed (a delete that fails leaves every link in place) and
// clears only the links that point at that posting, so a title's parcels keep the links of
// their own write-off postings and a movement relinked to another posting keeps it.
class VinculosFinanceiro {
public:
    explicit VinculosFinanceiro(fb::Attachment& financeiro) : fin_(financeiro) {}

    // Releases what the deleted posting `numero` with mark `marca` linked: the bank movement
    // of an "F" mark (and the other side of a bank transfer) unless the posting was a closing
    // posting, or the title and its parcels of a "CPR" mark. Returns the message to show when
    // the release failed (the posting stays deleted).
    std::optional<QString> libera(int numero, const MarcaOrigem& marca, bool encerramento);

    // "Never import this title again": CPR1.NAOEXPORTAR = "S".
    void marcaNaoExportar(qint64 numeroCpr);

private:
    void liberaMovimento(int numero, qint64 movimento);
    void liberaTitulo(int numero, qint64 titulo);
    fb::Attachment& fin_;
};

}  // namespace lancamentos
