/*
 * Builds the spreadsheet files that the import tests read, from rows held as vectors of variant
 * cells. A cell may be a string, a number, a date, or `std::monostate` for nothing at all.
 * `escreveXlsx` walks each row and column and picks the writer call from the cell's alternative.
 * `texto` turns a cell into the text that `escreveCsv` joins with ";". `cabecalho` supplies the
 * header row that tests put first, so their data starts on sheet row 1.
 */
#pragma once

// Writes the sheets the import tests read: .xlsx through libxlsxwriter, or ";" text files.

#include <QDate>
#include <QFile>
#include <QString>
#include <variant>
#include <vector>
#include <xlsxwriter.h>

namespace planilha_de_teste {

using Valor = std::variant<std::monostate, QString, double, QDate>;
using Linha = std::vector<Valor>;

// The function-local static is built once and returned by reference, so every test shares the same
// seven column names in the same order that the data rows use.
inline const Linha& cabecalho() {
    static const Linha l = {QString("data"), QString("historico"), QString("tipo"), QString("ccusto"),
                            QString("valor"), QString("conta"), QString("subHistorico")};
    return l;
}

// Row i of `linhas` becomes sheet row i + 1. `memoriaConstante` makes the writer use inline
// strings instead of the shared-strings table.
inline void escreveXlsx(const QString& caminho, const std::vector<Linha>& linhas, bool memoriaConstante = false,
                        bool segundaFolha = false) {
    // Value-initialising the options keeps every field except `constant_memory` at zero.
    lxw_workbook_options opcoes{};
    opcoes.constant_memory = memoriaConstante ? LXW_TRUE : LXW_FALSE;
    // The byte array is kept in a named variable so the pointer handed to `workbook_new_opt` stays
    // valid during the call.
    const QByteArray nome = caminho.toLocal8Bit();
    lxw_workbook* wb = workbook_new_opt(nome.constData(), &opcoes);
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // One date format object is shared by every date cell in the sheet.
    lxw_format* data = workbook_add_format(wb);
    format_set_num_format(data, "dd/mm/yyyy");
    // A `std::monostate` cell matches none of the branches below, so that cell is left unwritten.
    for (size_t r = 0; r < linhas.size(); ++r) {
        for (size_t c = 0; c < linhas[r].size(); ++c) {
            const auto row = static_cast<lxw_row_t>(r);
            const auto col = static_cast<lxw_col_t>(c);
            const Valor& v = linhas[r][c];
            if (auto* s = std::get_if<QString>(&v)) {
                // The temporary from `toUtf8()` lives until the end of the full expression, which
                // covers the write call.
                worksheet_write_string(ws, row, col, s->toUtf8().constData(), nullptr);
            } else if (auto* n = std::get_if<double>(&v)) {
                worksheet_write_number(ws, row, col, *n, nullptr);
            } else if (auto* d = std::get_if<QDate>(&v)) {
                // Hour, minute and second are zero, so the cell carries a date only.
                lxw_datetime dt{d->year(), d->month(), d->day(), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, data);
            }
        }
    }
    // The extra sheet holds a single "X" at row 1, column 2 and is added after the data, so the
    // first sheet is still the one holding the rows.
    if (segundaFolha) {
        lxw_worksheet* outra = workbook_add_worksheet(wb, "Outra");
        worksheet_write_string(outra, 1, 2, "X", nullptr);
    }
    // `workbook_close` writes the file to disk and frees the workbook; nothing is on disk until
    // this call.
    workbook_close(wb);
}

// A whole double becomes integer text, so 13.0 gives "13". Any other double gets two decimals with
// a comma, so 150.5 gives "150,50". Dates come out as dd/MM/yyyy, and `std::monostate` gives an
// empty field.
inline QString texto(const Valor& v) {
    if (auto* s = std::get_if<QString>(&v)) return *s;
    if (auto* n = std::get_if<double>(&v))
        return *n == static_cast<qint64>(*n) ? QString::number(static_cast<qint64>(*n))
                                             : QString::number(*n, 'f', 2).replace('.', ',');
    if (auto* d = std::get_if<QDate>(&v)) return d->toString("dd/MM/yyyy");
    return {};
}

inline void escreveCsv(const QString& caminho, const std::vector<Linha>& linhas) {
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    for (const Linha& l : linhas) {
        QStringList campos;
        for (const Valor& v : l) campos << texto(v);
        // Each row becomes one line of ";"-separated fields ending in CRLF; the `QFile` destructor
        // closes the file.
        f.write((campos.join(';') + "\r\n").toUtf8());
    }
}

}  // namespace planilha_de_teste
