// Pictures of the chart window and the chart listing for the documentation. Skipped unless
// SCREENSHOT_DIR names the folder to write them to; the listing is written as a PDF there
// (turned into a picture with pdftoppm).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include "admin/lista_plano_contas.h"
#include "admin/quadro_da_empresa.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ledger/ui/editor_conta.h"
#include "ledger/ui/listagem_plano.h"
#include "ledger/ui/plano_de_contas.h"
#include "support/temp_database.h"
#include "support/scripted_message_service.h"

namespace {

using testing_support::executa;

// A small but realistic chart.
const char* const kPlano[][2] = {
    {"1", "ATIVO"}, {"11", "ATIVO CIRCULANTE"}, {"111", "DISPONIVEL"}, {"11101", "CAIXA"},
    {"11101001", "Caixa Geral"}, {"11101002", "Fundo Fixo de Caixa"}, {"11102", "BANCOS CONTA MOVIMENTO"},
    {"11102001", "Banco do Brasil S.A. - C/C 12.345-6"}, {"11102002", "Caixa Economica Federal - C/C 987-0"},
    {"112", "CREDITOS"}, {"11201", "CLIENTES"}, {"11201001", "Duplicatas a Receber"},
    {"11201002", "(-) Provisao para Creditos de Liquidacao Duvidosa"}, {"113", "ESTOQUES"}, {"11301", "MERCADORIAS"},
    {"11301001", "Mercadorias para Revenda"}, {"12", "ATIVO NAO CIRCULANTE"}, {"121", "IMOBILIZADO"},
    {"12101", "BENS EM OPERACAO"}, {"12101001", "Moveis e Utensilios"}, {"12101002", "Veiculos"},
    {"2", "PASSIVO"}, {"21", "PASSIVO CIRCULANTE"}, {"211", "OBRIGACOES"}, {"21101", "FORNECEDORES"},
    {"21101001", "Fornecedores Nacionais"}, {"21102", "OBRIGACOES TRABALHISTAS"}, {"21102001", "Salarios a Pagar"},
    {"21102002", "FGTS a Recolher"}, {"3", "RECEITAS"}, {"31", "RECEITA OPERACIONAL"}, {"311", "RECEITA BRUTA"},
    {"31101", "VENDAS"}, {"31101001", "Venda de Mercadorias"}, {"31101002", "Prestacao de Servicos"},
    {"4", "DESPESAS"}, {"41", "DESPESAS OPERACIONAIS"}, {"411", "DESPESAS ADMINISTRATIVAS"},
    {"41101", "DESPESAS COM PESSOAL"}, {"41101001", "Salarios e Ordenados"}, {"41101002", "Encargos Sociais"},
    {"41102", "DESPESAS GERAIS"}, {"41102001", "Energia Eletrica"}, {"41102002", "Tarifas Bancarias"},
};

}  // namespace

// Writes documentation pictures of the chart window and a PDF of the chart listing into the folder
// named by SCREENSHOT_DIR, and is skipped when that is unset. It builds its own fatura and
// contabil databases with an administrator and one company, loads kPlano into PLANOCONTAS and
// starts a Dados session as user 1. The window is shown at a fixed size and grabbed on its editor
// page. It is grabbed again on the listing page after the filter is applied. The listing is then
// written by gravaListaPlanoContas.
TEST(CapturasPlano, JanelaEListagem) {
    const QString pasta = qEnvironmentVariable("SCREENSHOT_DIR");
    if (pasta.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    // mkpath creates nested folders and succeeds when they already exist.
    QDir().mkpath(pasta);
    testing_support::TempDatabase fatura{"fatura"};
    testing_support::TempDatabase contabil{"contabil"};
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (1, 'Administrador')");
    executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CNPJ, CIDADE, ENDERECO) VALUES "
                          "(1, 'Comercial Exemplo Ltda', '11.222.333/0001-81', 'Campinas', 'Rua das Flores, 100')");
    // codigo numbers the accounts 1, 2, 3 in table order and ends as the highest key used.
    int codigo = 0;
    for (const auto& c : kPlano) {
        const QString contas = QString::fromLatin1(c[0]);
        executa(contabil.att(),
                "INSERT INTO PLANOCONTAS (CODIGOCONTABIL, CONTAS, NOME, TIPO, TIPOCONTA, DATAINICIAL, DATAFINAL, "
                "USER1, DATA1, FUNCAO) VALUES (:C, :K, :N, :T, :TC, '2024-01-01', '2050-12-31', 1, CURRENT_TIMESTAMP, :F)",
                {{"C", ++codigo}, {"K", contas}, {"N", QString::fromLatin1(c[1])},
                 {"T", contas.size() == 8 ? "S" : "N"},
                 {"TC", contas.startsWith('1') ? "01" : contas.startsWith('2') ? "02" : "04"},
                 {"F", contas.size() == 8 ? QVariant(QStringLiteral("Registra a movimentacao da conta.")) : QVariant()}});
    }
    // Moving the generator to the last key keeps any key it gives later from clashing with the
    // rows just inserted.
    executa(contabil.att(), QStringLiteral("SET GENERATOR GEN_PLANOCONTAS TO %1").arg(codigo));
    data::Dados dados(fatura.att(), contabil.att());
    dados.inicia();
    dados.defineUsuario(1);
    testing_support::ScriptedMessageService mensagens;
    // The context joins the session, the scripted message service and full rights on "Plano de
    // Contas".
    ui::ContextoJanela ctx{dados, mensagens, data::DireitoAcesso::total(1, "Plano de Contas"), {}};

    ledger::TPlanodeContas j(ctx);
    j.resize(1000, 640);
    j.show();
    // Waiting for exposure makes sure the window is laid out and painted before it is grabbed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&j));
    // 8 is the key the loop gave to 11102001.
    j.editor()->vaiPara(8);
    // processEvents lets the editor and grid repaint before the grab.
    QApplication::processEvents();
    EXPECT_TRUE(j.grab().save(pasta + "/plano_de_contas.png"));
    j.paginas()->setCurrentIndex(1);
    // Choosing the Tudo group and applying the filter gives the listing page rows to show.
    j.listagem()->escolheGrupo(ledger::GrupoListagem::Tudo);
    j.listagem()->aplicaFiltro();
    QApplication::processEvents();
    EXPECT_TRUE(j.grab().save(pasta + "/plano_de_contas_listagem.png"));

    // The PDF uses the default mask, an empty FiltroPlano and the heading from quadroDaEmpresa.
    admin::gravaListaPlanoContas(contabil.att(), data::MascaraContabil(), admin::FiltroPlano{},
                                 admin::quadroDaEmpresa(fatura.att(), 1, 1), pasta + "/lista_plano_contas.pdf");
}
