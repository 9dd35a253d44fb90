/*
 * Carries a change of account or cost centre on a generated posting line back to the finance
 * record's cost distribution. distribuicaoDa picks the table, key and audit columns from the
 * line's mark. Departments are translated through CENTROCUSTO.CCUSTOFIN, and natures through the
 * account's CONTAS matched against CUSTOS.CONTABILX. muda then rewrites the matching distribution
 * rows. Accounting is read in a read-only transaction, while both finance updates share one
 * transaction that is committed once at the end.
 */
#include "ledger/integracao_parcial.h"

#include <QVariant>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace ledger {

namespace {

struct Distribuicao {
    QString tabela;
    QString chave;
    QString carimbo;  // audit columns set on every change
};

std::optional<Distribuicao> distribuicaoDa(const MarcaOrigem& marca) {
    // Only movement and title marks have a distribution; every other mark yields none, and
    // integraParcial does nothing.
    if (marca.tipo() == MarcaOrigem::Tipo::Movimento)
        return Distribuicao{QStringLiteral("MOVCUSTOS"), QStringLiteral("NUMERO"),
                            QStringLiteral("USER2 = :USUARIO, DATA2 = CURRENT_TIMESTAMP, IP1 = :IP, VERSAO1 = :VERSAO")};
    if (marca.tipo() == MarcaOrigem::Tipo::Titulo)
        return Distribuicao{QStringLiteral("CPR3"), QStringLiteral("NUMEROCPR"),
                            QStringLiteral("USER2 = :USUARIO, DATAUSER2 = CURRENT_TIMESTAMP")};
    return std::nullopt;
}

// The finance department of an accounting cost centre.
std::optional<int> departamentoDo(fb::Attachment& contabil, fb::Transaction& tx, std::optional<int> centro) {
    // With no cost centre there is no department, and muda then updates every row not already on
    // the new one.
    if (!centro) return std::nullopt;
    fb::Statement st(contabil, tx, QStringLiteral("SELECT CCUSTOFIN FROM CENTROCUSTO WHERE CENTROCUSTO = :C"));
    auto rs = st.bind("C", *centro).executeQuery();
    std::optional<int> fin;
    if (rs.next()) fin = rs.getInt(0);
    // The cost centre stands in for itself when it has no CCUSTOFIN or no row; for example centre
    // 12 with CCUSTOFIN 3 gives 3, and without a CCUSTOFIN it gives 12.
    return fin ? fin : centro;
}

QString contasDa(fb::Attachment& contabil, fb::Transaction& tx, int conta) {
    fb::Statement st(contabil, tx, QStringLiteral("SELECT CONTAS FROM PLANOCONTAS WHERE CODIGOCONTABIL = :C"));
    auto rs = st.bind("C", conta).executeQuery();
    // An account not found gives an empty text, which naturezaDa turns into no nature.
    return rs.next() ? rs.text(0) : QString();
}

std::optional<int> naturezaDa(fb::Attachment& fin, fb::Transaction& tx, const QString& contas) {
    if (contas.isEmpty()) return std::nullopt;
    fb::Statement st(fin, tx, QStringLiteral("SELECT MIN(CUSTOS) FROM CUSTOS WHERE CONTABILX = :K"));
    auto rs = st.bind("K", contas).executeQuery();
    // MIN picks the lowest nature when several share the same CONTAS value.
    return rs.next() ? rs.getInt(0) : std::nullopt;
}

// Moves the distribution rows of `coluna` from `antigo` (every row but those already on
// `novo` when the old value is unknown) to `novo`.
void muda(fb::Attachment& fin, fb::Transaction& tx, const Distribuicao& d, qint64 registro, const QString& coluna,
          std::optional<int> antigo, int novo, const CarimboFinanceiro& c) {
    // Table, column, audit columns and key are built from fixed texts of this file; the values are
    // bound as parameters.
    QString sql = QStringLiteral("UPDATE %1 SET %2 = :NOVO, %3 WHERE %4 = :REGISTRO AND ")
                      .arg(d.tabela, coluna, d.carimbo, d.chave);
    // With an old value, only its rows move, so other departments' shares stay. Without one, every
    // row not already on the new value moves.
    sql += antigo ? QStringLiteral("%1 = :ANTIGO").arg(coluna)
                  : QStringLiteral("(%1 IS NULL OR %1 <> :NOVO)").arg(coluna);
    fb::Statement st(fin, tx, sql);
    st.bind("NOVO", novo).bind("REGISTRO", registro).bind("USUARIO", c.usuario);
    if (antigo) st.bind("ANTIGO", *antigo);
    // Only the MOVCUSTOS audit columns use :IP and :VERSAO; they are cut to 16 and 20 characters.
    if (st.hasParameter(QStringLiteral("IP"))) st.bind("IP", c.ip.left(16)).bind("VERSAO", c.versao.left(20));
    st.execute();
}

}  // namespace

void integraParcial(fb::Attachment& contabil, fb::Attachment& financeiro, const LinhaAlterada& linha,
                    const CarimboFinanceiro& carimbo) {
    const auto distribuicao = distribuicaoDa(linha.marca);
    // A mark with no record number cannot be located in finance, so nothing is written.
    if (!distribuicao || !linha.marca.numero()) return;
    const qint64 registro = *linha.marca.numero();
    fb::Transaction leitura(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Transaction tx(financeiro);
    // Clearing the cost centre (new value empty) changes no department.
    if (linha.centroNova && linha.centroNova != linha.centroAntigo) {
        // Has a value here because centroNova is set, and departamentoDo returns either CCUSTOFIN
        // or the centre itself.
        const int novo = *departamentoDo(contabil, leitura, linha.centroNova);
        muda(financeiro, tx, *distribuicao, registro, QStringLiteral("DEPTO"),
             departamentoDo(contabil, leitura, linha.centroAntigo), novo, carimbo);
    }
    if (linha.contaNova != linha.contaAntiga) {
        // When the new account maps to no nature, CUSTOS is left unchanged.
        if (auto nova = naturezaDa(financeiro, tx, contasDa(contabil, leitura, linha.contaNova))) {
            muda(financeiro, tx, *distribuicao, registro, QStringLiteral("CUSTOS"),
                 naturezaDa(financeiro, tx, contasDa(contabil, leitura, linha.contaAntiga)), *nova, carimbo);
        }
    }
    // A single commit for both changes, so the department and nature updates are committed
    // together.
    tx.commit();
}

}  // namespace ledger
