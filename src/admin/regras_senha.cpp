/*
 * Scores a typed password's strength for display, and checks the rules a new password must pass
 * before it is stored.
 */
#include "admin/regras_senha.h"

#include "login/senha_hash.h"

namespace admin {

namespace {

bool temSinalOuAcento(const QString& senha) {
    static const QString sinais = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ~!-,.@#$%¨&*()_;:?/\\]}{[´=+`");
    for (QChar c : senha)
        if (sinais.contains(c)) return true;
    return false;
}

// Only ASCII A to Z count here; accented capitals are counted by the sign list instead.
bool temMaiusculaAZ(const QString& senha) {
    for (QChar c : senha)
        if (c >= u'A' && c <= u'Z') return true;
    return false;
}

bool temDigito(const QString& senha) {
    for (QChar c : senha)
        if (c.isDigit()) return true;
    return false;
}

bool temNaoDigito(const QString& senha) {
    for (QChar c : senha)
        if (!c.isDigit()) return true;
    return false;
}

}  // namespace

// Points add up per rule. Example: "abc12345" has 8 characters (15+10) and a digit (25), 50
// points, "Regular". "Abc123!" scores 15+25+25+25 = 90, "Boa".
ForcaSenha forcaSenha(const QString& senha) {
    int pontos = 0;
    if (senha.size() >= 6) pontos += 15;
    if (senha.size() >= 8) pontos += 10;
    if (temSinalOuAcento(senha)) pontos += 25;
    if (temMaiusculaAZ(senha)) pontos += 25;
    if (temDigito(senha)) pontos += 25;
    QString rotulo;
    // Later thresholds overwrite earlier ones, so the highest one reached wins.
    if (pontos <= 25) rotulo = QStringLiteral("Fraca");
    if (pontos >= 40) rotulo = QStringLiteral("Regular");
    if (pontos >= 60) rotulo = QStringLiteral("Média");
    if (pontos >= 75) rotulo = QStringLiteral("Boa");
    if (pontos >= 100) rotulo = QStringLiteral("Ótima");
    return {pontos, rotulo};
}

QString confereNovaSenha(const QString& senha, const QString& hashAtual) {
    // The order of the checks picks the message: "abcdefgh" gets the number message, "12345678"
    // the letter message. Any non-digit, a sign included, counts as a letter.
    if (!temDigito(senha)) return kSenhaSemNumero;
    if (!temNaoDigito(senha)) return kSenhaSemLetra;
    if (senha.size() < 8) return kSenhaCurta;
    // The stored hash is consulted only when there is one, so a new user skips this check.
    if (!hashAtual.isEmpty() && login::confereSenha(hashAtual, senha)) return kSenhaIgualAntiga;
    return {};
}

}  // namespace admin
