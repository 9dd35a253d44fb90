/*
 * Builds the owner keys (IMAGENS.TIPO values) under which a record's documents are filed.
 * acrescenta trims each key and skips duplicates while keeping first-added order, so the record's
 * own key stays first. A posting's import mark is parsed to find a finance movement or title,
 * whose further keys are then read from the finance database.
 */
#include "documents/chaves_documento.h"

#include <QRegularExpression>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace documents {

namespace chaves_documento_detalhe {

// "F123" → 123, "CPR45" → 45; anything else (payroll "FOLHA…", "FLH_…", stock, closing) → none.
std::optional<int> numeroDaMarca(const QString& marca, const QString& prefixo) {
    // The rest must be 1 to 9 digits, which always fits an int; "F12A" or a bare "F" give none.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
    if (!marca.startsWith(prefixo, Qt::CaseInsensitive)) return std::nullopt;
    const QString resto = marca.mid(prefixo.size()).trimmed();
    if (!digitos.match(resto).hasMatch()) return std::nullopt;
    return resto.toInt();
}

void acrescenta(QStringList& chaves, const QString& chave) {
    const QString c = chave.trimmed();
    if (!c.isEmpty() && !chaves.contains(c)) chaves << c;
}

}  // namespace chaves_documento_detalhe

QStringList chavesDoFinanceiro(fb::Attachment& financeiro, std::optional<int> movimento, std::optional<int> titulo) {
    QStringList out;
    fb::Transaction tx(financeiro, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(financeiro, tx, QStringLiteral("SELECT IMAGE_TIPO FROM GET_IMAGE_KEYS(:MOVIMEN_ID, :CPR1_ID)"));
    st.bind("MOVIMEN_ID", movimento).bind("CPR1_ID", titulo);
    auto rs = st.executeQuery();
    while (rs.next()) chaves_documento_detalhe::acrescenta(out, rs.text(0));
    return out;
}

ChavesDocumento chavesDoLancamento(int numero, const QString& imagem, const QString& importado, fb::Attachment* financeiro) {
    using namespace chaves_documento_detalhe;
    ChavesDocumento c;
    c.chaves << QStringLiteral("contabil") + QString::number(numero);
    acrescenta(c.chaves, imagem);
    const QString marca = importado.trimmed();
    const std::optional<int> movimento = numeroDaMarca(marca, QStringLiteral("F"));
    // Example: the mark "cpr 45" fails the F prefix, then matches CPR regardless of case, giving
    // title 45 and the key CPR45.
    const std::optional<int> titulo = movimento ? std::nullopt : numeroDaMarca(marca, QStringLiteral("CPR"));
    if (movimento) acrescenta(c.chaves, QStringLiteral("CC") + QString::number(*movimento));
    if (titulo) acrescenta(c.chaves, QStringLiteral("CPR") + QString::number(*titulo));
    // Finance keys come after the local ones; any already present are skipped.
    if ((movimento || titulo) && financeiro)
        for (const QString& k : chavesDoFinanceiro(*financeiro, movimento, titulo)) acrescenta(c.chaves, k);
    return c;
}

QString chaveDaEmpresa(int codigo) {
    // Example: codes 1 and 0 give "empresa", and code 3 gives "empresa3".
    return codigo <= 1 ? QStringLiteral("empresa") : QStringLiteral("empresa") + QString::number(codigo);
}

QString chaveDoUsuario(int codigo) { return QStringLiteral("USUARIO") + QString::number(codigo); }

ChavesDocumento chavesDaImportacao(std::optional<int> titulo, std::optional<int> estoque, std::optional<int> movimento) {
    ChavesDocumento c;
    if (titulo) {
        c.chaves << QStringLiteral("CPR") + QString::number(*titulo);
        // A title without a stock entry still gets EST10 through value_or(0). These keys bypass
        // acrescenta, so they are neither trimmed nor deduplicated.
        c.chaves << QStringLiteral("EST1") + QString::number(estoque.value_or(0));
    }
    if (movimento) c.chaves << QStringLiteral("CC") + QString::number(*movimento);
    return c;
}

}  // namespace documents
