#pragma once

#include <QDate>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "costs/cost_centre_selection.h"
#include "ledger/filtro_lancamentos.h"
#include "data/money/money.h"
#include "report_engine/report_source.h"

namespace fb { class Attachment; }

namespace reports {

// What the posting listing ("Listagem de Lançamentos") prints.
struct FiltroListaLancamentos {
    QDate inicial, final_;
    // "Todo os Centro de Custos", or the ticked centres.
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
    // "Agrupar": a cost-centre header inside each posting.
    bool agrupar = true;
    // The review page's filter when the listing is printed from there (that call only).
    std::optional<ledger::FiltroLancamentos> extra;
};

QString validaFiltroListaLancamentos(const FiltroListaLancamentos& f);

// The history column: counting the lines of a posting from 1, a line with its own history
// shows it and marks the posting; the first line, and every line of a marked posting, shows
// the posting's history; any other line shows nothing.
class HistoricoListagem {
public:
    QString linha(bool novoLancamento, const QString& historicoLinha, const QString& historicoLancamento);

private:
    int linhaNoLancamento_ = 0;
    bool temHistoricoProprio_ = false;
};

// One posting line, in DATA, NUMERO, CCUSTO, TIPO (D before C) order.
struct LinhaListagem {
    QDate data;
    int numero = 0;
    std::optional<int> ccusto;
    QString nomeCentro;
    bool debito = true;
    int codigo = 0;
    QString contas, nome;
    money::Money valor;
    QString historico, historicoLinha;
};

class LinhasListagem {
public:
    virtual ~LinhasListagem() = default;
    virtual bool proxima(LinhaListagem& linha) = 0;
};

// The listing as a report stream: a date group (header DATA), within it a cost-centre group
// per posting when grouping (header CENTRO with the centre's name), one detail per line
// (NUMERO only on the posting's first line; LANCAMENTO, CODIGOCONTABIL, CONTAS, CONTAS_MASC,
// NOME, TIPO, VALOR, ACUMULADO, HISTORICO, DATA, CCUSTO). ACUMULADO runs over the whole
// report: a debit adds its value, any other line subtracts it.
class FonteListaLancamentos : public report_engine::ReportSource {
public:
    FonteListaLancamentos(std::unique_ptr<LinhasListagem> linhas, bool agrupar, QString mascara);
    bool next() override;
    const report_engine::Record& current() const override { return current_; }

private:
    std::unique_ptr<LinhasListagem> linhas_;
    bool agrupar_;
    QString mascara_;
    std::optional<LinhaListagem> anterior_;
    HistoricoListagem historico_;
    money::Money acumulado_;
    std::deque<report_engine::Record> fila_;
    report_engine::Record current_;
};

// The period's lines read as the report pulls them (own read-only transaction).
std::unique_ptr<LinhasListagem> abreLinhasListagem(fb::Attachment& contabil, const FiltroListaLancamentos& filtro);

// Validates (std::invalid_argument with the Portuguese message) and gives a fresh stream per run.
std::function<std::unique_ptr<report_engine::ReportSource>()> fonteListaLancamentos(fb::Attachment& contabil,
                                                                             const FiltroListaLancamentos& filtro,
                                                                             const QString& mascara);

}  // namespace reports
