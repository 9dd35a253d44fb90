/*
 * Turns journal posting lines into a stream of report records. LinhasDoBanco reads the lines from
 * the database in date, optional cost-centre, posting-number and sequence order. FonteDiario pulls
 * one line per preencher call and queues into fila_ the footers of groups that end, the headers of
 * groups that begin, the line's detail and, after the last line, the summary; next hands these out
 * one at a time. Day, centre and overall totals grow with each line, and the day and centre totals
 * reset when their group opens. fonteDiario validates the filter once and returns a factory that
 * builds a new source for each run.
 */
#include "reports/diario.h"

#include "reports/valida_filtro_livros.h"

#include <stdexcept>

#include "reports/condicoes_lancamento.h"
#include "reports/cursor_livro.h"
#include "reports/mascara_contas.h"

namespace reports {

using report_engine::Record;
using report_engine::RecordKind;

namespace {

// Database-backed line reader. %1 takes the condition built from the selected centres. When
// grouping, %2 puts column 2 (the cost centre, 0 when null) before NUMERO in ORDER BY, so each
// centre's lines within a day come together, as FonteDiario's change detection needs.
class LinhasDoBanco : public LinhasDiario {
public:
    LinhasDoBanco(fb::Attachment& att, const FiltroDiario& f)
        : cursor_(att,
              QStringLiteral(
                  "SELECT LANCACONTABIL1.DATA, COALESCE(LANCACONTABIL2.CCUSTO, 0), CENTROCUSTO.NOME,"
                  " LANCACONTABIL1.NUMERO, LANCACONTABIL2.CODIGOCONTABIL, PLANOCONTAS.CONTAS, PLANOCONTAS.NOME,"
                  " LANCACONTABIL1.HISTORICO, LANCACONTABIL2.HISTORICO, LANCACONTABIL2.TIPO,"
                  " ARRED2(LANCACONTABIL2.VALOR)"
                  " FROM LANCACONTABIL2"
                  " JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO"
                  " JOIN PLANOCONTAS ON PLANOCONTAS.CODIGOCONTABIL = LANCACONTABIL2.CODIGOCONTABIL"
                  " LEFT JOIN CENTROCUSTO ON CENTROCUSTO.CENTROCUSTO = LANCACONTABIL2.CCUSTO"
                  " WHERE LANCACONTABIL1.DATA BETWEEN :DE AND :ATE AND %1"
                  " ORDER BY LANCACONTABIL1.DATA, %2 LANCACONTABIL1.NUMERO, LANCACONTABIL2.SEQUENCIA")
                  .arg(reports::linhasDosCentros(f.centros, SemCentro::Exclui)->textoLiteral(),
                       f.agrupar ? QStringLiteral("2,") : QString()),
              [&](fb::Statement& st) { st.bind("DE", f.de).bind("ATE", f.ate); }) {}
    // Columns are read by position in the SELECT order. Null dates give an empty QDate and null
    // integers give 0. TIPO "D" marks a debit; any other value is taken as a credit.
    bool proxima(LinhaDiario& l) override {
        if (!cursor_.proxima()) return false;
        const fb::Row& r = cursor_.linha();
        l.data = r.getDate(0).value_or(QDate());
        l.ccusto = r.getInt(1).value_or(0);
        l.nomeCentro = r.text(2).trimmed();
        l.numero = r.getInt(3).value_or(0);
        l.codigo = r.getInt(4).value_or(0);
        l.contas = r.text(5).trimmed();
        l.nome = r.text(6);
        l.historico = r.text(7);
        l.historicoLinha = r.text(8);
        l.debito = r.text(9) == u"D";
        l.valor = r.getMoney(10).value_or(money::Money());
        return true;
    }

private:
    CursorLivro cursor_;
};

}  // namespace

// An empty result means the filter is accepted; only the period and the centre selection are
// checked.
QString validaFiltroDiario(const FiltroDiario& f) {
    if (QString m = validaPeriodoECentros(f.de, f.ate, f.centros); !m.isEmpty()) return m;
    return {};
}

QString historicoDiario(int linhaNoLancamento, const QString& historicoLinha, const QString& historico) {
    const QString proprio = historicoLinha.trimmed();
    if (!proprio.isEmpty()) return proprio;
    return linhaNoLancamento == 1 ? historico.trimmed() : QString();
}

FonteDiario::FonteDiario(std::unique_ptr<LinhasDiario> linhas, const FiltroDiario& filtro, QString cidade,
                         QString mascara)
    : linhas_(std::move(linhas)), filtro_(filtro), cidade_(std::move(cidade).trimmed()), mascara_(std::move(mascara)) {}

// Loops until preencher has queued something. It returns false only after the summary has been
// handed out and acabou_ is set.
bool FonteDiario::next() {
    while (fila_.empty())
        if (!preencher()) return false;
    current_ = std::move(fila_.front());
    fila_.pop_front();
    return true;
}

void FonteDiario::totais(Record& r, const Totais& t) const {
    r.set(QStringLiteral("TOTAL_DEBITO"), t.debito);
    r.set(QStringLiteral("TOTAL_CREDITO"), t.credito);
}

// Does nothing when not grouping, so level-1 footers appear only where level-1 headers were
// opened.
void FonteDiario::fechaCentro() {
    if (!filtro_.agrupar) return;
    Record r(RecordKind::GroupFooter, 1);
    totais(r, centro_);
    fila_.push_back(std::move(r));
}

void FonteDiario::fechaDia() {
    Record r(RecordKind::GroupFooter, 0);
    totais(r, dia_);
    fila_.push_back(std::move(r));
}

// Consumes at most one line per call. Footers go first, with the centre footer before the day
// footer, then new headers, then the detail. At the end, open groups are closed only if any line
// was seen, and the summary is queued once because acabou_ stops later calls.
bool FonteDiario::preencher() {
    if (acabou_) return false;
    LinhaDiario l;
    if (!linhas_->proxima(l)) {
        acabou_ = true;
        if (anterior_) {
            fechaCentro();
            fechaDia();
        }
        Record r(RecordKind::Summary);
        totais(r, geral_);
        fila_.push_back(std::move(r));
        return true;
    }
    const bool novoDia = !anterior_ || anterior_->data != l.data;
    // The || short-circuits, so anterior_ is read only when there is a previous line on the same
    // day. A new day always opens a new centre group.
    const bool novoCentro = filtro_.agrupar && (novoDia || anterior_->ccusto != l.ccusto);
    if (anterior_ && novoCentro) fechaCentro();
    if (anterior_ && novoDia) fechaDia();
    if (novoDia) {
        dia_ = Totais();
        Record r(RecordKind::GroupHeader, 0);
        r.set(QStringLiteral("DATA"), l.data);
        r.set(QStringLiteral("DIA"), cidade_ + QStringLiteral(", ") + l.data.toString(QStringLiteral("dd/MM/yyyy")));
        fila_.push_back(std::move(r));
    }
    if (novoCentro) {
        centro_ = Totais();
        Record r(RecordKind::GroupHeader, 1);
        r.set(QStringLiteral("CENTRO"), l.nomeCentro);
        r.set(QStringLiteral("CCUSTO"), l.ccusto);
        fila_.push_back(std::move(r));
    }
    // Any new group restarts the count even within the same posting. Example: posting 12 with
    // lines in centres 3 and 5 counts 1 in each centre, so NUMERO and the posting history print
    // again.
    const bool novoLancamento = novoCentro || novoDia || anterior_->numero != l.numero;
    linhaNoLancamento_ = novoLancamento ? 1 : linhaNoLancamento_ + 1;
    dia_.soma(l);
    centro_.soma(l);
    geral_.soma(l);

    Record r(RecordKind::Detail);
    if (filtro_.numerar && linhaNoLancamento_ == 1) r.set(QStringLiteral("NUMERO"), l.numero);
    r.set(QStringLiteral("LANCAMENTO"), l.numero);
    r.set(QStringLiteral("DATA"), l.data);
    r.set(QStringLiteral("CCUSTO"), l.ccusto);
    r.set(QStringLiteral("CODIGOCONTABIL"), l.codigo);
    r.set(QStringLiteral("CONTAS"), l.contas);
    r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(l.contas, mascara_));
    r.set(QStringLiteral("NOME"), l.nome);
    r.set(QStringLiteral("HISTORICO"), historicoDiario(linhaNoLancamento_, l.historicoLinha, l.historico));
    // Only one of DEBITO or CREDITO is set per detail.
    r.set(l.debito ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO"), l.valor);
    fila_.push_back(std::move(r));
    // Kept to detect the next line's day, centre and posting changes.
    anterior_ = std::move(l);
    return true;
}

std::unique_ptr<LinhasDiario> abreLinhasDiario(fb::Attachment& contabil, const FiltroDiario& filtro) {
    return std::make_unique<LinhasDoBanco>(contabil, filtro);
}

// Validates once, when the factory is built. The lambda copies the filter, city and mask but holds
// contabil by reference, so the attachment must outlive every call of the factory.
std::function<std::unique_ptr<report_engine::ReportSource>()> fonteDiario(fb::Attachment& contabil, const FiltroDiario& filtro,
                                                                    const QString& cidade, const QString& mascara) {
    if (QString erro = validaFiltroDiario(filtro); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    return [&contabil, filtro, cidade, mascara] {
        return std::make_unique<FonteDiario>(abreLinhasDiario(contabil, filtro), filtro, cidade, mascara);
    };
}

}  // namespace reports
