/*
 * Tests the mapping from a Firebird error code and message to a data::ErrorReaction, which holds
 * an optional dialog with text, kind and yes/no flag plus a consequence. It also tests
 * data::executaReacao, which shows that dialog through a scripted MessageService and returns
 * terminate and erroFinal according to the answers. Plain codes yield one Warning box and no
 * consequence. Fatal and question codes may chain a second box. A lock conflict yields no box and
 * asks for a diagnosis instead. The helpers linhaDaMensagem and mensagemSilenciada are checked at
 * the end.
 */
#include <gtest/gtest.h>

#include "data/connection/trata_erro_banco.h"
#include "support/scripted_message_service.h"

namespace {

using Kind = data::MessageService::Kind;
using C = data::ErrorReaction::Consequence;
// The contact line that ends many of the expected texts.
const QString kCpd = "Entre em contato com o T.I. (CPD)";

// Pairs a code with the exact dialog text expected for it.
struct TextCase {
    long code;
    QString text;
};

}  // namespace

TEST(TrataErroBanco, PlainTextCodesShowTheirExactTextAndGoOn) {
    // For 335544347 the text uses mid(28, 30) of this message. Offset 28 is the quote before
    // PLANOCONTAS, and the 30 characters end at value "*.
    const QString validation = "validation error for column \"PLANOCONTAS\".\"NOME\", value \"*** null ***\"";
    const QString dsql = "Dynamic SQL Error\r\nSQL error code = -204\r\nTable unknown\r\nPLANOCONTAS\r\nAt line 1, column 15";
    const TextCase cases[] = {
        {335544321, "Tamanho do texto em algum campo está muito grande. Favor verificar."},
        {335544333, "Este resgistro não pode ser excluído porque\nexistem outros que dependem dele e que não foram excluídos"},
        {335544466, "Este resgistro não pode ser excluído porque\nexistem outros que dependem dele e que não foram excluídos"},
        {335544334, "Alguns dos valores informados estão nulos ou incorretos. Favor verificar os dados."},
        {335544347, "Este registro precisa ser preenchido corretamente: " + validation.mid(28, 30) +
                        "\rNão é permitida a inclusão ou alteração sem o preenchimento correto"},
        {335544351, "Não pode executar Comando SQL. Há objetos dependentes"},
        {335544375, "O banco de dados solicitado nao pode ser contactado\r" + kCpd},
        {335544569, "O sistema não conseguiu encontrar o Objeto de Banco de dados\rObjeto: Table unknown\rNome: PLANOCONTAS\r"
                    "Provavelmente o seu banco de dados pode estar com uma versão inferior\r\r"
                    "Ação cancelada! Algumas funcionalidades estão comprometidas\r" + kCpd},
        {335544653, "O sistema não consegiu ler o Banco de Dados. Possivelmente ele está corrompido\r" + kCpd},
        {335544665, "Este registro já está cadastrado.Não é permitida a duplicidade de alguns campos desse registro"},
        {335544744, "Limite máximo de usuários execedido do Banco de Dados.\r" + kCpd},
        {335566466, "A sua alteraçao ainda não foi registrado no Banco de Dados. \rÉ recomendável que você feche o sistema e entre novamente."},
        {999, "Erro não controlado!\rFavor anotar o código do erro\r" + kCpd + "\r\r999 - x"},
    };
    for (const auto& c : cases) {
        // Only the two codes that quote their message get a real one. Every other code gets "x".
        QString msg = c.code == 335544347 ? validation : c.code == 335544569 ? dsql : QString("x");
        data::ErrorReaction r = data::TrataErroBanco(c.code, msg);
        ASSERT_TRUE(r.dialog) << c.code;
        EXPECT_EQ(r.dialog->text, c.text) << c.code;
        EXPECT_EQ(r.dialog->kind, Kind::Warning) << c.code;
        EXPECT_FALSE(r.dialog->yesNo) << c.code;
        EXPECT_EQ(r.consequence, C::None) << c.code;
    }
    // This code shows the server's own message unchanged.
    EXPECT_EQ(data::TrataErroBanco(335544517, "exceção do servidor").dialog->text, "exceção do servidor");
}

TEST(TrataErroBanco, FatalAndQuestionCodesEndTheProgramAsAnswered) {
    struct Case {
        long code;
        std::deque<bool> answers;
        bool terminate;
        bool erroFinal;
        int boxes;
        QString firstText;
    };
    // 335544721: a yes to "reconnect?" leads to a second box, and another yes ends the program
    // with erroFinal. 335544726 ends the program on a no. 335544727 never ends it. 335544472 and
    // 335544528 end it without asking, and only 335544472 sets erroFinal.
    const Case cases[] = {
        {335544344, {true}, true, true, 1, "Erro tentando encontrar/abrir o arquivo de Banco de Dados\rProvavelmente o arquivo config.ini não está configurado corretamete\rO arquivo de banco de dados foi removido\r\rO sistema não pode ser iniciado\rDeseja Encerrar o sistema?\r" + kCpd},
        {335544344, {false}, false, false, 1, {}},
        {335544472, {}, true, true, 1, "O usuário de acesso ao banco de dados não está configurado\rO sistema não pode ser iniciado\r" + kCpd},
        {335544528, {}, true, false, 1, "Banco de dados foi reiniciado. Por Favor Fechar o sistema e tentar executar novamente.\r" + kCpd},
        {335544721, {true, true}, true, true, 2, "O Sistema esta encontrando dificuldades com sua rede\rDeseja tentar reconectar?\r" + kCpd},
        {335544721, {true, false}, false, false, 2, {}},
        {335544721, {false}, false, false, 1, {}},
        {335544726, {false}, true, false, 1, "Seu sistema foi desconectado. Pelo servidor de Bancos\rTenta conectar novamente?\r" + kCpd},
        {335544726, {true}, false, false, 1, {}},
        {335544727, {false}, false, false, 1, "Seu sistema ainda se encontra desconectado.\rTenta conectar novamente?\r" + kCpd},
        {335544727, {true}, false, false, 1, {}},
        {335544856, {}, true, false, 1, "Seu sistema foi desconectado.\r" + kCpd},
    };
    for (const auto& c : cases) {
        testing_support::ScriptedMessageService messages;
        messages.answers = c.answers;
        data::ErrorOutcome out = data::executaReacao(data::TrataErroBanco(c.code, "m"), messages);
        EXPECT_EQ(out.terminate, c.terminate) << c.code;
        EXPECT_EQ(out.erroFinal, c.erroFinal) << c.code;
        ASSERT_EQ(static_cast<int>(messages.shown.size()), c.boxes) << c.code;
        // An empty firstText means only the outcome and the number of boxes are checked.
        if (!c.firstText.isEmpty()) {
            EXPECT_EQ(messages.shown[0].text, c.firstText) << c.code;
        }
    }
    testing_support::ScriptedMessageService messages;
    // A single yes reaches the second box, and its text and Error kind are checked here.
    messages.answers = {true};
    data::executaReacao(data::TrataErroBanco(335544721, "m"), messages);
    EXPECT_EQ(messages.shown[1].text,
              "O sistema nao conseguiu se conectar ao servidor de BANCO DE DADOS\rProssivelmente o seu computador esta:\r"
              "1) SEM CONEXÃO REDE;\r2) SEM O CLIENTE FIREBIRD INSTALADO;\r3) SERVIDOR DE BANCO DE DADOS DESATIVADO\r\r"
              "Deseja Encerrar o sistema?\r" + kCpd);
    EXPECT_EQ(messages.shown[1].kind, Kind::Error);
}

TEST(TrataErroBanco, LockConflictGoesToTheDiagnosisAndLinesOfTheMessage) {
    // A lock conflict has no dialog of its own. The consequence asks for the diagnosis that builds
    // the message.
    data::ErrorReaction r = data::TrataErroBanco(335544345, "lock conflict on no wait transaction");
    EXPECT_EQ(r.consequence, C::LockDiagnosis);
    EXPECT_FALSE(r.dialog);
    // Lines are counted from 1 over \r\n, and a number past the end returns the last line.
    EXPECT_EQ(data::linhaDaMensagem("a\r\nb\r\nc", 2), "b");
    EXPECT_EQ(data::linhaDaMensagem("a\r\nb", 4), "b");  // fewer lines: the last
    for (QString m : {"Indice de grade fora de faixa", "Grid index out range", "Grid index out of range", "XSQLDA index out of range"})
        EXPECT_TRUE(data::mensagemSilenciada(m));
    // Only exact texts are silenced, so a trailing "!" is enough to show the message.
    EXPECT_FALSE(data::mensagemSilenciada("Grid index out of range!"));
}
