#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "imports/composicao_financeiro.h"
#include "imports/fontes_financeiro.h"
#include "ledger/autor_gravacao.h"
#include "ledger/lancamento.h"

namespace fb { class Attachment; }

namespace imports {

// The import's name in the catalogue and the rights table (its menu caption without "&").
inline const QString kModuloImportacaoFinanceiro = QStringLiteral("Importação Sistema Financeiro");

enum class TipoItemFinanceiro { Movimento, Transferencia, Titulo, Baixa };

QString nomeDoTipo(TipoItemFinanceiro tipo);

// One finance record of a run: the posting it becomes, the posting that already carries its
// mark (then it is only linked to it again), or why it cannot be posted.
struct ItemFinanceiro {
    TipoItemFinanceiro tipo = TipoItemFinanceiro::Movimento;
    qint64 numero = 0;          // MOVIMEN.NUMERO, CPR1.NUMEROCPR or CPR2.NUMERO
    std::optional<qint64> par;  // the other movement of a transfer
    QDate data;
    money::Money valor;
    QString descricao;
    // Composed and checked: the run posts it (the posting itself is composed again, page by
    // page, when the run writes, so that a selection holds no postings).
    bool lancavel = false;
    std::optional<int> jaLancadoEm;
    QString recusa;
    QStringList avisos;

    bool recusado() const { return !recusa.isEmpty(); }
    // "Movimento 12", "Título 7"...
    QString rotulo() const;
};

// What a run would do, worked out before anything is written: what the lists show and the
// counts need, and the selection that the writing reads again.
struct PlanoFinanceiro {
    FiltroFinanceiro filtro;  // as it was selected, with the parameters that force its options
    std::vector<ItemFinanceiro> itens;
    // Set when the run cannot go on at all (the balancing accounts are not configured).
    QString recusaGeral;

    // Counted from the item `inicio` on (the window's "Inicio" unticked starts at its row).
    int aLancar(size_t inicio = 0) const;
    int aReligar(size_t inicio = 0) const;
    int recusados(size_t inicio = 0) const;
};

struct ResultadoFinanceiro {
    bool gravado = false;
    bool cancelado = false;
    int lancamentos = 0;
    int religados = 0;
    std::vector<int> numeros;  // the postings written, in the order of the plan
    std::vector<std::pair<size_t, int>> lancados;  // (item of the plan, posting written)
    QString mensagem;
};

// Told after each record written; answering false cancels the run (nothing stays written).
using ProgressoFinanceiro = std::function<bool(int feitos, int total)>;

// The import of the finance module's records into postings. A run is worked out first (what
// each record becomes, or why it cannot be posted: an account or cost centre the chart does
// not know, a closed period...), then written in one transaction spanning the accounting and
// the finance databases: every posting together with the mark of its source, all of it or
// nothing. A record whose mark a posting already carries is linked to that posting again
// instead of being posted twice.
class ImportacaoFinanceiro {
public:
    ImportacaoFinanceiro(fb::Attachment& contabil, fb::Attachment& financeiro, ParametrosFinanceiro parametros,
                         std::optional<QDate> travaContabil);

    PlanoFinanceiro planeja(const FiltroFinanceiro& filtro);

    // Writes the plan from its item `inicio` on. The sources are read again page by page and
    // written in the one transaction as they are composed; only the records the plan lists
    // are written. When some records cannot be posted nothing is written unless
    // `ignorarRecusados` says to write the others (the user's decision); they then stay
    // pending and are listed in the message. A record that another station posted meanwhile
    // undoes the run.
    ResultadoFinanceiro importa(const PlanoFinanceiro& plano, const ledger::AutorGravacao& autor, bool ignorarRecusados,
                                const ProgressoFinanceiro& progresso = {}, size_t inicio = 0);

    // What a run would write, record by record with its posting (none when it cannot be
    // posted), without keeping it; answers the message that refuses the whole run, if any.
    using VisitaFinanceiro = std::function<void(const ItemFinanceiro& item, const ledger::Lancamento* lancamento)>;
    QString simula(const FiltroFinanceiro& filtro, const VisitaFinanceiro& visita);

    const ParametrosFinanceiro& parametros() const { return parametros_; }
    // Records read and composed at a time (tests use small pages).
    void defineTamanhoDaPagina(int tamanho) { tamanhoPagina_ = tamanho; }

private:
    FiltroFinanceiro efetivo(const FiltroFinanceiro& pedido) const;
    ParametrosFinanceiro parametrosDe(const FiltroFinanceiro& filtro) const;
    void percorre(const FiltroFinanceiro& filtro, fb::Transaction& txFinanceiro, fb::Transaction& txContabil,
                  const std::function<void(ItemFinanceiro&, const ledger::Lancamento*)>& visita);

    fb::Attachment& contabil_;
    fb::Attachment& financeiro_;
    ParametrosFinanceiro parametros_;
    std::optional<QDate> trava_;
    int tamanhoPagina_ = 2000;
};

// The list of records that cannot be posted, one per line ("Movimento 12: <motivo>").
QString listaDeRecusados(const PlanoFinanceiro& plano);

}  // namespace imports
