#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

#include "data/money/money.h"

namespace sped {

// --- Fields ---

// A text field as every SPED file takes it: "|" (the separator), carriage returns and line
// feeds would split or shift the record, so each becomes a space; the ends are trimmed.
QString limpaTexto(const QString& texto);
// The same, with the accented letters written plain.
QString textoSemAcento(const QString& texto);
// Amounts: decimal comma, two decimals, no thousands separator, whatever the locale
// ("1234,56", "-0,50").
QString valor(money::Money v);
// The unsigned amount of a balance and its side: "D" for a debit (positive) balance, "C" for
// a credit one; zero takes `ladoDoZero`.
QString valorAbsoluto(money::Money v);
QString lado(money::Money v, const QString& ladoDoZero = QStringLiteral("D"));
// ddmmyyyy; empty for a null date.
QString data(const QDate& d);
// Only the digits (CPF, CNPJ, postal code, telephone).
QString soDigitos(const QString& texto);

// A file that could not be saved, with the Portuguese text the user sees.
class FalhaArquivoSped : public std::runtime_error {
public:
    explicit FalhaArquivoSped(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// One SPED text file built in memory, record by record: "|" at both ends and between the
// fields, every field cleaned of separators and line breaks. It counts what it writes, so the
// block closings (x990) and block 9 (9001, one 9900 per record type in order of first
// appearance, 9990, 9999) carry the real counts, and a field marked as the file's line count
// is filled in once the file is complete. Lines are kept in ISO-8859-1, as they are saved.
class ArquivoSped {
public:
    // Put in a field whose value is the total number of lines of the finished file.
    static const QString kTotalDeLinhas;

    // Writes one record: its code and its fields after the code.
    void registro(const QString& codigo, const QStringList& campos);
    // Writes the closing record of the block (X990) with the number of lines of the block,
    // the closing included.
    void encerraBloco(QChar bloco);
    // Writes block 9 and fills the marked line counts. Nothing may be written afterwards.
    void conclui();
    bool concluido() const { return concluido_; }

    qint64 linhasDoBloco(QChar bloco) const { return porBloco_.value(bloco); }
    qint64 quantidade(const QString& codigo) const { return porRegistro_.value(codigo); }
    qint64 totalDeLinhas() const { return static_cast<qint64>(linhas_.size()); }
    const std::vector<QByteArray>& linhas() const { return linhas_; }
    // The record types in order of first appearance.
    const QStringList& tipos() const { return ordem_; }

    // Saves the lines with CR LF ends, put in place only once complete (the previous file
    // stays as it was on any failure). FalhaArquivoSped with the reason.
    void salva(const QString& caminho) const;

private:
    std::vector<QByteArray> linhas_;
    QHash<QString, qint64> porRegistro_;
    QStringList ordem_;
    QHash<QChar, qint64> porBloco_;
    std::vector<std::pair<std::size_t, int>> totais_;  // line, field index to fill
    bool concluido_ = false;
};

// Saves lines (already ISO-8859-1) as the SPED files are saved: CR LF ends, atomically.
void salvaLinhas(const std::vector<QByteArray>& linhas, const QString& caminho);

}  // namespace sped
