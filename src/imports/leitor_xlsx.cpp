/*
 * Reads the first sheet of an .xlsx package into rows of cells. leXlsx takes the first sheet's
 * relation id and date system from the workbook and finds the sheet's part through the workbook's
 * relations. It loads the shared texts, when present, before the sheet, since cells of type "s"
 * index into that list. Cell references, row numbers and text indices are checked as they are
 * read, each failure throwing ArquivoInvalido.
 */
#include "imports/leitor_xlsx.h"

#include <QXmlStreamReader>
#include <optional>

#include "imports/arquivo_zip.h"

namespace imports {

namespace {

struct PrimeiraFolha {
    QString relacao;  // r:id of the first <sheet>
    bool datas1904 = false;
};

// Only the first <sheet> sets relacao; its r:id attribute is matched by its local name "id",
// whatever prefix the file gives the namespace.
PrimeiraFolha lePastaDeTrabalho(const QByteArray& xml) {
    PrimeiraFolha f;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == QLatin1String("workbookPr")) {
            const auto v = r.attributes().value(QLatin1String("date1904"));
            f.datas1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (r.name() == QLatin1String("sheet") && f.relacao.isEmpty()) {
            for (const auto& a : r.attributes())
                if (a.name() == QLatin1String("id")) f.relacao = a.value().toString();
        }
    }
    if (f.relacao.isEmpty()) throw ArquivoInvalido(QStringLiteral("A planilha não tem nenhuma folha"));
    return f;
}

QString alvoDaRelacao(const QByteArray& xml, const QString& id) {
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("Relationship") &&
            r.attributes().value(QLatin1String("Id")) == id) {
            QString alvo = r.attributes().value(QLatin1String("Target")).toString();
            // A Target starting with '/' is a path from the package root; any other is relative to
            // xl/, where workbook.xml sits.
            if (alvo.startsWith(u'/')) return alvo.mid(1);
            return QStringLiteral("xl/") + alvo;
        }
    }
    throw ArquivoInvalido(QStringLiteral("A primeira folha da planilha não foi encontrada"));
}

// The text of an <si> or <is>: its <t> elements, phonetic runs left out.
QString textoDoItem(QXmlStreamReader& r) {
    // Called on the start of an <si> or <is>; fim keeps that name so reading stops at its own end
    // tag. readElementText consumes each </t>, and the counter skips any <t> inside <rPh>, however
    // deeply nested.
    const QString fim = r.name().toString();
    QString texto;
    int foneticos = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            if (r.name() == QLatin1String("rPh")) ++foneticos;
            else if (r.name() == QLatin1String("t") && foneticos == 0) texto += r.readElementText();
        } else if (r.isEndElement()) {
            if (r.name() == QLatin1String("rPh")) --foneticos;
            else if (r.name() == fim) break;
        }
    }
    return texto;
}

std::vector<QString> leTextosCompartilhados(const QByteArray& xml) {
    std::vector<QString> textos;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Every <si> adds one entry, even an empty one, so the vector index equals the index that
        // cells use.
        if (r.isStartElement() && r.name() == QLatin1String("si")) textos.push_back(textoDoItem(r));
    }
    // A damaged list would shift or drop the texts that cells point to: the sheet cannot be trusted.
    if (r.hasError())
        throw ArquivoInvalido(
            QStringLiteral("A lista de textos da planilha (sharedStrings.xml) está danificada: %1").arg(r.errorString()));
    return textos;
}

ArquivoInvalido referenciaInvalida(QStringView ref) {
    return ArquivoInvalido(QStringLiteral("A folha da planilha tem uma referência de célula inválida: \"%1\" "
                                          "(as células vão de A1 a XFD1048576)")
                               .arg(ref.left(40)));
}

ArquivoInvalido linhaInvalida(QStringView numero) {
    return ArquivoInvalido(QStringLiteral("A folha da planilha tem um número de linha inválido: \"%1\" "
                                          "(as linhas vão de 1 a 1048576)")
                               .arg(numero.left(40)));
}

// A row number of the sheet (1..1048576), or nullopt.
std::optional<int> numeroDeLinha(QStringView texto) {
    if (texto.isEmpty() || texto.size() > 7) return std::nullopt;
    int n = 0;
    for (const QChar ch : texto) {
        if (ch < u'0' || ch > u'9') return std::nullopt;
        n = n * 10 + (ch.unicode() - u'0');
    }
    if (n < 1 || n > kLinhasDaPlanilha) return std::nullopt;
    return n;
}

// "AB12" → column 27 (0-based); throws when the text is not a cell reference within A1..XFD1048576.
int colunaDaReferencia(QStringView ref) {
    qsizetype i = 0;
    int c = 0;
    // Letters are read as a base-26 number with A = 1: AB gives 1 × 26 + 2 = 28, returned as 27.
    // Checking after each letter keeps a long run of letters from overflowing; XFD is exactly
    // 16384.
    for (; i < ref.size() && ((ref[i] >= u'A' && ref[i] <= u'Z') || (ref[i] >= u'a' && ref[i] <= u'z')); ++i) {
        c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
        if (c > kColunasDaPlanilha) throw referenciaInvalida(ref);
    }
    // No letters, or anything but a valid row number after them (A0, 12, A1B), is refused.
    if (c == 0 || !numeroDeLinha(ref.mid(i))) throw referenciaInvalida(ref);
    return c - 1;
}

// Chooses the cell's kind from its t attribute: "s" is an index into compartilhados, "inlineStr"
// takes the text read from <is>, "str", "e" and "d" keep <v> as text, and anything else with a
// value is parsed as a number.
Celula celulaDe(const QString& tipo, const QString& valor, const QString& inline_,
                const std::vector<QString>& compartilhados, const QString& onde) {
    Celula c;
    if (tipo == QLatin1String("s")) {
        bool ok = false;
        const int i = valor.toInt(&ok);
        // A cell whose text is missing would be read as empty: an amount or a side lost in silence.
        if (!ok || i < 0 || i >= static_cast<int>(compartilhados.size()))
            throw ArquivoInvalido(QStringLiteral("A célula %1 da planilha aponta para o texto compartilhado \"%2\", "
                                                 "que não existe: a planilha está danificada")
                                      .arg(onde, valor.left(40)));
        c.tipo = Celula::Tipo::Texto;
        c.texto = compartilhados[static_cast<size_t>(i)];
    } else if (tipo == QLatin1String("inlineStr")) {
        c.tipo = Celula::Tipo::Texto;
        c.texto = inline_;
    } else if (tipo == QLatin1String("str") || tipo == QLatin1String("e") || tipo == QLatin1String("d")) {
        c.tipo = Celula::Tipo::Texto;
        c.texto = valor;
    } else if (!valor.isEmpty()) {  // "n", "b" or no type: a number
        bool ok = false;
        c.numero = valor.toDouble(&ok);
        // A value that is not a number is kept as text rather than lost; an empty <v> with a
        // numeric or absent type gives an empty cell.
        if (ok) c.tipo = Celula::Tipo::Numero;
        else {
            c.tipo = Celula::Tipo::Texto;
            c.texto = valor;
        }
    }
    return c;
}

// Rows are kept in file order. A <row> without r follows the previous row, and a <c> without r
// takes the column after the previous cell in its row; cells met before any <row> are ignored.
std::vector<LinhaPlanilha> leFolha(const QByteArray& xml, const std::vector<QString>& compartilhados) {
    std::vector<LinhaPlanilha> linhas;
    QXmlStreamReader r(xml);
    int proximaLinha = 1, proximaColuna = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == QLatin1String("row")) {
            LinhaPlanilha l;
            const auto numero = r.attributes().value(QLatin1String("r"));
            if (numero.isEmpty()) {
                // Checked before use, so an implied number past the last row throws instead of
                // being stored.
                if (proximaLinha > kLinhasDaPlanilha) throw linhaInvalida(QString::number(proximaLinha));
                l.numero = proximaLinha;
            } else if (const auto n = numeroDeLinha(numero)) {
                l.numero = *n;
            } else {
                throw linhaInvalida(numero);
            }
            // Counting continues from whatever this row was, so a row without r after r="5"
            // becomes 6.
            proximaLinha = l.numero + 1;
            proximaColuna = 0;
            linhas.push_back(std::move(l));
        } else if (r.name() == QLatin1String("c") && !linhas.empty()) {
            LinhaPlanilha& l = linhas.back();
            const auto ref = r.attributes().value(QLatin1String("r"));
            if (ref.isEmpty() && proximaColuna >= kColunasDaPlanilha) throw referenciaInvalida(u"XFD+1");
            const int coluna = ref.isEmpty() ? proximaColuna : colunaDaReferencia(ref);
            proximaColuna = coluna + 1;
            const QString onde = ref.isEmpty() ? QStringLiteral("da linha %1").arg(l.numero) : ref.toString();
            const QString tipo = r.attributes().value(QLatin1String("t")).toString();
            QString valor, emLinha;
            // Reads through </c>, so the outer loop never sees a cell's <v> or <is>; if <v>
            // appears twice, the last one wins.
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == QLatin1String("v")) valor = r.readElementText();
                else if (r.isStartElement() && r.name() == QLatin1String("is")) emLinha = textoDoItem(r);
                else if (r.isEndElement() && r.name() == QLatin1String("c")) break;
            }
            l.poe(coluna, celulaDe(tipo, valor, emLinha, compartilhados, onde));
        }
    }
    // Checked only after the loop, so damage anywhere in the sheet refuses the whole file even
    // when rows before it were read.
    if (r.hasError())
        throw ArquivoInvalido(QStringLiteral("A folha da planilha está danificada: %1").arg(r.errorString()));
    return linhas;
}

}  // namespace

Planilha leXlsx(const QString& caminho) {
    ArquivoZip pacote(caminho);
    const PrimeiraFolha primeira = lePastaDeTrabalho(pacote.le(QStringLiteral("xl/workbook.xml")));
    const QString folha = alvoDaRelacao(pacote.le(QStringLiteral("xl/_rels/workbook.xml.rels")), primeira.relacao);
    std::vector<QString> compartilhados;
    // Without sharedStrings.xml the list stays empty and any "s" cell throws in celulaDe.
    if (pacote.tem(QStringLiteral("xl/sharedStrings.xml")))
        compartilhados = leTextosCompartilhados(pacote.le(QStringLiteral("xl/sharedStrings.xml")));
    Planilha p;
    p.datas1904 = primeira.datas1904;
    p.linhas = leFolha(pacote.le(folha), compartilhados);
    return p;
}

}  // namespace imports
