/*
 * Rules for a single account that need no database. They build an account from a grid row, give
 * the type list and its captions, give a new account's defaults, check and normalise before
 * writing, make the listing's marker and group ranges, and apply the maintenance rule. Only
 * MascaraContabil supplies code lengths and range ends.
 */
#include "ledger/regras_conta.h"

#include "data/mascara_contabil.h"
#include "data/regra_violada.h"
#include "data/session/registro.h"

namespace ledger {

namespace {

// The limit applied to the trimmed name in normalizaParaGravar.
constexpr int kTamanhoNome = 110;

// A null value becomes an invalid QDate, the same as a missing date read from the database.
QDate dataDe(const QVariant& v) { return v.isNull() ? QDate() : v.toDate(); }

}  // namespace

ContaPlano ContaPlano::deRegistro(const data::Registro& linha) {
    ContaPlano c;
    // A row without a reduced code leaves it nullopt, as an insert without a chosen code.
    if (auto cod = linha.inteiro(QStringLiteral("CODIGOCONTABIL"))) c.codigoContabil = static_cast<int>(*cod);
    c.contas = linha.texto(QStringLiteral("CONTAS"));
    c.nome = linha.texto(QStringLiteral("NOME"));
    c.tipo = linha.texto(QStringLiteral("TIPO"));
    c.tipoConta = linha.texto(QStringLiteral("TIPOCONTA"));
    c.codigo = linha.texto(QStringLiteral("CODIGO"));
    c.codigoEcf = linha.texto(QStringLiteral("CODIGOECF"));
    if (auto f = linha.inteiro(QStringLiteral("FOLHA"))) c.folha = static_cast<int>(*f);
    c.dataInicial = dataDe(linha.valor(QStringLiteral("DATAINICIAL")));
    c.dataFinal = dataDe(linha.valor(QStringLiteral("DATAFINAL")));
    return c;
}

const QStringList& tiposDeConta() {
    static const QStringList tipos = {
        QStringLiteral("01-Ativo"), QStringLiteral("02-Passivo"), QStringLiteral("03-Patrimônio Líquido"),
        QStringLiteral("04-Contas de resultado"), QStringLiteral("05-Contas de compensação"), QStringLiteral("09-Outras")};
    return tipos;
}

QString legendaDoTipo(const QString& tipoConta) {
    for (const QString& t : tiposDeConta())
        if (t.startsWith(tipoConta + u'-') && tipoConta.size() == 2) return t;
    return {};
}

ContaPlano contaNova(const QDate& hoje) {
    ContaPlano c;
    c.tipo = QStringLiteral("S");
    c.dataInicial = hoje;
    c.dataFinal = kFimPadrao;
    return c;
}

void normalizaParaGravar(ContaPlano& conta, const data::MascaraContabil& mascara) {
    // Checks run in field order: code, then name, type and account type. The first failure throws,
    // and the fields after it keep their unnormalised values.
    conta.contas = conta.contas.trimmed();
    if (conta.contas.isEmpty()) throw data::RegraViolada(QStringLiteral("Informe o código contábil da conta."));
    // Anything not a digit makes the digit-only form differ. "1.1.1" becomes "111", so it is
    // refused.
    if (data::MascaraContabil::somenteDigitos(conta.contas) != conta.contas)
        throw data::RegraViolada(QStringLiteral("Código contábil inválido: ") + conta.contas +
                           QStringLiteral("\rO código tem apenas dígitos."));
    if (conta.contas.size() > mascara.totalDigitos())
        throw data::RegraViolada(QStringLiteral("Código contábil inválido: ") + conta.contas +
                           QStringLiteral("\rA máscara do plano admite até %1 dígitos.").arg(mascara.totalDigitos()));
    conta.nome = conta.nome.trimmed();
    if (conta.nome.isEmpty()) throw data::RegraViolada(QStringLiteral("Informe a descrição da conta."));
    if (conta.nome.size() > kTamanhoNome)
        throw data::RegraViolada(QStringLiteral("A descrição da conta tem mais de %1 caracteres.").arg(kTamanhoNome));
    conta.tipo = conta.tipo.trimmed().toUpper();
    if (conta.tipo != u"S" && conta.tipo != u"N")
        throw data::RegraViolada(QStringLiteral("Permite Lançamentos? deve ser S (Sim) ou N (Não): ") + conta.tipo);
    conta.tipoConta = conta.tipoConta.trimmed();
    // An empty account type is derived from the code's group. If that yields nothing too, the
    // account is refused.
    if (conta.tipoConta.isEmpty()) conta.tipoConta = data::MascaraContabil::tipoContaDoGrupo(conta.contas, QString());
    if (conta.tipoConta.isEmpty())
        throw data::RegraViolada(QStringLiteral("Informe o tipo da conta (01, 02, 03, 04, 05 ou 09)."));
    if (legendaDoTipo(conta.tipoConta).isEmpty())
        throw data::RegraViolada(QStringLiteral("Tipo de conta inválido: ") + conta.tipoConta +
                           QStringLiteral("\rUse 01, 02, 03, 04, 05 ou 09."));
    conta.codigo = conta.codigo.trimmed();
    conta.codigoEcf = conta.codigoEcf.trimmed();
}

QString marcadorLancamentos(const QString& contas, bool temLancamentos) {
    // Only codes of up to 7 characters get the marker. "11101" with posting lines gives "X";
    // "11101001" gives "" even with lines.
    return temLancamentos && contas.trimmed().size() <= 7 ? QStringLiteral("X") : QString();
}

FaixaContas faixaDoGrupo(GrupoListagem grupo, const data::MascaraContabil& mascara) {
    switch (grupo) {
    // Each group runs from its first digit to the end of that digit's range given by the mask.
    case GrupoListagem::Ativo: return {QStringLiteral("1"), mascara.fimDaFaixa(QStringLiteral("1"))};
    case GrupoListagem::Passivo: return {QStringLiteral("2"), mascara.fimDaFaixa(QStringLiteral("2"))};
    case GrupoListagem::Receita: return {QStringLiteral("3"), mascara.fimDaFaixa(QStringLiteral("3"))};
    case GrupoListagem::Despesas: return {QStringLiteral("4"), mascara.fimDaFaixa(QStringLiteral("4"))};
    case GrupoListagem::Tudo: break;
    }
    // Tudo, and any value outside the cases, spans from the start of group 1 to the end of group
    // 4.
    return {QStringLiteral("1"), mascara.fimDaFaixa(QStringLiteral("4"))};
}

void aplicaManutencao(ContaPlano& conta, const data::MascaraContabil& mascara) {
    // Any previous TIPO is overwritten. With an 8-digit mask, "11101001" becomes S and "11101"
    // becomes N.
    conta.tipo = conta.contas.trimmed().size() == mascara.totalDigitos() ? QStringLiteral("S") : QStringLiteral("N");
    // Any account with a referential code gets the old final date, whatever its current one.
    if (!conta.codigo.trimmed().isEmpty()) conta.dataFinal = kFimReferencialAntigo;
}

}  // namespace ledger
