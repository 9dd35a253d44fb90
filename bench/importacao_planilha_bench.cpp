// The spreadsheet import of a sheet of 10,000 rows (5,000 two-line postings): writing the
// .xlsx (libxlsxwriter), reading it, and checking and writing it in one transaction.
//
//   importacao_planilha_bench [rows]   (default 10000)

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "imports/importacao_planilha.h"
#include "imports/leitor_xlsx.h"
#include "schema/migrator.h"

namespace {

// Creates accounts 1 to 300 and cost centres 1 to 20 in one transaction. These are exactly the
// ranges that writeSheet draws its account and centre columns from.
void createChart(fb::Attachment& att) {
    fb::Transaction tx(att);
    {
        // The statements sit in an inner block so they go out of scope before the commit at the
        // end of the function.
        fb::Statement conta(att, tx,
                            QStringLiteral("INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA) "
                                           "VALUES (:C, :K, :N, 'S', '01')"));
        // The account number is padded to five digits behind "111", so c = 42 gives "11100042".
        for (int c = 1; c <= 300; ++c)
            conta.bind("C", c).bind("K", QStringLiteral("111%1").arg(c, 5, 10, QChar(u'0'))).bind("N", QStringLiteral("CONTA")).execute();
        fb::Statement centro(att, tx, QStringLiteral("INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME) VALUES (:C, 'C')"));
        for (int c = 1; c <= 20; ++c) centro.bind("C", c).execute();
    }
    tx.commit();
}

// Row 0 holds the headers. Rows 1..rows come in pairs, and each pair is one posting: a debit row
// carrying the date and history, then a credit row that leaves those two cells unwritten.
void writeSheet(const QString& path, int rows) {
    const QByteArray name = path.toLocal8Bit();
    lxw_workbook* wb = workbook_new(name.constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    const char* heads[] = {"data", "historico", "tipo", "ccusto", "valor", "conta", "subHistorico"};
    for (int c = 0; c < 7; ++c) worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), heads[c], nullptr);
    for (int r = 1; r <= rows; ++r) {
        // Rows 1 and 2 belong to posting 0, rows 3 and 4 to posting 1, and so on.
        const int posting = (r - 1) / 2;
        const bool first = (r - 1) % 2 == 0;
        const auto row = static_cast<lxw_row_t>(r);
        if (first) {
            // Dates cycle through the 366 days of 2024 starting on 01/01/2024, so posting 366
            // wraps back to 01/01/2024. Every date lies after the lock date passed to the import.
            const QDate d = QDate(2024, 1, 1).addDays(posting % 366);
            worksheet_write_string(ws, row, 0, d.toString(QStringLiteral("dd/MM/yyyy")).toUtf8().constData(), nullptr);
            worksheet_write_string(ws, row, 1, QStringLiteral("Lançamento %1").arg(posting).toUtf8().constData(), nullptr);
        }
        worksheet_write_string(ws, row, 2, first ? "D" : "C", nullptr);
        worksheet_write_number(ws, row, 3, 1 + posting % 20, nullptr);
        // Both rows of a posting carry the same comma-decimal value, so debit equals credit. For
        // example, posting 123 gives "124,23".
        worksheet_write_string(ws, row, 4, QStringLiteral("%1,%2").arg(1 + posting % 5000).arg(posting % 100, 2, 10, QChar(u'0')).toUtf8().constData(), nullptr);
        // The credit account is offset by 3 from the debit account, so the two never coincide, and
        // both stay within 1..300. For p = 50 the debit goes to 51 and the credit to 54.
        worksheet_write_number(ws, row, 5, 1 + (posting * 7 + (first ? 0 : 3)) % 300, nullptr);
        worksheet_write_string(ws, row, 6, first ? "" : "contrapartida", nullptr);
    }
    // The .xlsx is only complete on disk after the workbook is closed, so it must be closed before
    // it is read.
    workbook_close(wb);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    // The database and the sheet both live in this directory, which is removed when dir is
    // destroyed.
    QTemporaryDir dir;
    fb::ConnectionParams params;
    params.location = dir.filePath(QStringLiteral("bench.fdb"));
    params.name = QStringLiteral("Contabil");
    auto att = fb::Attachment::create(params);
    schema::applyMigrations(*att, QStringLiteral("contabil"));
    // The chart must exist before the import, because the sheet refers to accounts 1..300 and
    // centres 1..20.
    createChart(*att);

    const QString sheet = dir.filePath(QStringLiteral("ModeloImport.xlsx"));
    QElapsedTimer t;
    t.start();
    writeSheet(sheet, rows);
    std::printf("planilha de %d linhas escrita em %.2f s\n", rows, t.nsecsElapsed() / 1e9);

    t.restart();
    const imports::Planilha planilha = imports::leXlsx(sheet);
    const double leitura = t.nsecsElapsed() / 1e9;
    t.restart();
    // The lock date of 31/12/2023 precedes every date written to the sheet.
    const auto r = imports::importaPlanilha(*att, planilha, ledger::AutorGravacao(1, {}), QDate(2023, 12, 31));
    const double gravacao = t.nsecsElapsed() / 1e9;
    if (!r.gravado) {
        std::printf("importação recusada: %s\n", r.mensagem().left(300).toUtf8().constData());
        return 1;
    }
    std::printf("leitura do .xlsx: %.2f s; verificação e gravação (%d lançamentos, %d partidas, uma transação): %.2f s\n",
                leitura, r.lancamentos, r.partidas, gravacao);
    // The rate counts only reading and writing to the database. Generating the sheet is left out,
    // so 10000 rows in 2.0 s print as 5000.
    std::printf("total: %.2f s (%.0f linhas da planilha por segundo)\n", leitura + gravacao, rows / (leitura + gravacao));
    // The database is dropped before the temporary directory holding it is removed.
    att->dropDatabase();
    return 0;
}
