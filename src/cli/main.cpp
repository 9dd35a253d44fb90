#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "data/connection/pedido_encerramento.h"
#include "data/connection/trata_erro_banco.h"
#include "data/fb/fb_error.h"
#include "report_engine/fonts.h"
#include "schema/instalacao.h"

namespace {

void linhaDeErro(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
    std::fprintf(stderr, "contabil-cli: %s\n", texto.simplified().toUtf8().constData());
}

// `local`: where the failed connection points, when known.
QString textoDoErroDeBanco(const fb::FbError& e, const std::optional<QString>& local) {
    // The embedded engine reports a file another program holds open as a file it cannot find.
    if (e.code() == fb::codes::kDatabaseNotFound && local && !localEhServidor(*local) && QFileInfo::exists(*local))
        return QStringLiteral("Banco de dados %1 em uso por outro programa: o banco embutido atende um programa por vez.")
            .arg(e.connection());
    if (e.code() == fb::codes::kDatabaseNotFound)
        return QStringLiteral("Banco de dados %1 não encontrado (crie-o com \"contabil-cli init\").").arg(e.connection());
    if (e.code() == fb::codes::kLoginFailed)
        return QStringLiteral("Usuário ou senha do banco de dados %1 recusados pelo servidor.").arg(e.connection());
    data::ErrorReaction r = data::TrataErroBanco(e.code(), e.message());
    return r.dialog ? r.dialog->text : e.message();
}

int uso() {
    std::fprintf(stderr, "uso: contabil-cli [--config ARQ] [--usuario COD] COMANDO [opções]\ncomandos:\n");
    for (const auto& c : cli::comandos()) std::fprintf(stderr, "  %s\n", c.uso.toUtf8().constData());
    return 2;
}

}  // namespace

// Qt's own diagnostics (platform and path warnings) are not for the user of a command line:
// stderr carries only the command's one-line messages. CONTABIL_DEPURAR=1 shows them.
void silenciaDiagnosticosDoQt(QtMsgType tipo, const QMessageLogContext&, const QString& texto) {
    if (tipo == QtFatalMsg || qEnvironmentVariableIntValue("CONTABIL_DEPURAR") == 1)
        std::fprintf(stderr, "%s\n", texto.toUtf8().constData());
}

int main(int argc, char** argv) {
    // SIGTERM, SIGINT and SIGHUP end a command cleanly: a prompt stops waiting, long passes
    // stop between steps, the destructors roll back and detach, and the exit status is
    // 128 + signal. Installed before anything starts a thread.
    encerramento::instala();
    qInstallMessageHandler(silenciaDiagnosticosDoQt);
    // Reports are drawn with Qt's painter, which needs a GUI application but never a screen.
    report_engine::useOffscreenPlatformWithoutDisplay();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("contabil"));
    QStringList args = app.arguments().mid(1);
    QString config;
    int usuario = 1;
    while (!args.isEmpty() && args.first().startsWith(QStringLiteral("--"))) {
        const QString opcao = args.takeFirst();
        if (args.isEmpty()) return uso();
        const QString valor = args.takeFirst();
        if (opcao == QStringLiteral("--config")) {
            config = valor;
        } else if (opcao == QStringLiteral("--usuario")) {
            bool ok = false;
            usuario = valor.toInt(&ok);
            if (!ok || usuario <= 0) {
                linhaDeErro(QStringLiteral("Código de usuário inválido: %1").arg(valor));
                return 2;
            }
        } else {
            return uso();
        }
    }
    if (args.isEmpty()) return uso();
    const QString nome = args.takeFirst();
    for (const auto& c : cli::comandos()) {
        if (c.nome != nome) continue;
        cli::Contexto ctx(config, usuario, args);
        try {
            const int codigo = c.executa(ctx);
            return encerramento::pedido() ? encerramento::codigoDeSaida() : codigo;
        } catch (const cli::Interrompido&) {
            linhaDeErro(QStringLiteral("Interrompido."));
            return encerramento::codigoDeSaida();
        } catch (const fb::FbError& e) {
            if (encerramento::pedido()) return encerramento::codigoDeSaida();
            linhaDeErro(textoDoErroDeBanco(e, ctx.localDoBanco(e.connection())));
        } catch (const std::exception& e) {
            if (encerramento::pedido()) return encerramento::codigoDeSaida();
            linhaDeErro(QString::fromUtf8(e.what()));
        }
        return 1;
    }
    linhaDeErro(QStringLiteral("Comando desconhecido: %1").arg(nome));
    return uso();
}
