/*
 * Validates and stores a change to one EMPRESAS row. The change must carry the CODIGO of a company
 * that already exists, and its UF is normalized first. The method returns what AlteraERetorna
 * gives back.
 */
#include "data/empresa/gravacao_empresa.h"

#include "data/regra_violada.h"
#include "data/session/gravacao.h"

namespace empresa {

// Surrounding blanks are dropped, the text is cut to two characters and upper-cased, e.g. " sp "
// gives "SP" and "Minas" gives "MI".
QString normalizaUf(const QString& uf) {
    return uf.trimmed().left(2).toUpper();
}

// A color of zero or less leaves that field out of the change.
void aplicaCoresRelatorio(sessao::Registro& alteracoes, int corRelatorio, int corListras) {
    if (corRelatorio > 0) alteracoes.define(QStringLiteral("CORRELATORIO"), QString::number(corRelatorio));
    if (corListras > 0) alteracoes.define(QStringLiteral("CORRELATORIO1"), QString::number(corListras));
}

sessao::Registro gravaEmpresa(fb::Attachment& fatura, sessao::Registro alteracoes) {
    const auto codigo = alteracoes.inteiro(QStringLiteral("CODIGO"));
    // Both checks throw RegraViolada before anything is written.
    if (!codigo) throw RegraViolada(QStringLiteral("Empresa sem código: nada foi gravado."));
    if (sessao::LeRegistro(fatura, QStringLiteral("EMPRESAS"), QStringLiteral("CODIGO"), *codigo).vazio())
        throw RegraViolada(QStringLiteral("Empresa %1 não encontrada: nada foi gravado.").arg(*codigo));
    if (alteracoes.tem(QStringLiteral("UF")))
        alteracoes.define(QStringLiteral("UF"), normalizaUf(alteracoes.texto(QStringLiteral("UF"))));
    return sessao::AlteraERetorna(fatura, QStringLiteral("EMPRESAS"), QStringLiteral("CODIGO"), alteracoes);
}

}  // namespace empresa
