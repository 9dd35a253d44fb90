#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

namespace ledger {

// One row of the clean-up listing: a posting header with one of its lines (the line columns
// are empty for a header without lines).
struct LinhaInconsistente {
    int numero = 0;
    QDate data;
    QString historico;  // the posting's history as plain text, up to 200 characters
    std::optional<int> lote;
    QString tipo;
    std::optional<int> codigoContabil;
    std::optional<double> valor;
    QString nome;
    QString contas;
    QString historico2;
    QString importado;
};

// The period of the listing's filter.
struct PeriodoInconsistentes {
    QDate de;
    QDate ate;
};

// What "Corrigir" did: the postings deleted, the inconsistent headers left alone because
// another user saved them a moment ago (probably still typing their lines), and the finance
// links that could not be released (the postings stay deleted).
struct ResultadoCorrecao {
    int excluidos = 0;
    int recentesMantidos = 0;
    std::vector<QString> avisos;
    QString mensagem() const;
};

// Imports and interrupted entry can leave postings without lines, or with a line without a
// value. This finds them and deletes them, as the posting delete does (lines with the header,
// finance links released) but without its questions and without the lock date.
//
// A header saved by another user in the last kMinutosRecentes minutes is never taken for
// inconsistent: between the header and its first line a posting is legitimately empty.
class LancamentosInconsistentes {
public:
    static constexpr int kMinutosRecentes = 10;

    // `usuario`: who runs the clean-up (their own empty headers count at once).
    // `financeiro`: where the links of deleted postings are released (none: nothing to release).
    LancamentosInconsistentes(fb::Attachment& contabil, int usuario, fb::Attachment* financeiro = nullptr);

    // A forward cursor over the rows of the listing, by posting number: the inconsistent rows
    // of a period, or, without a period, every posting with its lines (read as the grid
    // scrolls, never all at once).
    class Cursor {
    public:
        virtual ~Cursor() = default;
        virtual std::optional<LinhaInconsistente> proxima() = 0;
    };
    std::unique_ptr<Cursor> abre(const std::optional<PeriodoInconsistentes>& periodo);

    // The inconsistent rows of the period, all at once.
    std::vector<LinhaInconsistente> lista(const PeriodoInconsistentes& periodo);

    // The distinct inconsistent postings of the period, by number.
    std::vector<int> numeros(const PeriodoInconsistentes& periodo);

    // "Corrigir": every inconsistent posting of the period is deleted once, all in one
    // transaction (a database error leaves every one in place and is raised), then their
    // finance links are released.
    ResultadoCorrecao corrige(const PeriodoInconsistentes& periodo);

private:
    fb::Attachment& att_;
    int usuario_;
    fb::Attachment* financeiro_;
};

}  // namespace ledger
