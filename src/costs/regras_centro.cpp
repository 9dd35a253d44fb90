/*
 * Validates and normalises a cost centre's fields before writing and builds the refusal messages
 * for its minimum date, with no database access. normalizaParaGravar changes the centre in place,
 * so callers write the trimmed and upper-cased values it leaves.
 */
#include "costs/regras_centro.h"

#include "data/regra_violada.h"

namespace costs {

namespace {

// Day, month and four-digit year, each with leading zeros.
QString dma(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

QString jaCadastrado(int numero, const QString& nome) {
    return QStringLiteral("Centro de Custo já cadastrado: %1 - %2").arg(numero).arg(nome);
}

void normalizaParaGravar(CentroCusto& centro) {
    // A centre with no number passes this check; only a given number of 0 or less is refused.
    if (centro.numero && *centro.numero <= 0)
        throw data::RegraViolada(QStringLiteral("Código de centro de custo inválido: %1").arg(*centro.numero));
    // Trimmed before the checks, so a name of spaces counts as empty and only the trimmed length
    // counts toward 40.
    centro.nome = centro.nome.trimmed();
    if (centro.nome.isEmpty()) throw data::RegraViolada(QStringLiteral("Informe a descrição do centro de custo."));
    if (centro.nome.size() > 40)
        throw data::RegraViolada(QStringLiteral("A descrição do centro de custo tem mais de 40 caracteres."));
    // "s" is accepted and stored as "S"; an empty value passes.
    centro.resultado = centro.resultado.trimmed().toUpper();
    if (!centro.resultado.isEmpty() && centro.resultado != u"S" && centro.resultado != u"N")
        throw data::RegraViolada(QStringLiteral("Influi no Resultado? deve ser S (Sim) ou N (Não): ") + centro.resultado);
    // Only the first letter is kept, so "produtivo" becomes "P"; an empty class passes.
    centro.tipo = centro.tipo.trimmed().toUpper().left(1);
    if (!centro.tipo.isEmpty() && !QStringLiteral("APX").contains(centro.tipo))
        throw data::RegraViolada(QStringLiteral("Classe do centro de custo inválida: ") + centro.tipo +
                           QStringLiteral("\rUse A - Apoio, P - Produtivo ou X - Adm."));
    centro.contas = centro.contas.trimmed();
    if (centro.contas.size() > 8) throw data::RegraViolada(QStringLiteral("O campo Contas tem mais de 8 caracteres."));
}

std::optional<QString> recusaPorDataMinimaUso(const QString& nome, const QDate& dataMin, const QDate& data) {
    // An invalid DATAMIN sets no limit, and a posting dated on DATAMIN itself is allowed; only a
    // date strictly before it is refused.
    if (!dataMin.isValid() || !(data < dataMin)) return std::nullopt;
    return QStringLiteral("A data minima para utilização do Centro de Custo\r") + nome + QStringLiteral("\r") +
           QStringLiteral("esta estabelecidade para ") + dma(dataMin) + QStringLiteral("\r") +
           QStringLiteral("favor utilizar outro centro de custos");
}

std::optional<QString> recusaPorDataMinimaAlteracao(const QString& nome, const QDate& dataMin, const QDate& data) {
    if (!dataMin.isValid() || !(data < dataMin)) return std::nullopt;
    return QStringLiteral("A data minima para alteração/exclusão do Centro de Custo\r") + nome + QStringLiteral("\r") +
           QStringLiteral("esta estabelecidade para ") + dma(dataMin) + QStringLiteral("\r") +
           QStringLiteral("Impossivel alteração/exclusão");
}

bool campoRhVisivel(const QString& sistemaFolha) {
    // " rhsoft " hides the field; any other value, empty included, shows it.
    return sistemaFolha.trimmed().toUpper() != u"RHSOFT";
}

}  // namespace costs
