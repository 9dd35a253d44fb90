/*
 * Builds the ledger as a report stream. leContasRazao reads the accounts in the code range and
 * their opening balances once. Each run then opens a cursor over the period's lines ordered by
 * account code. FonteRazao merges the two ordered sequences one step per preencher call, queuing a
 * header per account, a detail per line, an account footer and a final summary. fonteRazao
 * validates the filter, reads the accounts and returns a factory that pairs them with a new cursor
 * for every run.
 */
#include "reports/razao.h"

#include "reports/valida_filtro_livros.h"

#include <stdexcept>

#include "data/fb/attachment.h"
#include "reports/condicoes_lancamento.h"
#include "reports/cursor_livro.h"
#include "reports/mascara_contas.h"

namespace reports {

using report_engine::Record;
using report_engine::RecordKind;

namespace {

// The account-range condition, with bound codes.
QString condicaoContas(const FiltroRazao& f, const QString& coluna) {
    // Only codes of five characters or more take part, and each bound is added only when set;
    // bindContas must bind exactly these parameters. Example with only contaDe: "CHAR_LENGTH(X) >=
    // 5 AND X >= :CONTA1".
    QString c = QStringLiteral("CHAR_LENGTH(%1) >= 5").arg(coluna);
    if (f.contaDe) c += QStringLiteral(" AND %1 >= :CONTA1").arg(coluna);
    if (f.contaAte) c += QStringLiteral(" AND %1 <= :CONTA2").arg(coluna);
    return c;
}

void bindContas(fb::Statement& st, const FiltroRazao& f) {
    if (f.contaDe) st.bind("CONTA1", *f.contaDe);
    if (f.contaAte) st.bind("CONTA2", *f.contaAte);
}

class LinhasDoRazaoNoBanco : public LinhasRazao {
public:
    // The inner joins drop lines whose account is missing from the chart. The lines are ordered by
    // CONTAS first because FonteRazao matches them against its account list in that same order.
    LinhasDoRazaoNoBanco(fb::Attachment& att, const FiltroRazao& f)
        : cursor_(att,
              QStringLiteral(
                  "SELECT PLANOCONTAS.CONTAS, LANCACONTABIL2.CODIGOCONTABIL, LANCACONTABIL1.DATA,"
                  " LANCACONTABIL1.NUMERO, LANCACONTABIL2.TIPO, ARRED2(LANCACONTABIL2.VALOR),"
                  " LANCACONTABIL1.HISTORICO, LANCACONTABIL2.HISTORICO, LANCACONTABIL1.IMPORTADO,"
                  " LANCACONTABIL1.REFERENCIA, LANCACONTABIL2.CCUSTO"
                  " FROM LANCACONTABIL2"
                  " JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO"
                  " JOIN PLANOCONTAS ON PLANOCONTAS.CODIGOCONTABIL = LANCACONTABIL2.CODIGOCONTABIL"
                  " WHERE LANCACONTABIL1.DATA BETWEEN :DE AND :ATE AND %1 AND %2"
                  // The headers of the period by the date index and their lines by the
                  // posting number, whatever the index statistics say: a database filled after
                  // its indexes were created keeps selectivities that make the optimizer scan
                  // every line ever written and look up each line's header.
                  " PLAN SORT (JOIN (LANCACONTABIL1 INDEX (IDX_LANCACONTABIL1_DATA),"
                  " LANCACONTABIL2 INDEX (FK_LANCACONTABIL2_LANCAMENTO), PLANOCONTAS INDEX (PK_PLANOCONTAS)))"
                  " ORDER BY PLANOCONTAS.CONTAS, LANCACONTABIL1.DATA, LANCACONTABIL1.NUMERO,"
                  " LANCACONTABIL2.SEQUENCIA")
                  .arg(reports::linhasDosCentros(f.centros)->textoLiteral(), condicaoContas(f, QStringLiteral("PLANOCONTAS.CONTAS"))),
              [&](fb::Statement& st) {
                  st.bind("DE", f.de).bind("ATE", f.ate);
                  bindContas(st, f);
              }) {}
    bool proxima(LinhaRazao& l) override {
        if (!cursor_.proxima()) return false;
        const fb::Row& r = cursor_.linha();
        l.contas = r.text(0).trimmed();
        l.codigo = r.getInt(1).value_or(0);
        l.data = r.getDate(2).value_or(QDate());
        l.numero = r.getInt(3).value_or(0);
        l.debito = r.text(4) == u"D";
        l.valor = r.getMoney(5).value_or(money::Money());
        l.historico = r.text(6);
        l.historicoLinha = r.text(7);
        l.importado = r.text(8);
        l.referencia = r.text(9);
        // A null centre becomes an invalid QVariant, so the detail's CCUSTO stays empty.
        l.ccusto = r.isNull(10) ? QVariant() : QVariant(r.getInt(10).value_or(0));
        return true;
    }

private:
    CursorLivro cursor_;
};

}  // namespace

// The first failing check's message is returned; an empty string means the filter is usable.
QString validaFiltroRazao(const FiltroRazao& f) {
    if (QString m = validaPeriodoECentros(f.de, f.ate, f.centros); !m.isEmpty()) return m;
    if (QString m = validaFaixaDeContas(f.contaDe, f.contaAte); !m.isEmpty()) return m;
    return {};
}

// Example: no line history, posting history "Pagto", importado "X1", referencia "77", with
// highlighting on, gives "Pagto(X1), protocolo 77".
QString historicoRazao(const QString& historicoLinha, const QString& historico, const QString& importado,
                       const QString& referencia, bool destacarImportados) {
    QString h = historicoLinha.trimmed();
    if (h.isEmpty()) h = historico.trimmed();
    if (destacarImportados && !importado.trimmed().isEmpty()) h += u'(' + importado.trimmed() + u')';
    if (!referencia.trimmed().isEmpty()) h += QStringLiteral(", protocolo ") + referencia.trimmed();
    return h;
}

QString saldoRazao(money::Money saldo) {
    // Only a negative amount in cents is marked C; zero and positive balances are marked D.
    return saldo.abs().format() + (saldo.cents() < 0 ? QStringLiteral("C") : QStringLiteral("D"));
}

FonteRazao::FonteRazao(std::vector<ContaRazao> contas, std::unique_ptr<LinhasRazao> linhas,
                       const FiltroRazao& filtro, QString mascara)
    : contas_(std::move(contas)), linhas_(std::move(linhas)), filtro_(filtro), mascara_(std::move(mascara)) {}

bool FonteRazao::next() {
    // A loop is needed because a preencher step can queue nothing: opening a hidden account,
    // closing one without totals, or a zero-valued line.
    while (fila_.empty())
        if (!preencher()) return false;
    current_ = std::move(fila_.front());
    fila_.pop_front();
    return true;
}

// The next line of the current account, if the stream holds one. Lines of accounts outside
// the list (shorter codes) are skipped as they come.
bool FonteRazao::linhaDaConta(const ContaRazao& conta) {
    // The stream and the account list are both ordered by CONTAS. A line that sorts after the
    // current account is not dropped: it stays in espiada_ across calls for a later account, and
    // only preencher consumes it.
    while (!espiada_ && !linhasAcabaram_) {
        LinhaRazao l;
        if (!linhas_->proxima(l)) {
            linhasAcabaram_ = true;
            break;
        }
        if (l.contas < conta.contas) continue;  // an account not in the list
        espiada_ = std::move(l);
    }
    return espiada_ && espiada_->contas == conta.contas;
}

void FonteRazao::abreConta(const ContaRazao& conta) {
    contaAberta_ = true;
    ordem_ = 0;
    // The running balance starts from the account's opening balance, so the first detail's SALDO
    // already includes it.
    saldo_ = conta.anterior;
    debitoConta_ = creditoConta_ = money::Money();
    // Peeking here also decides visibility. An account with no line in the period is shown only
    // when mostrarSemMovimento is set, and its header then carries just the opening balance.
    contaVisivel_ = linhaDaConta(conta) || filtro_.mostrarSemMovimento;
    if (!contaVisivel_) return;
    Record r(RecordKind::GroupHeader, 0);
    r.set(QStringLiteral("CODIGOCONTABIL"), conta.codigo);
    r.set(QStringLiteral("CONTAS"), conta.contas);
    r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(conta.contas, mascara_));
    r.set(QStringLiteral("NOME"), conta.nome);
    r.set(QStringLiteral("HISTORICO"), kSaldoAnterior);
    r.set(QStringLiteral("SALDO"), conta.anterior);
    fila_.push_back(std::move(r));
}

void FonteRazao::detalhe(const ContaRazao& conta, const LinhaRazao& l) {
    // The order number and the totals advance before the zero check, so zero lines still count:
    // values 5.00, 0.00 and 3.00 print with ORDEM 1 and 3.
    ++ordem_;
    if (l.debito) {
        saldo_ += l.valor;
        debitoConta_ += l.valor;
    } else {
        saldo_ -= l.valor;
        creditoConta_ += l.valor;
    }
    if (l.valor.isZero()) return;
    Record r(RecordKind::Detail);
    r.set(QStringLiteral("CODIGOCONTABIL"), conta.codigo);
    r.set(QStringLiteral("CONTAS"), conta.contas);
    r.set(QStringLiteral("NOME"), conta.nome);
    r.set(QStringLiteral("ORDEM"), ordem_);
    r.set(QStringLiteral("NUMERO"), l.numero);
    r.set(QStringLiteral("DATA"), l.data);
    r.set(QStringLiteral("HISTORICO"),
          historicoRazao(l.historicoLinha, l.historico, l.importado, l.referencia, filtro_.destacarImportados));
    r.set(QStringLiteral("HISTORICO_CAB"), l.historico.trimmed());
    r.set(QStringLiteral("IMPORTADO"), l.importado.trimmed());
    r.set(QStringLiteral("CODIGO_LINHA"), l.codigo);
    r.set(QStringLiteral("CCUSTO"), l.ccusto);
    r.set(l.debito ? QStringLiteral("DEBITO") : QStringLiteral("CREDITO"), l.valor);
    r.set(QStringLiteral("SALDO"), saldo_);
    fila_.push_back(std::move(r));
}

void FonteRazao::fechaConta() {
    contaAberta_ = false;
    // Hidden accounts and accounts with both totals zero get no footer. Only accounts that do get
    // one feed the summary's general totals.
    if (!contaVisivel_ || (debitoConta_.isZero() && creditoConta_.isZero())) return;
    debitoGeral_ += debitoConta_;
    creditoGeral_ += creditoConta_;
    Record r(RecordKind::GroupFooter, 0);
    r.set(QStringLiteral("TOTAL_DEBITO"), debitoConta_);
    r.set(QStringLiteral("TOTAL_CREDITO"), creditoConta_);
    fila_.push_back(std::move(r));
}

// Each call does one step: open the current account, emit one of its lines, or close it and move
// to the next. After the last account the summary is queued once, and later calls return false.
bool FonteRazao::preencher() {
    if (conta_ >= contas_.size()) {
        if (resumoFeito_) return false;
        resumoFeito_ = true;
        Record r(RecordKind::Summary);
        r.set(QStringLiteral("TOTAL_DEBITO"), debitoGeral_);
        r.set(QStringLiteral("TOTAL_CREDITO"), creditoGeral_);
        fila_.push_back(std::move(r));
        return true;
    }
    const ContaRazao& conta = contas_[conta_];
    if (!contaAberta_) {
        abreConta(conta);
        return true;
    }
    if (linhaDaConta(conta)) {
        // The peeked line is consumed here, so the next linhaDaConta call reads a fresh one from
        // the cursor.
        LinhaRazao l = std::move(*espiada_);
        espiada_.reset();
        detalhe(conta, l);
        return true;
    }
    fechaConta();
    ++conta_;
    return true;
}

std::vector<ContaRazao> leContasRazao(fb::Attachment& att, const FiltroRazao& f) {
    // The account query and every opening-balance query run in this one read-only transaction.
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    std::vector<ContaRazao> contas;
    QHash<int, std::size_t> porCodigo;
    {
        fb::Statement st(att, tx,
                         QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME FROM PLANOCONTAS WHERE %1 ORDER BY CONTAS")
                             .arg(condicaoContas(f, QStringLiteral("CONTAS"))));
        bindContas(st, f);
        auto rs = st.executeQuery();
        while (rs.next()) {
            ContaRazao c;
            c.codigo = rs.getInt(0).value_or(0);
            c.contas = rs.text(1).trimmed();
            c.nome = rs.text(2);
            // Maps each account code to its index, so the grouped sums below can be added to the
            // right account.
            porCodigo.insert(c.codigo, contas.size());
            contas.push_back(std::move(c));
        }
    }
    // Opening balances of the accounts' own lines. With every cost centre the whole months come
    // from the monthly balances and only the days of the start month before the start date from
    // the lines; with chosen centres, one grouped pass over the lines ("+ 0": scan and sort
    // rather than walking the account index over the whole history).
    const bool todos = f.centros.kind() == costs::CostCentreSelection::Kind::All;
    const QDate inicioDoMes(f.de.year(), f.de.month(), 1);
    // ATE is bound only when a valid date is passed. Rows whose code is not in the list are
    // ignored, and a null sum adds zero.
    auto soma = [&](const QString& sql, const QDate& de, const QDate& ate) {
        fb::Statement st(att, tx, sql);
        st.bind("DE", de);
        if (ate.isValid()) st.bind("ATE", ate);
        auto rs = st.executeQuery();
        while (rs.next()) {
            auto it = porCodigo.constFind(rs.getInt(0).value_or(0));
            if (it != porCodigo.cend()) contas[*it].anterior += rs.getMoney(1).value_or(money::Money());
        }
    };
    // Debits add and every other TIPO subtracts, which matches how FonteRazao moves the balance.
    const QString linhas = QStringLiteral(
        "SELECT LANCACONTABIL2.CODIGOCONTABIL + 0,"
        " SUM(IIF(LANCACONTABIL2.TIPO = 'D', 1, -1) * ARRED2(LANCACONTABIL2.VALOR))"
        " FROM LANCACONTABIL2 JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO"
        " WHERE %1 AND %2 GROUP BY 1");
    // Example with de = 15/03: the monthly balances with MES before 01/03 are summed, then the
    // lines from 01/03 to 14/03 are added. When de is the first of a month, only the monthly
    // balances are used.
    if (todos) {
        soma(QStringLiteral("SELECT CODIGOCONTABIL + 0, SUM(DEBITO - CREDITO) FROM SALDOMENSAL WHERE MES < :DE GROUP BY 1"),
             inicioDoMes, QDate());
        if (f.de > inicioDoMes)
            soma(linhas.arg(QStringLiteral("LANCACONTABIL1.DATA >= :DE AND LANCACONTABIL1.DATA < :ATE"),
                            reports::todasAsLinhas().textoLiteral()),
                 inicioDoMes, f.de);
    } else {
        // With chosen centres the monthly balances are not used; every line before the start date
        // under those centres is summed.
        soma(linhas.arg(QStringLiteral("LANCACONTABIL1.DATA + 0 < :DE"), reports::linhasDosCentros(f.centros)->textoLiteral()),
             f.de, QDate());
    }
    return contas;
}

std::unique_ptr<LinhasRazao> abreLinhasRazao(fb::Attachment& contabil, const FiltroRazao& filtro) {
    return std::make_unique<LinhasDoRazaoNoBanco>(contabil, filtro);
}

std::function<std::unique_ptr<report_engine::ReportSource>()> fonteRazao(fb::Attachment& contabil, const FiltroRazao& filtro,
                                                                   const QString& mascara) {
    // Validation happens before any database read.
    if (QString erro = validaFiltroRazao(filtro); !erro.isEmpty()) throw std::invalid_argument(erro.toStdString());
    // The accounts and opening balances are read once, when the factory is made, and shared by
    // every run. Each run copies them and opens its own line cursor.
    auto contas = std::make_shared<const std::vector<ContaRazao>>(leContasRazao(contabil, filtro));
    // The attachment is captured by reference and must outlive the returned function.
    return [&contabil, filtro, mascara, contas] {
        return std::make_unique<FonteRazao>(*contas, abreLinhasRazao(contabil, filtro), filtro, mascara);
    };
}

}  // namespace reports
