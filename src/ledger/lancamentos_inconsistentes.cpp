/*
 * Finds postings with no lines or with a line without a value and deletes them. The same filter
 * fragments feed a scrolling cursor (CursorFb), the number list and the count of recent headers
 * kept. A header saved by another user within kMinutosRecentes is excluded everywhere through
 * recente(). corrige counts those kept headers and deletes each number, rechecking the condition
 * within its own transaction. Only after the commit are the finance links of the deleted postings
 * released, each failure becoming a warning.
 */
#include "ledger/lancamentos_inconsistentes.h"

#include "data/common/texto_plano.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/marca_origem.h"
#include "ledger/vinculos_financeiro.h"

namespace ledger {

namespace {

// leLinhaInconsistente reads these columns by position, so their order must match it.
const QString kColunasInconsistentes = QStringLiteral(
    "SELECT L1.DATA, L1.HISTORICO, L1.LOTE, L1.NUMERO, L2.TIPO, L2.CODIGOCONTABIL, L2.VALOR, P.NOME, P.CONTAS,"
    " L2.HISTORICO AS HISTORICO2, L1.IMPORTADO"
    " FROM LANCACONTABIL1 L1"
    " LEFT JOIN LANCACONTABIL2 L2 ON (L2.NUMERO = L1.NUMERO)"
    " LEFT JOIN PLANOCONTAS P ON (P.CODIGOCONTABIL = L2.CODIGOCONTABIL)");

// A posting with no line at all or with a line without a value (the LEFT JOIN gives a header
// without lines one row whose VALOR is NULL).
const QString kInconsistente = QStringLiteral(
    " WHERE L1.DATA >= :DATA1 AND L1.DATA <= :DATA2 AND L2.VALOR IS NULL");

// Saved (created or changed) by someone else a moment ago: probably still being typed.
QString recente() {
    // With kMinutosRecentes 10 this becomes DATEADD(-10 MINUTE TO CURRENT_TIMESTAMP).
    const QString limite =
        QStringLiteral("DATEADD(%1 MINUTE TO CURRENT_TIMESTAMP)").arg(-LancamentosInconsistentes::kMinutosRecentes);
    // The runner's own headers never count as recent because of the USER <> :USUARIO tests. A
    // change counts only when DATA2 and USER2 are both filled.
    return QStringLiteral("((L1.DATA1 > %1 AND L1.USER1 <> :USUARIO)"
                          " OR (L1.DATA2 IS NOT NULL AND L1.USER2 IS NOT NULL AND L1.DATA2 > %1 AND L1.USER2 <> :USUARIO))")
        .arg(limite);
}

LinhaInconsistente leLinhaInconsistente(const fb::Row& r) {
    LinhaInconsistente l;
    l.data = r.getDate(0).value_or(QDate());
    // The history is made plain text and cut to 200 characters for the grid.
    l.historico = data::TextoPlano(r.text(1), true).left(200);
    l.lote = r.getInt(2);
    l.numero = r.getInt(3).value_or(0);
    l.tipo = r.text(4);
    l.codigoContabil = r.getInt(5);
    // VALOR stays empty for the LEFT JOIN row of a header without lines.
    l.valor = r.getDouble(6);
    l.nome = r.text(7);
    l.contas = r.text(8).trimmed();
    l.historico2 = r.text(9);
    l.importado = r.text(10);
    return l;
}

class CursorFb : public LancamentosInconsistentes::Cursor {
public:
    CursorFb(fb::Attachment& att, const std::optional<PeriodoInconsistentes>& periodo, int usuario)
        : tx_(att, fb::Transaction::Mode::ReadOnly),
          st_(att, tx_,
              kColunasInconsistentes + (periodo ? kInconsistente + QStringLiteral(" AND NOT ") + recente() : QString()) +
                  QStringLiteral(" ORDER BY L1.NUMERO ASC, L2.SEQUENCIA ASC")) {
        if (periodo) st_.bind("DATA1", periodo->de).bind("DATA2", periodo->ate).bind("USUARIO", usuario);
        rs_.emplace(st_.executeQuery());
    }
    std::optional<LinhaInconsistente> proxima() override {
        // Once the rows run out, the result set is released and later calls return nothing without
        // touching it.
        if (!rs_ || !rs_->next()) {
            rs_.reset();
            return std::nullopt;
        }
        return leLinhaInconsistente(*rs_);
    }

private:
    fb::Transaction tx_;
    fb::Statement st_;
    std::optional<fb::ResultSet> rs_;
};

}  // namespace

QString ResultadoCorrecao::mensagem() const {
    QString m = excluidos == 0 ? QStringLiteral("Nenhum lançamento inconsistente a corrigir.")
                               : QStringLiteral("Lançamentos inconsistentes excluídos: %1.").arg(excluidos);
    // Parts of the message are separated by carriage returns.
    if (recentesMantidos > 0)
        m += QStringLiteral("\r%1 lançamento(s) gravado(s) por outro usuário há menos de %2 minutos foram mantidos.")
                 .arg(recentesMantidos)
                 .arg(LancamentosInconsistentes::kMinutosRecentes);
    for (const QString& a : avisos) m += u'\r' + a;
    return m;
}

LancamentosInconsistentes::LancamentosInconsistentes(fb::Attachment& contabil, int usuario, fb::Attachment* financeiro)
    : att_(contabil), usuario_(usuario), financeiro_(financeiro) {}

std::unique_ptr<LancamentosInconsistentes::Cursor> LancamentosInconsistentes::abre(
    const std::optional<PeriodoInconsistentes>& periodo) {
    return std::make_unique<CursorFb>(att_, periodo, usuario_);
}

std::vector<LinhaInconsistente> LancamentosInconsistentes::lista(const PeriodoInconsistentes& periodo) {
    std::vector<LinhaInconsistente> linhas;
    auto cursor = abre(periodo);
    while (auto l = cursor->proxima()) linhas.push_back(std::move(*l));
    return linhas;
}

std::vector<int> LancamentosInconsistentes::numeros(const PeriodoInconsistentes& periodo) {
    fb::Transaction tx(att_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att_, tx,
                     QStringLiteral("SELECT DISTINCT L1.NUMERO FROM LANCACONTABIL1 L1"
                                    " LEFT JOIN LANCACONTABIL2 L2 ON (L2.NUMERO = L1.NUMERO)") +
                         kInconsistente + QStringLiteral(" AND NOT ") + recente() + QStringLiteral(" ORDER BY 1"));
    auto rs = st.bind("DATA1", periodo.de).bind("DATA2", periodo.ate).bind("USUARIO", usuario_).executeQuery();
    std::vector<int> n;
    while (rs.next()) n.push_back(rs.getInt(0).value_or(0));
    return n;
}

ResultadoCorrecao LancamentosInconsistentes::corrige(const PeriodoInconsistentes& periodo) {
    struct Excluido {
        int numero;
        QString importado;
        bool encerramento;
    };
    std::vector<Excluido> excluidos;
    ResultadoCorrecao r;
    {
        fb::Transaction tx(att_);
        {
            // Same filter without the NOT, counting the recent inconsistent headers that the
            // deletes will leave in place.
            fb::Statement recentes(att_, tx,
                                   QStringLiteral("SELECT COUNT(DISTINCT L1.NUMERO) FROM LANCACONTABIL1 L1"
                                                  " LEFT JOIN LANCACONTABIL2 L2 ON (L2.NUMERO = L1.NUMERO)") +
                                       kInconsistente + QStringLiteral(" AND ") + recente());
            auto rs = recentes.bind("DATA1", periodo.de).bind("DATA2", periodo.ate).bind("USUARIO", usuario_).executeQuery();
            if (rs.next()) r.recentesMantidos = rs.getInt(0).value_or(0);
        }
        // Each number once; the delete checks again that the posting is still inconsistent
        // (a line may have been added since the listing was read).
        fb::Statement apaga(att_, tx,
                            QStringLiteral("DELETE FROM LANCACONTABIL1 L1 WHERE L1.NUMERO = :N AND ("
                                           " NOT EXISTS (SELECT 1 FROM LANCACONTABIL2 L2 WHERE L2.NUMERO = L1.NUMERO)"
                                           " OR EXISTS (SELECT 1 FROM LANCACONTABIL2 L2 WHERE L2.NUMERO = L1.NUMERO"
                                           " AND L2.VALOR IS NULL))"
                                           " RETURNING L1.IMPORTADO, L1.ENCERRAMENTO"));
        // numeros reads in a read-only transaction of its own, so the delete's own conditions
        // decide what goes.
        for (int numero : numeros(periodo)) {
            // Zero rows means the posting gained valid lines or is gone since the listing; it is
            // skipped and not counted.
            if (apaga.bind("N", numero).execute() == 0) continue;
            // The mark and closing flag are kept from RETURNING because the header no longer
            // exists when the links are released.
            excluidos.push_back({numero, apaga.returned().text(0), apaga.returned().text(1) == QLatin1String("S")});
        }
        tx.commit();
    }
    // Only postings actually deleted are counted.
    r.excluidos = static_cast<int>(excluidos.size());
    // Released once the deletions are committed, as the posting delete does: a link that
    // cannot be released is reported and does not bring the posting back.
    if (financeiro_) {
        VinculosFinanceiro vinculos(*financeiro_);
        // A failed release only adds a warning; the deletions are already committed and stay.
        for (const Excluido& e : excluidos)
            if (auto falha = vinculos.libera(e.numero, MarcaOrigem::analisa(e.importado), e.encerramento))
                r.avisos.push_back(QStringLiteral("Erro ao liberar lançamento no financeiro.\r") + *falha);
    }
    return r;
}

}  // namespace ledger
