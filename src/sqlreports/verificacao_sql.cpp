/*
 * Splits SQL text into tokens and uses them to refuse a report statement that could write, run
 * code, advance a generator or hold more than one statement. Comments are dropped, and literals
 * and quoted identifiers become whole tokens, so only words written as SQL keywords are checked.
 * The first refusal found is the message returned.
 */
#include "sqlreports/verificacao_sql.h"

#include <QSet>

#include "data/fb/named_params.h"

namespace sqlreports {

namespace verificacao_sql_impl {

// Words that change data or the schema, run server code or end the transaction. A statement
// holding any of them outside a literal, a quoted identifier or a comment is refused.
const QSet<QString>& palavrasProibidas() {
    // The set is built once on the first call and shared by every later check.
    static const QSet<QString> p = {
        QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),  QStringLiteral("DELETE"),
        QStringLiteral("MERGE"),    QStringLiteral("EXECUTE"), QStringLiteral("CREATE"),
        QStringLiteral("ALTER"),    QStringLiteral("DROP"),    QStringLiteral("RECREATE"),
        QStringLiteral("GRANT"),    QStringLiteral("REVOKE"),  QStringLiteral("COMMIT"),
        QStringLiteral("ROLLBACK"), QStringLiteral("SAVEPOINT"), QStringLiteral("DECLARE"),
        QStringLiteral("GEN_ID"),
    };
    return p;
}

}  // namespace verificacao_sql_impl

std::vector<TokenSql> tokenizaSql(const QString& sql) {
    std::vector<TokenSql> out;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) { ++i; continue; }
        // A comment is skipped whole; fim is the index of its last character.
        if (const int fim = fb::endOfComment(sql, i); fim >= 0) {
            i = fim + 1;
            continue;
        }
        if (c == u'\'' || c == u'"') {
            const int j = fb::endOfQuoted(sql, i);
            // The token keeps its quotes, so 'DELETE' is Texto and never matches a forbidden word.
            out.push_back({c == u'\'' ? TokenSql::Tipo::Texto : TokenSql::Tipo::Identificador, sql.mid(i, j - i + 1)});
            i = j + 1;
            continue;
        }
        // A ':' not followed by a name start falls through to a one-character Simbolo.
        if (c == u':' && i + 1 < n && fb::isSqlNameStart(sql.at(i + 1))) {
            int j = i + 1;
            while (j < n && fb::isSqlNameChar(sql.at(j))) ++j;
            out.push_back({TokenSql::Tipo::Parametro, sql.mid(i + 1, j - i - 1).toUpper()});
            i = j;
            continue;
        }
        if (fb::isSqlNameStart(c)) {
            int j = i;
            while (j < n && fb::isSqlNameChar(sql.at(j))) ++j;
            out.push_back({TokenSql::Tipo::Palavra, sql.mid(i, j - i).toUpper()});
            i = j;
            continue;
        }
        // Letters and dots after the first digit stay in the number, so 1.5 and 1E3 are each one
        // token.
        if (c.isDigit()) {
            int j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'.')) ++j;
            out.push_back({TokenSql::Tipo::Numero, sql.mid(i, j - i)});
            i = j;
            continue;
        }
        // Every other character is its own symbol: "<>" gives two tokens.
        out.push_back({TokenSql::Tipo::Simbolo, QString(c)});
        ++i;
    }
    return out;
}

std::optional<QString> recusaInstrucao(const QString& sql) {
    using namespace verificacao_sql_impl;
    // Trailing semicolons are dropped before checking, so "SELECT 1;" and "SELECT 1;;" both pass.
    std::vector<TokenSql> t = tokenizaSql(sql);
    while (!t.empty() && t.back().tipo == TokenSql::Tipo::Simbolo && t.back().texto == QStringLiteral(";"))
        t.pop_back();
    if (t.empty()) return QStringLiteral("A instrução SQL do relatório está vazia.");
    const TokenSql& primeiro = t.front();
    // WITH is allowed first; the temSelect check below still requires a SELECT somewhere after it.
    if (primeiro.tipo != TokenSql::Tipo::Palavra ||
        (primeiro.texto != QStringLiteral("SELECT") && primeiro.texto != QStringLiteral("WITH")))
        return QStringLiteral("O relatório só pode consultar dados: a instrução deve começar por SELECT.");
    bool temSelect = false;
    // Tokens are checked in order, so "SELECT 1; DROP TABLE T" gets the semicolon message before
    // DROP is reached.
    for (size_t k = 0; k < t.size(); ++k) {
        const TokenSql& x = t[k];
        if (x.tipo == TokenSql::Tipo::Simbolo && x.texto == QStringLiteral(";"))
            return QStringLiteral("O relatório deve ter uma única instrução SELECT: há outra depois do \";\".");
        if (x.tipo != TokenSql::Tipo::Palavra) continue;
        if (x.texto == QStringLiteral("SELECT")) temSelect = true;
        if (palavrasProibidas().contains(x.texto))
            return QStringLiteral("O relatório só pode consultar dados: \"%1\" não é permitido.").arg(x.texto);
        // NEXT VALUE FOR is caught from its first two words, which are not forbidden on their own.
        if (x.texto == QStringLiteral("NEXT") && k + 1 < t.size() && t[k + 1].tipo == TokenSql::Tipo::Palavra &&
            t[k + 1].texto == QStringLiteral("VALUE"))
            return QStringLiteral("O relatório só pode consultar dados: \"NEXT VALUE FOR\" não é permitido.");
    }
    if (!temSelect) return QStringLiteral("O relatório só pode consultar dados: a instrução deve começar por SELECT.");
    return std::nullopt;
}

}  // namespace sqlreports
