/*
 * Implements "empresa mostrar", "empresa definir CAMPO=VALOR..." and "parametros definir
 * NOME=VALOR...". A fixed table of company fields drives both showing and editing. mostrar prints
 * each field of the session's company record as NOME=valor. definir matches each argument to a
 * table entry without regard to case, converts and checks it by its Tipo in valorDoCampo, and only
 * after every value passes hands one Registro keyed by CODIGO to admin::gravaEmpresa.
 * parametrosDefinir looks each name up in EMPRESACONFIG for the CONTABIL system, then changes or
 * adds that row one parameter at a time.
 */
#include <QRegularExpression>
#include <cstdio>

#include "admin/gravacao_empresa.h"
#include "admin/parametros_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "data/common/documentos.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "contabil_version.h"

namespace cli {

namespace {

// The module name the rights are checked against, including its ampersand.
const QString kModuloEmpresa = QStringLiteral("&Dados da Empresa");

// Selects how valorDoCampo checks a field's text and what value it stores.
enum class Tipo { Texto, Digitos, Inteiro, Data, Uf, Cnpj, SimNao };

// The registry fields a company is set up with, as the company window keeps them.
struct Campo {
    const char* nome;
    Tipo tipo;
    int tamanho;  // characters (text) or exact digits (Digitos with a fixed size; 0: up to the column)
};

// Built once on first use; its order is the print order of mostrar and the search order of
// definir.
const std::vector<Campo>& campos() {
    static const std::vector<Campo> c = {
        {"RAZAOSOCIAL", Tipo::Texto, 50}, {"APELIDO", Tipo::Texto, 20},  {"CNPJ", Tipo::Cnpj, 18},
        {"ENDERECO", Tipo::Texto, 60},    {"NUMERO", Tipo::Texto, 8},    {"BAIRRO", Tipo::Texto, 20},
        {"CIDADE", Tipo::Texto, 20},      {"UF", Tipo::Uf, 2},           {"CEP", Tipo::Digitos, 8},
        {"CIDADEIBGE", Tipo::Digitos, 7}, {"TELEFONE", Tipo::Texto, 11}, {"FAX", Tipo::Texto, 11},
        {"EMAIL", Tipo::Texto, 60},       {"IE", Tipo::Texto, 20},       {"IM", Tipo::Texto, 20},
        {"NIRE", Tipo::Texto, 30},        {"COD_ENT_REF", Tipo::Texto, 2}, {"COD_INSCR", Tipo::Texto, 2},
        {"NUM_ORD", Tipo::Inteiro, 0},    {"DT_ARQ", Tipo::Data, 0},     {"DT_ARQ_CONV", Tipo::Data, 0},
        {"TRAVACONTABIL", Tipo::Data, 0}, {"OPTANTESIMPLESNACIONAL", Tipo::SimNao, 1},
    };
    return c;
}

// The 27 accepted UF codes, compared after normalizaUf.
const QStringList kUfs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};

// The value as stored, or RegraViolada with the reason.
QVariant valorDoCampo(const Campo& c, const QString& texto) {
    const QString nome = QString::fromLatin1(c.nome);
    const QString v = texto.trimmed();
    // A value that is empty after trimming is stored as a null QVariant, so "EMAIL=" clears the
    // field; only CNPJ and RAZAOSOCIAL refuse empty values.
    if (v.isEmpty()) {
        if (c.tipo == Tipo::Cnpj || nome == u"RAZAOSOCIAL") throw data::RegraViolada(QStringLiteral("%1 não pode ficar vazio.").arg(nome));
        return {};
    }
    switch (c.tipo) {
    case Tipo::Texto:
        // The length is counted in characters after trimming: APELIDO accepts up to 20.
        if (v.size() > c.tamanho)
            throw data::RegraViolada(QStringLiteral("%1 aceita até %2 caracteres.").arg(nome).arg(c.tamanho));
        return v;
    case Tipo::Digitos:
        // Needs exactly tamanho digits: a CEP of "01310100" passes, while "01310-100" fails on the
        // hyphen.
        if (!QRegularExpression(QStringLiteral("^\\d{%1}$").arg(c.tamanho)).match(v).hasMatch())
            throw data::RegraViolada(QStringLiteral("%1 deve ter %2 dígitos.").arg(nome).arg(c.tamanho));
        return v;
    case Tipo::Inteiro: {
        bool ok = false;
        const int n = v.toInt(&ok);
        // Rejects text that is not a whole number, such as "12abc", and rejects negative numbers.
        if (!ok || n < 0) throw data::RegraViolada(QStringLiteral("%1 deve ser um número inteiro.").arg(nome));
        return n;
    }
    case Tipo::Data: {
        // Only the dd/MM/yyyy form is accepted, and impossible dates such as "31/02/2024" are
        // rejected.
        const QDate d = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) throw data::RegraViolada(QStringLiteral("%1 deve ser uma data dd/mm/aaaa.").arg(nome));
        return d;
    }
    case Tipo::Uf: {
        // The normalized UF is both checked and stored, while the error shows the text as typed.
        const QString uf = admin::normalizaUf(v);
        if (!kUfs.contains(uf)) throw data::RegraViolada(QStringLiteral("UF inválida: %1.").arg(v));
        return uf;
    }
    case Tipo::Cnpj: {
        // The CNPJ is stored as typed once ValidaCNPJ accepts it.
        if (!data::ValidaCNPJ(v)) throw data::RegraViolada(QStringLiteral("CNPJ inválido: %1.").arg(v));
        return v;
    }
    case Tipo::SimNao:
        // The check is case-sensitive, so "s" is rejected.
        if (v != u"S" && v != u"N") throw data::RegraViolada(QStringLiteral("%1 aceita S ou N.").arg(nome));
        return v;
    }
    return v;
}

// Turns a stored value back into the form definir accepts: null becomes empty, a date or datetime
// becomes dd/MM/yyyy with any time dropped, and anything else becomes trimmed text.
QString texto(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.metaType().id() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDateTime) return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString().trimmed();
}

// "NOME=VALOR" arguments after the sub-command.
std::vector<std::pair<QString, QString>> atribuicoes(const Contexto& ctx) {
    std::vector<std::pair<QString, QString>> r;
    for (const QString& a : ctx.argumentos().mid(1)) {
        const qsizetype igual = a.indexOf(u'=');
        // The "=" must exist and must not come first, so "X" and "=X" fail, while "EMAIL=" gives
        // an empty value. The name is trimmed but the value is kept as typed, and repeated names
        // stay in their order.
        if (igual <= 0) throw Falha(QStringLiteral("Use NOME=VALOR: %1").arg(a));
        r.emplace_back(a.left(igual).trimmed(), a.mid(igual + 1));
    }
    if (r.empty()) throw Falha(QStringLiteral("Informe ao menos um NOME=VALOR."));
    return r;
}

int codigoDaEmpresa(Contexto& ctx) {
    // The CODIGO of the session's company, or 1 when the record has none.
    return static_cast<int>(ctx.dados().empresa().inteiro(QStringLiteral("CODIGO")).value_or(1));
}

int mostrar(Contexto& ctx) {
    ctx.login();
    confereDireito(ctx, kModuloEmpresa, Direito::Acesso);
    const data::Registro& e = ctx.dados().empresa();
    // CODIGO is printed first because it is not part of the campos table.
    std::printf("CODIGO=%d\n", codigoDaEmpresa(ctx));
    for (const Campo& c : campos())
        std::printf("%s=%s\n", c.nome, texto(e.valor(QString::fromLatin1(c.nome))).toUtf8().constData());
    return 0;
}

// Every value is checked before anything is written; then the row changes in one write.
int definir(Contexto& ctx) {
    // Arguments are parsed before login, so malformed ones fail without a connection.
    const auto valores = atribuicoes(ctx);
    ctx.login();
    confereDireito(ctx, kModuloEmpresa, Direito::Alterar);
    data::Registro alteracoes;
    // CODIGO goes in first to identify the row; gravaEmpresa receives it together with only the
    // fields named on the command line.
    alteracoes.define(QStringLiteral("CODIGO"), codigoDaEmpresa(ctx));
    for (const auto& [nome, valor] : valores) {
        const auto it = std::find_if(campos().begin(), campos().end(),
                                     [&](const Campo& c) { return nome.compare(QLatin1String(c.nome), Qt::CaseInsensitive) == 0; });
        if (it == campos().end()) throw Falha(QStringLiteral("Campo desconhecido: %1").arg(nome));
        try {
            alteracoes.define(QString::fromLatin1(it->nome), valorDoCampo(*it, valor));
        } catch (const data::RegraViolada& e) {
            throw Falha(e.mensagem());
        }
    }
    try {
        admin::gravaEmpresa(ctx.dados().fatura(), alteracoes);
    } catch (const data::RegraViolada& e) {
        throw Falha(e.mensagem());
    }
    std::printf("Empresa %d gravada.\n", codigoDaEmpresa(ctx));
    return 0;
}

// "parametros definir NOME=VALOR…": the module's parameters (EMPRESACONFIG, system CONTABIL),
// changed where they exist and added where they do not, as the "Parâmetros" tab does.
int parametrosDefinir(Contexto& ctx) {
    const auto valores = atribuicoes(ctx);
    const UsuarioVerificado& u = ctx.login();
    const data::DireitoAcesso d = confereDireito(ctx, kModuloEmpresa, Direito::Alterar);
    admin::QuemSemeia quem;
    quem.usuario = u.codigo;
    quem.podeEditar = true;
    // Identifies the writer to the parameter functions: the operator's code, editing allowed, and
    // "Contabil-" followed by CONTABIL_VERSION.
    quem.versao = QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION);
    (void)d;
    fb::Attachment& fatura = ctx.dados().fatura();
    for (const auto& [nome, valor] : valores) {
        // Each parameter is checked and written before the next is looked at, so a failure midway
        // leaves the earlier parameters saved.
        if (nome.size() > 40) throw Falha(QStringLiteral("Nome de parâmetro longo demais: %1").arg(nome));
        if (valor.size() > 100) throw Falha(QStringLiteral("O valor de %1 aceita até 100 caracteres.").arg(nome));
        std::optional<qint64> indice;
        {
            // The lookup runs in its own read-only transaction, which the scope closes before the
            // write. It matches SISTEMA and PARAMETRO without regard to case and, when several
            // rows match, takes the lowest INDICE.
            fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
            fb::Statement st(fatura, tx,
                             QStringLiteral("SELECT FIRST 1 INDICE FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = 'CONTABIL' "
                                            "AND UPPER(PARAMETRO) = UPPER(:P) ORDER BY INDICE"));
            auto rs = st.bind("P", nome).executeQuery();
            if (rs.next()) indice = rs.getInt64(0);
        }
        try {
            data::Registro linha;
            linha.define(QStringLiteral("VALOR"), valor);
            if (indice) {
                admin::alteraParametro(fatura, *indice, linha, quem);
            } else {
                // A new row takes the name as typed.
                linha.define(QStringLiteral("PARAMETRO"), nome);
                admin::incluiParametro(fatura, QStringLiteral("CONTABIL"), linha, quem);
            }
        } catch (const data::RegraViolada& e) {
            throw Falha(e.mensagem());
        }
        std::printf("%s=%s\n", nome.toUtf8().constData(), valor.toUtf8().constData());
    }
    return 0;
}

}  // namespace

int comandoEmpresa(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    // Any other subcommand, including none, ends in Falha naming it.
    if (sub == QLatin1String("mostrar")) return mostrar(ctx);
    if (sub == QLatin1String("definir")) return definir(ctx);
    throw Falha(QStringLiteral("Subcomando desconhecido: empresa %1 (use: empresa mostrar | empresa definir CAMPO=VALOR...)").arg(sub));
}

int comandoParametros(Contexto& ctx) {
    if (ctx.argumentos().value(0) == QLatin1String("definir")) return parametrosDefinir(ctx);
    throw Falha(QStringLiteral("Use: parametros definir NOME=VALOR..."));
}

}  // namespace cli
