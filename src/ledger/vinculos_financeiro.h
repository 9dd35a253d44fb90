#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "ledger/marca_origem.h"

namespace fb { class Attachment; }

namespace ledger {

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
    // posting, the title and its parcels of a "CPR" mark, or the written-off parcel of a "P"
    // mark. Returns the message to show when
    // the release failed (the posting stays deleted).
    std::optional<QString> libera(int numero, const MarcaOrigem& marca, bool encerramento);

    // A grouping replaced posting `antigo` by posting `novo`: the finance rows that pointed at
    // the old posting point at the new one (the same rows libera would release), so the
    // imports still see them as posted. Returns the message to show when it failed.
    std::optional<QString> reaponta(int antigo, int novo, const MarcaOrigem& marca, bool encerramento);

    // "Never import this title again": CPR1.NAOEXPORTAR = "S". Returns the message to show
    // when it could not be marked (nothing else depends on it).
    std::optional<QString> marcaNaoExportar(qint64 numeroCpr);

private:
    // Sets the link of the rows of the movement (and its transfer partner) or of the title
    // and its parcels that point at `numero` to `novo` (NULL releases them).
    void religaMovimento(int numero, qint64 movimento, const QVariant& novo);
    void religaTitulo(int numero, qint64 titulo, const QVariant& novo);
    void religaBaixa(int numero, qint64 parcela, const QVariant& novo);
    std::optional<QString> religa(int numero, const MarcaOrigem& marca, bool encerramento, const QVariant& novo);
    fb::Attachment& fin_;
};

}  // namespace ledger
