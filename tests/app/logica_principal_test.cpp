/*
 * Tests the main program's helpers that need no database: the field-information text, the items
 * for saved reports, the fixed Portuguese date and number formats, and the choice of the station's
 * IP.
 */
#include <gtest/gtest.h>

#include "app/formatos_regionais.h"
#include "app/ip_estacao.h"
#include "app/informacao_campo.h"
#include "app/relatorios_dinamicos.h"

using namespace app;

TEST(InformacaoCampo, TextIsUpperCaseAndNamesTheLookupSource) {
    // Names are upper-cased, and the two source lines appear only when a source field and table
    // are given.
    EXPECT_EQ(textoInformacaoCampo({"Historico", "Lancacontabil1", true, {}, {}}),
              QString::fromUtf8("INFORMAÇÕES SOBRE O CAMPO\r\rNOME DO CAMPO:HISTORICO\rTABELA:LANCACONTABIL1\rCAMPO OBRIGATÓRIO"));
    EXPECT_EQ(textoInformacaoCampo({"ccusto", "Lanca", false, "Codigo", "CentroCusto"}),
              QString::fromUtf8("INFORMAÇÕES SOBRE O CAMPO\r\rNOME DO CAMPO:CCUSTO\rTABELA:LANCA\rCAMPO NÃO OBRIGATÓRIO\r"
                                "O VALOR DO CAMPO ACIMA VEM DO CAMPO CODIGO\rQUE ESTA NA TABELA CENTROCUSTO"));
}

TEST(RelatoriosDinamicos, BlankNamesSkippedAmpersandShownAndItemsNumberedFromZero) {
    // Names are trimmed and blank ones are dropped. Object names count only the kept items, from
    // Opcao280, so "P&L" gets Opcao281. Its caption doubles the ampersand so Qt shows it instead
    // of taking it as an accelerator.
    const auto itens = app::itensRelatoriosDinamicos({"  Vendas  ", "   ", "", "P&L"});
    ASSERT_EQ(itens.size(), 2u);
    EXPECT_EQ(itens[0].nome, "Vendas");
    EXPECT_EQ(itens[0].nomeObjeto, "Opcao280");
    EXPECT_EQ(itens[1].nome, "P&L");
    EXPECT_EQ(itens[1].legenda, "P&&L");
    EXPECT_EQ(itens[1].nomeObjeto, "Opcao281");
}

TEST(FormatosRegionais, FixedPortugueseNames) {
    const QDate sabado(2024, 3, 2), domingo(2024, 3, 3);
    EXPECT_EQ(FormatosRegionais::diaCurto(sabado), "Sab");
    EXPECT_EQ(FormatosRegionais::diaLongo(sabado), QString::fromUtf8("Sábado"));
    EXPECT_EQ(FormatosRegionais::diaCurto(domingo), "Dom");
    EXPECT_EQ(FormatosRegionais::mesCurto(8), "Ago");
    EXPECT_EQ(FormatosRegionais::mesLongo(3), QString::fromUtf8("Março"));
    EXPECT_EQ(FormatosRegionais::data(sabado), "02/03/2024");
    // aplicaFormatosRegionais changes the default QLocale, so from here on 1234.5 is printed with
    // "." grouping and "," decimals.
    aplicaFormatosRegionais();
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 2), "1.234,50");
    EXPECT_EQ(QLocale().decimalPoint(), ",");
}

TEST(IpEstacao, OfflineStationIsLoopbackOtherwiseFirstIpv4NotLoopback) {
    const QList<QHostAddress> enderecos{QHostAddress("127.0.0.1"), QHostAddress("fe80::1"), QHostAddress("10.1.2.3"),
                                        QHostAddress("192.168.0.5")};
    // "sim" gives loopback; "0" gives the first non-loopback IPv4 in list order, skipping the IPv6
    // address; with only loopback the result is empty.
    EXPECT_EQ(ipDaEstacao("sim", enderecos), "127.0.0.1");
    EXPECT_EQ(ipDaEstacao("0", enderecos), "10.1.2.3");
    EXPECT_EQ(ipDaEstacao("N", {QHostAddress("127.0.0.1")}), "");
}
