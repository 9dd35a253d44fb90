#include "reports/lista_lancamentos.h"

#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/sql_condition.h"
#include "reports/mascara_contas.h"

namespace livros {

using report::Record;
using report::RecordKind;

namespace {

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
        .arg(SqlCondition::costCentres(f.centros)->text(), extra);
}

class LinhasDoBanco : public LinhasListagem {
public:
    LinhasDoBanco(fb::Attachment& att, const FiltroListaLancamentos& f)
        : extra_(f.extra ? lancamentos::condicaoExtra(*f.extra) : lancamentos::CondicaoSql{}),
          tx_(att, fb::Transaction::Mode::ReadOnly),
          st_(att, tx_, consulta(f, extra_.texto)) {
        st_.bind("W_DATA1", f.inicial).bind("W_DATA2", f.final_);
        extra_.aplica(st_);
        rs_.emplace(st_.executeQuery());
    }
    bool proxima(LinhaListagem& l) override {
        if (!rs_->next()) return false;
        l.data = rs_->getDate(0).value_or(QDate());
        l.numero = rs_->getInt(1).value_or(0);
        l.ccusto = rs_->getInt(2);
        l.nomeCentro = rs_->text(3).trimmed();
        l.debito = rs_->text(4) == u"D";
        l.codigo = rs_->getInt(5).value_or(0);
        l.contas = rs_->text(6).trimmed();
        l.nome = rs_->text(7);
        l.valor = rs_->getMoney(8).value_or(Money());
        l.historico = rs_->text(9);
        l.historicoLinha = rs_->text(10);
        return true;
    }

private:
    lancamentos::CondicaoSql extra_;
    fb::Transaction tx_;
    fb::Statement st_;
    std::optional<fb::ResultSet> rs_;
};

}  // namespace

QString validaFiltroListaLancamentos(const FiltroListaLancamentos& f) {
    if (!f.inicial.isValid() || !f.final_.isValid()) return QStringLiteral("Informe as datas inicial e final.");
    if (f.inicial > f.final_) return QStringLiteral("A data inicial é posterior à data final.");
    if (f.centros.isNothing()) return CostCentreSelection::nothingSelectedMessage();
    if (f.extra)
        if (QString m = lancamentos::validaFiltroLancamentos(*f.extra); !m.isEmpty()) return m;
    return {};
}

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

bool FonteListaLancamentos::next() {
    if (fila_.empty()) {
        LinhaListagem l;
        if (!linhas_->proxima(l)) return false;
        const bool novoDia = !anterior_ || anterior_->data != l.data;
        const bool novoLancamento = novoDia || anterior_->numero != l.numero;
        if (novoDia) {
            Record r(RecordKind::GroupHeader, 0);
            r.set(QStringLiteral("DATA"), l.data);
            fila_.push_back(std::move(r));
        }
        if (agrupar_ && (novoLancamento || anterior_->ccusto != l.ccusto)) {
            Record r(RecordKind::GroupHeader, 1);
            r.set(QStringLiteral("CENTRO"), l.nomeCentro);
            r.set(QStringLiteral("CCUSTO"), l.ccusto ? QVariant(*l.ccusto) : QVariant());
            fila_.push_back(std::move(r));
        }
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
    return std::make_unique<LinhasDoBanco>(contabil, filtro);
}

std::function<std::unique_ptr<report::ReportSource>()> fonteListaLancamentos(fb::Attachment& contabil,
                                                                             const FiltroListaLancamentos& filtro,
                                                                             const QString& mascara) {
    if (QString erro = validaFiltroListaLancamentos(filtro); !erro.isEmpty())
        throw std::invalid_argument(erro.toStdString());
    return [&contabil, filtro, mascara] {
        return std::make_unique<FonteListaLancamentos>(abreLinhasListagem(contabil, filtro), filtro.agrupar, mascara);
    };
}

}  // namespace livros
