/*
 * Derives from the trial-balance filter what the balance sheet and the income statement run:
 * title, effective filter, grade, which accounts belong, which always print, and the balance-sheet
 * check. The income statement's groups and the client-entity flag come from module parameters.
 * `lerParametrosDemonstracao` reads them, and `filtroDemonstracao` merges them into the filter,
 * finishing through `filtroDoRelatorio`.
 */
#include "reports/demonstracoes.h"

#include "data/session/parametros.h"

namespace reports {

namespace {

std::optional<QChar> digito(const QString& valor) {
    const QString v = valor.trimmed();
    // Only one ASCII digit counts: QChar::isDigit also accepts digits of other scripts, which the
    // 0x7f bound rejects.
    if (v.size() != 1 || !v[0].isDigit() || v[0].unicode() > 0x7f) return std::nullopt;
    return v[0];
}

QString soDigitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

}  // namespace

QString tituloDoRelatorio(ModoBalancete modo) {
    switch (modo) {
    case ModoBalancete::BalancoPatrimonial: return QStringLiteral("Balanço Patrimonial");
    case ModoBalancete::DemonstrativoResultado: return QStringLiteral("Demonstrativo de Resultado");
    case ModoBalancete::Balancete: break;
    }
    return QStringLiteral("Balancete de Verificação");
}

FiltroBalancete filtroDoRelatorio(const FiltroBalancete& filtro) {
    FiltroBalancete f = filtro;
    // The trial balance keeps its account range and simulated closing, but never the statements'
    // closing and entity options.
    if (f.modo == ModoBalancete::Balancete) {
        f.antesEncerramento = false;
        f.varianteEntidade = false;
        return f;
    }
    f.simularFechamento = false;
    f.contaDe.reset();
    f.contaAte.reset();
    if (f.modo != ModoBalancete::DemonstrativoResultado) {
        f.antesEncerramento = false;
        f.varianteEntidade = false;
    }
    return f;
}

int grauDoRelatorio(const FiltroBalancete& filtro, const QString& mascara) {
    switch (filtro.modo) {
    case ModoBalancete::Balancete: return grauPara(mascara, filtro.grau);
    case ModoBalancete::BalancoPatrimonial:
        switch (filtro.grau) {
        case GrauBalancete::Grau3: return 3;
        case GrauBalancete::Grau4: return 4;
        case GrauBalancete::Grau5: return 5;
        default: return 0;
        }
    case ModoBalancete::DemonstrativoResultado: return 0;
    }
    return 0;
}

bool contaNoRelatorio(const FiltroBalancete& filtro, const QString& contas) {
    if (filtro.modo == ModoBalancete::Balancete) return true;
    if (contas.isEmpty()) return false;
    const QChar g = contas[0];
    if (filtro.modo == ModoBalancete::BalancoPatrimonial) return g == u'1' || g == u'2';
    // For the income statement, the first character must fall in the result groups. For example,
    // with '3'..'4' an account "31" is in and "5" is out.
    return g >= filtro.gruposResultado.de && g <= filtro.gruposResultado.ate;
}

bool sempreImpressaNoRelatorio(const FiltroBalancete& filtro, int tamanhoConta) {
    return filtro.modo == ModoBalancete::DemonstrativoResultado && filtro.varianteEntidade && tamanhoConta <= 5;
}

void somaEquilibrio(Balancete& b, const QString& contas, money::Money saldo) {
    if (contas.isEmpty()) return;
    const QChar g = contas[0];
    // Liabilities and result accounts are negated, so their usual credit balances add as
    // positives. For example, a liability saldo of −500 raises passivo by 500. A first character
    // outside 1–9 is ignored.
    if (g == u'1')
        b.ativo += saldo;
    else if (g == u'2')
        b.passivo -= saldo;
    else if (g >= u'3' && g <= u'9')
        b.resultadoAberto -= saldo;
}

GruposResultado gruposResultado(const QString& numeroIni, const QString& numeroFinal,
                                const QString& grupoFinalFechamento, bool varianteEntidade) {
    // Checked first, so a GrupoFinalFechamento of "6" overrides whatever the range parameters
    // hold.
    if (grupoFinalFechamento.trimmed() == u"6") return {u'3', u'6'};
    // Parameters never stored take their defaults: "3" and "4" (the client entity: group 6).
    if (numeroIni.trimmed().isEmpty() && numeroFinal.trimmed().isEmpty())
        return varianteEntidade ? GruposResultado{u'6', u'6'} : GruposResultado{u'3', u'4'};
    const auto ini = digito(numeroIni);
    const auto fim = digito(numeroFinal);
    // For example, "3" and "5" give 3..5, while "5" and "3", or a start of "0", fall back to the
    // default group alone.
    if (ini && *ini > u'0' && fim && *fim >= *ini) return {*ini, *fim};
    const QChar padrao = varianteEntidade ? u'6' : u'3';
    return {padrao, padrao};
}

bool ehEntidadeVariante(const QString& cnpjEmpresa, const QString& cnpjParametro) {
    const QString p = soDigitos(cnpjParametro);
    // Both sides are reduced to digits, so punctuation in either is ignored. An empty parameter
    // never matches, not even an empty company CNPJ.
    return !p.isEmpty() && soDigitos(cnpjEmpresa) == p;
}

ParametrosDemonstracao lerParametrosDemonstracao(fb::Attachment& fatura, const QString& cnpjEmpresa) {
    auto p = [&fatura](const char* nome) {
        return data::LerParametroSistema(fatura, QStringLiteral("CONTABIL"), QString::fromLatin1(nome));
    };
    ParametrosDemonstracao r;
    // Read before the groups, because the defaults of gruposResultado depend on it.
    r.varianteEntidade = ehEntidadeVariante(cnpjEmpresa, p("CnpjEntidadeResultado6"));
    r.grupos = gruposResultado(p("numeroIniContResultado"), p("numeroFinalContResultado"), p("GrupoFinalFechamento"),
                               r.varianteEntidade);
    return r;
}

FiltroBalancete filtroDemonstracao(FiltroBalancete filtro, ModoBalancete modo, const ParametrosDemonstracao& par) {
    filtro.modo = modo;
    filtro.gruposResultado = par.grupos;
    filtro.varianteEntidade = par.varianteEntidade;
    // Passing through filtroDoRelatorio clears the entity flag again for the balance sheet, and
    // drops the account range and the simulated closing.
    return filtroDoRelatorio(filtro);
}

}  // namespace reports
