#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace sped {

// One fault of a file: its line (1 = the first), its record and what is wrong, in Portuguese.
struct ErroSped {
    qint64 linha = 0;
    QString registro;
    QString mensagem;
};

// Checks an ECD file against the published layout 9 (the tables copied into the program):
// - form: "|" at both ends, the number of fields of each record, required fields, types
//   (ddmmyyyy dates, integers, amounts with a decimal comma), sizes and valid values;
// - structure: known records, the order of the layout and each record under its parent,
//   occurrences, the block closings (x990), one 9900 per record type with its count, 9990,
//   9999 and the line count of I030 and J900 equal to the lines of the file;
// - the bookkeeping: accounts of I155/I250/I310/I355 in the chart (I050) as analytic accounts,
//   each superior account one level up, every I200 balanced by its I250, each I155 closing as
//   opening ± movement, the movement equal to the I250 of the month, each month opening at the
//   previous month's closing, the balance sheet (J100) with assets equal to liabilities plus
//   equity, and the closing postings ("E") reversing the balances of I355.
// The lines are the file's physical lines in ISO-8859-1, without their ends.
std::vector<ErroSped> validaEcd(const std::vector<QByteArray>& linhas);

// Reads a file (CR LF or LF ends) and checks it; a file that cannot be read gives one error.
std::vector<ErroSped> validaArquivoEcd(const QString& caminho);

// "Linha N [REG]: message", one per line.
QString descreveErros(const std::vector<ErroSped>& erros, int limite = -1);

}  // namespace sped
