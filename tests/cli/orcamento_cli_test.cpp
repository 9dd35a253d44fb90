// contabil-cli prestacao (the budget-accountability statements) and orcamento (the finance
// budget's planning sheet and proposal) on databases made by "init".
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "budget/planejamento.h"
#include "budget/planilha_planejamento.h"
#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "reports/livro_teste.h"
#include "support/temp_database.h"

namespace {

using Saida = SaidaCli;

// Accounting: revenue 31101001 collects 1.000 (centre 1) and 200 in 2024; expense 41101001 spends
// 300; budgets for 2024. Finance: natures 1, 1.1, 1.1.01, 1.1.02, departments 1 and 2, a few
// movements of 2024.
class OrcamentoCli : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        home_ = new QTemporaryDir;
        ASSERT_EQ(roda({"init"}).codigo, 0);
        auto att = abre("contabil");
        livro_teste::planoPadrao(*att);
        livro_teste::centro(*att, 1, "CENTRO 1");
        // Entry 1 carries centre 1 on both legs and entry 2 carries none, so filtering by
        // --centros 1 leaves only the 1.000 of revenue.
        livro_teste::lancamento(*att, 1, QDate(2024, 3, 10), "Venda", {{5, 'D', 1000, 1}, {18, 'C', 1000, 1}});
        livro_teste::lancamento(*att, 2, QDate(2024, 4, 10), "Venda", {{5, 'D', 200}, {18, 'C', 200}});
        livro_teste::lancamento(*att, 3, QDate(2024, 6, 20), "Luz", {{23, 'D', 300}, {5, 'C', 300}});
        testing_support::executa(*att, "INSERT INTO ORCAMENTO (CODIGO, ANO, VALOR) VALUES (18, 2024, 1000)");
        testing_support::executa(*att, "INSERT INTO ORCAMENTO (CODIGO, ANO, VALOR) VALUES (23, 2024, 250)");
        // The 2025 row of code 23 is the one that feeds the proposal and the ORCAMENTO1 column.
        testing_support::executa(*att, "INSERT INTO ORCAMENTO (CODIGO, ANO, VALOR) VALUES (23, 2025, 400)");

        auto fin = abre("financeiro");
        const char* naturezas[] = {"1", "1.1", "1.1.01", "1.1.02"};
        // Natures get CUSTOS 1 to 4 in array order, so 3 is 1.1.01 and 4 is 1.1.02, the codes the
        // planning test edits.
        for (int i = 0; i < 4; ++i)
            testing_support::executa(*fin, QStringLiteral("INSERT INTO CUSTOS (CUSTOS, CONTAS, A_NOME, TIPOCUSTO, LISTAR) "
                                                          "VALUES (%1, '%2', 'NATUREZA %2', 'D', 'N')")
                                               .arg(i + 1)
                                               .arg(QLatin1String(naturezas[i])));
        testing_support::executa(*fin, "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (1, 'ADM')");
        testing_support::executa(*fin, "INSERT INTO DEPARTAMENTO (DEPTO, A_NOME) VALUES (2, 'OBRA')");
        // Movement 1 (February, 150 on nature 3 / department 1) is what exporting month 2 picks
        // up; movement 2 (May, 40 on nature 4 / department 2) falls outside that month.
        testing_support::executa(*fin, "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (1, 'E', '2024-02-01')");
        testing_support::executa(*fin, "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, DEPTO, VALOR) VALUES (1, 1, 3, 1, 150)");
        testing_support::executa(*fin, "INSERT INTO MOVIMEN (NUMERO, TIPO, DATA1) VALUES (2, 'S', '2024-05-01')");
        testing_support::executa(*fin, "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CUSTOS, DEPTO, VALOR) VALUES (2, 2, 4, 2, 40)");
    }
    static void TearDownTestSuite() { delete home_; }

    static std::unique_ptr<fb::Attachment> abre(const QString& banco) { return abreBancoCli(home_->path(), banco); }
    // The default password is the one "init" was given in SetUpTestSuite.
    static Saida roda(const QStringList& args, const QString& senha = "adm") {
        return rodaCli(args, home_->path(), senha.toUtf8());
    }
    static QStringList csv(const QStringList& args) {
        const QString arq = home_->filePath("saida.csv");
        // The old file is removed first, so a failed run cannot leave the previous output to be
        // read; if no file was written, the result is an empty list.
        QFile::remove(arq);
        const Saida s = roda(args + QStringList{"--saida", arq});
        EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
        QFile f(arq);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    // CONTAS → the value of a column, from a CSV with a header.
    static QHash<QString, QString> coluna(const QStringList& linhas, const QString& nome) {
        const QStringList cab = linhas.value(0).split(';');
        const qsizetype k = cab.indexOf(nome);
        QHash<QString, QString> r;
        // The key is the second field of each data row, which is CONTAS in every header checked
        // here; if nome is missing from the header, k is -1 and section takes the last field.
        for (const QString& l : linhas.mid(1)) r.insert(l.section(';', 1, 1), l.section(';', int(k), int(k)));
        return r;
    }
    static QTemporaryDir* home_;
};

QTemporaryDir* OrcamentoCli::home_ = nullptr;

// The executed column of the statements is the trial balance's balance of the same accounts,
// period and centres.
TEST_F(OrcamentoCli, ExecutadoIgualAoBalancete) {
    // Each statement is compared twice: once over all centres and once restricted to centre 1.
    for (const QStringList& centros : {QStringList{}, QStringList{"--centros", "1"}}) {
        const QStringList periodo = QStringList{"--de", "01/01/2024", "--ate", "31/12/2024"} + centros;
        const QStringList balancete = csv(QStringList{"balancete", "--grau", "todos"} + periodo);
        const auto saldo = coluna(balancete, "SALDO"), letra = coluna(balancete, "SALDO_DC");
        for (const char* membro : {"comparativo-receita", "comparativo-despesa", "balanco-orcamentario", "receita-analitico"}) {
            // Only the analytic members are run without --grau, since they refuse one (see
            // Recusas).
            const QStringList grau = QString::fromLatin1(membro).endsWith(QStringLiteral("analitico")) ? QStringList{} : QStringList{"--grau", "todos"};
            const QStringList d = csv(QStringList{"prestacao", membro} + grau + periodo);
            ASSERT_GT(d.size(), 1) << membro;
            const auto executado = coluna(d, "SALDO"), dc = coluna(d, "SALDO_DC");
            // The loop runs over the statement's accounts, not the trial balance's, because the
            // statement can list budgeted accounts that the balance omits.
            for (auto it = executado.cbegin(); it != executado.cend(); ++it) {
                // The trial balance leaves out an account without movement that has a budget here.
                EXPECT_EQ(it.value(), saldo.value(it.key(), "0,00")) << membro << " " << it.key().toStdString();
                // An account missing from both files gives an empty letter on each side, so the
                // two still compare equal.
                EXPECT_EQ(dc.value(it.key()), letra.value(it.key()));
            }
        }
    }
    const QStringList c = csv({"prestacao", "comparativo-receita", "--de", "01/01/2024", "--ate", "31/12/2024", "--grau", "todos"});
    EXPECT_EQ(c.value(0), "CODIGOCONTABIL;CONTAS;NOME;ORCAMENTO;SALDO;SALDO_DC;DIFERENCA");
    // Worked numbers for 31101001: budget 1.000, executed 1.000 + 200 = 1.200 credit, difference
    // 200.
    EXPECT_TRUE(c.contains("18;31101001;CONTA 31101001;1000,00;1200,00;C;200,00")) << c.join('\n').toStdString();
    const QStringList s = csv({"prestacao", "despesa-sintetico", "--de", "01/01/2024", "--ate", "31/12/2024"});
    EXPECT_EQ(s.value(0), "CODIGOCONTABIL;CONTAS;NOME;ORCAMENTO;SALDO;SALDO_DC;ORCAMENTO1;EXECUTADO1");
    // Group 4 shows the 2024 budget of 250 against 300 of expense, and 400 of budget for 2025 in
    // ORCAMENTO1.
    EXPECT_TRUE(s.contains("19;4;CONTA 4;250,00;300,00;D;400,00;0,00")) << s.join('\n').toStdString();
    const QStringList p = csv({"prestacao", "proposta", "--ano", "2025"});
    EXPECT_EQ(p.size(), 2) << p.join('\n').toStdString();  // only 41101001 has a proposal
    EXPECT_TRUE(p.contains("23;41101001;CONTA 41101001;400,00")) << p.join('\n').toStdString();
    const QString pdf = home_->filePath("dsr.pdf");
    // This statement is checked only for producing a PDF.
    EXPECT_EQ(roda({"prestacao", "reformulacao-receita", "--de", "01/01/2024", "--ate", "31/12/2024", "--saida", pdf}).codigo, 0);
    EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(OrcamentoCli, Recusas) {
    const QString x = home_->filePath("x.csv");
    // An unknown statement name must fail.
    EXPECT_NE(roda({"prestacao", "outro", "--de", "01/01/2024", "--ate", "31/12/2024", "--saida", x}).codigo, 0);
    // Year text carrying SQL is refused by the year check, and the message echoes the input as
    // given.
    Saida s = roda({"prestacao", "proposta", "--ano", "2025) OR (1=1", "--saida", x});
    EXPECT_EQ(s.err, "contabil-cli: Ano inválido em --ano: 2025) OR (1=1 (use AAAA).\n");
    s = roda({"prestacao", "receita-analitico", "--de", "01/01/2024", "--ate", "31/12/2024", "--grau", "3", "--saida", x});
    EXPECT_NE(s.codigo, 0);  // the analytic statements take no grade
    s = roda({"orcamento", "exportar", "--ano", "2024", home_->filePath("a.xlsx")});
    EXPECT_EQ(s.err, "contabil-cli: Informe --mes 1..12 (o orçamento é mensal).\n");
    // None of the refused runs leaves the output file behind.
    EXPECT_FALSE(QFile::exists(x));
}

// A planning sheet exported, edited and imported back changes exactly the edited cells.
TEST_F(OrcamentoCli, PlanilhaEditadaMudaSoAsCelulasEditadas) {
    const QString arq = home_->filePath("Orcamento.xlsx");
    // Exporting February 2024 and importing the file into January 2025 copies February's amounts
    // into a month that has no budget yet.
    Saida s = roda({"orcamento", "exportar", "--ano", "2024", "--mes", "2", arq});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    s = roda({"orcamento", "importar", "--ano", "2025", "--mes", "1", arq});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // The embedded engine serves one program at a time: each look opens and closes its attachment.
    auto guardado = [] {
        auto fin = abre("financeiro");
        QMap<QPair<int, int>, QPair<double, bool>> r;  // (nature, department) → (amount, changed)
        fb::Transaction tx(*fin, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(*fin, tx, QStringLiteral("SELECT CUSTOS, DEPTO, ORCAMENTO, DATA2 FROM ORCAMENTO WHERE ANO = 2025 AND MES = 1"));
        auto rs = st.executeQuery();
        while (rs.next())
            r.insert({rs.getInt(0).value_or(0), rs.getInt(1).value_or(0)},
                     {rs.getDouble(2).value_or(0), rs.getDateTime(3).has_value()});
        tx.commit();
        return r;
    };
    const auto antes = guardado();
    // February: 150 entered in 1.1.01 / ADM, rolled up to 1.1 and 1.
    ASSERT_EQ(antes.size(), 3);
    EXPECT_EQ(antes.value({3, 1}).first, 150);
    EXPECT_EQ(antes.value({1, 1}).first, 150);

    // Edit two cells of the sheet (read, change, write back) and import it again.
    {
        auto fin = abre("financeiro");
        budget::GradePlanejamento g = budget::gradeDoFinanceiro(*fin, false);
        budget::importaPlanilha(g, arq);
        // The column argument matches the department code checked below: (3, 1) is changed and (4,
        // 2) is new.
        g.poe(g.linhaDaNatureza(3), 1, money::Money::fromDouble(175));
        g.poe(g.linhaDaNatureza(4), 2, money::Money::fromDouble(-12.5));
        budget::exportaPlanilha(g, arq);
    }
    s = roda({"orcamento", "importar", "--ano", "2025", "--mes", "1", arq});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    // (4, 2) is the row included and (3, 1) is the row altered.
    EXPECT_TRUE(s.out.contains("1 incluídos, 1 alterados")) << s.out.toStdString();
    const auto depois = guardado();
    // Only the new cell is added: natures 1 and 1.1 keep 150, and no roll-up row appears for
    // department 2.
    EXPECT_EQ(depois.size(), 4);
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        const bool editada = it.key() == qMakePair(3, 1) || it.key() == qMakePair(4, 2);
        if (editada) continue;
        EXPECT_EQ(it.value(), antes.value(it.key())) << it.key().first << "/" << it.key().second;
    }
    EXPECT_EQ(depois.value({3, 1}).first, 175);
    EXPECT_TRUE(depois.value({3, 1}).second);
    EXPECT_EQ(depois.value({4, 2}).first, -12.5);

    const QStringList p = csv({"orcamento", "proposta", "--ano", "2025"});
    EXPECT_EQ(p.value(0), "INDICE;CUSTOS;CONTABILX;A_NOME;SALDO;EXECUTADO;ORCADO");
}

}  // namespace
