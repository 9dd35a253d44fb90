/*
 * Decodes a file's bytes to text, splits it into rows of text cells, and builds a TabelaCsv whose
 * first non-blank row names the columns. leCsv reads the file and hands textoDoArquivo's result to
 * leCsvDeTexto. TabelaCsv::leArquivo and deTexto run those steps, pass the Planilha to daPlanilha,
 * and turn ArquivoInvalido into RegraViolada with the same message. Callers then check the header
 * with exigeColunas and read fields by name through campo, converting them with dataDoCampo and
 * inteiroDoCampo.
 */
#include "imports/leitor_csv.h"

#include <QFile>
#include <QStringDecoder>

#include "data/regra_violada.h"

namespace imports {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F, where it puts the euro sign, curly
// quotes, dashes and a few letters instead of control characters (0 = unassigned: kept as is).
constexpr char16_t kWindows1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

QString deWindows1252(const QByteArray& bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* saida = texto.data();
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        *saida++ = QChar(u >= 0x80 && u < 0xA0 && kWindows1252[u - 0x80] ? kWindows1252[u - 0x80] : char16_t(u));
    }
    return texto;
}

Celula celulaDeTexto(const QString& t) {
    Celula c;
    if (!t.trimmed().isEmpty()) {
        c.tipo = Celula::Tipo::Texto;
        c.texto = t;
    }
    return c;
}

}  // namespace

QString textoDoArquivo(const QByteArray& bytes) {
    // Stateless decoding of the whole buffer at once: one invalid sequence anywhere makes the
    // whole file be read as Windows-1252, never a mix of the two.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError()) texto = deWindows1252(bytes);
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);
    return texto;
}

Planilha leCsv(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(caminho, f.errorString()));
    return leCsvDeTexto(textoDoArquivo(f.readAll()));
}

// Walks the text one character at a time: campo gathers the current field, fechaCampo stores it at
// the next column and fechaLinha stores the row. ';' and '\n' end a field or row only outside
// quotes.
Planilha leCsvDeTexto(const QString& texto) {
    Planilha p;
    LinhaPlanilha linha;
    linha.numero = 1;
    int coluna = 0;
    QString campo;
    bool entreAspas = false;
    bool temCampo = false;      // the row has a field (even an empty one) before the end of the file
    int quebrasEntreAspas = 0;  // a quoted field may span lines; rows keep their first line's number
    auto fechaCampo = [&] {
        linha.poe(coluna++, celulaDeTexto(campo));
        campo.clear();
    };
    auto fechaLinha = [&] {
        fechaCampo();
        const int proxima = linha.numero + 1 + quebrasEntreAspas;
        quebrasEntreAspas = 0;
        coluna = 0;
        temCampo = false;
        p.linhas.push_back(std::move(linha));
        linha = LinhaPlanilha();
        linha.numero = proxima;
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar ch = texto[i];
        if (entreAspas) {
            if (ch == u'"' && i + 1 < texto.size() && texto[i + 1] == u'"') {
                campo += u'"';
                ++i;
            } else if (ch == u'"') {
                entreAspas = false;
            } else if (ch == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') {
                // a line break inside a field is kept as one "\n"
            } else {
                if (ch == u'\n') ++quebrasEntreAspas;
                campo += ch;
            }
        } else if (ch == u'"' && campo.trimmed().isEmpty()) {
            campo.clear();  // spaces before the opening quote are not part of the field
            entreAspas = true;
            temCampo = true;
        } else if (ch == u';') {
            fechaCampo();
            temCampo = true;
        } else if (ch == u'\n') {
            fechaLinha();
        } else if (ch != u'\r') {
            campo += ch;
            temCampo = true;
        }
    }
    if (entreAspas)
        throw ArquivoInvalido(QStringLiteral("Linha %1: aspas abertas e nunca fechadas; o arquivo está incompleto "
                                             "ou tem aspas a mais")
                                  .arg(linha.numero));
    // Text ending in '\n' leaves temCampo false and adds no blank row; a last line without one is
    // still stored; empty text gives no rows.
    if (temCampo) fechaLinha();
    return p;
}

namespace {

bool vazia(const LinhaPlanilha& l) {
    for (int c = 0; c < l.largura(); ++c)
        if (!l.celula(c).vazia()) return false;
    return true;
}

QStringList camposDa(const LinhaPlanilha& l) {
    QStringList campos;
    for (int c = 0; c < l.largura(); ++c) campos << l.celula(c).texto;
    return campos;
}

}  // namespace

TabelaCsv TabelaCsv::leArquivo(const QString& caminho) {
    try {
        return daPlanilha(leCsv(caminho));
    } catch (const ArquivoInvalido& e) {
        throw data::RegraViolada(e.mensagem());
    }
}

TabelaCsv TabelaCsv::deTexto(const QString& texto) {
    try {
        return daPlanilha(leCsvDeTexto(texto));
    } catch (const ArquivoInvalido& e) {
        throw data::RegraViolada(e.mensagem());
    }
}

// Blank rows are skipped wherever they are; the first other row becomes the header and each later
// one keeps its untrimmed fields with its file line number, whether shorter or longer than the
// header.
TabelaCsv TabelaCsv::daPlanilha(const Planilha& planilha) {
    TabelaCsv t;
    bool temCabecalho = false;
    for (const LinhaPlanilha& l : planilha.linhas) {
        if (vazia(l)) continue;
        QStringList campos = camposDa(l);
        if (!temCabecalho) {
            for (QString& c : campos) c = c.trimmed().toUpper();
            t.cabecalho_ = campos;
            temCabecalho = true;
        } else {
            t.linhas_.push_back({l.numero, campos});
        }
    }
    if (!temCabecalho)
        throw data::RegraViolada(QStringLiteral("Arquivo vazio: falta a linha de cabeçalho com os nomes das colunas."));
    return t;
}

// Only the name asked for is upper-cased, as the header already is, so lookups ignore case:
// coluna("data") finds DATA, and the first match wins.
std::optional<int> TabelaCsv::coluna(const QString& nome) const {
    const int i = static_cast<int>(cabecalho_.indexOf(nome.toUpper()));
    return i < 0 ? std::nullopt : std::optional<int>(i);
}

// Missing required columns are reported first, then unknown ones, then repeats. contains compares
// case-sensitively against the upper-cased header, so conhecidas must hold upper-case names to
// match.
void TabelaCsv::exigeColunas(const QStringList& obrigatorias, const QStringList& conhecidas) const {
    for (const QString& nome : obrigatorias)
        if (!coluna(nome))
            throw data::RegraViolada(QStringLiteral("Linha 1: falta a coluna obrigatória ") + nome + QStringLiteral("."));
    for (const QString& nome : cabecalho_)
        if (!conhecidas.contains(nome))
            throw data::RegraViolada(QStringLiteral("Linha 1: coluna desconhecida \"") + nome + QStringLiteral("\"."));
    // indexOf gives the first position, so a later copy is caught: in A;B;A, i = 2 finds A at 0.
    for (int i = 0; i < cabecalho_.size(); ++i)
        if (cabecalho_.indexOf(cabecalho_.at(i)) != i)
            throw data::RegraViolada(QStringLiteral("Linha 1: coluna repetida ") + cabecalho_.at(i) + QStringLiteral("."));
}

QString TabelaCsv::campo(const LinhaCsv& linha, const QString& nome) const {
    const auto i = coluna(nome);
    return i && *i < linha.campos.size() ? linha.campos.at(*i).trimmed() : QString();
}

QDate dataDoCampo(const QString& texto, const QString& coluna) {
    // Empty text gives a null QDate rather than an error, so an optional column may be left blank.
    if (texto.isEmpty()) return {};
    const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw data::RegraViolada(QStringLiteral("data inválida em ") + coluna + QStringLiteral(": \"") + texto +
                           QStringLiteral("\" (use dd/mm/aaaa)."));
    return d;
}

std::optional<int> inteiroDoCampo(const QString& texto, const QString& coluna) {
    if (texto.isEmpty()) return std::nullopt;
    bool ok = false;
    const int v = texto.toInt(&ok);
    if (!ok)
        throw data::RegraViolada(QStringLiteral("número inválido em ") + coluna + QStringLiteral(": \"") + texto +
                           QStringLiteral("\"."));
    return v;
}

QString mensagemDaLinha(int linha, const QString& mensagem) {
    QString texto = mensagem;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" - "));
    texto.replace(u'\r', QStringLiteral(" - "));
    texto.replace(u'\n', QStringLiteral(" - "));
    return QStringLiteral("Linha %1: ").arg(linha) + texto;
}

}  // namespace imports
