/*
 * Turns the period's posting lines into the posting-listing report stream. A database reader built
 * on CursorLivro runs one query and fills one LinhaListagem per row. FonteListaLancamentos pulls
 * those lines one at a time and compares each with the previous one to emit date and cost-centre
 * headers before the detail. It also keeps the running total and the history state across the
 * whole run. fonteListaLancamentos validates the filter once and returns a factory that builds a
 * fresh reader and stream for each run.
 */
#include "reports/lista_lancamentos.h"

#include <stdexcept>

#include "reports/condicoes_lancamento.h"
#include "reports/cursor_livro.h"
#include "reports/mascara_contas.h"

namespace reports {

using report_engine::Record;
using report_engine::RecordKind;

namespace {

// The centre condition comes from linhasDosCentros with SemCentro::Exclui, so lines without a cost
// centre are left out. The extra text goes right after it with no separator, so a non-empty extra
// condition must carry its own leading connector. The ORDER BY keeps each posting's lines together
// within its date, which the header logic in next() depends on.
QString consulta(const FiltroListaLancamentos& f, const QString& extra) {
    return QStringLiteral(
               "SELECT LANCACONTABIL1.DATA, LANCACONTABIL1.NUMERO, LANCACONTABIL2.CCUSTO, CENTROCUSTO.NOME,"
               " LANCACONTABIL2.TIPO, LANCACONTABIL2.CODIGOCONTABIL, PLANOCONTAS.CONTAS, PLANOCONTAS.NOME,"
               " ARRED2(LANCACONTABIL2.VALOR), LANCACONTABIL1.HISTORICO, LANCACONTABIL2.HISTORICO"
               " FROM LANCACONTABIL2"
               " JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO"
               " LEFT JOIN PLANOCONTAS ON PLANOCONTAS.CODIGOCONTABIL = LANCACONTABIL2.CODIGOCONTABIL"
               " LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = LANCACONTABIL2.CCUSTO"
               " WHERE LANCACONTABIL1.DATA >= :W_DATA1 AND LANCACONTABIL1.DATA <= :W_DATA2 AND %1%2"
               " ORDER BY LANCACONTABIL1.DATA, LANCACONTABIL1.NUMERO, LANCACONTABIL2.CCUSTO,"
               " LANCACONTABIL2.TIPO DESC, LANCACONTABIL2.SEQUENCIA")
        .arg(reports::linhasDosCentros(f.centros, SemCentro::Exclui)->textoLiteral(), extra);
}

class LinhasDaListagemNoBanco : public LinhasListagem {
public:
    // The extra condition is built once and handed to the private constructor, so its SQL text and
    // its parameter binds come from the same object. With no extra filter, an empty CondicaoSql
    // adds neither.
    LinhasDaListagemNoBanco(fb::Attachment& att, const FiltroListaLancamentos& f)
        : LinhasDaListagemNoBanco(att, f, f.extra ? ledger::condicaoExtra(*f.extra) : data::CondicaoSql{}) {}
    bool proxima(LinhaListagem& l) override {
        if (!cursor_.proxima()) return false;
        const fb::Row& r = cursor_.linha();
        l.data = r.getDate(0).value_or(QDate());
        l.numero = r.getInt(1).value_or(0);
        l.ccusto = r.getInt(2);
        l.nomeCentro = r.text(3).trimmed();
        // Any TIPO other than "D" is read as a credit.
        l.debito = r.text(4) == u"D";
        l.codigo = r.getInt(5).value_or(0);
        l.contas = r.text(6).trimmed();
        l.nome = r.text(7);
        l.valor = r.getMoney(8).value_or(money::Money());
        l.historico = r.text(9);
        l.historicoLinha = r.text(10);
        return true;
    }

private:
    LinhasDaListagemNoBanco(fb::Attachment& att, const FiltroListaLancamentos& f, const data::CondicaoSql& extra)
        : cursor_(att, consulta(f, extra.texto), [&](fb::Statement& st) {
              st.bind("W_DATA1", f.inicial).bind("W_DATA2", f.final_);
              extra.aplica(st);
          }) {}

    CursorLivro cursor_;
};

}  // namespace

// The checks run in this order and the first failing one's message is returned; an empty string
// means the filter is usable.
QString validaFiltroListaLancamentos(const FiltroListaLancamentos& f) {
    if (!f.inicial.isValid() || !f.final_.isValid()) return QStringLiteral("Informe as datas inicial e final.");
    if (f.inicial > f.final_) return QStringLiteral("A data inicial é posterior à data final.");
    if (f.centros.isNothing()) return costs::CostCentreSelection::nothingSelectedMessage();
    if (f.extra)
        if (QString m = ledger::validaFiltroLancamentos(*f.extra); !m.isEmpty()) return m;
    return {};
}

// Worked example with posting history "P": lines with own histories "", "A", "" give "P", "A",
// "P", and lines "", "" give "P", "". The state is reset only by novoLancamento, so calls must
// arrive in posting order.
QString HistoricoListagem::linha(bool novoLancamento, const QString& historicoLinha, const QString& historicoLancamento) {
    if (novoLancamento) {
        linhaNoLancamento_ = 0;
        temHistoricoProprio_ = false;
    }
    ++linhaNoLancamento_;
    const QString proprio = historicoLinha.trimmed();
    if (!proprio.isEmpty()) {
        temHistoricoProprio_ = true;
        return proprio;
    }
    if (linhaNoLancamento_ == 1 || temHistoricoProprio_) return historicoLancamento.trimmed();
    return {};
}

FonteListaLancamentos::FonteListaLancamentos(std::unique_ptr<LinhasListagem> linhas, bool agrupar, QString mascara)
    : linhas_(std::move(linhas)), agrupar_(agrupar), mascara_(std::move(mascara)) {}

// One input line can yield up to three records (date header, centre header, detail). They are
// queued and handed out one per call, so a new line is read only once the queue is empty.
bool FonteListaLancamentos::next() {
    if (fila_.empty()) {
        LinhaListagem l;
        if (!linhas_->proxima(l)) return false;
        // With no previous line, as on the first call, both the day and the posting count as new.
        const bool novoDia = !anterior_ || anterior_->data != l.data;
        const bool novoLancamento = novoDia || anterior_->numero != l.numero;
        if (novoDia) {
            Record r(RecordKind::GroupHeader, 0);
            r.set(QStringLiteral("DATA"), l.data);
            fila_.push_back(std::move(r));
        }
        // The centres are compared as optionals, so a change from no centre to a centre, or back,
        // also opens a new centre header.
        if (agrupar_ && (novoLancamento || anterior_->ccusto != l.ccusto)) {
            Record r(RecordKind::GroupHeader, 1);
            r.set(QStringLiteral("CENTRO"), l.nomeCentro);
            r.set(QStringLiteral("CCUSTO"), l.ccusto ? QVariant(*l.ccusto) : QVariant());
            fila_.push_back(std::move(r));
        }
        // Example: a debit of 100 followed by a credit of 30 gives ACUMULADO 100 and then 70. The
        // total is never reset per day or per posting.
        if (l.debito) acumulado_ += l.valor;
        else acumulado_ -= l.valor;
        Record r(RecordKind::Detail);
        if (novoLancamento) r.set(QStringLiteral("NUMERO"), l.numero);
        r.set(QStringLiteral("LANCAMENTO"), l.numero);
        r.set(QStringLiteral("DATA"), l.data);
        r.set(QStringLiteral("CCUSTO"), l.ccusto ? QVariant(*l.ccusto) : QVariant());
        r.set(QStringLiteral("CODIGOCONTABIL"), l.codigo);
        r.set(QStringLiteral("CONTAS"), l.contas);
        r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(l.contas, mascara_));
        r.set(QStringLiteral("NOME"), l.nome);
        r.set(QStringLiteral("TIPO"), l.debito ? QStringLiteral("D") : QStringLiteral("C"));
        r.set(QStringLiteral("VALOR"), l.valor);
        r.set(QStringLiteral("ACUMULADO"), acumulado_);
        r.set(QStringLiteral("HISTORICO"), historico_.linha(novoLancamento, l.historicoLinha, l.historico));
        fila_.push_back(std::move(r));
        anterior_ = std::move(l);
    }
    current_ = std::move(fila_.front());
    fila_.pop_front();
    return true;
}

std::unique_ptr<LinhasListagem> abreLinhasListagem(fb::Attachment& contabil, const FiltroListaLancamentos& filtro) {
    return std::make_unique<LinhasDaListagemNoBanco>(contabil, filtro);
}

std::function<std::unique_ptr<report_engine::ReportSource>()> fonteListaLancamentos(fb::Attachment& contabil,
                                                                             const FiltroListaLancamentos& filtro,
                                                                             const QString& mascara) {
    if (QString erro = validaFiltroListaLancamentos(filtro); !erro.isEmpty())
        throw std::invalid_argument(erro.toStdString());
    // The attachment is captured by reference and must outlive the factory; the filter and the
    // mask are copied. Each call runs a new query and starts a new stream, so ACUMULADO and the
    // history state begin from zero on every run.
    return [&contabil, filtro, mascara] {
        return std::make_unique<FonteListaLancamentos>(abreLinhasListagem(contabil, filtro), filtro.agrupar, mascara);
    };
}

}  // namespace reports
