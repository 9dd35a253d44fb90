/*
 * Stores a row as two parallel lists, upper-cased column names and their values, which deLinha and
 * define keep in step. Every lookup upper-cases the name it is given, so access ignores case.
 */
#include "data/session/registro.h"

#include "data/fb/row.h"

namespace data {

Registro Registro::deLinha(const fb::Row& linha, const QSet<QString>& omitir) {
    Registro r;
    for (int i = 0; i < linha.columnCount(); ++i) {
        const QString nome = linha.columnName(i).toUpper();
        if (omitir.contains(nome)) continue;
        r.colunas_ << nome;
        r.valores_ << linha.value(i);
    }
    return r;
}

QVariant Registro::valor(const QString& coluna) const {
    const qsizetype i = colunas_.indexOf(coluna.toUpper());
    return i < 0 ? QVariant() : valores_.at(i);
}

QString Registro::texto(const QString& coluna) const {
    const QVariant v = valor(coluna);
    if (v.isNull()) return {};
    QString t = v.toString();
    while (t.endsWith(u' ')) t.chop(1);
    return t;
}

std::optional<qint64> Registro::inteiro(const QString& coluna) const {
    const QVariant v = valor(coluna);
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    // NULL and text that is not a whole number both give nullopt; "12" gives 12.
    return (v.isNull() || !ok) ? std::nullopt : std::optional<qint64>(n);
}

void Registro::define(const QString& coluna, const QVariant& valor) {
    const QString nome = coluna.toUpper();
    const qsizetype i = colunas_.indexOf(nome);
    // A new name is appended at the end; an existing name keeps its position and only its value
    // changes.
    if (i < 0) {
        colunas_ << nome;
        valores_ << valor;
    } else {
        valores_[i] = valor;
    }
}

}  // namespace data
