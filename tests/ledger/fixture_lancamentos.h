#pragma once

// A small chart and cost-centre register for the posting tests, written into a scratch
// accounting database, plus helpers to read what the posting tables hold.

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "ledger/lancamento.h"
#include "support/temp_database.h"

namespace fixture_lancamentos {

// Reduced codes of the chart.
enum Conta {
    kAtivo = 1,          // grouping account ("N")
    kCaixa = 5,          // 11101001
    kBanco = 6,          // 11101002
    kFornecedor = 13,    // 21101001
    kReceita = 18,       // 31101001, final date 31/12/2014
    kDespesa = 23,       // 41101001
};

// Cost centres: 1 and 3 open, 2 ("UTI") opens on 01/02/2024. CCUSTOFIN maps 1→10, 2→20, 3→30.
inline void preparaCadastro(fb::Attachment& att) {
    fb::Transaction tx(att);
    {
        fb::Statement conta(att, tx,
                            QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, "
                                           "DATAFINAL) VALUES (:C, :K, :N, :T, '01', :F)"));
        struct C { int c; const char* k; const char* n; const char* t; std::optional<QDate> f; };
        const C contas[] = {
            {kAtivo, "1", "ATIVO", "N", {}},
            {kCaixa, "11101001", "CAIXA", "S", {}},
            {kBanco, "11101002", "BANCO", "S", {}},
            {kFornecedor, "21101001", "FORNECEDOR A", "S", {}},
            {kReceita, "31101001", "CONSULTAS SUS", "S", QDate(2014, 12, 31)},
            {kDespesa, "41101001", "SALARIOS ADM", "S", {}},
        };
        for (const C& c : contas)
            conta.bind("C", c.c)
                .bind("K", QString::fromLatin1(c.k))
                .bind("N", QString::fromLatin1(c.n))
                .bind("T", QString::fromLatin1(c.t))
                .bind("F", c.f ? QVariant(*c.f) : QVariant())
                .execute();
        fb::Statement centro(att, tx,
                             QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME, DATAMIN, CCUSTOFIN) "
                                            "VALUES (:C, :N, :D, :F)"));
        centro.bind("C", 1).bind("N", QStringLiteral("ADMINISTRACAO")).bind("D", QVariant()).bind("F", 10).execute();
        centro.bind("C", 2).bind("N", QStringLiteral("UTI")).bind("D", QDate(2024, 2, 1)).bind("F", 20).execute();
        centro.bind("C", 3).bind("N", QStringLiteral("AMBULATORIO")).bind("D", QVariant()).bind("F", 30).execute();
        fb::Statement hist(att, tx,
                           QStringLiteral("INSERT INTO HISTORICO (HISTORICO, NOME, USER1, DATA1) "
                                          "VALUES (7, 'PAGAMENTO DE FORNECEDOR', 1, CURRENT_TIMESTAMP)"));
        hist.execute();
    }
    tx.commit();
}

// One value of a one-row query (NULL → invalid QVariant).
inline QVariant valor(fb::Attachment& att, const QString& sql, const QVariant& parametro = {}) {
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(att, tx, sql);
    if (st.parameterCount() > 0) st.bind(0, parametro);
    auto rs = st.executeQuery();
    if (!rs.next()) return {};
    return rs.value(0);
}

inline qint64 conta(fb::Attachment& att, const QString& sql, const QVariant& parametro = {}) {
    return valor(att, sql, parametro).toLongLong();
}

using testing_support::executa;

// One posting line: account, side ("D"/"C"), amount in cents and, optionally, its cost centre.
inline ledger::LinhaLancamento linha(int conta, const char* lado, qint64 centavos, std::optional<int> cc = std::nullopt,
                                     const QString& historico = QStringLiteral(" ")) {
    return {conta, QString::fromLatin1(lado), money::Money::fromCents(centavos), cc, historico};
}

// The message with which the posting rules refused `f`, or empty when `f` went through.
inline QString recusa(const std::function<void()>& f) {
    try {
        f();
    } catch (const ledger::LancamentoRecusado& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace fixture_lancamentos
