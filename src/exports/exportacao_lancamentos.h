#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "data/mascara_contabil.h"
#include "data/money/money.h"

namespace fb { class Attachment; }

namespace exports {

// The two line layouts of the posting export.
enum class Layout {
    Padrao,  // one line per posting line, comma-separated quoted fields
    Totvs,   // batch lines per day and one line per debit/credit pair, ';'-separated
};

struct FiltroExportacao {
    QDate inicial;
    QDate final_;
    Layout layout = Layout::Padrao;
    bool transferencia = false;  // TOTVS only: just the postings marked as transfers
};

// The file name of the layout: "LANCAMENTOS.TXT" (overwritten each time) or
// "LANCAMENTOS-dd-MM-yyyy-dd-MM-yyyy.TXT".
QString nomeDoArquivo(const FiltroExportacao& filtro);
// The Portuguese text of a filter that cannot be exported; empty when it can.
QString validaFiltro(const FiltroExportacao& filtro);

// --- "Padrão" ---

// A posting line as the "Padrão" layout reads it.
struct LinhaPadrao {
    int numero = 0;
    QDate data;
    int conta = 0;      // reduced code
    QChar tipo;         // 'D' or 'C'
    money::Money valor;
    QString historicoLancamento;
    QString historicoLinha;
};
// "1","NUMERO","dd/mm/yy","debit code or 0","credit code or 0","1234.50","0","history": the
// line's own history unless blank, else the posting's; a line break in it becomes a space and
// a double quote is doubled, so the record always stays one line of eight fields.
QString linhaPadrao(const LinhaPadrao& linha);

// --- "TOTVS" ---

// A line of a posting for the pairing, in SEQUENCIA order.
struct LinhaPartida {
    QString contas;  // the account code (digits)
    QChar tipo;
    money::Money valor;
    std::optional<int> centro;
};
// One debit/credit pair of a posting. A side left without a partner (an unbalanced posting)
// has its amount paired with an empty account, so no amount is dropped.
struct Par {
    QString contaDebito;
    QString contaCredito;
    money::Money valor;
    std::optional<int> centro;
};
// Pairs the debit and credit lines in their order, splitting an amount where one line meets
// several on the other side; the cost centre is the debit line's, else the credit line's.
// Zero amounts produce no pair.
std::vector<Par> pareia(const std::vector<LinhaPartida>& linhas);

// "M;100;Lote de Importação;dd/mm/yyyy;;;;;;;;;;;"
QString linhaLote(const QDate& data);
// The history as the layout takes it: trimmed of spaces, its first 100 characters, line
// breaks removed, and ';' (the field separator) written as ','.
QString historicoTotvs(const QString& historico);
// "*P;NUMERO;debit;credit;;1234,50;1;history;1;centre;;dd/mm/yyyy;;;" (codes through the mask).
QString linhaTotvs(int numero, const Par& par, const QString& historico, const QDate& data,
                   const data::MascaraContabil& mascara);

// --- the export ---

// Called every few hundred rows and at the end with the rows done and the total; answering
// false stops the export (the file keeps what it held before).
using Progresso = std::function<bool(qint64 feitos, qint64 total)>;

struct ResultadoExportacao {
    QString arquivo;   // full path of the file written
    qint64 linhas = 0; // lines in it
    bool interrompida = false;
};

// Reads the postings of the period in one ordered query and streams the layout's lines to
// `caminho` (created with its folder; the previous file is replaced only once the whole file
// is written). FalhaExportacao when the file cannot be written.
ResultadoExportacao exportaLancamentos(fb::Attachment& contabil, const FiltroExportacao& filtro,
                                       const data::MascaraContabil& mascara, const QString& caminho,
                                       const Progresso& progresso = {});

// The message shown after a file was written.
QString mensagemGravado(const QString& arquivo);

}  // namespace exports
