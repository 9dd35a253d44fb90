/*
 * Exports every posting line as a plain-text journal for the ledger program. caminhosDoPlano first
 * maps each account code to a colon-joined path of the chart codes that prefix its CONTAS.
 * exportaDiarioLedger then reads the lines in one read-only transaction in date, number and
 * sequence order. It writes a dated header whenever NUMERO changes and one indented
 * account-and-amount line per row, gathering output in a buffer that is written in chunks.
 */
#include "reports/diario_ledger.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <stdexcept>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/money/money.h"

namespace reports {

namespace {

// Chart path of each account: the codes of the chart that prefix it, joined by ':'.
QHash<int, QByteArray> caminhosDoPlano(fb::Attachment& att, fb::Transaction& tx) {
    // Used only as a set of the chart's CONTAS strings.
    QHash<QString, int> existe;
    QHash<int, QString> contas;
    fb::Statement st(att, tx, QStringLiteral("SELECT CODIGOCONTABIL, CONTAS FROM PLANOCONTAS"));
    auto rs = st.executeQuery();
    while (rs.next()) {
        const QString c = rs.text(1).trimmed();
        existe.insert(c, 1);
        contas.insert(rs.getInt(0).value_or(0), c);
    }
    QHash<int, QByteArray> caminhos;
    // Example: for CONTAS "111" with "1" and "11" in the chart, the path is "1:11:111". Prefixes
    // absent from the chart are skipped, and the account itself always comes last.
    for (auto it = contas.cbegin(); it != contas.cend(); ++it) {
        QStringList partes;
        for (qsizetype len = 1; len < it.value().size(); ++len)
            if (existe.contains(it.value().left(len))) partes << it.value().left(len);
        partes << it.value();
        caminhos.insert(it.key(), partes.join(u':').toUtf8());
    }
    return caminhos;
}

// Swaps the decimal comma from plain() for the point the journal format uses.
QByteArray comPonto(money::Money m) {
    QByteArray s = m.plain().toUtf8();
    s.replace(',', '.');
    return s;
}

}  // namespace

qint64 exportaDiarioLedger(fb::Attachment& att, const QString& caminho) {
    QFile f(caminho);
    const auto falha = [&] {
        return std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo %1").arg(QFileInfo(caminho).absoluteFilePath()).toStdString());
    };
    // The file is opened before any query, so an unwritable path fails before database work
    // starts.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw falha();
    fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
    const QHash<int, QByteArray> caminhos = caminhosDoPlano(att, tx);
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT LANCACONTABIL1.NUMERO, LANCACONTABIL1.DATA, LANCACONTABIL2.CODIGOCONTABIL,"
                                    " LANCACONTABIL2.TIPO, ARRED2(LANCACONTABIL2.VALOR)"
                                    " FROM LANCACONTABIL2 JOIN LANCACONTABIL1 ON LANCACONTABIL1.NUMERO = LANCACONTABIL2.NUMERO"
                                    " ORDER BY LANCACONTABIL1.DATA, LANCACONTABIL1.NUMERO, LANCACONTABIL2.SEQUENCIA"));
    auto rs = st.executeQuery();
    QByteArray buf;
    qint64 linhas = 0;
    // Starts at -1 so the first row opens a transaction header.
    int numeroAtual = -1;
    while (rs.next()) {
        const int numero = rs.getInt(0).value_or(0);
        if (numero != numeroAtual) {
            numeroAtual = numero;
            buf += '\n' + rs.getDate(1).value_or(QDate()).toString(QStringLiteral("yyyy/MM/dd")).toUtf8() + " #"
                 + QByteArray::number(numero) + '\n';
        }
        money::Money v = rs.getMoney(4).value_or(money::Money());
        // Non-"D" lines are negated, so a posting whose debits equal its credits sums to zero.
        if (rs.text(3) != u"D") v = -v;
        // An account code missing from the chart gets an empty path.
        buf += "    " + caminhos.value(rs.getInt(2).value_or(0)) + "  " + comPonto(v) + '\n';
        ++linhas;
        // Writes once the buffer passes 1 MiB to bound memory; a short write throws.
        if (buf.size() > (1 << 20)) {
            if (f.write(buf) != buf.size()) throw falha();
            buf.clear();
        }
    }
    // The last write is also flushed, and a failed flush throws the same error.
    if (f.write(buf) != buf.size() || !f.flush()) throw falha();
    return linhas;
}

}  // namespace reports
