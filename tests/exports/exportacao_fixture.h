#pragma once

// A small book for the export tests: the standard chart, cost centre 999 and five postings
// of March and April 2024, one with a quote and a line break in a history, one of payroll,
// one marked as a transfer.

#include <QByteArray>
#include <QFile>
#include <QList>

#include "reports/livro_teste.h"
#include "support/temp_database.h"

namespace exportacao_fixture {

inline void prepara(fb::Attachment& att) {
    livro_teste::planoPadrao(att);
    livro_teste::centro(att, 999, "GERAL");
    // 23 = 41101001, 6 = 11101002, 5 = 11101001, 18 = 31101001.
    livro_teste::lancamento(att, 15, QDate(2024, 3, 5), "Pagamento fornecedor",
                            {{23, 'D', 1234.5, 999}, {6, 'C', 1234.5, std::nullopt, "Banco \"X\"\r\nag. 1"}});
    livro_teste::lancamento(att, 16, QDate(2024, 3, 5), "Linha1\r\nLinha2; fim",
                            {{5, 'D', 100}, {18, 'C', 60}, {6, 'C', 40, 999}});
    livro_teste::lancamento(att, 17, QDate(2024, 3, 6), "Venda", {{5, 'D', 10}, {18, 'C', 10}});
    livro_teste::lancamento(att, 18, QDate(2024, 3, 6), QString::fromUtf8("Folha de março"), {{23, 'D', 5}, {6, 'C', 5}});
    livro_teste::lancamento(att, 19, QDate(2024, 4, 1), "Abril", {{5, 'D', 1}, {18, 'C', 1}});
    testing_support::executa(att, "UPDATE LANCACONTABIL1 SET TRANSFERENCIA = 'S' WHERE NUMERO = 17");
    testing_support::executa(att, "UPDATE LANCACONTABIL1 SET TIPO = 'Folha' WHERE NUMERO = 18");
}

inline QByteArray conteudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// The lines of a Windows-1252 text, each ended by CRLF.
inline QByteArray linhas(const QList<QByteArray>& l) {
    QByteArray b;
    for (const QByteArray& x : l) b += x + "\r\n";
    return b;
}

}  // namespace exportacao_fixture
