/*
 * Lists and maintains the CNES_EMPRESA rows of the finance database. ConfereAtividade normalises
 * and checks an activity before incluiAtividade inserts it. Each write runs and commits in its own
 * transaction.
 */
#include "admin/atividades_empresa.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace admin {

// Works in place, so the caller's copy is stored as normalised. For example, code "62.01-5-01"
// becomes "6201501", which has 7 digits and passes, and type " s" becomes "S".
QString ConfereAtividade(Atividade& a) {
    QString digitos;
    for (QChar c : a.codigo)
        if (c.isDigit()) digitos += c;
    a.codigo = digitos;
    a.descricao = a.descricao.trimmed();
    a.tipo = a.tipo.trimmed().left(1).toUpper();
    if (a.codigo.size() != 7) return kCodigoAtividadeInvalido;
    if (a.descricao.isEmpty()) return kSemDescricaoAtividade;
    if (a.descricao.size() > 60) return kDescricaoAtividadeLonga;
    // An unknown type is cleared instead of refused, and this check comes after all refusals.
    if (a.tipo != u"P" && a.tipo != u"S") a.tipo.clear();
    return {};
}

std::vector<Atividade> atividades(fb::Attachment& financeiro) {
    fb::Transaction tx(financeiro, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(financeiro, tx, QStringLiteral("SELECT CODIGO, DESCRICAO, TIPO FROM CNES_EMPRESA ORDER BY CODIGO"));
    fb::ResultSet rs = st.executeQuery();
    std::vector<Atividade> r;
    while (rs.next()) r.push_back({rs.text("CODIGO"), rs.text("DESCRICAO"), rs.text("TIPO").trimmed()});
    return r;
}

void incluiAtividade(fb::Attachment& financeiro, Atividade a) {
    const QString erro = ConfereAtividade(a);
    if (!erro.isEmpty()) throw data::RegraViolada(erro);
    fb::Transaction tx(financeiro);
    fb::Statement st(financeiro, tx, QStringLiteral("INSERT INTO CNES_EMPRESA (CODIGO, DESCRICAO, TIPO) VALUES (:C, :D, :T)"));
    st.bind("C", a.codigo).bind("D", a.descricao).bind("T", fb::nonEmpty(a.tipo));
    st.execute();
    tx.commit();
}

bool excluiAtividade(fb::Attachment& financeiro, const QString& codigo) {
    fb::Transaction tx(financeiro);
    fb::Statement st(financeiro, tx, QStringLiteral("DELETE FROM CNES_EMPRESA WHERE CODIGO = :C"));
    st.bind("C", codigo);
    // Answers false when no row has the code. The code is not normalised here, so it must be given
    // as the stored digits.
    const bool apagou = st.execute() > 0;
    tx.commit();
    return apagou;
}

}  // namespace admin
