#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <stdexcept>

namespace exports {

// An export that could not be written (folder, disk, permissions), with the Portuguese text
// the user sees. Nothing is left half written: the file keeps what it held before.
class FalhaExportacao : public std::runtime_error {
public:
    explicit FalhaExportacao(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// The export files are read by other systems on Windows workstations: Windows-1252 text
// (like the tax files), each line ended by carriage return and line feed. A character the
// code page lacks is written as "?".
QByteArray paraWindows1252(const QString& texto);

// A text file written line by line and put in place only when complete: until conclui()
// the previous file (if any) stays as it was, and a failed write never leaves a partial file.
// The folder is created when missing.
class ArquivoTexto {
public:
    // FalhaExportacao when the folder cannot be created or the file cannot be opened.
    explicit ArquivoTexto(const QString& caminho);
    ~ArquivoTexto();  // without conclui(): discarded
    ArquivoTexto(const ArquivoTexto&) = delete;
    ArquivoTexto& operator=(const ArquivoTexto&) = delete;

    void escreveLinha(const QString& linha);
    // Writes what is pending and puts the file in place; FalhaExportacao when any write failed.
    void conclui();
    // Drops what was written; the previous file stays.
    void descarta();
    qint64 linhas() const { return linhas_; }
    QString caminho() const { return arquivo_.fileName(); }

private:
    void esvazia();
    [[noreturn]] void falha(const QString& motivo);
    QSaveFile arquivo_;
    QByteArray pendente_;
    qint64 linhas_ = 0;
    bool aberto_ = false;
};

}  // namespace exports
