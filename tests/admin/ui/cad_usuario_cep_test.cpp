// The users' registry asks the postal-code web service off the GUI thread: while a slow
// service answers, the window keeps working and the address lands through cepPesquisado().
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "admin/busca_cep.h"
#include "admin/ui/cad_usuario.h"
#include "support/janelas/janela_de_teste.h"
#include "support/local_http_server.h"
#include "support/test_certificates.h"

using testing_support::executa;

namespace {

class CadUsuarioCep : public testing_support::JanelaDeTeste {};

TEST_F(CadUsuarioCep, ServicoLentoNaoPrendeAJanela) {
    executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, UF) VALUES (1, 'ADMINISTRADOR', 'S', 'SP')");
    entra(1);
    testing_support::TestCertificates certs;
    ASSERT_TRUE(certs.ok()) << certs.error().toStdString();
    testing_support::LocalHttpServer servico(
        {{"/ws/41830000/json/", {200, R"(meu_callback({"cep": "41830-000", "logradouro": "Avenida Tancredo Neves", )"
                                      R"("bairro": "Caminho das Árvores", "localidade": "Salvador", "uf": "BA"});)",
                                 2}},
         {"/ws/99999999/json/", {200, R"(meu_callback({"erro": true});)"}}},
        &certs);
    ASSERT_TRUE(servico.started()) << servico.error().toStdString();
    const messaging::ConfiguracaoHttp http{certs.caFile(), 8000};

    admin::TCad_Usuario janela(contexto());
    QSignalSpy pesquisado(&janela, &admin::TCad_Usuario::cepPesquisado);
    janela.altera();
    janela.campo("CEP")->setText("41830-000");
    janela.pesquisaCep(nullptr, servico.base(), http);
    // The call came back at once: the request is still on its way and the window answers.
    EXPECT_TRUE(janela.pesquisandoCep());
    EXPECT_FALSE(janela.botao("Pesquisar CEP na Internet")->isEnabled());
    janela.campo("A_NOME")->setText("OUTRO NOME");
    EXPECT_EQ(janela.campo("A_NOME")->text(), "OUTRO NOME");
    EXPECT_EQ(janela.campo("UF")->text(), "SP");
    QTRY_COMPARE_WITH_TIMEOUT(pesquisado.count(), 1, 10000);
    EXPECT_EQ(janela.campo("UF")->text(), "BA");
    EXPECT_EQ(janela.campo("CIDADE")->text(), "SALVADOR");
    EXPECT_EQ(janela.campo("BAIRRO")->text(), "CAMINHO DAS ARVORES");
    EXPECT_TRUE(janela.botao("Pesquisar CEP na Internet")->isEnabled());

    // A code the service does not know is refused with the program's message.
    janela.campo("CEP")->setText("99999-999");
    janela.pesquisaCep(nullptr, servico.base(), http);
    QTRY_COMPARE_WITH_TIMEOUT(pesquisado.count(), 2, 10000);
    EXPECT_EQ(pesquisado.at(1).at(0).toString(), admin::kCepInexistente);
    EXPECT_EQ(ultima(), admin::kCepInexistente);
}

}  // namespace
