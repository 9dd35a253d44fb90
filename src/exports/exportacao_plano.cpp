/*
 * Writes the chart of accounts to a text file, one quoted, comma-separated line per account, in
 * CONTAS order. exportaPlano counts the accounts for the progress total, then writes each row
 * through linhaPlano into an ArquivoTexto and commits only after the last row. codigoComPontos
 * turns the digit string into its dotted form.
 */
#include "exports/exportacao_plano.h"

#include <QDir>
#include <QFileInfo>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "exports/arquivo_texto.h"

namespace exports {

namespace {

QString entreAspas(const QString& texto) {
    QString t = texto;
    // CRLF is replaced before the single characters, so a Windows line break becomes one space,
    // not two.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    t.replace(u'\r', u' ');
    t.replace(u'\n', u' ');
    t.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + t + u'"';
}

}  // namespace

QString codigoComPontos(const QString& contas) {
    static const int niveis[] = {1, 1, 1, 2, 3};
    QString saida;
    qsizetype pos = 0;
    for (int largura : niveis) {
        // A code shorter than the levels stops early, and an empty code gives an empty string.
        if (pos >= contas.size()) break;
        if (pos > 0) saida += u'.';
        saida += contas.mid(pos, largura);
        pos += largura;
    }
    // Example: "3110100123" fills all five levels up to position 8, and the remaining "23" joins
    // the last level, giving "3.1.1.01.00123".
    if (pos < contas.size()) saida += contas.mid(pos);
    return saida;
}

QString linhaPlano(int codigoContabil, const QString& contas, const QString& nome) {
    const QString codigo = contas.trimmed();
    const qsizetype n = codigo.size();
    // The length is taken after trimming, so a code padded with spaces in the column is judged by
    // its digits alone; "3110", with four digits, gives "A".
    const bool titulo = n == 1 || n == 2 || n == 3 || n == 5;
    return QStringList{entreAspas(QString::number(codigoContabil)), entreAspas(titulo ? QStringLiteral("T") : QStringLiteral("A")),
                       entreAspas(codigoComPontos(codigo)), entreAspas(nome)}
        .join(u',');
}

ResultadoExportacao exportaPlano(fb::Attachment& contabil, const QString& caminho, const Progresso& progresso) {
    ArquivoTexto arquivo(caminho);
    ResultadoExportacao r;
    r.arquivo = QDir::toNativeSeparators(QFileInfo(caminho).absoluteFilePath());
    {
        fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
        qint64 total = 0;
        {
            fb::Statement c(contabil, tx, QStringLiteral("SELECT COUNT(*) FROM PLANOCONTAS"));
            auto rs = c.executeQuery();
            if (rs.next()) total = rs.getInt64(0).value_or(0);
        }
        // The reduced code breaks ties, so the same chart always gives the same file.
        fb::Statement st(contabil, tx,
                         QStringLiteral("SELECT CODIGOCONTABIL, CONTAS, NOME, TIPO FROM PLANOCONTAS"
                                        " ORDER BY CONTAS ASC, CODIGOCONTABIL ASC"));
        auto rs = st.executeQuery();
        qint64 feitos = 0;
        while (rs.next()) {
            arquivo.escreveLinha(linhaPlano(rs.getInt(0).value_or(0), rs.text(1), rs.text(2)));
            // feitos is counted only when a callback exists. Stopping discards the file and
            // returns zero lines.
            if (progresso && ++feitos % 500 == 0 && !progresso(feitos, total)) {
                arquivo.descarta();
                r.interrompida = true;
                return r;
            }
        }
        // The answer to the final callback is ignored, since every row has already been written.
        if (progresso) progresso(feitos, std::max(total, feitos));
    }
    arquivo.conclui();
    r.linhas = arquivo.linhas();
    return r;
}

}  // namespace exports
