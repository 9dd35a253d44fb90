#pragma once

#include <QDate>
#include <QString>
#include <deque>
#include <memory>
#include <optional>

#include "costs/cost_centre_selection.h"
#include "data/money/money.h"
#include "report_engine/report_source.h"

namespace fb { class Attachment; }

namespace reports {

struct FiltroDiario {
    QDate de, ate;
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
    QString numeroLivro = QStringLiteral("001");  // "Número Diário"
    bool numerar = true;   // " Numerar Lançamentos "
    bool agrupar = true;   // "Agrupar": group and total by cost centre within each day
    int paginaInicial = 1;
};

QString validaFiltroDiario(const FiltroDiario& filtro);

// The history a journal line prints: its own when it has one; else, on the posting's first
// line, the posting's; else nothing.
QString historicoDiario(int linhaNoLancamento, const QString& historicoLinha, const QString& historico);

// One posting line as the journal reads it, in DATA, [CCUSTO,] NUMERO, SEQUENCIA order.
struct LinhaDiario {
    QDate data;
    int ccusto = 0;  // 0 for a line without a centre
    QString nomeCentro;
    int numero = 0;
    int codigo = 0;
    QString contas, nome, historico, historicoLinha;
    bool debito = true;
    money::Money valor;
};

class LinhasDiario {
public:
    virtual ~LinhasDiario() = default;
    virtual bool proxima(LinhaDiario& linha) = 0;
};

// The journal as a report stream: a day group (header DIA = "<CIDADE>, dd/mm/yyyy", footer
// "Total da Data"), within it a cost-centre group when grouping (header CENTRO, footer "Total
// do Centro de Custos"), one detail per line (NUMERO only on a posting's first line and when
// numbering, CODIGOCONTABIL, CONTAS, CONTAS_MASC, NOME, HISTORICO, DEBITO or CREDITO, DATA,
// CCUSTO) and the summary with the general totals. Totals are in cents and counted here.
class FonteDiario : public report_engine::ReportSource {
public:
    FonteDiario(std::unique_ptr<LinhasDiario> linhas, const FiltroDiario& filtro, QString cidade, QString mascara);
    bool next() override;
    const report_engine::Record& current() const override { return current_; }

private:
    struct Totais {
        money::Money debito, credito;
        void soma(const LinhaDiario& l) { (l.debito ? debito : credito) += l.valor; }
    };
    bool preencher();
    void fechaCentro();
    void fechaDia();
    void totais(report_engine::Record& r, const Totais& t) const;

    std::unique_ptr<LinhasDiario> linhas_;
    FiltroDiario filtro_;
    QString cidade_, mascara_;
    std::optional<LinhaDiario> anterior_;
    int linhaNoLancamento_ = 0;
    Totais dia_, centro_, geral_;
    bool acabou_ = false;
    std::deque<report_engine::Record> fila_;
    report_engine::Record current_;
};

std::unique_ptr<LinhasDiario> abreLinhasDiario(fb::Attachment& contabil, const FiltroDiario& filtro);

// Validates (throws std::invalid_argument with a Portuguese message) and gives a fresh stream
// per run.
std::function<std::unique_ptr<report_engine::ReportSource>()> fonteDiario(fb::Attachment& contabil, const FiltroDiario& filtro,
                                                                    const QString& cidade, const QString& mascara);

}  // namespace reports
