#include "imports/leitor_xlsx.h"

#include <QXmlStreamReader>

#include "imports/arquivo_zip.h"

namespace imports {

namespace {

struct PrimeiraFolha {
    QString relacao;  // r:id of the first <sheet>
    bool datas1904 = false;
};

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
            if (alvo.startsWith(u'/')) return alvo.mid(1);
            return QStringLiteral("xl/") + alvo;
        }
    }
    throw ArquivoInvalido(QStringLiteral("A primeira folha da planilha não foi encontrada"));
}

// The text of an <si> or <is>: its <t> elements, phonetic runs left out.
QString textoDoItem(QXmlStreamReader& r) {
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
        if (r.isStartElement() && r.name() == QLatin1String("si")) textos.push_back(textoDoItem(r));
    }
    return textos;
}

// "AB12" → column 27 (0-based), row 12.
bool referencia(QStringView ref, int& coluna, int& linha) {
    int i = 0, c = 0;
    while (i < ref.size() && ref[i].isLetter()) c = c * 26 + (ref[i++].toUpper().unicode() - u'A' + 1);
    if (c == 0) return false;
    bool ok = false;
    linha = ref.mid(i).toInt(&ok);
    coluna = c - 1;
    return ok;
}

Celula celulaDe(const QString& tipo, const QString& valor, const QString& inline_,
                const std::vector<QString>& compartilhados) {
    Celula c;
    if (tipo == QLatin1String("s")) {
        bool ok = false;
        const int i = valor.toInt(&ok);
        if (ok && i >= 0 && i < static_cast<int>(compartilhados.size())) {
            c.tipo = Celula::Tipo::Texto;
            c.texto = compartilhados[static_cast<size_t>(i)];
        }
    } else if (tipo == QLatin1String("inlineStr")) {
        c.tipo = Celula::Tipo::Texto;
        c.texto = inline_;
    } else if (tipo == QLatin1String("str") || tipo == QLatin1String("e") || tipo == QLatin1String("d")) {
        c.tipo = Celula::Tipo::Texto;
        c.texto = valor;
    } else if (!valor.isEmpty()) {  // "n", "b" or no type: a number
        bool ok = false;
        c.numero = valor.toDouble(&ok);
        if (ok) c.tipo = Celula::Tipo::Numero;
        else {
            c.tipo = Celula::Tipo::Texto;
            c.texto = valor;
        }
    }
    return c;
}

std::vector<LinhaPlanilha> leFolha(const QByteArray& xml, const std::vector<QString>& compartilhados) {
    std::vector<LinhaPlanilha> linhas;
    QXmlStreamReader r(xml);
    int proximaLinha = 1;
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        if (r.name() == QLatin1String("row")) {
            LinhaPlanilha l;
            bool ok = false;
            l.numero = r.attributes().value(QLatin1String("r")).toInt(&ok);
            if (!ok) l.numero = proximaLinha;
            proximaLinha = l.numero + 1;
            linhas.push_back(std::move(l));
        } else if (r.name() == QLatin1String("c") && !linhas.empty()) {
            LinhaPlanilha& l = linhas.back();
            int coluna = static_cast<int>(l.celulas.size()), linha = 0;
            referencia(r.attributes().value(QLatin1String("r")), coluna, linha);
            const QString tipo = r.attributes().value(QLatin1String("t")).toString();
            QString valor, emLinha;
            while (!r.atEnd()) {
                r.readNext();
                if (r.isStartElement() && r.name() == QLatin1String("v")) valor = r.readElementText();
                else if (r.isStartElement() && r.name() == QLatin1String("is")) emLinha = textoDoItem(r);
                else if (r.isEndElement() && r.name() == QLatin1String("c")) break;
            }
            if (coluna >= static_cast<int>(l.celulas.size())) l.celulas.resize(static_cast<size_t>(coluna) + 1);
            l.celulas[static_cast<size_t>(coluna)] = celulaDe(tipo, valor, emLinha, compartilhados);
        }
    }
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
    if (pacote.tem(QStringLiteral("xl/sharedStrings.xml")))
        compartilhados = leTextosCompartilhados(pacote.le(QStringLiteral("xl/sharedStrings.xml")));
    Planilha p;
    p.datas1904 = primeira.datas1904;
    p.linhas = leFolha(pacote.le(folha), compartilhados);
    return p;
}

}  // namespace imports
