/*
 * Maps a Firebird error code and message to an ErrorReaction: an optional first dialog, an
 * optional second one, a consequence and a fatal flag. executaReacao then shows the dialogs
 * through MessageService and turns the answers into an ErrorOutcome, and TSGBD acts on its
 * terminate and erroFinal flags.
 */
#include "data/connection/trata_erro_banco.h"

#include <QStringList>

#include "data/fb/fb_error.h"

namespace data {

namespace {

using Kind = MessageService::Kind;
using C = ErrorReaction::Consequence;

// The contact line appended to many of the texts below.
const QString kCpd = QStringLiteral("Entre em contato com o T.I. (CPD)");

// A plain warning with no question and no consequence that is not fatal, so it never ends the
// program.
ErrorReaction textOnly(const QString& text) { return ErrorReaction{ErrorDialog{Kind::Warning, text, false}, {}, C::None, false}; }

}  // namespace

// Lines are split on \r\n and counted from 1. n below 1 is taken as 1, and n past the end gives
// the last line, so for "a\r\nb" n = 3 returns "b" and an empty message returns an empty string.
QString linhaDaMensagem(const QString& msg, int n) {
    const QStringList lines = msg.split(QStringLiteral("\r\n"));
    if (n < 1) n = 1;
    return n <= lines.size() ? lines.at(n - 1) : lines.last();
}

ErrorReaction TrataErroBanco(long code, const QString& msg) {
    namespace c = fb::codes;
    switch (code) {
    case c::kStringTruncation:
        return textOnly(QStringLiteral("Tamanho do texto em algum campo está muito grande. Favor verificar."));
    case c::kForeignKeyDependents:
    case c::kForeignKey:
        return textOnly(QStringLiteral("Este resgistro não pode ser excluído porque\nexistem outros que dependem dele e que não foram excluídos"));
    case c::kBadParameters:
        return textOnly(QStringLiteral("Alguns dos valores informados estão nulos ou incorretos. Favor verificar os dados."));
    // This asks a yes/no question. A yes ends the program and, because the reaction is fatal, also
    // sets erroFinal.
    case c::kDatabaseNotFound:
        return ErrorReaction{
            ErrorDialog{Kind::Error,
                        QStringLiteral("Erro tentando encontrar/abrir o arquivo de Banco de Dados\rProvavelmente o arquivo config.ini não está configurado corretamete\rO arquivo de banco de dados foi removido\r\rO sistema não pode ser iniciado\rDeseja Encerrar o sistema?\r") + kCpd,
                        true},
            {}, C::TerminateOnYes, true};
    // There is no dialog here: TSGBD answers this consequence with its own lock diagnosis before
    // any dialog would be shown.
    case c::kLockConflict:
        return ErrorReaction{{}, {}, C::LockDiagnosis, false};
    // Quotes up to 30 characters starting at a fixed offset of 28 into the server text.
    case c::kNotValid:
        return textOnly(QStringLiteral("Este registro precisa ser preenchido corretamente: ") + msg.mid(28, 30) +
                        QStringLiteral("\r") +
                        QStringLiteral("Não é permitida a inclusão ou alteração sem o preenchimento correto"));
    case c::kNoDelete:
        return textOnly(QStringLiteral("Não pode executar Comando SQL. Há objetos dependentes"));
    case c::kUnavailable:
        return textOnly(QStringLiteral("O banco de dados solicitado nao pode ser contactado\r") + kCpd);
    // Always ends the program after the warning and, being fatal, sets erroFinal.
    case c::kLoginFailed:
        return ErrorReaction{
            ErrorDialog{Kind::Warning,
                        QStringLiteral("O usuário de acesso ao banco de dados não está configurado\rO sistema não pode ser iniciado\r") + kCpd,
                        false},
            {}, C::Terminate, true};
    case c::kException:
        return textOnly(msg);
    // Ends the program but is not fatal, so erroFinal stays false.
    case c::kShutdown:
        return ErrorReaction{
            ErrorDialog{Kind::Warning,
                        QStringLiteral("Banco de dados foi reiniciado. Por Favor Fechar o sistema e tentar executar novamente.\r") + kCpd,
                        false},
            {}, C::Terminate, false};
    case c::kDsqlError:
        return textOnly(QStringLiteral("O sistema não conseguiu encontrar o Objeto de Banco de dados\rObjeto: ") +
                        linhaDaMensagem(msg, 3) + QStringLiteral("\r") + QStringLiteral("Nome: ") +
                        linhaDaMensagem(msg, 4) + QStringLiteral("\r") +
                        QStringLiteral("Provavelmente o seu banco de dados pode estar com uma versão inferior") +
                        QStringLiteral("\r") + QStringLiteral("\r") +
                        QStringLiteral("Ação cancelada! Algumas funcionalidades estão comprometidas") +
                        QStringLiteral("\r") + kCpd);
    case c::kBadDatabaseFormat:
        return textOnly(QStringLiteral("O sistema não consegiu ler o Banco de Dados. Possivelmente ele está corrompido\r") + kCpd);
    case c::kUniqueKeyViolation:
        return textOnly(QStringLiteral("Este registro já está cadastrado.Não é permitida a duplicidade de alguns campos desse registro"));
    // A yes to the first question asks the second, and only a yes there ends the program, which
    // then also sets erroFinal. A no to the first question leaves the program running.
    case c::kNetworkError:
        return ErrorReaction{
            ErrorDialog{Kind::Error, QStringLiteral("O Sistema esta encontrando dificuldades com sua rede\rDeseja tentar reconectar?\r") + kCpd, true},
            ErrorDialog{Kind::Error,
                        QStringLiteral("O sistema nao conseguiu se conectar ao servidor de BANCO DE DADOS\rProssivelmente o seu computador esta:\r1) SEM CONEXÃO REDE;\r2) SEM O CLIENTE FIREBIRD INSTALADO;\r3) SERVIDOR DE BANCO DE DADOS DESATIVADO\r\rDeseja Encerrar o sistema?\r") + kCpd,
                        true},
            C::SecondQuestionOnYes, true};
    // Here the program ends when the user answers no to reconnecting.
    case c::kConnectionShutdown:
        return ErrorReaction{
            ErrorDialog{Kind::Warning, QStringLiteral("Seu sistema foi desconectado. Pelo servidor de Bancos\rTenta conectar novamente?\r") + kCpd, true},
            {}, C::TerminateOnNo, false};
    case c::kConnectionLost:
        return ErrorReaction{
            ErrorDialog{Kind::Warning, QStringLiteral("Seu sistema ainda se encontra desconectado.\rTenta conectar novamente?\r") + kCpd, true},
            {}, C::None, false};
    case c::kMaxAttachments:
        return textOnly(QStringLiteral("Limite máximo de usuários execedido do Banco de Dados.\r") + kCpd);
    case c::kAttachmentShutdown:
        return ErrorReaction{ErrorDialog{Kind::Warning, QStringLiteral("Seu sistema foi desconectado.\r") + kCpd, false},
                             {}, C::Terminate, false};
    case 335566466:
        return textOnly(QStringLiteral("A sua alteraçao ainda não foi registrado no Banco de Dados. \rÉ recomendável que você feche o sistema e entre novamente."));
    // Unknown codes show the code and the whole message so the user can report them.
    default:
        return textOnly(QStringLiteral("Erro não controlado!\rFavor anotar o código do erro\r") + kCpd + QStringLiteral("\r") +
                        QStringLiteral("\r%1 - %2").arg(code).arg(msg));
    }
}

ErrorOutcome executaReacao(const ErrorReaction& r, MessageService& messages) {
    ErrorOutcome out;
    bool answer = false;
    // Without a dialog, or with a show-only one, answer stays false.
    if (r.dialog) {
        if (r.dialog->yesNo) answer = messages.ask(r.dialog->kind, r.dialog->text);
        else messages.show(r.dialog->kind, r.dialog->text);
    }
    switch (r.consequence) {
    case C::Terminate: out.terminate = true; break;
    case C::TerminateOnYes: out.terminate = answer; break;
    case C::TerminateOnNo: out.terminate = !answer; break;
    case C::SecondQuestionOnYes:
        if (answer && r.second) out.terminate = messages.ask(r.second->kind, r.second->text);
        break;
    default: break;
    }
    // A terminating reaction marks erroFinal only when it is fatal; kShutdown, for example, ends
    // the program with erroFinal false.
    out.erroFinal = out.terminate && r.fatal;
    return out;
}

bool mensagemSilenciada(const QString& message) {
    static const QStringList silenced = {
        QStringLiteral("Indice de grade fora de faixa"), QStringLiteral("Grid index out range"),
        QStringLiteral("Grid index out of range"), QStringLiteral("XSQLDA index out of range")};
    // Matching is exact and case-sensitive against the whole message.
    return silenced.contains(message);
}

}  // namespace data
