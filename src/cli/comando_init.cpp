/*
 * Runs "init", which prepares the databases and prints the lines the setup reports. When the
 * Fatura database is present and still needs an administrator, it creates company 1 and user 1
 * with a password taken from a file, the CONTABIL_SENHA variable or the terminal.
 */
#include <QFile>
#include <cstdio>

#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "data/connection/sgbd.h"
#include "schema/instalacao.h"

namespace cli {

namespace {

// The sources are tried in order: the --admin-senha-arquivo file, then CONTABIL_SENHA, then a
// prompt on the terminal that is asked twice.
QString senhaDoAdministrador(Contexto& ctx) {
    if (auto arquivo = ctx.opcao(QStringLiteral("--admin-senha-arquivo"))) {
        QFile f(*arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Falha(QStringLiteral("Não foi possível ler o arquivo de senha: %1").arg(*arquivo));
        // Only the first line is used; trailing \r and \n are stripped, so a file ending in CRLF
        // gives the bare password.
        QString senha = QString::fromUtf8(f.readLine());
        while (senha.endsWith(u'\n') || senha.endsWith(u'\r')) senha.chop(1);
        return senha;
    }
    const QByteArray ambiente = qgetenv("CONTABIL_SENHA");
    // An empty variable counts as unset and falls through to the terminal.
    if (!ambiente.isEmpty()) return QString::fromUtf8(ambiente);
    auto primeira = leSenhaDoTerminal(QStringLiteral("Nova senha do administrador: "));
    // No value means the password could not be read from a terminal.
    if (!primeira)
        throw Falha(QStringLiteral("Informe a senha do administrador com --admin-senha-arquivo, CONTABIL_SENHA ou em um terminal."));
    auto segunda = leSenhaDoTerminal(QStringLiteral("Repita a senha: "));
    if (!segunda || *segunda != *primeira) throw Falha(QStringLiteral("Senhas não coincidem."));
    return *primeira;
}

}  // namespace

int comandoInit(Contexto& ctx) {
    data::TSGBD& sgbd = ctx.sgbd();
    ResultadoInstalacao r = preparaBancos(sgbd);
    for (const QString& linha : r.linhas) std::printf("%s\n", linha.toUtf8().constData());
    // Without a Fatura database there is no company to create, and the command still succeeds.
    if (!sgbd.presente(QStringLiteral("Fatura"))) return 0;
    if (precisaAdministrador(sgbd.Fatura())) {
        const QString senha = senhaDoAdministrador(ctx);
        // This catches an empty password from any source, for example a file whose first line is
        // blank.
        if (senha.isEmpty()) throw Falha(QStringLiteral("A senha do administrador não pode ser vazia."));
        criaEmpresaEAdministrador(sgbd.Fatura(), senha);
        std::printf("Empresa 1 e administrador (usuário 1) criados.\n");
    }
    return 0;
}

}  // namespace cli
