/*
 * Turns an RTF message body into plain text. LeitorRtf walks the bytes once, keeping a stack of
 * EstadoGrupo that is copied at each "{" and dropped at each "}", and hands each control sequence
 * to controle. Plain bytes collect in pendente_ and are decoded as Windows-1252 by descarrega
 * whenever Unicode text or a group boundary comes, so texto_ keeps the source order. rtfParaTexto
 * uses the reader only for bodies starting with "{\rtf", and textoDaMensagem is the entry point
 * for bodies held as QString.
 */
#include "messaging/rtf_texto.h"

#include <QStringDecoder>
#include <cctype>
#include <vector>

namespace messaging {

namespace {

// Control words that start a destination whose content is not text; the group they appear in
// becomes hidden.
bool ehDestinoOculto(const QByteArray& palavra) {
    static const char* const ocultos[] = {"fonttbl", "colortbl", "stylesheet", "info",     "pict",    "object",
                                          "header",  "footer",   "headerl",    "headerr",  "footerl", "footerr",
                                          "listtable", "listoverridetable", "rsidtbl", "generator", "themedata",
                                          "latentstyles", "datastore", "xmlnstbl", "filetbl", "revtbl"};
    for (const char* o : ocultos)
        if (palavra == o) return true;
    return false;
}

QString cp1252(const QByteArray& bytes) {
    QStringDecoder d("windows-1252");
    // Falls back to Latin-1 when the Windows-1252 codec is not available to Qt.
    if (!d.isValid()) return QString::fromLatin1(bytes);
    return d.decode(bytes);
}

struct EstadoGrupo {
    bool oculto = false;
    int pularAposUnicode = 1;  // \ucN: characters that stand in for each \uN
};

class LeitorRtf {
public:
    explicit LeitorRtf(const QByteArray& rtf) : rtf_(rtf) {}

    QString le() {
        // The stack starts with one state and is never popped below it, so a stray "}" cannot
        // empty it.
        std::vector<EstadoGrupo> pilha{EstadoGrupo{}};
        qsizetype i = 0;
        int pular = 0;
        while (i < rtf_.size()) {
            const char c = rtf_[i];
            if (c == '{') {
                descarrega();
                pilha.push_back(pilha.back());
                ++i;
                // "{\*" marks an ignorable destination: the whole group is hidden even when its
                // control word is unknown.
                if (i + 1 < rtf_.size() && rtf_[i] == '\\' && rtf_[i + 1] == '*') pilha.back().oculto = true;
            } else if (c == '}') {
                descarrega();
                if (pilha.size() > 1) pilha.pop_back();
                ++i;
            } else if (c == '\\') {
                i = controle(i, pilha.back(), pular);
            } else if (c == '\r' || c == '\n') {
                ++i;
            } else {
                if (pular > 0) {
                    --pular;
                } else if (!pilha.back().oculto) {
                    pendente_.append(c);
                }
                ++i;
            }
        }
        descarrega();
        return texto_;
    }

private:
    void descarrega() {
        if (pendente_.isEmpty()) return;
        texto_ += cp1252(pendente_);
        pendente_.clear();
    }
    void escreve(const QString& t, const EstadoGrupo& g) {
        if (g.oculto) return;
        descarrega();
        texto_ += t;
    }

    qsizetype controle(qsizetype i, EstadoGrupo& g, int& pular) {
        ++i;  // the backslash
        if (i >= rtf_.size()) return i;
        const char c = rtf_[i];
        if (c == '\\' || c == '{' || c == '}') {
            // An escaped character counts as one character, so it may be a fallback that pular
            // consumes.
            if (pular > 0) --pular;
            else if (!g.oculto) pendente_.append(c);
            return i + 1;
        }
        if (c == '\'') {
            const bool ok = i + 2 < rtf_.size();
            bool hex = false;
            // The two characters after \' are read as hex; the byte is added only when they parse,
            // and it is decoded with the other pending bytes as Windows-1252.
            const int valor = ok ? rtf_.mid(i + 1, 2).toInt(&hex, 16) : 0;
            if (pular > 0) --pular;
            else if (hex && !g.oculto) pendente_.append(static_cast<char>(valor));
            return i + 3;
        }
        if (c == '*') return i + 1;
        if (c == '~') {
            escreve(QStringLiteral("\u00a0"), g);
            return i + 1;
        }
        // Optional and non-breaking hyphens produce no text.
        if (c == '-' || c == '_') return i + 1;
        // A backslash followed by a line break is a paragraph break.
        if (c == '\r' || c == '\n') {
            escreve(QStringLiteral("\n"), g);
            return i + 1;
        }
        qsizetype fim = i;
        while (fim < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[fim]))) ++fim;
        const QByteArray palavra = rtf_.mid(i, fim - i);
        qsizetype numFim = fim;
        if (numFim < rtf_.size() && rtf_[numFim] == '-') ++numFim;
        while (numFim < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[numFim]))) ++numFim;
        const bool temNumero = numFim > fim;
        const int numero = temNumero ? rtf_.mid(fim, numFim - fim).toInt() : 0;
        qsizetype proximo = numFim;
        // Example: "\fs24 Hello" gives palavra "fs", numero 24 and proximo at "H", so the blank is
        // not text.
        if (proximo < rtf_.size() && rtf_[proximo] == ' ') ++proximo;  // the delimiter blank belongs to the word

        if (ehDestinoOculto(palavra)) {
            g.oculto = true;
        } else if (palavra == "par" || palavra == "line" || palavra == "sect" || palavra == "page") {
            escreve(QStringLiteral("\n"), g);
        } else if (palavra == "tab") {
            escreve(QStringLiteral("\t"), g);
        } else if (palavra == "uc") {
            g.pularAposUnicode = numero;
        } else if (palavra == "u" && temNumero) {
            const char16_t u = static_cast<char16_t>(numero < 0 ? numero + 65536 : numero);
            escreve(QString(QChar(u)), g);
            pular = g.pularAposUnicode;
        } else if (palavra == "emdash") {
            escreve(QStringLiteral("\u2014"), g);
        } else if (palavra == "endash") {
            escreve(QStringLiteral("\u2013"), g);
        } else if (palavra == "bullet") {
            escreve(QStringLiteral("\u2022"), g);
        } else if (palavra == "lquote" || palavra == "rquote") {
            escreve(QStringLiteral("'"), g);
        } else if (palavra == "ldblquote" || palavra == "rdblquote") {
            escreve(QStringLiteral("\""), g);
        }
        // Any other control word is skipped together with its parameter.
        return proximo;
    }

    // A reference, so the reader must not outlive the array it was built on.
    const QByteArray& rtf_;
    QByteArray pendente_;
    QString texto_;
};

}  // namespace

QString rtfParaTexto(const QByteArray& corpo) {
    if (!corpo.trimmed().startsWith("{\\rtf")) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString t = utf8.decode(corpo);
        // A non-RTF body is taken as UTF-8 when it decodes without error, otherwise as
        // Windows-1252.
        return utf8.hasError() ? cp1252(corpo) : t;
    }
    // Trailing line breaks, such as one from a final \par, are removed.
    QString texto = LeitorRtf(corpo).le();
    while (texto.endsWith(u'\n')) texto.chop(1);
    return texto;
}

}  // namespace messaging

namespace messaging {

QString textoDaMensagem(const QString& mensagem) {
    if (!mensagem.trimmed().startsWith(QStringLiteral("{\\rtf"))) return mensagem;
    // RTF is 7-bit text; the blob came back as Latin-1-compatible characters.
    return rtfParaTexto(mensagem.toLatin1());
}

}  // namespace messaging
