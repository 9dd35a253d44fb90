/*
 * Implements "documentos", which attaches a file to an accounting posting, lists the documents
 * linked to a posting, and exports a stored document to a file. Documents are kept through
 * documents::BancoDocumentos on the Imagens connection. Attaching first confirms through cabecalho
 * that the posting exists in LANCACONTABIL1, reads the file within the configured size limit, and
 * stores it with the type "contabil" plus the posting number. Listing derives its search keys from
 * the posting's IMAGEM and IMPORTADO and, when that connection opens, from the financial database.
 */
#include <cstdio>

#include <QFileInfo>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/saida_csv.h"
#include "data/connection/sgbd.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/dados.h"
#include "documents/arquivos_documento.h"
#include "documents/banco_documentos.h"
#include "documents/chaves_documento.h"
#include "documents/regras_documento.h"

namespace cli {

namespace comando_documentos {

const QString kModulo = QStringLiteral("Lançamentos");

// An absent option becomes an empty string whose toInt fails, so a missing value and a
// non-positive value give the same Falha.
int inteiroObrigatorio(const Contexto& ctx, const QString& opcao) {
    bool ok = false;
    const int n = ctx.opcao(opcao).value_or(QString()).toInt(&ok);
    if (!ok || n <= 0) throw Falha(QStringLiteral("Informe %1 N (número maior que zero).").arg(opcao));
    return n;
}

// The header's IMAGEM and IMPORTADO, or Falha when the posting does not exist.
std::pair<QString, QString> cabecalho(fb::Attachment& contabil, int numero) {
    // This is only a read, so a read-only transaction is enough; only the first matching row is
    // used.
    fb::Transaction tx(contabil, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(contabil, tx, QStringLiteral("SELECT IMAGEM, IMPORTADO FROM LANCACONTABIL1 WHERE NUMERO = :N"));
    st.bind("N", numero);
    auto rs = st.executeQuery();
    if (!rs.next()) throw Falha(QStringLiteral("Lançamento %1 não encontrado.").arg(numero));
    return {rs.text(0).trimmed(), rs.text(1).trimmed()};
}

// Any std::exception raised while opening the financial connection becomes nullptr, so listing
// still runs and passes null to chavesDoLancamento.
fb::Attachment* financeiroSeHouver(Contexto& ctx) {
    try {
        return &ctx.sgbd().Financeiro();
    } catch (const std::exception&) {
        return nullptr;
    }
}

// The arguments are parsed by hand because the command takes one positional file. Parsing starts
// after the subcommand; a second positional, as in "anexar --lancamento 12 a.pdf b.pdf", fails at
// "b.pdf", and so does any other "--" option.
int anexar(Contexto& ctx) {
    const QStringList& args = ctx.argumentos();
    QString arquivo;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == u"--lancamento" || args[i] == u"--nome") {
            // Skips the option's value; if the option is last, the loop simply ends, and a missing
            // --lancamento value is then caught by inteiroObrigatorio.
            ++i;
        } else if (args[i].startsWith(QStringLiteral("--")) || !arquivo.isEmpty()) {
            throw Falha(QStringLiteral("Opção desconhecida: %1").arg(args[i]));
        } else {
            arquivo = args[i];
        }
    }
    const int numero = inteiroObrigatorio(ctx, QStringLiteral("--lancamento"));
    if (arquivo.isEmpty()) throw Falha(QStringLiteral("Informe o arquivo a anexar."));
    // The default name is the file's complete base name, so "nota.fiscal.pdf" becomes
    // "NOTA.FISCAL"; both a given name and the default are trimmed and uppercased.
    const QString nome = ctx.opcao(QStringLiteral("--nome")).value_or(QFileInfo(arquivo).completeBaseName()).trimmed().toUpper();
    if (auto erro = documents::validaNomeDocumento(nome))
        throw Falha(*erro + QStringLiteral(" (nome do documento \"%1\"; use --nome).").arg(nome));
    confereDireito(ctx, kModulo, Direito::Incluir);
    // The return value is discarded; the call is made only for its Falha when the posting does not
    // exist.
    cabecalho(ctx.sgbd().Contabil(), numero);
    const documents::ArquivoLido lido = documents::leArquivoDocumento(arquivo, documents::limiteDeTamanho(ctx.dados().config()));
    // Carriage returns in the read error are replaced by spaces before the message is raised.
    if (!lido.ok()) throw Falha(QString(lido.erro).replace(u'\r', u' '));
    documents::Documento d;
    // The type ties the document to its posting: posting 12 gives "contabil12".
    d.tipo = QStringLiteral("contabil") + QString::number(numero);
    d.nome = nome;
    d.codigo = lido.codigo;
    d.extensao = lido.extensao;
    documents::BancoDocumentos banco(ctx.sgbd().Imagens(), ctx.dados().usuarioEmUso());
    int documento = 0;
    try {
        documento = banco.inclui(d, lido.conteudo);
    } catch (const documents::RegraDocumento& e) {
        throw Falha(e.mensagem());
    }
    // The number of the new document is printed on success.
    std::printf("%d\n", documento);
    return 0;
}

int listar(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--lancamento"), QStringLiteral("--saida")}, {}, 1);
    const int numero = inteiroObrigatorio(ctx, QStringLiteral("--lancamento"));
    confereDireito(ctx, kModulo, Direito::Acesso);
    const auto [imagem, importado] = cabecalho(ctx.sgbd().Contabil(), numero);
    documents::ConsultaDocumentos c;
    c.chaves = documents::chavesDoLancamento(numero, imagem, importado, financeiroSeHouver(ctx)).chaves;
    documents::BancoDocumentos banco(ctx.sgbd().Imagens(), ctx.dados().usuarioEmUso());
    std::vector<QStringList> linhas;
    // Invalid or null dates become empty cells; valid ones are written as dd/MM/yyyy.
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    for (const documents::Documento& d : banco.lista(c))
        linhas.push_back({QString::number(d.numero), d.tipo, d.nome, d.codigo, d.extensao, data(d.data), data(d.vencimento),
                          d.user1 ? QString::number(*d.user1) : QString()});
    escreveCsv(ctx.opcao(QStringLiteral("--saida")),
               {"NUMERO", "TIPO", "NOME", "CODIGO", "EXTENSAO", "DATA", "VENCIMENTO", "USER1"}, linhas);
    return 0;
}

int exportar(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--numero"), QStringLiteral("--saida")}, {}, 1);
    const int numero = inteiroObrigatorio(ctx, QStringLiteral("--numero"));
    // Unlike listar, this command needs --saida and has no standard-output fallback.
    const QString saida = ctx.opcao(QStringLiteral("--saida")).value_or(QString());
    if (saida.isEmpty()) throw Falha(QStringLiteral("Informe o arquivo de saída com --saida ARQ."));
    confereDireito(ctx, kModulo, Direito::Acesso);
    documents::BancoDocumentos banco(ctx.sgbd().Imagens(), ctx.dados().usuarioEmUso());
    // le must succeed before conteudo(numero) is read; gravaArquivo reports success with an empty
    // string.
    if (!banco.le(numero)) throw Falha(QStringLiteral("Documento %1 não encontrado.").arg(numero));
    const QString erro = documents::gravaArquivo(saida, banco.conteudo(numero));
    if (!erro.isEmpty()) throw Falha(erro);
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

}  // namespace comando_documentos

// "documentos anexar|listar|exportar": the documents of a posting in the image bank, with the
// rights of the posting window (attaching needs its include right, the others its opening).
int comandoDocumentos(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == u"anexar") return comando_documentos::anexar(ctx);
    if (sub == u"listar") return comando_documentos::listar(ctx);
    if (sub == u"exportar") return comando_documentos::exportar(ctx);
    throw Falha(QStringLiteral("Use: documentos anexar --lancamento N ARQ [--nome NOME] | documentos listar --lancamento N "
                               "[--saida ARQ.csv] | documentos exportar --numero N --saida ARQ"));
}

}  // namespace cli
