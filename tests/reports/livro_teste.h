/*
 * Each helper opens its own fb::Transaction on the given attachment, runs bound INSERT statements
 * and commits before returning, so rows written by one call are committed before the next.
 * lancamento writes a posting's header into LANCACONTABIL1 and all its lines into LANCACONTABIL2
 * within a single transaction. The test fixtures call planoPadrao and centro before writing
 * postings that refer to those account codes and centres.
 */
#pragma once

// A small accounting book written straight into a scratch database with bound statements:
// chart accounts, cost centres and postings (header and lines), for the books' tests.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/money/money.h"

namespace livro_teste {

// One posting line. The centre and the line's own history default to absent, and lancamento writes
// them as NULL.
struct Linha {
    int conta;  // CODIGOCONTABIL
    char tipo;  // 'D' or 'C'
    double valor;
    std::optional<int> ccusto = std::nullopt;
    QString historico = QString();
};

// TIPO is 'S' for CONTAS codes of eight or more characters and 'N' otherwise. In planoPadrao's
// chart only the eight-digit accounts get 'S'.
inline void conta(fb::Attachment& att, int codigo, const QString& contas, const QString& nome) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                    "VALUES (:C, :K, :N, :T, '01')"));
    st.bind("C", codigo).bind("K", contas).bind("N", nome);
    st.bind("T", contas.size() >= 8 ? QStringLiteral("S") : QStringLiteral("N")).execute();
    tx.commit();
}

inline void centro(fb::Attachment& att, int numero, const QString& nome) {
    fb::Transaction tx(att);
    fb::Statement st(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
    st.bind("C", numero).bind("N", nome).execute();
    tx.commit();
}

// Empty importado and referencia strings are written as NULL. encerramento writes 'S' when true
// and NULL otherwise. USER1 is always 1 and DATA1 is the server's current timestamp.
inline void lancamento(fb::Attachment& att, int numero, const QDate& data, const QString& historico,
                       const std::vector<Linha>& linhas, const QString& importado = QString(),
                       const QString& referencia = QString(), bool encerramento = false) {
    fb::Transaction tx(att);
    fb::Statement h(att, tx,
                    QStringLiteral("INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, IMPORTADO, REFERENCIA, "
                                   "ENCERRAMENTO, USER1, DATA1) VALUES (:N, :D, :H, :I, :R, :E, 1, CURRENT_TIMESTAMP)"));
    h.bind("N", numero).bind("D", data).bind("H", historico);
    h.bind("I", importado.isEmpty() ? QVariant() : QVariant(importado));
    h.bind("R", referencia.isEmpty() ? QVariant() : QVariant(referencia));
    h.bind("E", encerramento ? QVariant(QStringLiteral("S")) : QVariant()).execute();
    // This statement is prepared once and rebound for every line. CC and H are bound explicitly to
    // NULL when absent, so no value carries over from the previous line.
    fb::Statement l(att, tx,
                    QStringLiteral("INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, HISTORICO, "
                                   "USER1, DATA1) VALUES (:N, :C, :T, :V, :CC, :H, 1, CURRENT_TIMESTAMP)"));
    for (const Linha& x : linhas) {
        // The side character becomes a one-character string for TIPO.
        l.bind("N", numero).bind("C", x.conta).bind("T", QString(QChar(x.tipo))).bind("V", x.valor);
        l.bind("CC", x.ccusto ? QVariant(*x.ccusto) : QVariant());
        l.bind("H", x.historico.isEmpty() ? QVariant() : QVariant(x.historico)).execute();
    }
    tx.commit();
}

// A chart with every grade (codes of 1, 2, 3, 5 and 8 digits) in the five groups.
inline void planoPadrao(fb::Attachment& att) {
    // Pairs of CODIGOCONTABIL and CONTAS. The tests refer to accounts by code, for example 5 =
    // 11101001, 6 = 11101002, 18 = 31101001 and 23 = 41101001. Each name is "CONTA " followed by
    // the CONTAS string.
    const std::vector<std::pair<int, const char*>> contas = {
        {1, "1"}, {2, "11"}, {3, "111"}, {4, "11101"}, {5, "11101001"}, {6, "11101002"}, {7, "11102"},
        {8, "11102001"}, {9, "2"}, {10, "21"}, {11, "211"}, {12, "21101"}, {13, "21101001"},
        {14, "3"}, {15, "31"}, {16, "311"}, {17, "31101"}, {18, "31101001"},
        {19, "4"}, {20, "41"}, {21, "411"}, {22, "41101"}, {23, "41101001"},
        {24, "5"}, {25, "51"}, {26, "511"}, {27, "51101"}, {28, "51101001"}};
    for (const auto& [codigo, c] : contas) conta(att, codigo, QString::fromLatin1(c), QStringLiteral("CONTA ") + c);
}

}  // namespace livro_teste
