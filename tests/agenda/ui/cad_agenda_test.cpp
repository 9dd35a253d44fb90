// The maintenance agenda window: the diary's cards and filters (read off the GUI thread), a
// card opening its task, and the conclusion group hidden but kept.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include "agenda/ui/cad_agenda.h"
#include "agenda/ui/cadastro_tarefa.h"
#include "agenda/ui/grade_linhas_tarefa.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "support/janelas/janela_de_teste.h"

using testing_support::executa;

namespace {

// Four tasks fall on today and the three days before; task 2 is concluded with an end date, a
// conclusion and rating 4. The session user is 1.
class JanelaAgenda : public testing_support::JanelaDeTeste {
protected:
    testing_support::TempDatabase patrim{"patrim"};
    // Uses the real date, because the window sets its own dates from today.
    const QDate hoje = QDate::currentDate();

    void SetUp() override {
        executa(patrim.att(), "INSERT INTO TECNICO (FORNECEDOR, NOME, ATIVO) VALUES (5, 'ANA SOUZA', 'S')");
        executa(patrim.att(), "INSERT INTO TECNICO (FORNECEDOR, NOME, ATIVO) VALUES (6, 'BRUNO LIMA', 'S')");
        executa(patrim.att(), "INSERT INTO PATRIMONIO (PRODUTO, NOME) VALUES (70, 'AUTOCLAVE 21L')");
        executa(patrim.att(), "INSERT INTO PATRIMONIO (PRODUTO, NOME) VALUES (71, 'BOMBA DE INFUSAO')");
        tarefa(1, hoje, 3, 0, 5, "Troca da resistência");
        tarefa(2, hoje.addDays(-1), 0, 100, 5, "Calibração anual");
        tarefa(3, hoje.addDays(-2), 1, 1, 6, "Revisão do compressor");
        tarefa(4, hoje.addDays(-3), 2, 2, 6, "Vazamento no circuito");
        executa(patrim.att(), "UPDATE AGENDA SET DATAFIM = :D, CONCLUSAO = 'Calibrada e lacrada', AVALIACAO = '4' "
                              "WHERE INDICE = 2", {{"D", QDateTime(hoje, QTime(0, 0))}});
        executa(patrim.att(), "INSERT INTO AGENDAPATRIM (AGENDA, PATRIM) VALUES (1, 70)");
        executa(patrim.att(), "INSERT INTO AGENDAPATRIM (AGENDA, PATRIM) VALUES (3, 71)");
        entra(1);
    }

    // HORA is set to 8 + indice o'clock, for example 09:00 for task 1, so each task has its own
    // hour.
    void tarefa(int indice, const QDate& data, int prioridade, int status, int responsavel, const char* descricao) {
        executa(patrim.att(),
                "INSERT INTO AGENDA (INDICE, DATA, HORA, DESCRICAO, TIPO, PRIORIDADE, STATUS, RESPONSAVEL, AVALIACAO) "
                "VALUES (:I, :D, :H, :T, 'Manutenção Corretiva', :P, :S, :R, '-1')",
                {{"I", indice}, {"D", QDateTime(data, QTime(0, 0))}, {"H", QDateTime(data, QTime(8 + indice, 0))},
                 {"T", QString::fromUtf8(descricao)}, {"P", prioridade}, {"S", status}, {"R", responsavel}});
    }

    std::unique_ptr<agenda::TCad_Agenda> janela() {
        auto j = std::make_unique<agenda::TCad_Agenda>(contexto(), patrim.att());
        return j;
    }

    // Ticks each item whose text equals texto and leaves the others as they are.
    static void marca(QListWidget* lista, const QString& texto) {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text() == texto) lista->item(i)->setCheckState(Qt::Checked);
    }
};

TEST_F(JanelaAgenda, DiarioFiltrosECartoes) {
    auto j = janela();
    EXPECT_EQ(j->windowTitle(), "Agenda de Manutenção");
    EXPECT_EQ(j->abas()->tabText(j->abas()->currentIndex()), "Cadastro");
    // The start date defaults to seven days before today.
    EXPECT_EQ(j->inicio()->date(), hoje.addDays(-7));
    // QTRY_COMPARE waits because the cards are filled by a read off the GUI thread.
    QTRY_COMPARE(j->cartoes()->count(), 4);
    // By priority number: "Baixa" first, "Urgente" last, in red.
    EXPECT_EQ(j->cartoes()->item(0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(j->cartoes()->item(3)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(j->cartoes()->item(3)->foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(j->cartoes()->item(3)->text().contains("AUTOCLAVE 21L"));
    EXPECT_TRUE(j->cartoes()->item(0)->text().contains("Conclusão: Calibrada e lacrada"));

    // Ticking only "Concluído" leaves task 2.
    marca(j->filtroSituacao(), "Concluído");
    j->filtrar();
    QTRY_COMPARE(j->cartoes()->count(), 1);
    EXPECT_EQ(j->tarefasDoDiario().front().indice, 2);

    // No situation ticked: no condition; the responsible technician alone.
    j->filtroSituacao()->item(6)->setCheckState(Qt::Unchecked);
    j->porResponsavel()->setChecked(true);
    j->responsavel()->setCurrentIndex(j->responsavel()->findData(6));
    j->filtrar();
    QTRY_COMPARE(j->cartoes()->count(), 2);

    // "<<" moves both dates a day back and reads again with the same filter.
    j->findChild<QPushButton*>("<<")->click();
    EXPECT_EQ(j->inicio()->date(), hoje.addDays(-8));
    EXPECT_EQ(j->fim()->date(), hoje.addDays(-1));

    // The automatic option runs a 30-second timer, and unticking it stops the timer.
    j->automatico()->setChecked(true);
    EXPECT_TRUE(j->temporizador()->isActive());
    EXPECT_EQ(j->temporizador()->interval(), 30000);
    j->automatico()->setChecked(false);
    EXPECT_FALSE(j->temporizador()->isActive());
    // In the range from -8 to -1, tasks 3 (-2) and 4 (-3) still match technician 6, so the count
    // stays 2.
    QTRY_COMPARE(j->cartoes()->count(), 2);
}

TEST_F(JanelaAgenda, CartaoAbreTarefaEConclusaoOcultaMasGuardada) {
    auto j = janela();
    QTRY_COMPARE(j->cartoes()->count(), 4);
    // Double-clicking card 0 opens task 2 on tab 0; being concluded, it shows the conclusion
    // group, and rating '4' reads "Ótimo".
    j->cartoes()->itemDoubleClicked(j->cartoes()->item(0));
    agenda::CadastroTarefa* c = j->cadastro();
    EXPECT_EQ(j->abas()->currentIndex(), 0);
    EXPECT_EQ(c->modelo().chaveAtual(), 2);
    EXPECT_FALSE(c->conclusao()->isHidden());
    EXPECT_EQ(c->avaliacao()->currentText(), "Ótimo");

    c->alterar();
    // Reopening the task hides the conclusion group, yet saving keeps CONCLUSAO and AVALIACAO in
    // the row, with STATUS 0 and USER2 set to session user 1.
    c->situacao()->button(0)->setChecked(true);  // "Aberto"
    EXPECT_TRUE(c->conclusao()->isHidden());
    c->gravar();
    EXPECT_EQ(c->estado(), ui::EstadoRegistro::Navegando);
    fb::Transaction tx(patrim.att());
    fb::Statement st(patrim.att(), tx, "SELECT STATUS, CONCLUSAO, AVALIACAO, USER2 FROM AGENDA WHERE INDICE = 2");
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.getInt(0), 0);
    EXPECT_EQ(rs.text(1), "Calibrada e lacrada");
    // Trimmed so that padding in the stored text does not affect the comparison.
    EXPECT_EQ(rs.text(2).trimmed(), "4");
    EXPECT_EQ(rs.getInt(3), 1);
}

TEST_F(JanelaAgenda, NovaTarefaComTecnicoDesconhecidoRecusado) {
    auto j = janela();
    agenda::CadastroTarefa* c = j->cadastro();
    // A new task starts with no error shown, priority 1, situation 0 and the conclusion hidden;
    // saving gives it a key and today's date.
    c->incluir();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
    EXPECT_EQ(c->prioridade()->checkedId(), 1);
    EXPECT_EQ(c->situacao()->checkedId(), 0);
    EXPECT_TRUE(c->conclusao()->isHidden());
    c->gravar();
    ASSERT_EQ(c->estado(), ui::EstadoRegistro::Navegando);
    const auto nova = c->modelo().chaveAtual();
    ASSERT_TRUE(nova);
    EXPECT_EQ(c->modelo().atual().valor("DATA").toDate(), hoje);

    QTableWidget* grade = c->tecnicos()->tabela();
    c->tecnicos()->incluiLinha();
    // Code 999 shows "Profissional não cadastrado" and the row is removed; code 5 keeps the row
    // and fills the name in column 1 and "Ativo" in column 3.
    grade->item(0, 0)->setText("999");
    EXPECT_EQ(ultima(), "Profissional não cadastrado");
    EXPECT_EQ(grade->rowCount(), 0);
    c->tecnicos()->incluiLinha();
    grade->item(0, 0)->setText("5");
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 1)->text(), "ANA SOUZA");
    EXPECT_EQ(grade->item(0, 3)->text(), "Ativo");
}

// "Semanal" and "Mensal" are read off the GUI thread; asking again before a read ends drops
// the earlier one, so only the grid of the date last chosen arrives.
TEST_F(JanelaAgenda, SemanalEMensalLidosForaDaThreadDaJanela) {
    auto j = janela();
    // Counts gradeLida signals; the first argument is false for the week grid and true for the
    // month grid.
    QSignalSpy lidas(j.get(), &agenda::TCad_Agenda::gradeLida);
    j->abas()->setCurrentIndex(2);  // "Semanal": the week of today
    // Two dates are set back to back, so the first read is dropped and only today's week arrives.
    j->dataSemana()->setDate(hoje.addDays(-7));
    j->dataSemana()->setDate(hoje);
    QTRY_COMPARE(lidas.count(), 1);
    // Waiting until the reader is idle, then checking the count again, shows that the dropped read
    // never arrives late.
    QTRY_VERIFY(!j->leitor().lendo());
    EXPECT_EQ(lidas.count(), 1);
    EXPECT_EQ(lidas.at(0).at(0).toBool(), false);
    // Monday is column 0, so today sits in column dayOfWeek - 1; its cell starts with dd/MM, holds
    // task 1's description and stores 1 as its key.
    const QTableWidgetItem* dia = j->semana()->item(0, hoje.dayOfWeek() - 1);
    ASSERT_NE(dia, nullptr);
    EXPECT_TRUE(dia->text().startsWith(hoje.toString("dd/MM")));
    EXPECT_TRUE(dia->text().contains(QString::fromUtf8("Troca da resistência"))) << dia->text().toStdString();
    EXPECT_EQ(dia->data(Qt::UserRole).toInt(), 1);
    // The last read ran on a thread other than the test's own.
    EXPECT_NE(j->leitor().threadDaUltimaLeitura(), nullptr);
    EXPECT_NE(j->leitor().threadDaUltimaLeitura(), QThread::currentThreadId());

    j->abas()->setCurrentIndex(3);  // "Mensal": six weeks from the Monday of the month's first
    QTRY_COMPARE(lidas.count(), 2);
    EXPECT_EQ(lidas.at(1).at(0).toBool(), true);
    const QDate primeiro(hoje.year(), hoje.month(), 1);
    // n counts the days from the Monday before the 1st up to today. If the 1st is a Wednesday and
    // today is the 10th, n = 11, which gives row 1, column 4 (Friday).
    const int n = static_cast<int>(primeiro.addDays(1 - primeiro.dayOfWeek()).daysTo(hoje));
    const QTableWidgetItem* noMes = j->mes()->item(n / 7, n % 7);
    ASSERT_NE(noMes, nullptr);
    EXPECT_TRUE(noMes->text().contains(QString::fromUtf8("Troca da resistência"))) << noMes->text().toStdString();
    EXPECT_NE(j->leitor().threadDaUltimaLeitura(), QThread::currentThreadId());
    EXPECT_TRUE(erros.isEmpty()) << erros.join('|').toStdString();
}

// Saves a picture of the diary for the documentation when SCREENSHOT_DIR is set.
TEST_F(JanelaAgenda, Screenshot) {
    const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR");
    // Without the variable there is nowhere to save, so the test is skipped.
    if (pasta.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    auto j = janela();
    // Tab 1 is the diary, the first picture taken.
    j->abas()->setCurrentIndex(1);
    j->resize(1200, 700);
    j->show();
    QTRY_COMPARE(j->cartoes()->count(), 4);
    QDir().mkpath(pasta);
    EXPECT_TRUE(j->grab().save(pasta + "/agenda_diario.png"));
    // The spy starts after the first picture, so the count waits only for the weekly read before
    // the second one is saved.
    QSignalSpy lidas(j.get(), &agenda::TCad_Agenda::gradeLida);
    j->abas()->setCurrentIndex(2);
    QTRY_COMPARE(lidas.count(), 1);
    EXPECT_TRUE(j->grab().save(pasta + "/agenda_semanal.png"));
}

}  // namespace
