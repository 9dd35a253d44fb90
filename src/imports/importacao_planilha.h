#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "ledger/autor_gravacao.h"
#include "ledger/lancamento.h"
#include "imports/planilha.h"

namespace fb { class Attachment; }

namespace imports {

// A row of the sheet that cannot be imported, with its number in the sheet (or line in the
// text file; the heading row is 1) and why.
struct ErroDeLinha {
    int linha = 0;
    QString motivo;
};

// The postings a sheet describes. Columns, in this order: A date (a date starts a new
// posting), B posting history, C side "D"/"C" (a row without it is skipped), D cost centre,
// E value (decimal comma), F account reduced code, G line history. Row 1 holds the headings.
struct LancamentosDaPlanilha {
    struct Lancamento {
        int linha = 0;  // the row that started it
        ledger::Lancamento dados;
        std::vector<int> linhasDasPartidas;  // the row of each line
    };
    std::vector<Lancamento> lancamentos;
    std::vector<ErroDeLinha> erros;
};

LancamentosDaPlanilha interpretaPlanilha(const Planilha& planilha);

// A whole sheet: checked first (every row, the chart, the cost centres and the company's lock
// date), then written in one transaction — all of it or nothing.
struct ResultadoImportacao {
    bool gravado = false;
    int lancamentos = 0;
    int partidas = 0;
    money::Money debitos;
    money::Money creditos;
    std::vector<int> numeros;  // the numbers the database gave the postings
    std::vector<ErroDeLinha> erros;

    // "Termino da Importação…" with the totals, or the refusal with the list of bad rows.
    QString mensagem() const;
};

// Told after each posting written: how many of how many.
using ProgressoImportacao = std::function<void(int gravados, int total)>;

// The postings are written by `autor`, under the importing module's rights row (see AutorGravacao).
ResultadoImportacao importaPlanilha(fb::Attachment& contabil, const Planilha& planilha,
                                    const ledger::AutorGravacao& autor,
                                    std::optional<QDate> travaContabil, const ProgressoImportacao& progresso = {});

// Reads a .xlsx or .csv file (by its extension) and imports it.
ResultadoImportacao importaArquivo(fb::Attachment& contabil, const QString& caminho,
                                   const ledger::AutorGravacao& autor,
                                   std::optional<QDate> travaContabil, const ProgressoImportacao& progresso = {});

// A .xlsx or .csv file read as a sheet.
Planilha leArquivo(const QString& caminho);

}  // namespace imports
