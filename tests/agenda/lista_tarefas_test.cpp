// The diary's task list on a dialect-1 assets database: filters, order, derived fields, the
// codes typed in the lines, and the lines that go with a deleted task.
#include <gtest/gtest.h>

#include "agenda/cadastro_agenda.h"
#include "agenda/lista_tarefas.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "support/temp_database.h"

using testing_support::executa;

namespace {

// Two technicians (5, 6), two assets (70, 71) and four tasks; task 1 gets lines for 71 then 70,
// and task 3 a line for 70.
class ListaTarefas : public ::testing::Test {
protected:
    testing_support::TempDatabase patrim{"patrim"};
    // A fixed date keeps the results the same on any day the test runs.
    const QDate hoje = QDate(2026, 3, 10);

    void SetUp() override {
        executa(patrim.att(), "INSERT INTO TECNICO (FORNECEDOR, NOME, ATIVO) VALUES (5, 'ANA', 'S')");
        executa(patrim.att(), "INSERT INTO TECNICO (FORNECEDOR, NOME, ATIVO) VALUES (6, 'BRUNO', 'S')");
        executa(patrim.att(), "INSERT INTO PATRIMONIO (PRODUTO, NOME) VALUES (70, 'AUTOCLAVE')");
        executa(patrim.att(), "INSERT INTO PATRIMONIO (PRODUTO, NOME) VALUES (71, 'BOMBA')");
        // T1 urgent and open, T2 low and concluded, T3 normal and open; T4 outside the range.
        tarefa(1, QDateTime(hoje, QTime(8, 0)), 3, 0, 5);
        tarefa(2, QDateTime(hoje.addDays(-1), QTime(0, 0)), 0, 100, 5);
        tarefa(3, QDateTime(hoje, QTime(23, 30)), 1, 0, 6);
        // Twenty days back lies outside the seven-day window, so T4 never appears.
        tarefa(4, QDateTime(hoje.addDays(-20), QTime(0, 0)), 0, 0, 6);
        executa(patrim.att(), "INSERT INTO AGENDAPATRIM (AGENDA, PATRIM) VALUES (1, 71)");
        executa(patrim.att(), "INSERT INTO AGENDAPATRIM (AGENDA, PATRIM) VALUES (1, 70)");
        executa(patrim.att(), "INSERT INTO AGENDAPATRIM (AGENDA, PATRIM) VALUES (3, 70)");
    }

    // Inserts a task with the description "Tarefa N" and a fixed type; HORA is never set, while
    // DATA carries the time.
    void tarefa(int indice, const QDateTime& data, int prioridade, int status, int responsavel) {
        executa(patrim.att(),
                "INSERT INTO AGENDA (INDICE, DATA, DESCRICAO, TIPO, PRIORIDADE, STATUS, RESPONSAVEL) "
                "VALUES (:I, :D, :T, 'Manutenção Corretiva', :P, :S, :R)",
                {{"I", indice}, {"D", data}, {"T", QStringLiteral("Tarefa %1").arg(indice)}, {"P", prioridade},
                 {"S", status}, {"R", responsavel}});
    }

    // The filter is taken by value; the window from hoje-7 to hoje is applied, and the indices
    // come back in list order.
    std::vector<int> indices(agenda::FiltroAgenda f) {
        f.de = hoje.addDays(-7);
        f.ate = hoje;
        std::vector<int> r;
        for (const agenda::TarefaListada& t : agenda::listaTarefas(patrim.att(), f)) r.push_back(t.indice);
        return r;
    }
};

TEST_F(ListaTarefas, FiltrosEOrdem) {
    struct Caso {
        const char* nome;
        agenda::FiltroAgenda filtro;
        std::vector<int> esperado;
    };
    agenda::FiltroAgenda responsavelConcluido;
    responsavelConcluido.responsavel = 5;
    responsavelConcluido.situacoes = {100};
    agenda::FiltroAgenda urgente;
    urgente.prioridades = {3};
    agenda::FiltroAgenda concluido;
    concluido.situacoes = {100};
    agenda::FiltroAgenda abertosOuConcluidos;
    abertosOuConcluidos.situacoes = {0, 100};
    agenda::FiltroAgenda autoclave;
    autoclave.equipamento = 70;
    // With no filter: T2 (priority 0), T3 (1), T1 (3). Asset 70 keeps T3 and T1, both with a line
    // for it, in the same priority order.
    const Caso casos[] = {
        // By priority number, "Baixa" first; the last day counts whole (T3 at 23:30).
        {"sem filtro", {}, {2, 3, 1}},
        {"so concluidos", concluido, {2}},
        {"duas situacoes", abertosOuConcluidos, {2, 3, 1}},
        {"responsavel e situacao", responsavelConcluido, {2}},
        {"prioridade", urgente, {1}},
        {"equipamento", autoclave, {3, 1}},
    };
    // The case name is printed with a failure to show which case broke.
    for (const Caso& c : casos) EXPECT_EQ(indices(c.filtro), c.esperado) << c.nome;
}

TEST_F(ListaTarefas, CamposDerivados) {
    agenda::FiltroAgenda f;
    f.de = hoje.addDays(-7);
    f.ate = hoje;
    const auto tarefas = agenda::listaTarefas(patrim.att(), f);
    // T1, T2 and T3 fall in the window; T4 does not.
    ASSERT_EQ(tarefas.size(), 3u);
    EXPECT_EQ(tarefas[0].situacao(), "Concluído");
    EXPECT_EQ(tarefas[0].prioritexto(), "Baixa");
    EXPECT_EQ(tarefas[0].patrimonio, "");  // no equipment: an empty list
    EXPECT_EQ(tarefas[0].nomeResponsavel, "ANA");
    // T1's lines were inserted 71 then 70, so BOMBA comes before AUTOCLAVE.
    EXPECT_EQ(tarefas[2].patrimonio, "BOMBA, AUTOCLAVE");  // in the order of its lines
    EXPECT_EQ(tarefas[2].prioritexto(), "Urgente");
    // No hour even though DATA holds 08:00, because the helper leaves HORA empty.
    EXPECT_EQ(tarefas[2].hora, std::nullopt);
}

TEST_F(ListaTarefas, CodigosDasLinhasERegrasDeInclusao) {
    EXPECT_EQ(agenda::nomeTecnico(patrim.att(), "5"), QString("ANA"));
    // An unknown code, empty text, SQL fragments and a stray quote all give nullopt rather than a
    // name or an error.
    for (const char* ruim : {"999", "", "1 or 1=1", "5'"}) EXPECT_EQ(agenda::nomeTecnico(patrim.att(), ruim), std::nullopt) << ruim;
    EXPECT_EQ(agenda::nomeEquipamento(patrim.att(), "70"), QString("AUTOCLAVE"));

    // The 7 is what comes back later as the saved line's USER1.
    agenda::LinhasDaTarefa linhas(patrim.att(), 7);
    data::Registro tecnico;
    tecnico.define("TECNICO", 999);
    // Technician 999 is not registered; it must throw with kProfissionalNaoCadastrado, and FAIL
    // marks the case where it is accepted.
    try {
        linhas.inclui(agenda::Detalhe::Tecnico, 1, tecnico);
        FAIL() << "código desconhecido aceito";
    } catch (const data::RegraViolada& e) {
        EXPECT_EQ(e.mensagem(), agenda::kProfissionalNaoCadastrado);
    }
    data::Registro equipamento;
    equipamento.define("PATRIM", 12);
    // Asset 12 is not registered either, so it is refused the same way.
    EXPECT_THROW(linhas.inclui(agenda::Detalhe::Equipamento, 1, equipamento), data::RegraViolada);

    tecnico.define("TECNICO", 6);
    // Technician 6 on task 1 is saved as "Ativo", stamped 7, with DATA copied from task 1's 08:00.
    const data::Registro gravado = linhas.inclui(agenda::Detalhe::Tecnico, 1, tecnico);
    EXPECT_EQ(gravado.texto("STATUS"), "Ativo");
    EXPECT_EQ(gravado.inteiro("USER1"), 7);
    EXPECT_EQ(gravado.valor("DATA").toDateTime(), QDateTime(hoje, QTime(8, 0)));  // copied from the task

    // Defaults for a new task: priority 1, status 0, AVALIACAO "-1", and the date taken from the
    // given date-time.
    const data::Registro nova = agenda::novaTarefa(QDateTime(hoje, QTime(9, 15)));
    EXPECT_EQ(nova.inteiro("PRIORIDADE"), 1);
    EXPECT_EQ(nova.inteiro("STATUS"), 0);
    EXPECT_EQ(nova.texto("AVALIACAO"), "-1");
    EXPECT_EQ(nova.valor("DATA").toDate(), hoje);

    // A deleted task takes its lines with it.
    const int copia = linhas.copiaTarefa(1);
    // The copy gets a new index above the four seeded ones, and it has no equipment lines even
    // though task 1 has two.
    EXPECT_GT(copia, 4);
    EXPECT_TRUE(linhas.linhas(agenda::Detalhe::Equipamento, copia).empty());
    // Deleting task 1 must remove both of its asset lines and the technician line added above; the
    // two counts are summed in one row from RDB$DATABASE.
    executa(patrim.att(), "DELETE FROM AGENDA WHERE INDICE = 1");
    fb::Transaction tx(patrim.att());
    fb::Statement st(patrim.att(), tx,
                     "SELECT (SELECT COUNT(*) FROM AGENDAPATRIM WHERE AGENDA = 1) + "
                     "(SELECT COUNT(*) FROM AGENDATECNICO WHERE AGENDA = 1) FROM RDB$DATABASE");
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.getInt(0), 0);
}

}  // namespace
