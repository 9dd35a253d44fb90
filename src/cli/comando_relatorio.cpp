/*
 * Lists and runs the saved SQL reports. "listar" prints every non-blank report name the user's
 * access right reaches, as "INDICE;RELATORIO" rows. "executar" finds one report by name and runs
 * its script with the --parametro values on sgbd.ContabilLeitura(). It then exports the rows,
 * column names and a filter summary to a .csv, .xlsx or .pdf file. The statement is opened before
 * the export so its columns are known, and that open statement serves the first output pass. Each
 * row fetch checks for a termination request, and a RegraViolada from the database becomes a Falha
 * carrying its message.
 */
#include <cstdio>

#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/sgbd.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "report_engine/report_export.h"
#include "sqlreports/consulta_relatorio.h"
#include "sqlreports/parametros_dinamicos.h"
#include "sqlreports/rel_sql.h"
#include "sqlreports/relatorio_sql.h"

namespace cli {

namespace comando_relatorio_impl {

// "--parametro NOME=VALOR", as often as needed: a value written dd/mm/aaaa is a date, any
// other is text, which the database converts to the parameter's type.
QVariantMap parametrosDaLinha(const Contexto& ctx) {
    // Example: "--parametro :grupo1=abc" stores "abc" under "GRUPO1". The leading colon is dropped
    // and names are upper-cased, so a repeated name keeps its last value.
    QVariantMap out;
    const QStringList& a = ctx.argumentos();
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i) != QStringLiteral("--parametro")) continue;
        const QString par = a.value(i + 1);
        const qsizetype igual = par.indexOf(u'=');
        // igual is -1 when there is no '=' and 0 when the name is empty. Both cases end here, as
        // does a --parametro with nothing after it, since value() then gives an empty string.
        if (igual <= 0) throw Falha(QStringLiteral("Use --parametro NOME=VALOR."));
        QString nome = par.left(igual).trimmed();
        if (nome.startsWith(u':')) nome = nome.mid(1);
        const QString valor = par.mid(igual + 1);
        // Only the trimmed value is tested as a date; when it is not one, the untrimmed text is
        // stored.
        const QDate data = QDate::fromString(valor.trimmed(), QStringLiteral("dd/MM/yyyy"));
        out.insert(nome.toUpper(), data.isValid() ? QVariant(data) : QVariant(valor));
        // Skips the NOME=VALOR argument just consumed, so it is never examined as a --parametro
        // itself.
        ++i;
    }
    return out;
}

// Rows pulled one at a time from the statement, stopping at a termination request.
class FonteDaConsulta : public sqlreports::FonteLinhas {
public:
    explicit FonteDaConsulta(std::unique_ptr<sqlreports::ConsultaRelatorio> c) : c_(std::move(c)) {}
    // The check runs before every row, so an export stops within one row of a termination request
    // by throwing Interrompido.
    std::optional<QVariantList> proxima() override {
        if (encerramento::pedido()) throw Interrompido();
        return c_->proxima();
    }

private:
    std::unique_ptr<sqlreports::ConsultaRelatorio> c_;
};

int listar(Contexto& ctx) {
    const UsuarioVerificado& u = ctx.login();
    // Listing needs only the access right, while executar asks for the print right.
    const data::DireitoAcesso d = confereDireito(ctx, sqlreports::kModuloRelatorioDinamico, Direito::Acesso);
    sqlreports::BibliotecaRelatorios b(ctx.sgbd().Fatura(), u.codigo, d);
    std::printf("INDICE;RELATORIO\n");
    for (const auto& [indice, nome] : b.lista())
        if (!nome.trimmed().isEmpty()) std::printf("%d;%s\n", indice, nome.trimmed().toUtf8().constData());
    return 0;
}

int executar(Contexto& ctx) {
    const QString nome = ctx.argumentos().value(1);
    if (nome.isEmpty() || nome.startsWith(QStringLiteral("--")))
        throw Falha(QStringLiteral("Informe o nome do relatório: relatorio executar NOME --saida ARQ."));
    const auto saida = ctx.opcao(QStringLiteral("--saida"));
    if (!saida || saida->trimmed().isEmpty())
        throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ (.csv, .xlsx ou .pdf)."));
    // section('.', -1) takes the text after the last dot, so a name without a dot yields the whole
    // name and is rejected.
    const QString ext = saida->section(u'.', -1).toLower();
    if (ext != QStringLiteral("csv") && ext != QStringLiteral("xlsx") && ext != QStringLiteral("pdf"))
        throw Falha(QStringLiteral("O arquivo de saída deve ser .csv, .xlsx ou .pdf."));
    // Parameters are parsed before login, so a malformed --parametro fails first.
    const QVariantMap parametros = parametrosDaLinha(ctx);
    const UsuarioVerificado& u = ctx.login();
    const data::DireitoAcesso d = confereDireito(ctx, sqlreports::kModuloRelatorioDinamico, Direito::Imprimir);
    data::TSGBD& sgbd = ctx.sgbd();
    sqlreports::BibliotecaRelatorios b(sgbd.Fatura(), u.codigo, d);
    const auto relatorio = b.localizaPorNome(nome);
    if (!relatorio) throw Falha(QStringLiteral("Relatório não encontrado: %1").arg(nome));

    // The summary of the filter's parameters given, as the window prints it.
    const QStringList usados = sqlreports::parametrosUsados(relatorio->script);
    sqlreports::ValoresDoFiltro v;
    v.data1 = parametros.value(QStringLiteral("DATA1")).toDate();
    v.data2 = parametros.value(QStringLiteral("DATA2")).toDate();
    v.grupo = v.nomeGrupo = parametros.value(QStringLiteral("GRUPO1")).toString();
    v.convenio1 = parametros.value(QStringLiteral("CONVENIO1")).toString();
    v.convenio2 = parametros.value(QStringLiteral("CONVENIO2")).toString();
    // CODIGOAMB1 and CODIGOAMB2 keep the struct's own defaults when not given, while the other
    // fields become null dates or empty text.
    v.codigoAmb1 = parametros.value(QStringLiteral("CODIGOAMB1"), v.codigoAmb1).toString();
    v.codigoAmb2 = parametros.value(QStringLiteral("CODIGOAMB2"), v.codigoAmb2).toString();
    const QStringList resumo = sqlreports::linhasDoResumo(v, sqlreports::gruposDoFiltro(usados));

    fb::Attachment& banco = sgbd.ContabilLeitura();
    try {
        // The opened statement sits in a shared_ptr so that the copyable lambda below can move it
        // out on its first call; after that the inner pointer is null.
        auto primeira = std::make_shared<std::unique_ptr<sqlreports::ConsultaRelatorio>>(
            std::make_unique<sqlreports::ConsultaRelatorio>(banco, relatorio->script, parametros));
        (*primeira)->abre();
        const QStringList campos = (*primeira)->campos();
        const QString script = relatorio->script;
        // The first output pass reads the statement already open; any further pass runs it again.
        auto abre = [primeira, &banco, script, parametros]() -> std::unique_ptr<sqlreports::FonteLinhas> {
            // On the first call *primeira still holds the open statement, which is moved out and
            // leaves it null. Any later call finds it null and runs the script again with the same
            // parameters.
            if (*primeira) return std::make_unique<FonteDaConsulta>(std::move(*primeira));
            return std::make_unique<FonteDaConsulta>(std::make_unique<sqlreports::ConsultaRelatorio>(banco, script, parametros));
        };
        data::Dados& dados = ctx.dados();
        // The company code comes from the session company's CODIGO field, or 1 when that field is
        // absent.
        const int empresa = int(dados.empresa().inteiro(QStringLiteral("CODIGO")).value_or(1));
        report_engine::exportReport(
            sqlreports::relatorioImpresso(*relatorio, campos, abre, admin::quadroDaEmpresa(sgbd.Fatura(), empresa, u.codigo),
                                          resumo),
            *saida);
    } catch (const data::RegraViolada& e) {
        throw Falha(e.mensagem());
    }
    std::printf("%s\n", saida->toUtf8().constData());
    return 0;
}

}  // namespace comando_relatorio_impl

// The saved SQL reports: "relatorio listar" and "relatorio executar NOME".
int comandoRelatorio(Contexto& ctx) {
    // Any other subcommand, including none at all, ends in the usage error.
    const QString sub = ctx.argumentos().value(0);
    if (sub == QStringLiteral("listar")) return comando_relatorio_impl::listar(ctx);
    if (sub == QStringLiteral("executar")) return comando_relatorio_impl::executar(ctx);
    throw Falha(QStringLiteral("Use: relatorio listar | relatorio executar NOME [--parametro NOME=VALOR...] --saida ARQ"));
}

}  // namespace cli
