/*
 * Checks the ECD layout tables and the validator against a sample file known to be valid.
 * `exemplo` gives a fresh copy of the sample's lines, and `achar` and `troca` find and replace a
 * line by its leading text. Each defect case breaks one thing in its own copy, runs `validaEcd`
 * and requires an error whose record and message text match the case. The valid sample must give
 * no errors at all, so every error a case sees comes from its own defect. `validaArquivoEcd` is
 * checked on a saved copy of the sample and on a path that does not exist.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "ecd_exemplo.h"
#include "sped/leiaute_sped.h"
#include "sped/validador_ecd.h"

namespace {

using Linhas = std::vector<QByteArray>;

// Each call returns a new vector, so a case that edits its lines leaves the sample and the other
// cases untouched.
Linhas exemplo() { return ecd_exemplo::arquivo().linhas(); }

// The index of the first line starting with `inicio`.
std::size_t achar(const Linhas& l, const char* inicio) {
    for (std::size_t i = 0; i < l.size(); ++i)
        if (l[i].startsWith(inicio)) return i;
    // When no line matches, the failure is recorded but index 0 is returned so the run goes on. A
    // caller that writes to that index then overwrites the first line.
    ADD_FAILURE() << "linha ausente: " << inicio;
    return 0;
}

// The whole line is replaced: `para` must be a complete record, not only the part that differs.
void troca(Linhas& l, const char* de, const char* para) {
    const std::size_t i = achar(l, de);
    l[i] = para;
}

TEST(LeiauteSped, TabelasDoLeiaute9) {
    const auto& l = sped::LeiauteSped::ecd9();
    const auto* i155 = l.registro("I155");
    ASSERT_NE(i155, nullptr);
    // The parent links checked here (I155 under I150, I250 under I200, J930 under J900) are the
    // nesting that the "fora de lugar" case breaks.
    EXPECT_EQ(i155->campos.size(), 14u);
    EXPECT_EQ(i155->pai, "I150");
    EXPECT_EQ(l.registro("I250")->pai, "I200");
    EXPECT_EQ(l.registro("J930")->pai, "J900");
    EXPECT_EQ(l.registro("9999")->campos.size(), 1u);
    // The last field of 0000 accepts an empty value and otherwise one of 10 listed values.
    EXPECT_EQ(l.registro("0000")->campos.back().valores.size(), 10);
    EXPECT_TRUE(l.registro("0000")->campos.back().aceitaVazio);
    // The second entry of J930's field list accepts only the lengths 11 or 14, with nothing in
    // between.
    EXPECT_EQ(l.registro("J930")->campos[1].tamanhos, QList<int>({11, 14}));
}

TEST(ValidadorEcd, ArquivoValidoNaoTemErros) {
    const auto erros = sped::validaEcd(exemplo());
    // On failure the described errors are printed, so the defect that spoils the sample is
    // visible.
    EXPECT_TRUE(erros.empty()) << sped::descreveErros(erros).toStdString();
}

// Each case breaks the valid file in one way and names the error it must give.
struct Quebra {
    const char* nome;
    std::function<void(Linhas&)> quebra;
    const char* registro;
    const char* mensagem;
};

TEST(ValidadorEcd, CadaDefeitoEhApontado) {
    // Every edit hits the first line with the given leading text. Several cases rewrite a
    // totalling record, such as I990, 9900, 9999 or I030, so its count no longer matches the
    // lines. Others break a balance: an I250 of 90 against 100, or an I155 whose opening, debits
    // and credits do not give its closing balance.
    const std::vector<Quebra> casos = {
        {"sem pipe final", [](Linhas& l) { l[achar(l, "|0001|")] = "|0001|0"; }, "0001", "começar e terminar"},
        {"campo a mais", [](Linhas& l) { l[achar(l, "|I350|")] = "|I350|29022024|X|"; }, "I350", "o leiaute pede 2"},
        {"registro desconhecido", [](Linhas& l) { l[achar(l, "|0007|")] = "|0008|BA||"; }, "0008", "não existe"},
        {"obrigatório vazio",
         [](Linhas& l) { troca(l, "|J930|FULANO", "|J930|||Diretor|203||diretor@exemplo.com|7133334444||||S|"); }, "J930",
         "IDENT_NOM (campo 2) é obrigatório"},
        {"data inválida", [](Linhas& l) { l[achar(l, "|I350|")] = "|I350|30022024|"; }, "I350", "não é uma data"},
        {"valor com ponto", [](Linhas& l) { troca(l, "|I355|", "|I355|31||50.00|C|||"); }, "I355", "vírgula decimal"},
        {"valor fora da lista", [](Linhas& l) { troca(l, "|I355|", "|I355|31||50,00|X|||"); }, "I355", "valor inválido \"X\""},
        {"tamanho",
         [](Linhas& l) {
             // The UF field is given "BAH", three characters where the layout allows at most 2.
             troca(l, "|0000|", "|0000|LECD|01012024|29022024|EMPRESA EXEMPLO|11222333000181|BAH|123|2927408|||0|0|0||0|0||N|N|0|0|1|");
         },
         "0000", "o máximo é 2"},
        {"CPF de tamanho errado",
         [](Linhas& l) { troca(l, "|J930|FULANO", "|J930|FULANO|5299822|Diretor|203||d@e.com|7133334444||||S|"); }, "J930",
         "tamanho inválido"},
        {"versão", [](Linhas& l) { troca(l, "|I010|", "|I010|G|8.00|"); }, "I010", "leiaute 9"},
        {"fora de lugar", [](Linhas& l) { std::swap(l[achar(l, "|I150|01012024")], l[achar(l, "|I155|11||0,00")]); }, "I155",
         "deve vir sob o registro I150"},
        {"fora de ordem", [](Linhas& l) { std::swap(l[achar(l, "|J930|FULANO")], l[achar(l, "|J900|")]); }, "J930", ""},
        {"contagem do bloco", [](Linhas& l) { troca(l, "|I990|", "|I990|3|"); }, "I990", "o registro I990 informa 3"},
        {"contagem no 9900", [](Linhas& l) { troca(l, "|9900|I250|", "|9900|I250|5|"); }, "9900", "o 9900 informa 5"},
        {"9900 ausente", [](Linhas& l) { l.erase(l.begin() + achar(l, "|9900|I355|")); }, "9900", "Falta o registro 9900 do registro I355"},
        {"linha apagada", [](Linhas& l) { l.erase(l.begin() + achar(l, "|0007|")); }, "9999", "QTD_LIN informa"},
        {"I030 com total errado",
         [](Linhas& l) {
             // Only QTD_LIN changes, to 999; the error must quote the declared value.
             troca(l, "|I030|", "|I030|TERMO DE ABERTURA|1|LIVRO DIARIO|999|EMPRESA EXEMPLO||11222333000181|||SALVADOR|29022024|");
         },
         "I030", "QTD_LIN informa 999"},
        {"I200 desbalanceado", [](Linhas& l) { troca(l, "|I250|21||100,00", "|I250|21||90,00|C|||APORTE|||"); }, "I200",
         "nas partidas (I250) para o valor"},
        {"I155 que não fecha", [](Linhas& l) { troca(l, "|I155|11||0,00", "|I155|11||0,00|D|150,00|0,00|140,00|D|||||||"); },
         "I155", "não dá o saldo final"},
        {"I155 diferente das partidas",
         [](Linhas& l) { troca(l, "|I155|11||0,00", "|I155|11||0,00|D|160,00|10,00|150,00|D|||||||"); }, "I155",
         "nas partidas (I250/I310) do mês"},
        {"mês que não continua o anterior",
         [](Linhas& l) { troca(l, "|I155|11||150,00", "|I155|11||140,00|D|0,00|0,00|140,00|D|||||||"); }, "I155",
         "difere do saldo final"},
        {"conta fora do plano", [](Linhas& l) { troca(l, "|I250|11||50,00", "|I250|12||50,00|D|||VENDA||||"); }, "I250",
         "não está no plano"},
        {"conta sintética", [](Linhas& l) { troca(l, "|I355|", "|I355|3||50,00|C|||"); }, "I355", "sintética"},
        {"superior ausente", [](Linhas& l) { troca(l, "|I050|01012024|01|A|2|11|1|", "|I050|01012024|01|A|2|11|9|CAIXA|"); },
         "I050", "conta superior 9"},
        {"balanço desequilibrado", [](Linhas& l) { troca(l, "|J100|2|", "|J100|2|T|1||P|PASSIVO|0,00|C|140,00|C||"); }, "J005",
         "o ativo difere"},
        {"encerramento que não zera",
         [](Linhas& l) { troca(l, "|I355|", "|I355|31||40,00|C|||"); }, "I355", "lançamentos de encerramento (E) somam"},
        {"saldos que não somam zero",
         [](Linhas& l) { troca(l, "|I155|21||0,00", "|I155|21||0,00|D|0,00|90,00|90,00|C|||||||"); }, "I150",
         "soma dos saldos finais"},
        {"I150 fora do mês", [](Linhas& l) { troca(l, "|I150|01022024", "|I150|02022024|29022024|"); }, "I150", "primeiro dia"},
    };
    // Each case starts again from a clean copy, so one case's edit cannot hide or cause another
    // case's error.
    for (const Quebra& c : casos) {
        Linhas l = exemplo();
        c.quebra(l);
        const auto erros = sped::validaEcd(l);
        bool achou = false;
        // A case passes if any error matches both record and text; further errors caused by the
        // same edit are allowed.
        for (const auto& e : erros) achou = achou || (e.registro == c.registro && e.mensagem.contains(QString::fromUtf8(c.mensagem)));
        EXPECT_TRUE(achou) << c.nome << ":\n" << sped::descreveErros(erros).toStdString();
    }
}

TEST(ValidadorEcd, LeArquivoEmDisco) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath("ecd.txt");
    ecd_exemplo::arquivo().salva(caminho);
    EXPECT_TRUE(sped::validaArquivoEcd(caminho).empty());
    // A missing file gives exactly one error, not an exception and not an empty list.
    const auto erros = sped::validaArquivoEcd(dir.filePath("nada.txt"));
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_TRUE(erros[0].mensagem.startsWith("Não foi possível ler"));
}

}  // namespace
