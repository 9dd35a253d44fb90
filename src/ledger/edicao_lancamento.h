#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "ledger/autor_gravacao.h"
#include "ledger/lancamento.h"
#include "ledger/regras_lancamento.h"

namespace data { class MessageService; }
namespace fb { class Attachment; }
namespace data { class Dados; }

namespace ledger {

// What the entry window knows when it changes postings.
struct ContextoEdicao {
    // Who changes postings, under the rights row of the posting module ("Lançamentos"): a new
    // posting or line needs the right to include, a change the right to change, a deletion
    // the right to delete. Nobody (the default) may change anything.
    AutorGravacao autor;
    // The company's EMPRESAS.TRAVACONTABIL.
    std::optional<QDate> travaContabil;
    // The window's check flag: on, except while the listing's bulk rounding pass runs.
    bool verificar = true;
    // Module parameter integraparcial = "S", with the finance connection to write back to.
    bool integraParcial = false;
    fb::Attachment* financeiro = nullptr;
    QString ip;
    QString versao;
};

// The context of the session: its user under the session's row for "Lançamentos", the
// current company's lock date and the module parameter integraparcial.
ContextoEdicao contextoDaSessao(const data::Dados& dados, fb::Attachment* financeiro, const QString& ip,
                                const QString& versao);

// A posting header as stored.
struct CabecalhoGravado {
    int numero = 0;
    CabecalhoLancamento cabecalho;
    int user1 = 0;
    std::optional<int> user2;
};

// A posting line as stored.
struct LinhaGravada {
    int sequencia = 0;
    int numero = 0;
    LinhaLancamento linha;
    std::optional<int> contaAntigo;
    std::optional<int> setorAntigo;
};

// The changes the entry window makes to postings, one row at a time, each committed at once
// (a manual posting becomes visible line by line, as it always has). Every change checks the
// author's right and the posting rules with the window's messages (LancamentoRecusado) before
// it touches the row.
class EdicaoLancamento {
public:
    EdicaoLancamento(fb::Attachment& contabil, ContextoEdicao contexto);

    const ContextoEdicao& contexto() const { return ctx_; }

    // A new header (USER1 = USER2 = the user); returns the number the database assigned.
    int incluiCabecalho(const CabecalhoLancamento& cabecalho);
    // Whether the posting may be changed at all (its header edited, a line added, changed or
    // deleted): its date after the lock date and no line's cost centre opening after it.
    // LancamentoRecusado otherwise; lets the window refuse before the user types.
    void confereEdicao(int numero);
    // Changes the header. The lock date is checked on the stored and the new date, the cost
    // centres of every line against both, and a new date re-checks every line's account and
    // cost centre as if it had just been typed.
    void alteraCabecalho(int numero, const CabecalhoLancamento& cabecalho);
    // Deletes the posting after asking, then releases its finance links (see
    // VinculosFinanceiro); the questions and the release failure go through `mensagens`.
    // Returns whether the posting was deleted.
    bool excluiLancamento(int numero, data::MessageService& mensagens);

    // Lines. The amount is stored rounded to cents (Money).
    int incluiLinha(int numero, const LinhaLancamento& linha);
    void alteraLinha(int sequencia, const LinhaLancamento& linha);
    void excluiLinha(int sequencia);

    // The line a new grid row proposes: the amount that balances the posting.
    LinhaLancamento propoeLinha(int numero);
    Saldos saldosDoLancamento(int numero);
    // The totals of a date (CALC_SALDOS_DIA) over a cost-centre range (1 to 99999 = all).
    Saldos saldosDoDia(const QDate& data, std::optional<int> ccustoDe = std::nullopt,
                       std::optional<int> ccustoAte = std::nullopt);
    // Whether the user may move away from the posting: not when it is unbalanced and the user
    // was its last changer (then the message is shown through `mensagens`).
    bool podeDeixar(int numero, data::MessageService& mensagens);
    // The text of a standard history (HISTORICO), or LancamentoRecusado.
    QString historicoPadrao(int codigo);

    // The account or cost centre typed into a line of a posting dated `data`, checked as the
    // line will be when it is saved (LancamentoRecusado with the message otherwise), so the
    // grid can show its name at once.
    ContaCadastrada confereConta(int codigoContabil, const QDate& data);
    CentroCadastrado confereCentro(int centroCusto, const QDate& data);

    std::optional<CabecalhoGravado> leCabecalho(int numero);
    std::optional<LinhaGravada> leLinha(int sequencia);

private:
    Verificacoes verificacoes() const;
    fb::Attachment& att_;
    ContextoEdicao ctx_;
};

}  // namespace ledger
