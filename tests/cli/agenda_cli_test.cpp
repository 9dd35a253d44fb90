// "agenda listar": the maintenance diary of the assets database (created by init in dialect 1)
// as CSV, with its filters; a code list that is not made of known codes is refused.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace {

// Opens patrim.fdb under the test home in dialect 1, binds every entry of `valores` by name, runs
// the statement once and commits. The attachment is a local that is dropped on return, so nothing
// here holds the embedded database when the next CLI run needs it.
void executaNoPatrim(const QString& home, const QString& sql, const QVariantMap& valores = {}) {
    fb::ConnectionParams p;
    p.location = home + "/dados/contabil/patrim.fdb";
    p.name = "Patrim";
    p.dialect = 1;
    auto att = fb::Attachment::open(p);
    fb::Transaction tx(*att);
    fb::Statement st(*att, tx, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) st.bind(it.key(), it.value());
    st.execute();
    tx.commit();
}

TEST(AgendaCli, ListaComFiltros) {
    QTemporaryDir home;
    ASSERT_EQ(rodaCliAdm({"init"}, home.path()).codigo, 0);
    // Technician 5 is the RESPONSAVEL that both agenda entries name.
    executaNoPatrim(home.path(), "INSERT INTO TECNICO (FORNECEDOR, NOME, ATIVO) VALUES (5, 'ANA', 'S')");
    // Asset 70 is linked to entry 1 further down; its name is expected in that entry's CSV row.
    executaNoPatrim(home.path(), "INSERT INTO PATRIMONIO (PRODUTO, NOME) VALUES (70, 'AUTOCLAVE')");
    const char* insere = "INSERT INTO AGENDA (INDICE, DATA, DESCRICAO, PRIORIDADE, STATUS, RESPONSAVEL) VALUES (:I, :D, :T, :P, :S, 5)";
    // Entry 1 is dated 10/03/2026 at 14:00, with priority 3 and status 0.
    executaNoPatrim(home.path(), insere, {{"I", 1}, {"D", QDateTime(QDate(2026, 3, 10), QTime(14, 0))}, {"T", "Troca"}, {"P", 3}, {"S", 0}});
    // Entry 2 is dated 09/03/2026 with no time, status 100, and a description that begins with
    // '='.
    executaNoPatrim(home.path(), insere, {{"I", 2}, {"D", QDateTime(QDate(2026, 3, 9), QTime())}, {"T", "=Calibração"}, {"P", 0}, {"S", 100}});
    executaNoPatrim(home.path(), "INSERT INTO AGENDAPATRIM (AGENDA, PATRIM) VALUES (1, 70)");

    const QString csv = home.filePath("agenda.csv");
    // `--ate 10/03/2026` names only a date, yet entry 1 at 14:00 that day is still listed, so the
    // end date covers the whole day.
    SaidaCli s = rodaCliAdm({"agenda", "listar", "--de", "01/03/2026", "--ate", "10/03/2026", "--saida", csv}, home.path());
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    // The file holds the header and one row for each of the two entries.
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], "INDICE;DATA;HORA;DATAFIM;HORAFIM;TIPO;DESCRICAO;RESPONSAVEL;NOME;PRIORIDADE;PRIORITEXTO;STATUS;"
                         "SITUACAO;PATRIMONIO;AVALIACAO;CONCLUSAO");
    // Rows come in date order: entry 2 (09/03) is first even though its index is higher.
    EXPECT_TRUE(linhas[1].startsWith("2;09/03/2026;")) << linhas[1].toStdString();
    // The description that begins with '=' is written with a leading apostrophe.
    EXPECT_TRUE(linhas[1].contains(";'=Calibração;")) << linhas[1].toStdString();
    // Priority 3 is printed with the text Urgente, status 0 with Aberto, and the linked asset's
    // name follows.
    EXPECT_TRUE(linhas[2].contains(";3;Urgente;0;Aberto;AUTOCLAVE;")) << linhas[2].toStdString();

    // Without `--saida` the CSV goes to standard output. Status 100 keeps only entry 2, so the
    // header and one row give two newlines.
    s = rodaCliAdm({"agenda", "listar", "--de", "01/03/2026", "--ate", "10/03/2026", "--situacao", "100"}, home.path());
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(s.out.count('\n'), 2);

    // A value that is not a list of codes, here one carrying SQL text, is refused with exit code 1
    // and a message that names the option.
    s = rodaCliAdm({"agenda", "listar", "--de", "01/03/2026", "--ate", "10/03/2026", "--situacao", "0) or (1=1"}, home.path());
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains("Código inválido em --situacao")) << s.err.toStdString();
}

}  // namespace
