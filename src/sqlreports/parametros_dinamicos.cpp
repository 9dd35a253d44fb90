/*
 * Works out which of the dynamic filter's known parameter names a SQL statement really uses, and
 * turns the user's choices into bound values and printed summary lines. parametrosUsados tokenizes
 * the statement and then walks the fixed name list, so its result keeps that list's order.
 * gruposDoFiltro, valoresDosParametros and linhasDoResumo all take that result, so they see the
 * same names. limiteDeDias reads the day-limit setting, and avisoDoLimite checks the span between
 * the two dates against it.
 */
#include "sqlreports/parametros_dinamicos.h"

#include "sqlreports/verificacao_sql.h"

namespace sqlreports {

const QStringList& parametrosDoFiltro() {
    // A function-local static, built once on the first call; its order decides the order of
    // parametrosUsados' result.
    static const QStringList nomes = {
        QStringLiteral("medico1"),     QStringLiteral("medico2"),        QStringLiteral("grupo1"),
        QStringLiteral("convenio1"),   QStringLiteral("convenio2"),      QStringLiteral("especialidade1"),
        QStringLiteral("codigoamb1"),  QStringLiteral("codigoamb2"),     QStringLiteral("tipoatend"),
        QStringLiteral("data1"),       QStringLiteral("data2"),          QStringLiteral("usuario"),
        QStringLiteral("subgrupo1"),   QStringLiteral("subgrupo2"),      QStringLiteral("valor"),
        QStringLiteral("cremeb1"),     QStringLiteral("cremeb2"),        QStringLiteral("gruposus1"),
        QStringLiteral("gruposus2"),   QStringLiteral("plano1"),         QStringLiteral("unidadenegocio1"),
        QStringLiteral("cor"),         QStringLiteral("alas1"),          QStringLiteral("alas2"),
    };
    return nomes;
}

QStringList parametrosUsados(const QString& sql) {
    QSet<QString> presentes;
    // Only Parametro tokens are kept, lowered so ":DATA1" matches "data1"; the set collapses a
    // name used several times.
    for (const TokenSql& t : tokenizaSql(sql))
        if (t.tipo == TokenSql::Tipo::Parametro) presentes.insert(t.texto.toLower());
    QStringList usados;
    // Walking the fixed list, not the tokens, drops unknown parameters and fixes the order:
    // ":data2 ... :medico1" yields medico1 and then data2.
    for (const QString& nome : parametrosDoFiltro())
        if (presentes.contains(nome)) usados << nome;
    return usados;
}

GruposDoFiltro gruposDoFiltro(const QStringList& usados) {
    GruposDoFiltro g;
    g.data1 = usados.contains(QStringLiteral("data1"));
    g.data2 = usados.contains(QStringLiteral("data2"));
    g.grupo = usados.contains(QStringLiteral("grupo1"));
    g.convenio1 = usados.contains(QStringLiteral("convenio1"));
    g.convenio2 = usados.contains(QStringLiteral("convenio2"));
    g.codigoAmb1 = usados.contains(QStringLiteral("codigoamb1"));
    g.codigoAmb2 = usados.contains(QStringLiteral("codigoamb2"));
    g.tipoAtendimento = usados.contains(QStringLiteral("tipoatend"));
    return g;
}

QVariantMap valoresDosParametros(const ValoresDoFiltro& v, const QStringList& usados) {
    QVariantMap out;
    // Blank or whitespace-only text becomes NULL; any other text is bound trimmed.
    auto texto = [](const QString& s) { return s.trimmed().isEmpty() ? QVariant() : QVariant(s.trimmed()); };
    for (const QString& nome : usados) {
        QVariant valor;
        // An unset (invalid) date binds NULL. Names without an input, such as medico1 or valor,
        // match no branch and keep the null QVariant.
        if (nome == QStringLiteral("data1")) valor = v.data1.isValid() ? QVariant(v.data1) : QVariant();
        else if (nome == QStringLiteral("data2")) valor = v.data2.isValid() ? QVariant(v.data2) : QVariant();
        else if (nome == QStringLiteral("grupo1")) valor = texto(v.grupo);
        else if (nome == QStringLiteral("convenio1")) valor = texto(v.convenio1);
        else if (nome == QStringLiteral("convenio2")) valor = texto(v.convenio2);
        else if (nome == QStringLiteral("codigoamb1")) valor = texto(v.codigoAmb1);
        else if (nome == QStringLiteral("codigoamb2")) valor = texto(v.codigoAmb2);
        else if (nome == QStringLiteral("tipoatend")) valor = texto(v.tiposAtendimento.join(u','));
        // Keys are upper case, so "data1" is stored as "DATA1".
        out.insert(nome.toUpper(), valor);
    }
    return out;
}

QStringList linhasDoResumo(const ValoresDoFiltro& v, const GruposDoFiltro& g) {
    QStringList linhas;
    if (g.grupo) linhas << QStringLiteral("Grupo Profissional: ") + v.nomeGrupo;
    if (g.convenios()) {
        // When only convenio2 is used, its value shows alone; when both are used, the line reads
        // "A até B".
        QString l = QStringLiteral("Convênio: ") + (g.convenio1 ? v.convenio1 : v.convenio2);
        if (g.convenio1 && g.convenio2) l += QStringLiteral(" até ") + v.convenio2;
        linhas << l;
    }
    if (g.procedimentos()) {
        QString l = QStringLiteral("Código AMB: ") + (g.codigoAmb1 ? v.codigoAmb1 : v.codigoAmb2);
        if (g.codigoAmb1 && g.codigoAmb2) l += QStringLiteral(" até ") + v.codigoAmb2;
        linhas << l;
    }
    if (g.datas()) {
        const QString fmt = QStringLiteral("dd/MM/yyyy");
        QString l = QStringLiteral("Data: ") + (g.data1 ? v.data1 : v.data2).toString(fmt);
        if (g.data1 && g.data2) l += QStringLiteral(" até ") + v.data2.toString(fmt);
        linhas << l;
    }
    return linhas;
}

int limiteDeDias(const QString& valorParametro) {
    bool ok = false;
    const int dias = valorParametro.trimmed().toInt(&ok);
    // Blank, non-numeric or negative text gives 366; "0" passes through as 0, meaning no limit.
    if (!ok || dias < 0) return kLimiteDiasPadrao;
    return dias;
}

std::optional<QString> avisoDoLimite(const QDate& de, const QDate& ate, int limiteDias) {
    if (limiteDias <= 0 || !de.isValid() || !ate.isValid()) return std::nullopt;
    // daysTo counts from de to ate. For example, 01/01 to 01/01 of a non-leap year is 365, which
    // is within 366, so no warning. A reversed span is negative and never warns.
    if (de.daysTo(ate) <= limiteDias) return std::nullopt;
    // The \r splits the message into two lines.
    return QStringLiteral("Limite de Retirada do Relatório é maior que o limite imposto pelo CPD!\rLimite é de ") +
           QString::number(limiteDias) + QStringLiteral(" dias");
}

}  // namespace sqlreports
