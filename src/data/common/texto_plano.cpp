/*
 * Extracts plain text from RTF in a single pass, or normalises the line endings of text that is
 * not RTF, then splits the result into lines. LeitorRtf keeps a stack of group states that is
 * copied on '{' and popped on '}'. An ignored destination therefore hides everything up to its
 * closing brace, and nested groups inherit the flag. Control words become characters, line breaks
 * or tabs as they are met. TextoPlano joins the lines with carriage returns or, when asked, with
 * single spaces.
 */
#include "data/common/texto_plano.h"

#include <QSet>
#include <QStringList>
#include <vector>

namespace data {

namespace {

// Windows-1252 characters 0x80-0x9F (the rest of the code page is Latin-1).
QChar deCp1252(int byte) {
    static const char16_t alto[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Values 0x80–0x9F are looked up in the table, indexed from 0x80; any other value is used as
    // the Latin-1 code point it already is.
    if (byte >= 0x80 && byte <= 0x9F) return QChar(alto[byte - 0x80]);
    return QChar(byte);
}

// Destinations whose contents are not document text.
const QSet<QString>& destinosIgnorados() {
    static const QSet<QString> d = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "header", "headerl", "headerr", "headerf",
        "footer", "footerl", "footerr", "footerf", "object", "themedata", "colorschememapping",
        "datastore", "latentstyles", "generator", "listtable", "listoverridetable", "rsidtbl",
        "xmlnstbl", "mmathPr", "filetbl", "revtbl", "fldinst", "bkmkstart", "bkmkend", "pn",
        "nonshppict", "shpinst", "wgrffmtfilter", "pgdsctbl", "listtext"};
    return d;
}

class LeitorRtf {
public:
    explicit LeitorRtf(const QString& rtf) : rtf_(rtf) {}

    QString texto() {
        // The bottom entry is the document level. '}' never pops it, so an unbalanced closing
        // brace cannot empty the stack.
        pilha_.push_back({});
        while (pos_ < rtf_.size()) {
            // Raw CR and LF in RTF source are layout only; line breaks in the text come from \par
            // and its kin or from an escaped line break.
            const QChar c = rtf_[pos_++];
            if (c == u'{') pilha_.push_back(pilha_.back());
            else if (c == u'}') { if (pilha_.size() > 1) pilha_.pop_back(); }
            else if (c == u'\\') controle();
            else if (c == u'\r' || c == u'\n') continue;
            else emite(c);
        }
        return saida_;
    }

private:
    struct Grupo {
        // Set by \* or by an ignored destination word; inherited by nested groups through the copy
        // made on '{'.
        bool ignorar = false;
        int ucPular = 1;
    };

    void emite(QChar c) {
        if (pularFallback_ > 0) { --pularFallback_; return; }
        if (!pilha_.back().ignorar) saida_.append(c);
    }
    void emite(const QString& s) {
        for (QChar c : s) emite(c);
    }

    void controle() {
        if (pos_ >= rtf_.size()) return;
        const QChar c = rtf_[pos_];
        // An ASCII letter starts a control word; anything else is a one-character control symbol.
        if (c.isLetter() && c.unicode() < 128) return palavra();
        ++pos_;
        switch (c.unicode()) {
        case '\'': {
            // Two hex digits give a code-page byte: \'e9 is byte 0xE9, Latin-1 'é'.
            const int byte = rtf_.mid(pos_, 2).toInt(nullptr, 16);
            pos_ += 2;
            emite(deCp1252(byte));
            break;
        }
        // \* marks the current group as an optional destination, so its contents are skipped.
        case '*': pilha_.back().ignorar = true; break;
        case '~': emite(QChar(u' ')); break;
        case '_': emite(QChar(u'-')); break;
        // \- is an optional hyphen and produces nothing.
        case '-': break;
        case '\r':
        case '\n': emite(QChar(u'\n')); break;
        default: emite(c); break;  // \\ \{ \} and any other escaped symbol
        }
    }

    void palavra() {
        const qsizetype inicio = pos_;
        while (pos_ < rtf_.size() && rtf_[pos_].isLetter() && rtf_[pos_].unicode() < 128) ++pos_;
        const QString nome = rtf_.mid(inicio, pos_ - inicio);
        const qsizetype inicioNumero = pos_;
        if (pos_ < rtf_.size() && rtf_[pos_] == u'-') ++pos_;
        while (pos_ < rtf_.size() && rtf_[pos_].isDigit()) ++pos_;
        bool temNumero = false;
        const int numero = rtf_.mid(inicioNumero, pos_ - inicioNumero).toInt(&temNumero);
        if (pos_ < rtf_.size() && rtf_[pos_] == u' ') ++pos_;
        aplica(nome, temNumero ? numero : 0, temNumero);
    }

    void aplica(const QString& nome, int numero, bool temNumero) {
        if (destinosIgnorados().contains(nome)) { pilha_.back().ignorar = true; return; }
        if (nome == u"par" || nome == u"line" || nome == u"row" || nome == u"sect" || nome == u"page")
            emite(QChar(u'\n'));
        else if (nome == u"tab" || nome == u"cell") emite(QChar(u'\t'));
        else if (nome == u"uc" && temNumero) pilha_.back().ucPular = numero;
        else if (nome == u"u" && temNumero) {
            emite(QChar(static_cast<char16_t>(numero < 0 ? numero + 65536 : numero)));
            // The skip is armed after emitting, so the Unicode character itself is kept and only
            // the fallback after it is dropped.
            pularFallback_ = pilha_.back().ucPular;
        } else if (nome == u"emdash") emite(QChar(0x2014));
        else if (nome == u"endash") emite(QChar(0x2013));
        else if (nome == u"bullet") emite(QChar(0x2022));
        else if (nome == u"lquote") emite(QChar(0x2018));
        else if (nome == u"rquote") emite(QChar(0x2019));
        else if (nome == u"ldblquote") emite(QChar(0x201C));
        else if (nome == u"rdblquote") emite(QChar(0x201D));
        else if (nome == u"emspace" || nome == u"enspace") emite(QChar(u' '));
    }

    // Holds a reference to the caller's string, so the reader must not outlive it.
    const QString& rtf_;
    qsizetype pos_ = 0;
    std::vector<Grupo> pilha_;
    int pularFallback_ = 0;
    QString saida_;
};

}  // namespace

QStringList LinhasRtf(const QString& textoRico) {
    QString texto;
    // RTF is recognised only by a leading "{\rtf" after blanks. Any other text has CRLF, then lone
    // CR, turned into LF.
    if (textoRico.trimmed().startsWith(QStringLiteral("{\\rtf"))) {
        texto = LeitorRtf(textoRico).texto();
    } else {
        texto = textoRico;
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    }
    QStringList linhas = texto.split(u'\n');
    // A trailing newline would leave an empty last line, so it is dropped; an empty text still
    // yields one empty line.
    if (linhas.size() > 1 && linhas.back().isEmpty()) linhas.removeLast();
    return linhas;
}

QString TextoPlano(const QString& textoRico, bool juntar) {
    const QStringList linhas = LinhasRtf(textoRico);
    if (!juntar) return linhas.join(u'\r');
    QString r = linhas.join(u' ');
    // Quotes are removed after joining, so a quote standing between spaces leaves a double space
    // that the loop below collapses.
    r.remove(u'"');
    while (r.contains(QStringLiteral("  "))) r.replace(QStringLiteral("  "), QStringLiteral(" "));
    return r;
}

}  // namespace data
