#pragma once

// A small chart with postings, written into a scratch accounting database and read by the
// reference computation (balance_reference.h) that the server procedures must agree with.

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/money/money.h"

namespace ledger_fixture {

struct Account {
    int codigo;
    const char* contas;
    const char* nome;
    char tipo;  // 'S' takes postings, 'N' grouping
};

struct Line {
    int conta;  // CODIGOCONTABIL
    char tipo;  // 'D' or 'C'
    double valor;
    std::optional<int> ccusto;
};

struct Posting {
    int numero;
    QDate data;
    bool encerramento;
    const char* importado;  // nullptr = none
    std::vector<Line> lines;
};

inline const std::vector<Account>& accounts() {
    static const std::vector<Account> a = {
        {1, "1", "ATIVO", 'N'},           {2, "11", "CIRCULANTE", 'N'},
        {3, "111", "DISPONIVEL", 'N'},    {4, "11101", "CAIXA E BANCOS", 'N'},
        {5, "11101001", "CAIXA", 'S'},    {6, "11101002", "BANCO", 'S'},
        {7, "11102", "CLIENTES", 'N'},    {8, "11102001", "CLIENTE A", 'S'},
        {9, "2", "PASSIVO", 'N'},         {10, "21", "CIRCULANTE", 'N'},
        {11, "211", "FORNECEDORES", 'N'}, {12, "21101", "NACIONAIS", 'N'},
        {13, "21101001", "FORNECEDOR A", 'S'},
        {14, "3", "RECEITAS", 'N'},       {15, "31", "OPERACIONAIS", 'N'},
        {16, "311", "SERVICOS", 'N'},     {17, "31101", "CONSULTAS", 'N'},
        {18, "31101001", "CONSULTAS SUS", 'S'},
        {19, "4", "DESPESAS", 'N'},       {20, "41", "OPERACIONAIS", 'N'},
        {21, "411", "PESSOAL", 'N'},      {22, "41101", "SALARIOS", 'N'},
        {23, "41101001", "SALARIOS ADM", 'S'},
        {24, "5", "APURACAO", 'N'},       {25, "51", "RESULTADO", 'N'},
        {26, "511", "RESULTADO", 'N'},    {27, "51101", "RESULTADO", 'N'},
        {28, "51101001", "APURACAO DO RESULTADO DO EXERCICIO", 'S'},
        {29, "12", "NAO CIRCULANTE", 'N'},  // a group without any account below it
    };
    return a;
}

inline const std::vector<int>& costCentres() {
    static const std::vector<int> c = {1, 7, 12, 999};
    return c;
}

// Dates inside January 2024 keep days at or below 12 so that a day-month mix-up would show.
inline const std::vector<Posting>& postings() {
    static const std::vector<Posting> p = {
        // Before the period.
        {1, QDate(2023, 12, 15), false, nullptr, {{5, 'D', 1000.00, std::nullopt}, {13, 'C', 1000.00, 1}}},
        {2, QDate(2023, 12, 31), true, "FCH31/12/23", {{18, 'D', 3.33, 999}, {28, 'C', 3.33, 999}}},
        // Inside January 2024.
        {3, QDate(2024, 1, 5), false, nullptr, {{6, 'D', 250.10, 7}, {18, 'C', 250.10, 7}}},
        {4, QDate(2024, 1, 11), false, nullptr, {{23, 'D', 100.05, 12}, {5, 'C', 100.05, 0}}},
        {5, QDate(2024, 1, 11), false, nullptr,
         {{23, 'D', 0.10, std::nullopt}, {23, 'D', 0.20, 1}, {6, 'C', 0.30, 1}}},
        // Unbalanced: one cent short on the credit side.
        {6, QDate(2024, 1, 12), false, nullptr, {{8, 'D', 10.00, 1}, {13, 'C', 9.99, 1}}},
        // After January.
        {7, QDate(2024, 2, 1), false, nullptr, {{5, 'D', 5.00, std::nullopt}, {18, 'C', 5.00, std::nullopt}}},
        // Ticked "Encerramento" by hand, without the closing's mark.
        {8, QDate(2024, 6, 30), true, nullptr, {{5, 'D', 1.00, 7}, {6, 'C', 1.00, 7}}},
        // The closing of 2024: revenue (credit balance) and expense (debit balance).
        {9, QDate(2024, 12, 31), true, "FCH31/12/24", {{18, 'D', 255.10, 999}, {28, 'C', 255.10, 999}}},
        {10, QDate(2024, 12, 31), true, "FCH31/12/24", {{28, 'D', 100.35, 999}, {23, 'C', 100.35, 999}}},
        // Written unrounded, as a sibling module may write it: halves to even make 0,12 + 0,14
        // against 0,26 (balanced), where rounding halves away from zero makes 0,13 + 0,14.
        {11, QDate(2024, 1, 9), false, nullptr, {{23, 'D', 0.125, 12}, {23, 'D', 0.135, 7}, {28, 'C', 0.26, std::nullopt}}},
    };
    return p;
}

inline void insertAccounts(fb::Attachment& att, fb::Transaction& tx) {
    fb::Statement st(att, tx,
                     QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, "
                                    "DATAINICIAL) VALUES (:C, :K, :N, :T, :TC, :DI)"));
    for (const Account& a : accounts()) {
        const QString contas = QString::fromLatin1(a.contas);
        const QString group = contas.left(1);
        st.bind("C", a.codigo)
            .bind("K", contas)
            .bind("N", QString::fromLatin1(a.nome))
            .bind("T", QString(QChar::fromLatin1(a.tipo)))
            .bind("TC", group == QLatin1String("1") ? QStringLiteral("01")
                        : group == QLatin1String("2") ? QStringLiteral("02")
                                                      : QStringLiteral("04"))
            .bind("DI", QDate(2020, 1, 1));
        st.execute();
    }
}

inline void insertCostCentres(fb::Attachment& att, fb::Transaction& tx) {
    fb::Statement st(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, :N)"));
    for (int c : costCentres()) st.bind("C", c).bind("N", QStringLiteral("CENTRO %1").arg(c)).execute();
}

inline void insertPosting(fb::Attachment& att, fb::Transaction& tx, const Posting& p) {
    fb::Statement h(att, tx,
                    QStringLiteral("INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, IMPORTADO, ENCERRAMENTO, "
                                   "USER1, DATA1) VALUES (:N, :D, 'TESTE', :I, :E, 1, CURRENT_TIMESTAMP)"));
    h.bind("N", p.numero)
        .bind("D", p.data)
        .bind("I", p.importado ? QVariant(QString::fromLatin1(p.importado)) : QVariant())
        .bind("E", p.encerramento ? QStringLiteral("S") : QStringLiteral("N"));
    h.execute();
    fb::Statement l(att, tx,
                    QStringLiteral("INSERT INTO LANCACONTABIL2 (NUMERO, CODIGOCONTABIL, TIPO, VALOR, CCUSTO, USER1, "
                                   "DATA1) VALUES (:N, :C, :T, :V, :CC, 1, CURRENT_TIMESTAMP)"));
    for (const Line& line : p.lines) {
        l.bind("N", p.numero)
            .bind("C", line.conta)
            .bind("T", QString(QChar::fromLatin1(line.tipo)))
            .bind("V", line.valor)
            .bind("CC", line.ccusto ? QVariant(*line.ccusto) : QVariant());
        l.execute();
    }
}

// Writes the whole fixture (accounts, cost centres, postings) and commits.
inline void load(fb::Attachment& att) {
    fb::Transaction tx(att);
    insertAccounts(att, tx);
    insertCostCentres(att, tx);
    for (const Posting& p : postings()) insertPosting(att, tx, p);
    tx.commit();
}

}  // namespace ledger_fixture
