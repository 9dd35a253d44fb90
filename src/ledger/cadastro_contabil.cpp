/*
 * Caches accounts and cost centres read through the caller's transaction, and reads the company
 * lock date. conta and centro prepare their statement on first use and store every answer,
 * including a missing key as an empty optional, so each key is queried at most once per object.
 * The references they return stay valid as the maps grow, because unordered_map does not move its
 * elements on rehash. The object must not outlive the transaction it was given.
 */
#include "ledger/cadastro_contabil.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

CadastroContabil::CadastroContabil(fb::Attachment& contabil, fb::Transaction& tx) : att_(contabil), tx_(tx) {}

CadastroContabil::~CadastroContabil() = default;

const std::optional<ContaCadastrada>& CadastroContabil::conta(int codigoContabil) {
    auto it = contas_.find(codigoContabil);
    if (it != contas_.end()) return it->second;
    // The statement is prepared once and rebound for every later key.
    if (!leConta_)
        leConta_ = std::make_unique<fb::Statement>(
            att_, tx_,
            QStringLiteral("SELECT NOME, CONTAS, TIPO, DATAFINAL FROM PLANOCONTAS WHERE CODIGOCONTABIL = :C"));
    std::optional<ContaCadastrada> achada;
    auto rs = leConta_->bind("C", codigoContabil).executeQuery();
    if (rs.next()) {
        achada = ContaCadastrada{codigoContabil, rs.text("CONTAS"), rs.text("NOME"), rs.text("TIPO").trimmed(),
                                 rs.getDate("DATAFINAL")};
        rs.close();
    }
    // A code not in the chart is cached too, so repeated lookups of the same bad code do not query
    // again.
    return contas_.emplace(codigoContabil, std::move(achada)).first->second;
}

const std::optional<CentroCadastrado>& CadastroContabil::centro(int centroCusto) {
    auto it = centros_.find(centroCusto);
    if (it != centros_.end()) return it->second;
    if (!leCentro_)
        leCentro_ = std::make_unique<fb::Statement>(
            att_, tx_, QStringLiteral("SELECT NOME, DATAMIN, CCUSTOFIN FROM CENTROCUSTO WHERE CENTROCUSTO = :C"));
    std::optional<CentroCadastrado> achado;
    auto rs = leCentro_->bind("C", centroCusto).executeQuery();
    if (rs.next()) {
        achado = CentroCadastrado{centroCusto, rs.text("NOME"), rs.getDate("DATAMIN"), rs.getInt("CCUSTOFIN")};
        rs.close();
    }
    return centros_.emplace(centroCusto, std::move(achado)).first->second;
}

void CadastroContabil::verificaLinha(const LinhaLancamento& linha, const QDate& data, const Verificacoes& v) {
    regras::verificaLado(linha.tipo);
    regras::verificaValor(linha.valor);
    regras::verificaConta(conta(linha.codigoContabil), data, v.contaAceitaLancamento, v.vigencia);
    // A line without a cost centre skips the centre check. The flags in v decide whether the
    // account must accept postings and whether validity dates apply.
    if (linha.ccusto) regras::verificaCentroCusto(centro(*linha.ccusto), data, v.vigencia);
}

std::optional<QDate> leTravaContabil(fb::Attachment& fatura, int empresa) {
    // Opens its own read-only transaction on the main database. When no row exists for that
    // company, the result is an empty optional.
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT TRAVACONTABIL FROM EMPRESAS WHERE CODIGO = :E"));
    auto rs = st.bind("E", empresa).executeQuery();
    std::optional<QDate> trava;
    if (rs.next()) trava = rs.getDate(0);
    return trava;
}

}  // namespace ledger
