/*
 * Lays out a saved report as fixed-width text lines. The constructor matches each result column to
 * its field row by name, keeping plain columns in colunas_ and one grouping column per level in
 * grupos_, sorted by level. The other methods write the header, rows, group headers and footers,
 * and the final summary with the same widths, separators and optional seven-character numbering
 * prefix, so values line up under their titles. valorDoGrupo and the caller's totals supply the
 * amounts the footers and summary print.
 */
#include "sqlreports/linhas_relatorio.h"

#include <algorithm>

#include "data/common/texto.h"
#include "sqlreports/formato_campo.h"

namespace sqlreports {

LinhasRelatorio::LinhasRelatorio(const RelatorioSql& relatorio, const QStringList& camposResultado)
    : numera_(relatorio.ordem == QStringLiteral("1")) {
    for (int i = 0; i < camposResultado.size(); ++i) {
        const QString nome = camposResultado.at(i);
        Coluna c;
        c.indice = i;
        c.campo = nome;
        auto it = std::find_if(relatorio.campos.begin(), relatorio.campos.end(), [&](const CampoRelatorio& f) {
            return f.campo.trimmed().compare(nome, Qt::CaseInsensitive) == 0;
        });
        // A result column with no field row is titled with its own name and is at least 12
        // characters wide.
        if (it == relatorio.campos.end()) {
            c.titulo = nome;
            c.tamanho = std::max<int>(int(nome.size()), 12);
        } else {
            c.titulo = it->titulo;
            // A negative TAMANHO becomes 0, so only the group-total copies made below carry the -1
            // that hides a column.
            c.tamanho = std::max(0, it->tamanho);
            const QString a = it->alinhamento.trimmed().toUpper();
            // Only the first letter counts, E when blank; alinha pads D and C on the left and any
            // other letter on the right.
            c.alinhamento = a.isEmpty() ? u'E' : a.at(0);
            c.mascara = it->mascara;
            c.totaliza = it->totaliza.trimmed().toUpper() == QStringLiteral("S");
            c.totalGrupo = it->totalGrupo.trimmed().toUpper() == QStringLiteral("S");
            c.nivel = it->nivelGrupo();
            c.grafico = it->grafico;
        }
        if (c.nivel > 0) {
            // Only the first column found at each level becomes that level's group; a later column
            // at the same level is neither grouped nor shown.
            const bool jaHa = std::any_of(grupos_.begin(), grupos_.end(), [&](const Coluna& g) { return g.nivel == c.nivel; });
            if (!jaHa) grupos_.push_back(c);
            // A grouping column still adds to the group total when asked to.
            if (c.totalGrupo) colunas_.push_back(Coluna{c.indice, c.campo, c.titulo, -1, c.alinhamento, c.mascara,
                                                          false, true, c.nivel, c.grafico});
        } else {
            colunas_.push_back(c);
        }
    }
    // Sorted so that the front of grupos_ is the outermost level, 1 when present.
    std::sort(grupos_.begin(), grupos_.end(), [](const Coluna& a, const Coluna& b) { return a.nivel < b.nivel; });
}

bool LinhasRelatorio::rodapeDeGrupo() const {
    // A group footer is written only when level 1 exists and some column, shown or hidden, asks
    // for group totals.
    const bool nivel1 = !grupos_.empty() && grupos_.front().nivel == 1;
    const bool total = std::any_of(colunas_.begin(), colunas_.end(), [](const Coluna& c) { return c.totalGrupo; });
    return nivel1 && total;
}

bool LinhasRelatorio::temResumo() const {
    return std::any_of(colunas_.begin(), colunas_.end(), [](const Coluna& c) { return c.totaliza; });
}

QString LinhasRelatorio::alinha(const QString& texto, int tamanho, QChar alinhamento) {
    if (alinhamento == u'D' || alinhamento == u'C') return data::PadEsquerda(texto, tamanho);
    return data::PadDireita(texto, tamanho);
}

QString LinhasRelatorio::cabecalho() const {
    QString s = numera_ ? QStringLiteral("  Ord  ") : QString();
    for (const Coluna& c : colunas_)
        if (c.tamanho >= 0) s += alinha(c.titulo, c.tamanho, c.alinhamento) + u' ';
    return s;
}

QString LinhasRelatorio::linha(int numero, const QVariantList& valores) const {
    QString s = numera_ ? data::PadEsquerda(QString::number(numero), 5) + QStringLiteral("  ") : QString();
    for (const Coluna& c : colunas_) {
        if (c.tamanho < 0) continue;
        const QVariant v = valores.value(c.indice);
        // A null value is written as blanks the width of its column.
        if (v.isNull()) s += QString(c.tamanho, u' ');
        else s += alinha(formataValor(v, c.mascara), c.tamanho, c.alinhamento);
        s += u' ';
    }
    return s;
}

QString LinhasRelatorio::cabecalhoGrupo(const Coluna& grupo, const QVariantList& valores) const {
    return grupo.titulo + QStringLiteral(": ") + formataValor(valores.value(grupo.indice), grupo.mascara);
}

// Example without numbering: shown columns of widths 10 and 12, the second totalled, give fim = 10
// + 1 + 12 = 23, so the amount ends at character 23. If no shown column asks for group totals, fim
// runs past every column. When the room is too small, "Total " is followed by the amount.
QString LinhasRelatorio::rodapeGrupo(double total) const {
    const QString valor = formataNumero(total, QStringLiteral("#,##0.00"));
    // "Total" at the start of the line, the amount ending under the first totalled column.
    int fim = numera_ ? 7 : 0;
    for (const Coluna& c : colunas_) {
        if (c.tamanho < 0) continue;
        fim += c.tamanho;
        if (c.totalGrupo) break;
        fim += 1;
    }
    const QString rotulo = QStringLiteral("Total");
    if (fim - int(rotulo.size()) > int(valor.size())) return rotulo + data::PadEsquerda(valor, fim - int(rotulo.size()));
    return rotulo + u' ' + valor;
}

QString LinhasRelatorio::resumo(const std::vector<double>& totais) const {
    // The same prefix and columns as the lines, so each total stands under its column.
    QString s = numera_ ? QString(7, u' ') : QString();
    for (size_t i = 0; i < colunas_.size(); ++i) {
        const Coluna& c = colunas_[i];
        if (c.tamanho < 0) continue;
        if (c.totaliza) {
            // totais is indexed by position in colunas_, hidden copies included; a missing entry
            // prints as 0.
            const double t = i < totais.size() ? totais[i] : 0.0;
            // A blank mask gives the total two decimals; any other mask is passed on, and
            // formataValor resolves keywords itself.
            const QString padrao = resolveFormato(c.mascara).trimmed().isEmpty() ? QStringLiteral("#,##0.00") : c.mascara;
            s += alinha(formataValor(t, padrao), c.tamanho, c.alinhamento);
        } else {
            s += QString(c.tamanho, u' ');
        }
        s += u' ';
    }
    return s;
}

// Sums the numeric values of every group-total column, hidden grouping copies included; null or
// text values add nothing.
double LinhasRelatorio::valorDoGrupo(const QVariantList& valores) const {
    double total = 0;
    for (const Coluna& c : colunas_)
        if (c.totalGrupo && valorNumerico(valores.value(c.indice))) total += valores.value(c.indice).toDouble();
    return total;
}

}  // namespace sqlreports
