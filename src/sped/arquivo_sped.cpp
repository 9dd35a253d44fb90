/*
 * Builds a SPED text file in memory and saves it. registro formats each record as a Latin-1 line
 * and counts it per record code and per block letter. encerraBloco and conclui write the closing
 * records from those counts. conclui then fills every field marked with kTotalDeLinhas. Records go
 * in first, then conclui, then salva; registro throws once the file is complete. salvaLinhas
 * writes the lines through QSaveFile in chunks.
 */
#include "sped/arquivo_sped.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "data/common/texto.h"

namespace sped {

// A field equal to this marker is compared exactly in registro. It is written empty and remembered
// for conclui to fill.
const QString ArquivoSped::kTotalDeLinhas = QStringLiteral("\x01QTD_LIN");

QString limpaTexto(const QString& texto) {
    QString r = texto;
    // Each separator or line break becomes one space, so "A|B" turns into "A B".
    for (QChar& c : r)
        if (c == u'|' || c == u'\r' || c == u'\n') c = u' ';
    return r.trimmed();
}

QString textoSemAcento(const QString& texto) { return limpaTexto(data::TiraAcentos(texto)); }

QString valor(money::Money v) { return v.plain(); }

QString valorAbsoluto(money::Money v) { return v.abs().plain(); }

// For example, -150 cents gives "C", 150 cents gives "D", and zero gives `ladoDoZero`.
QString lado(money::Money v, const QString& ladoDoZero) {
    if (v.isZero()) return ladoDoZero;
    return v.cents() > 0 ? QStringLiteral("D") : QStringLiteral("C");
}

// 31 December 2024 gives "31122024".
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyyyy")) : QString(); }

QString soDigitos(const QString& texto) { return data::SoDigitos(texto); }

void ArquivoSped::registro(const QString& codigo, const QStringList& campos) {
    // Once conclui has written block 9 and filled the line counts, another line would make those
    // counts wrong.
    if (concluido_) throw std::logic_error("registro SPED depois de concluido o arquivo");
    QString linha;
    linha.reserve(8 + campos.size() * 12);
    linha += u'|';
    linha += codigo;
    linha += u'|';
    for (int i = 0; i < campos.size(); ++i) {
        // The line index is this line's own index, because it is pushed below. The field position
        // counts the code as position 0, so the first field after the code is position 1.
        if (campos[i] == kTotalDeLinhas)
            totais_.emplace_back(linhas_.size(), i + 1);
        else
            linha += limpaTexto(campos[i]);
        linha += u'|';
    }
    // Characters outside ISO-8859-1 are not representable in the Latin-1 conversion.
    linhas_.push_back(linha.toLatin1());
    // A code enters ordem_ only on its first record, which gives block 9 its order of first
    // appearance.
    if (!porRegistro_.contains(codigo)) ordem_.append(codigo);
    ++porRegistro_[codigo];
    // The block is the code's first character: "I050" counts toward 'I'. An empty code counts
    // under a null character.
    ++porBloco_[codigo.isEmpty() ? QChar() : codigo.at(0)];
}

void ArquivoSped::encerraBloco(QChar bloco) {
    // The closing line is not counted yet when its value is taken, hence +1. Block 0 holding 0000,
    // 0001 and 0007 gets "0990" with 4.
    const QString codigo = QString(bloco) + QStringLiteral("990");
    registro(codigo, {QString::number(porBloco_.value(bloco) + 1)});
}

void ArquivoSped::conclui() {
    if (concluido_) return;
    // Written first, so that 9001 itself is among the types listed and counted in block 9.
    registro(QStringLiteral("9001"), {QStringLiteral("0")});
    // The types of block 9 itself are known in advance: 9900, 9990 and 9999 follow.
    QStringList tipos = ordem_;
    for (const char* c : {"9900", "9990", "9999"})
        if (!tipos.contains(QLatin1String(c))) tipos.append(QString::fromLatin1(c));
    for (const QString& t : tipos) {
        qint64 n = porRegistro_.value(t);
        // There is one 9900 line per type, so its own count is the number of types. 9990 and 9999
        // each appear once, but they are not written yet when this count is taken.
        if (t == u"9900") n = tipos.size();
        if (t == u"9990" || t == u"9999") n = 1;
        registro(QStringLiteral("9900"), {t, QString::number(n)});
    }
    // Block 9: these lines, 9990 and 9999.
    registro(QStringLiteral("9990"), {QString::number(porBloco_.value(u'9') + 2)});
    // The 9999 line includes itself, hence one more than the lines written so far.
    registro(QStringLiteral("9999"), {QString::number(linhas_.size() + 1)});
    concluido_ = true;
    // Taken after 9999 is written, so the filled value is the final line count.
    const QByteArray total = QByteArray::number(static_cast<qint64>(linhas_.size()));
    for (const auto& [linha, campo] : totais_) {
        QByteArray& l = linhas_[linha];
        // The marked field is empty in the line: find its position by counting separators.
        int pos = -1;
        // The loop finds the separator that opens the marked field. With campo 4, the fifth "|" is
        // found, and the total is inserted right after it, into the fourth field after the code.
        for (int i = 0; i <= campo; ++i) pos = l.indexOf('|', pos + 1);
        l.insert(pos + 1, total);
    }
}

void salvaLinhas(const std::vector<QByteArray>& linhas, const QString& caminho) {
    const QFileInfo info(caminho);
    // A folder that cannot be created is reported with its path before any writing starts.
    if (!QDir().mkpath(info.absolutePath()))
        throw FalhaArquivoSped(QStringLiteral("Não foi possível criar a pasta %1.").arg(info.absolutePath()));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves the previous file as it was.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        throw FalhaArquivoSped(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
    QByteArray bloco;
    bloco.reserve(1 << 20);
    for (const QByteArray& l : linhas) {
        bloco += l;
        bloco += "\r\n";
        // Lines are gathered into blocks of about 1 MiB, so the whole file is never copied into
        // one buffer.
        if (bloco.size() >= (1 << 20)) {
            f.write(bloco);
            bloco.clear();
        }
    }
    f.write(bloco);
    // Write errors surface at commit; the message carries QSaveFile's error text.
    if (!f.commit())
        throw FalhaArquivoSped(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, f.errorString()));
}

void ArquivoSped::salva(const QString& caminho) const { salvaLinhas(linhas_, caminho); }

}  // namespace sped
