/*
 * Prepares and saves changes to an EMPRESAS row. gravaEmpresa checks that the CODIGO exists before
 * writing and normalises UF when it is given. AlteraERetorna does the write and the reread.
 */
#include "admin/gravacao_empresa.h"

#include "data/regra_violada.h"
#include "data/session/gravacao.h"

namespace admin {

QString normalizaUf(const QString& uf) {
    return uf.trimmed().left(2).toUpper();
}

void aplicaCoresRelatorio(data::Registro& alteracoes, int corRelatorio, int corListras) {
    if (corRelatorio > 0) alteracoes.define(QStringLiteral("CORRELATORIO"), QString::number(corRelatorio));
    // A value of 0 or below adds nothing, so the stored colour stays.
    if (corListras > 0) alteracoes.define(QStringLiteral("CORRELATORIO1"), QString::number(corListras));
}

data::Registro gravaEmpresa(fb::Attachment& fatura, data::Registro alteracoes) {
    const auto codigo = alteracoes.inteiro(QStringLiteral("CODIGO"));
    if (!codigo) throw data::RegraViolada(QStringLiteral("Empresa sem código: nada foi gravado."));
    if (data::LeRegistro(fatura, QStringLiteral("EMPRESAS"), QStringLiteral("CODIGO"), *codigo).vazio())
        throw data::RegraViolada(QStringLiteral("Empresa %1 não encontrada: nada foi gravado.").arg(*codigo));
    // UF is rewritten only when present, so an absent UF column stays untouched; " ba " becomes
    // "BA".
    if (alteracoes.tem(QStringLiteral("UF")))
        alteracoes.define(QStringLiteral("UF"), normalizaUf(alteracoes.texto(QStringLiteral("UF"))));
    return data::AlteraERetorna(fatura, QStringLiteral("EMPRESAS"), QStringLiteral("CODIGO"), alteracoes);
}

}  // namespace admin
