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
    std::optional<ledger::Lancamento> lancamento;
    std::optional<int> jaLancadoEm;
    QString recusa;
    QStringList avisos;

    bool recusado() const { return !recusa.isEmpty(); }
    // "Movimento 12", "Título 7"...
    QString rotulo() const;
};

// What a run would do, worked out before anything is written.
struct PlanoFinanceiro {
    std::vector<ItemFinanceiro> itens;
    // Set when the run cannot go on at all (the balancing accounts are not configured).
    QString recusaGeral;

    int aLancar() const;
    int aReligar() const;
    int recusados() const;
};

struct ResultadoFinanceiro {
    bool gravado = false;
    bool cancelado = false;
    int lancamentos = 0;
    int religados = 0;
    std::vector<int> numeros;  // the postings written, in the order of the plan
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

    // Writes the plan. When some records cannot be posted nothing is written unless
    // `ignorarRecusados` says to write the others (the user's decision); they then stay
    // pending and are listed in the message.
    ResultadoFinanceiro importa(const PlanoFinanceiro& plano, const ledger::AutorGravacao& autor, bool ignorarRecusados,
                                const ProgressoFinanceiro& progresso = {});

    const ParametrosFinanceiro& parametros() const { return parametros_; }

private:
    fb::Attachment& contabil_;
    fb::Attachment& financeiro_;
    ParametrosFinanceiro parametros_;
    std::optional<QDate> trava_;
};

// The list of records that cannot be posted, one per line ("Movimento 12: <motivo>").
QString listaDeRecusados(const PlanoFinanceiro& plano);

}  // namespace imports
