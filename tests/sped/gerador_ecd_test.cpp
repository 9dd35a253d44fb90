/*
 * Tests geraEcd, which reads the chart, postings and cost centres of a scratch database and writes
 * an ECD. Covered are the layout version for each year, the chart and monthly balances, period
 * clipping, postings and record counts, the signatories and J800, stops on missing data, book type
 * B, the company variant, and cancellation through the progress callback. The GeradorEcd fixture
 * loads livro_teste's standard chart and cost centre 1 in SetUp. Its gera method passes the
 * fixture's company record and module parameters, and each test compares the written lines as
 * text.
 */
#include <gtest/gtest.h>

#include <QHash>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "reports/livro_teste.h"
#include "sped/gerador_ecd.h"
#include "support/temp_database.h"

namespace {

using livro_teste::Linha;

data::Registro empresaExemplo() {
    data::Registro e;
    e.define("RAZAOSOCIAL", " EMPRESA EXEMPLO LTDA ");
    e.define("CNPJ", "11.222.333/0001-81");
    e.define("UF", "BA");
    e.define("IE", "123456");
    e.define("CIDADEIBGE", "2927408");
    e.define("IM", "12.345/6-7");
    e.define("NIRE", "29123456789");
    e.define("COD_INSCR", "");
    e.define("NUM_ORD", 3);
    e.define("CIDADE", "SALVADOR ");
    return e;
}

// The CPF and the CRC validity are written with punctuation here, and J930 expects them as digits
// only and as ddmmyyyy.
data::ParametrosModulo parametrosExemplo() {
    data::ParametrosModulo p;
    p.adiciona("emaildiretor", "diretor@exemplo.com");
    p.adiciona("telefonediretor", "7133334444");
    p.adiciona("nomecontador", "CICLANO CONTADOR");
    p.adiciona("cpfcontador", "111.444.777-35");
    p.adiciona("crccontador", "BA012345O1");
    p.adiciona("emailcontador", "contador@exemplo.com");
    p.adiciona("telefonecontador", "7133335555");
    p.adiciona("ufcontador", "BA");
    p.adiciona("NUM_SEQ_CRCcontador", "BA/2024/001");
    p.adiciona("validadeCRCcontador", "31/12/2026");
    return p;
}

// Covers one full calendar year. The book type defaults to G.
sped::ParametrosEcd ano(int a, QChar tipo = u'G') {
    sped::ParametrosEcd p;
    p.de = QDate(a, 1, 1);
    p.ate = QDate(a, 12, 31);
    p.tipo = tipo;
    p.nomeSignatario = "FULANO DE TAL";
    p.cpfSignatario = "529.982.247-25";
    return p;
}

// Decodes each written line as Latin-1, the encoding the core saves in.
QStringList linhas(const sped::ResultadoEcd& r) {
    QStringList l;
    for (const QByteArray& b : r.arquivo.linhas()) l.append(QString::fromLatin1(b));
    return l;
}

QStringList comecandoPor(const QStringList& l, const QString& inicio) {
    QStringList r;
    for (const QString& x : l)
        if (x.startsWith(inicio)) r.append(x);
    return r;
}

// Each test gets a fresh database with the chart and cost centre 1. The company and parameters are
// copies that a test may change before calling gera.
class GeradorEcd : public ::testing::Test {
protected:
    void SetUp() override {
        livro_teste::planoPadrao(db.att());
        livro_teste::centro(db.att(), 1, "CENTRO 1");
    }
    sped::ResultadoEcd gera(const sped::ParametrosEcd& p) {
        return sped::geraEcd(db.att(), empresa, parametros, p);
    }
    testing_support::TempDatabase db;
    data::Registro empresa = empresaExemplo();
    data::ParametrosModulo parametros = parametrosExemplo();
};

TEST(VersaoLeiauteEcd, PorAno) {
    const std::vector<std::pair<int, const char*>> casos = {{2012, "2.00"}, {2013, "2.00"}, {2014, "9.00"}, {2015, "4.00"},
                                                            {2016, "5.00"}, {2017, "5.00"}, {2018, "9.00"}, {2019, "8.00"},
                                                            {2021, "9.00"}, {2024, "9.00"}};
    // Streaming the year into the message shows which year mapped to the wrong version.
    for (const auto& [a, v] : casos) EXPECT_EQ(sped::versaoLeiauteEcd(a), v) << a;
}

// The chart with the result groups under the synthetic account, monthly balances with
// February's last day, the opening taken from the year before, and the I010 version.
TEST_F(GeradorEcd, PlanoESaldosMensais) {
    // A posting dated in the previous year supplies the opening balance of 150,50 for the year
    // generated.
    livro_teste::lancamento(db.att(), 1, QDate(2023, 6, 1), "Saldo", {{13, 'D', 150.50, 1}, {5, 'C', 150.50, 1}});
    livro_teste::lancamento(db.att(), 2, QDate(2024, 3, 5), "Pagamento", {{13, 'D', 20, 1}, {5, 'C', 20, 1}});
    const QStringList l = linhas(gera(ano(2024)));
    EXPECT_TRUE(l.contains("|I010|G|9.00|"));
    const QStringList i050 = comecandoPor(l, "|I050|");
    // The result groups are placed under a synthetic account with code 3, level 1 and nature 04,
    // and the file must write it exactly once.
    const qsizetype sintetica = i050.indexOf("|I050|01012024|04|S|1|3||RESULTADO DO PERIODO|");
    ASSERT_GE(sintetica, 0) << i050.join('\n').toStdString();
    EXPECT_EQ(comecandoPor(l, "|I050|01012024|04|S|1|3||").size(), 1);
    // The line after the synthetic account is group 3 renumbered as 33 with parent 3. Analytic
    // accounts of groups 4 and 5 likewise gain a leading 3, for example 41101001 becomes 341101001
    // under 341101.
    EXPECT_TRUE(i050[sintetica + 1].contains("|33|3|CONTA 3|")) << i050[sintetica + 1].toStdString();
    EXPECT_TRUE(i050.contains("|I050|01012024|01|A|6|341101001|341101|CONTA 41101001|")) << i050.join('\n').toStdString();
    EXPECT_TRUE(i050.contains("|I050|01012024|01|S|2|11|1|CONTA 11|"));
    // Group 5 takes nature 04.
    EXPECT_TRUE(i050.contains("|I050|01012024|04|A|6|351101001|351101|CONTA 51101001|"));
    EXPECT_TRUE(l.contains("|I052||341101001|"));

    const QStringList i150 = comecandoPor(l, "|I150|");
    // There is one I150 per month. February ends on the 29th in this leap year.
    EXPECT_EQ(i150.size(), 12);
    EXPECT_TRUE(i150.contains("|I150|01022024|29022024|"));
    EXPECT_TRUE(l.contains("|I155|11101001||150,50|C|0,00|20,00|170,50|C|||||||"));
    EXPECT_TRUE(l.contains("|I155|21101001||150,50|D|20,00|0,00|170,50|D|||||||"));
    // Every month carries the accounts with an opening balance.
    EXPECT_EQ(comecandoPor(l, "|I155|11101001|").size(), 12);
}

// I150 follows the period: a period starting and ending mid-month is clipped to it.
TEST_F(GeradorEcd, PeriodoDentroDoMes) {
    auto p = ano(2024);
    p.de = QDate(2024, 3, 10);
    p.ate = QDate(2024, 5, 20);
    const QStringList i150 = comecandoPor(linhas(gera(p)), "|I150|");
    // The first and last I150 start and end on the period's own days, and April in between is a
    // whole month.
    EXPECT_EQ(i150, QStringList({"|I150|10032024|31032024|", "|I150|01042024|30042024|", "|I150|01052024|20052024|"}));
}

// Postings: the value is the debit total, a posting without debits is left out, a line whose
// cost centre is not registered stays, histories are cleaned in the file and not in the
// database; 9900 and 9999 count what was written.
TEST_F(GeradorEcd, LancamentosEContagens) {
    livro_teste::lancamento(db.att(), 57, QDate(2024, 3, 15), "Venda à vista", {{5, 'D', 100, 1}, {18, 'C', 100, 1}});
    livro_teste::lancamento(db.att(), 58, QDate(2024, 3, 16), "So credito", {{18, 'C', 10, 1}});
    livro_teste::lancamento(db.att(), 59, QDate(2024, 4, 1), "Linha 1\r\nLinha 2 | pipe",
                            {{23, 'D', 30, 77}, {5, 'C', 30, 77, "Pago\nem dinheiro"}});
    const auto r = gera(ano(2024));
    const QStringList l = linhas(r);
    // The I200 value, 100,00, is the posting's debit total.
    EXPECT_TRUE(l.contains("|I200|57|15032024|100,00|N|||"));
    EXPECT_TRUE(l.contains("|I250|11101001||100,00|D|||Venda a vista||||"));
    EXPECT_TRUE(l.contains("|I250|331101001||100,00|C|||Venda a vista||||"));
    // Posting 58 has only a credit line, so no I200 is written for it.
    EXPECT_TRUE(comecandoPor(l, "|I200|58|").isEmpty());
    EXPECT_TRUE(l.contains("|I200|59|01042024|30,00|N|||"));
    // \r\n becomes two spaces, and the pipe becomes a space between the existing spaces, which
    // gives three.
    EXPECT_TRUE(l.contains("|I250|341101001||30,00|D|||Linha 1  Linha 2   pipe||||"));
    EXPECT_TRUE(l.contains("|I250|11101001||30,00|C|||Pago em dinheiro||||"));
    // Cost centre 77 is not registered, because SetUp adds only 1. The line is still written, and
    // a warning is returned.
    EXPECT_TRUE(r.avisos.join(' ').contains("centros de custo não cadastrados")) << r.avisos.join(' ').toStdString();
    {
        fb::Transaction tx(db.att());
        fb::Statement st(db.att(), tx, "SELECT HISTORICO FROM LANCACONTABIL1 WHERE NUMERO = 59");
        auto rs = st.executeQuery();
        ASSERT_TRUE(rs.next());
        // The history stays raw in the database. Only the file's copy is cleaned.
        EXPECT_EQ(rs.text(0), "Linha 1\r\nLinha 2 | pipe");
    }

    QHash<QString, int> contagem;
    // Counts the lines of each record type, which is the text between the first two pipes.
    for (const QString& x : l) ++contagem[x.section('|', 1, 1)];
    int tipos = 0;
    for (const QString& x : comecandoPor(l, "|9900|")) {
        ++tipos;
        EXPECT_EQ(x.section('|', 3, 3).toInt(), contagem.value(x.section('|', 2, 2))) << x.toStdString();
    }
    // Each 9900 count must match the count above, and there must be exactly one 9900 per distinct
    // type, so none is missing or extra.
    EXPECT_EQ(tipos, contagem.size());
    EXPECT_EQ(l.last(), QStringLiteral("|9999|%1|").arg(l.size()));
    // The I030 placeholder holds the same total as 9999, followed by the trimmed company name.
    EXPECT_TRUE(comecandoPor(l, "|I030|").first().contains(QStringLiteral("|%1|EMPRESA EXEMPLO LTDA|").arg(l.size())));
    // The company fields as written.
    EXPECT_EQ(l.first(), "|0000|LECD|01012024|31122024|EMPRESA EXEMPLO LTDA|11222333000181|BA|123456|2927408|1234567||0|0|0||0|0||N|N|0|0|1|");
}

// The chosen qualification goes to J930 (description and code), and J800 is a one-line RTF.
TEST_F(GeradorEcd, SignatariosETermo) {
    auto p = ano(2024);
    // The text before " - " becomes the J930 code 205, and the text after it becomes the
    // description.
    p.qualificacao = "205 - Administrador";
    p.termoEncerramento = "Notas {1}\nAção";
    const QStringList l = linhas(gera(p));
    EXPECT_TRUE(l.contains("|J930|FULANO DE TAL|52998224725|Administrador|205||diretor@exemplo.com|7133334444||||S|"));
    EXPECT_TRUE(l.contains("|J930|CICLANO CONTADOR|11144477735|CONTADOR|900|BA012345O1|contador@exemplo.com|7133335555|BA|"
                           "BA/2024/001|31122026|N|"));
    // Braces are escaped, the newline becomes \par, and accented letters become \' escapes under
    // code page 1252, all on one line.
    EXPECT_TRUE(l.contains("|J800|099|OUTRAS INFORMACOES||{\\rtf1\\ansi\\ansicpg1252\\deff0 Notas \\{1\\}\\par A\\'e7\\'e3o}|J800FIM|"))
        << comecandoPor(l, "|J800|").join('\n').toStdString();
}

// The values the file cannot go without stop the generation with their messages.
TEST_F(GeradorEcd, ParadasPorDadosAusentes) {
    using Tipo = sped::GeracaoInterrompida::Tipo;
    // Each case changes the company record or the parameters and gives the stop type and the exact
    // message expected.
    struct Caso {
        std::function<void(data::Registro&, data::ParametrosModulo&)> muda;
        Tipo tipo;
        const char* mensagem;
    };
    // Each case supplies what made the previous case stop, so the next check is reached. The cases
    // run in order: no IBGE city code, no e-mail, no phone, no CRC validity, and then a validity
    // that is not a real date.
    const std::vector<Caso> casos = {
        {[](data::Registro& e, data::ParametrosModulo&) { e.define("CIDADEIBGE", " "); }, Tipo::Erro,
         "Favor informar o Codigo do IBGE da cidade em Cadastro de empresa"},
        {[](data::Registro&, data::ParametrosModulo& p) { p = data::ParametrosModulo(); p.adiciona("telefonediretor", "1"); },
         Tipo::Aviso, "Email do diretor não informado, favor preencher parâmetro (emaildiretor) em dados da empresa."},
        {[](data::Registro&, data::ParametrosModulo& p) { p = data::ParametrosModulo(); p.adiciona("emaildiretor", "a@b.c"); },
         Tipo::Aviso, "Telefone do diretor não informado, favor preencher parâmetro (telefonediretor) em dados da empresa."},
        {[](data::Registro&, data::ParametrosModulo& p) {
             p = data::ParametrosModulo();
             p.adiciona("emaildiretor", "a@b.c");
             p.adiciona("telefonediretor", "1");
         },
         Tipo::Informacao, "Favor informar a validade do CRCdo Contador,em Utilitários >> Dados da Empresa >> Parâmetros."},
        {[](data::Registro&, data::ParametrosModulo& p) {
             p = data::ParametrosModulo();
             p.adiciona("emaildiretor", "a@b.c");
             p.adiciona("telefonediretor", "1");
             p.adiciona("validadeCRCcontador", "31/02/2026");
         },
         Tipo::Erro,
         "A validade do CRC do Contador (parâmetro validadeCRCcontador) não é uma data: \"31/02/2026\". Informe-a como "
         "dd/mm/aaaa."},
    };
    for (const Caso& c : casos) {
        // Fresh copies are made for each case so that one case's change does not carry into the
        // next.
        data::Registro e = empresaExemplo();
        data::ParametrosModulo p = parametrosExemplo();
        c.muda(e, p);
        try {
            sped::geraEcd(db.att(), e, p, ano(2024));
            // ADD_FAILURE does not abort the test, so the remaining cases still run.
            ADD_FAILURE() << "sem parada: " << c.mensagem;
        } catch (const sped::GeracaoInterrompida& g) {
            EXPECT_EQ(g.mensagem().toStdString(), c.mensagem);
            EXPECT_EQ(g.tipo(), c.tipo);
        }
    }
    // An account without its type of account.
    {
        fb::Transaction tx(db.att());
        // Two spaces in TIPOCONTA count as missing. This change is committed so that geraEcd reads
        // it.
        fb::Statement(db.att(), tx, "UPDATE PLANOCONTAS SET TIPOCONTA = '  ' WHERE CONTAS = '21101001'").execute();
        tx.commit();
    }
    try {
        gera(ano(2024));
        ADD_FAILURE() << "sem parada por TIPOCONTA";
    } catch (const sped::GeracaoInterrompida& g) {
        // The message ends with \r and then the affected account.
        EXPECT_EQ(g.mensagem().toStdString(), "Tipo de Conta - Campo Obrigatório. Favor Preenche no Plano de Contas\rCONTA 21101001");
    }
}

TEST_F(GeradorEcd, PeriodoInvalidoEhRecusado) {
    auto p = ano(2024);
    // An end date in the following year is refused, and so is an end date that comes before the
    // start.
    p.ate = QDate(2025, 1, 31);
    EXPECT_THROW(gera(p), sped::GeracaoInterrompida);
    p.ate = QDate(2023, 1, 31);
    EXPECT_THROW(gera(p), sped::GeracaoInterrompida);
}

// Book type B: one I300 per day, I310 with the cost-centre field, no I200.
TEST_F(GeradorEcd, BalancetesDiarios) {
    livro_teste::lancamento(db.att(), 1, QDate(2024, 1, 2), "Venda", {{5, 'D', 10, 1}, {18, 'C', 10, 1}});
    auto p = ano(2024, u'B');
    p.ate = QDate(2024, 1, 31);
    const QStringList l = linhas(gera(p));
    // January gets one I300 for each of its 31 days, including the days with no postings.
    EXPECT_EQ(comecandoPor(l, "|I300|").size(), 31);
    // I310 carries the debit of 10,00 and a credit of 0,00 for the single account moved.
    EXPECT_TRUE(l.contains("|I310|11101001||10,00|0,00|||"));
    EXPECT_TRUE(comecandoPor(l, "|I200|").isEmpty());
    EXPECT_TRUE(l.contains("|I010|B|9.00|"));
}

}  // namespace

namespace {

// The company variant: the registry whose CNPJ the parameters name files under the legal name
// set there, without NIRE.
TEST_F(GeradorEcd, VarianteDaEmpresa) {
    // This CNPJ matches the company's own CNPJ once punctuation is removed, so the variant
    // applies.
    parametros.adiciona("SpedCNPJVariante", "11.222.333/0001-81");
    parametros.adiciona("SpedNomeVariante", "NOME DA VARIANTE S/A");
    const QStringList l = linhas(gera(ano(2024)));
    EXPECT_TRUE(l.first().contains("|NOME DA VARIANTE S/A|11222333000181|"));
    // The field between the name and the CNPJ is empty because the variant is written without
    // NIRE.
    EXPECT_TRUE(comecandoPor(l, "|I030|").first().contains("|NOME DA VARIANTE S/A||11222333000181|"));
    EXPECT_TRUE(comecandoPor(l, "|J900|").first().contains("|NOME DA VARIANTE S/A|"));
}

TEST_F(GeradorEcd, CanceladaPeloAndamento) {
    std::vector<sped::PassoEcd> passos;
    EXPECT_THROW(sped::geraEcd(db.att(), empresa, parametros, ano(2024),
                               [&](sped::PassoEcd p, const QString&) {
                                   passos.push_back(p);
                                   // The callback returns false at the Lancamentos step, which
                                   // stops generation with GeracaoCancelada.
                                   return p != sped::PassoEcd::Lancamentos;
                               }),
                 sped::GeracaoCancelada);
    ASSERT_FALSE(passos.empty());
    // No step after Lancamentos is reported once the callback has refused to continue.
    EXPECT_EQ(passos.back(), sped::PassoEcd::Lancamentos);
}

}  // namespace
