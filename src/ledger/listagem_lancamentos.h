#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "ledger/filtro_lancamentos.h"
#include "ledger/lancamento.h"
#include "data/money/money.h"

namespace fb { class Attachment; }

namespace ledger {

// One row of the posting review listing: a posting line with its header.
struct LinhaListada {
    int numero = 0;
    QDate data;
    QString historico;  // the header history as plain text, up to 200 characters
    std::optional<int> lote;
    QString tipo;
    int codigoContabil = 0;
    QString contas, nome;
    money::Money valor;
    QString historicoLinha;
    QString importado;
    QDateTime inclusao, alteracao;  // DATA1, DATA2
    QString encerramento;
    int sequencia = 0;
    std::optional<int> ccusto;
};

// The columns the listing sorts by when a title is clicked, with the direction.
enum class ColunaListagem {
    Numero, Data, Resumido, Contas, Nome, Historico, Tipo, Valor, Lote, Importado, Inclusao, Alteracao, Encerramento
};
struct OrdemListagem {
    ColunaListagem coluna = ColunaListagem::Numero;
    bool descendente = false;
    // A click on a title: the same column reverses the direction, another starts ascending.
    OrdemListagem clique(ColunaListagem c) const;
};

// The lines the filter lists (a posting without lines does not appear), read a batch at a
// time on a read-only transaction of its own, so a grid over years of postings shows its
// first rows at once and fetches the rest as the user scrolls.
class CursorListagem {
public:
    CursorListagem(fb::Attachment& contabil, const ledger::FiltroLancamentos& filtro, const OrdemListagem& ordem = {});
    ~CursorListagem();
    CursorListagem(const CursorListagem&) = delete;
    CursorListagem& operator=(const CursorListagem&) = delete;

    // Up to `quantas` further lines (fewer at the end).
    std::vector<LinhaListada> proximas(int quantas);
    bool acabou() const { return acabou_; }

private:
    struct Estado;
    std::unique_ptr<Estado> estado_;
    bool acabou_ = false;
};

// Every line the filter lists.
std::vector<LinhaListada> listaLancamentos(fb::Attachment& contabil, const ledger::FiltroLancamentos& filtro,
                                           const OrdemListagem& ordem = {});

// "No Intervalo =>": the totals of the filter's period and cost-centre range (the side,
// account and other terms do not apply to them).
ledger::Saldos totaisDoPeriodo(fb::Attachment& contabil, const ledger::FiltroLancamentos& filtro);

// "Inconsistências por Dia": a row per day of the period (and cost-centre range).
struct DiaVerificado {
    QDate data;
    money::Money debito, credito, diferenca;
};
std::vector<DiaVerificado> verificacaoPorDia(fb::Attachment& contabil, const ledger::FiltroLancamentos& filtro,
                                             bool somenteComDiferenca);

}  // namespace ledger
