// Postal-code lookup: exactly 8 digits, the local database first, then the web service over
// HTTPS (a local server here), and how each fills the user's address.
#include <gtest/gtest.h>

#include "admin/busca_cep.h"
#include "admin/cadastro_usuario.h"
#include "support/local_http_server.h"
#include "support/qt_print.h"
#include "support/temp_database.h"
#include "support/test_certificates.h"

using namespace admin;

// A code is accepted once its dots, dash and surrounding spaces are stripped. Any other character,
// an inner space, or a digit count other than 8 is refused.
TEST(BuscaCep, SoOitoDigitosERespostaDoServico) {
    EXPECT_EQ(cepDeOitoDigitos("40020-000"), std::optional<QString>("40020000"));
    EXPECT_EQ(cepDeOitoDigitos(" 40.020-000 "), std::optional<QString>("40020000"));
    for (const char* ruim : {"4002000", "400200000", "4002000a", "40020000/../x", "", "4002 0000"})
        EXPECT_FALSE(cepDeOitoDigitos(ruim).has_value()) << ruim;

    // The service's reply arrives wrapped in a callback call, and the object inside is read. An
    // error object or non-JSON text gives nothing.
    const auto e = leRespostaCep(R"(meu_callback({"cep": "40020-000", "logradouro": "Rua Chile", "bairro": "Centro", )"
                                 R"("localidade": "Salvador", "uf": "BA"});)");
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(e->uf, "BA");
    EXPECT_EQ(e->cidade, "Salvador");
    EXPECT_FALSE(leRespostaCep(R"(meu_callback({"erro": true});)").has_value());
    EXPECT_FALSE(leRespostaCep("<html>erro</html>").has_value());
}

TEST(BuscaCep, LocalPrimeiroDepoisAInternet) {
    testing_support::TempDatabase fatura{"fatura"};
    // The local procedure knows only 40020000, so every other code has to fall through to the web
    // service.
    testing_support::ddl(fatura.att(),
                         "CREATE PROCEDURE BUSCAENDERECOPORCEP (CEP VARCHAR(8)) RETURNS (UF VARCHAR(2), CIDADE VARCHAR(40), "
                         "BAIRRO VARCHAR(40), ENDERECO VARCHAR(60)) AS BEGIN IF (CEP = '40020000') THEN BEGIN UF = 'BA'; "
                         "CIDADE = 'SALVADOR'; BAIRRO = 'COMERCIO'; ENDERECO = 'RUA CHILE'; SUSPEND; END END");
    testing_support::TestCertificates certs;
    ASSERT_TRUE(certs.ok()) << certs.error().toStdString();
    testing_support::LocalHttpServer servico(
        {{"/ws/41830000/json/", {200, R"(meu_callback({"cep": "41830-000", "logradouro": "Avenida Tancredo Neves", )"
                                      R"("bairro": "Caminho das Árvores", "localidade": "Salvador", "uf": "BA"});)"}},
         {"/ws/99999999/json/", {200, R"(meu_callback({"erro": true});)"}},
         {"/ws/41000000/json/", {200, "{}", 3}}},
        &certs);
    ASSERT_TRUE(servico.started()) << servico.error().toStdString();
    const messaging::ConfiguracaoHttp http{certs.caFile(), 800};

    // Local hit on an existing user of SP: only the empty fields, and the mismatch is told.
    Usuario u;
    u.uf = "SP";
    u.cidade = "SAO PAULO";
    // daInternet being false marks the local source. The service's request list stays empty, which
    // shows the web was not asked.
    ResultadoBuscaCep r = buscaCep(&fatura.att(), "40020-000", servico.base(), http);
    ASSERT_TRUE(r.endereco.has_value());
    EXPECT_FALSE(r.daInternet);
    EXPECT_EQ(aplicaCep(u, "40020-000", r, false), kCepIncompativel);
    EXPECT_EQ(u.uf, "SP");
    EXPECT_EQ(u.cidade, "SAO PAULO");
    EXPECT_EQ(u.bairro, "COMERCIO");
    EXPECT_TRUE(servico.requests().isEmpty());

    // Not in the local database: the web service, whose answer overwrites the address.
    r = buscaCep(&fatura.att(), "41830-000", servico.base(), http);
    ASSERT_TRUE(r.endereco.has_value()) << r.erro.toStdString();
    EXPECT_TRUE(r.daInternet);
    EXPECT_EQ(aplicaCep(u, "41830-000", r, false), QString());
    EXPECT_EQ(u.uf, "BA");
    EXPECT_EQ(u.cidade, "SALVADOR");
    EXPECT_EQ(u.bairro, "CAMINHO DAS ARVORES");
    EXPECT_EQ(u.endereco, "AVENIDA TANCREDO NEVES");
    EXPECT_EQ(u.cep, "41830000");
    EXPECT_EQ(servico.requests(), QStringList{"/ws/41830000/json/?callback=meu_callback"});

    // An erro reply is reported as a nonexistent code, and a 7-digit code is refused without a web
    // request.
    EXPECT_EQ(buscaCep(&fatura.att(), "99999-999", servico.base(), http).erro, kCepInexistente);
    EXPECT_EQ(buscaCep(&fatura.att(), "4183000", servico.base(), http).erro, kCepOitoDigitos);
    // With no database, the lookup goes straight to the service. The reply on this route yields an
    // error text and no address.
    r = buscaCep(nullptr, "41000-000", servico.base(), http);
    EXPECT_FALSE(r.endereco.has_value());
    EXPECT_FALSE(r.erro.isEmpty());
    // There are three requests in all, for 41830000, 99999999 and 41000000; the local hit and the
    // 7-digit code sent none.
    EXPECT_EQ(servico.requests().size(), 3);
}
