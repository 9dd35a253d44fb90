#include "imports/leitor_csv.h"

#include <QFile>
#include <QStringDecoder>

namespace imports {

namespace {

QString decodifica(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (!utf8.hasError()) return texto;
    QStringDecoder latin(QStringConverter::Latin1);  // Windows-1252 letters lie where Latin-1 puts them
    return latin.decode(bytes);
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

Planilha leCsv(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ArquivoInvalido(QStringLiteral("Não foi possível abrir o arquivo %1").arg(caminho));
    QString texto = decodifica(f.readAll());
    if (texto.startsWith(QChar(0xFEFF))) texto.remove(0, 1);

    Planilha p;
    LinhaPlanilha linha;
    linha.numero = 1;
    QString campo;
    bool entreAspas = false;
    int quebrasEntreAspas = 0;  // a quoted field may span lines; rows keep their first line's number
    auto fechaCampo = [&] {
        linha.celulas.push_back(celulaDeTexto(campo));
        campo.clear();
    };
    auto fechaLinha = [&] {
        fechaCampo();
        const int proxima = linha.numero + 1 + quebrasEntreAspas;
        quebrasEntreAspas = 0;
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
        } else if (ch == u'"') {
            entreAspas = true;
        } else if (ch == u';') {
            fechaCampo();
        } else if (ch == u'\n') {
            fechaLinha();
        } else if (ch != u'\r') {
            campo += ch;
        }
    }
    if (!campo.isEmpty() || !linha.celulas.empty()) fechaLinha();
    return p;
}

}  // namespace imports
