/*
 * Administers the user registry from the command line. "usuarios listar" writes every user as CSV,
 * and "usuarios aniversariantes" and "usuarios por-departamento" write the registry's two reports
 * as CSV or through the report exporter. "usuario criar" adds a user with a first password. Every
 * path validates its options, logs in and checks the right on the matching menu item before using
 * the billing database. Registry access goes through CadastroUsuarios with an author built from
 * the session user, a loopback address and the program version.
 */
#include <QDate>
#include <QFile>
#include <cstdio>

#include "admin/cadastro_usuario.h"
#include "admin/listas_usuarios.h"
#include "admin/quadro_da_empresa.h"
#include "cli/cli_contexto.h"
#include "cli/comandos.h"
#include "cli/direitos_cli.h"
#include "cli/opcoes_livros.h"
#include "cli/saida_csv.h"
#include "contabil_version.h"
#include "data/connection/sgbd.h"
#include "data/session/dados.h"
#include "report_engine/report_export.h"

namespace cli {

namespace {

// A missing date becomes an empty field.
QString dataBr(const std::optional<QDate>& d) { return d ? d->toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

admin::AutorCadastro autorDoCli(Contexto& ctx) {
    return {ctx.dados().usuarioEmUso(), QStringLiteral("127.0.0.1"),
            QStringLiteral("Contabil-") + QStringLiteral(CONTABIL_VERSION)};
}

// "usuarios listar": the users' listing ("Listagem de Usuários") as CSV.
int listarUsuarios(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--saida")}, {}, 1);
    // aceitaSo runs first, so an unknown option is reported before a wrong subcommand.
    if (ctx.argumentos().value(0) != u"listar") throw Falha(QStringLiteral("Use: usuarios listar [--saida ARQ.csv]"));
    ctx.login();
    confereDireito(ctx, QStringLiteral("Listagem de Usuários"), Direito::Imprimir);
    admin::CadastroUsuarios cadastro(ctx.sgbd().Fatura(), autorDoCli(ctx));
    std::vector<QStringList> linhas;
    // Each row must keep the header's order below, 17 fields. A user without a code shows 0, and
    // one without a department shows an empty field.
    for (const admin::Usuario& u : cadastro.lista())
        linhas.push_back({QString::number(u.codigo.value_or(0)), u.nome, u.apelido, u.ativo,
                          u.depto ? QString::number(*u.depto) : QString(), u.email, u.endereco, u.bairro, u.cidade,
                          u.cep, u.uf, u.telefone1, u.celular, u.telefone2, dataBr(u.nascimento), u.cpf,
                          dataBr(u.expira)});
    escreveCsv(ctx.opcao(QStringLiteral("--saida")),
               {"CODIGO", "A_NOME", "APELIDO", "ATIVO", "DEPTO", "EMAIL", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "UF",
                "TELEFONE1", "CELULAR", "TELEFONE2", "NASCIMENTO", "A_CPF", "EXPIRA"},
               linhas);
    return 0;
}

QString senhaDoNovoUsuario(Contexto& ctx) {
    if (auto arquivo = ctx.opcao(QStringLiteral("--senha-arquivo"))) {
        QFile f(*arquivo);
        if (!f.open(QIODevice::ReadOnly))
            throw Falha(QStringLiteral("Não foi possível ler o arquivo de senha: %1").arg(*arquivo));
        // Only the first line of the file is used, minus its trailing CR and LF characters, so an
        // empty file gives an empty password.
        QString senha = QString::fromUtf8(f.readLine());
        while (senha.endsWith(u'\n') || senha.endsWith(u'\r')) senha.chop(1);
        return senha;
    }
    // Without --senha-arquivo, the password is typed twice at a terminal and both entries must
    // match.
    auto primeira = leSenhaDoTerminal(QStringLiteral("Senha do novo usuário: "));
    if (!primeira) throw Falha(QStringLiteral("Informe a senha do novo usuário com --senha-arquivo ou em um terminal."));
    auto segunda = leSenhaDoTerminal(QStringLiteral("Repita a senha: "));
    if (!segunda || *segunda != *primeira) throw Falha(QStringLiteral("Senhas não coincidem."));
    return *primeira;
}

// "usuario criar": a new user as the registry's "Incluir" makes it, with its first password.
int criarUsuario(Contexto& ctx) {
    aceitaSo(ctx, {QStringLiteral("--codigo"), QStringLiteral("--nome"), QStringLiteral("--senha-arquivo")}, {}, 1);
    if (ctx.argumentos().value(0) != u"criar")
        throw Falha(QStringLiteral("Use: usuario criar --codigo N --nome TEXTO [--senha-arquivo ARQ]"));
    bool ok = false;
    const int codigo = ctx.opcao(QStringLiteral("--codigo")).value_or(QString()).toInt(&ok);
    // toInt fails on empty or non-numeric text, so ok also rejects an absent --codigo.
    if (!ok || codigo <= 0) throw Falha(QStringLiteral("Informe o código do usuário com --codigo N (número maior que zero)."));
    const QString nome = ctx.opcao(QStringLiteral("--nome")).value_or(QString()).trimmed();
    if (nome.isEmpty()) throw Falha(admin::kNomeObrigatorio);
    if (nome.size() > 100) throw Falha(QStringLiteral("O nome aceita até 100 caracteres."));
    ctx.login();
    confereDireito(ctx, QStringLiteral("Usuários"), Direito::Incluir);
    // The password is asked for only after the rights check, so a user without the Incluir right
    // is never prompted.
    const QString senha = senhaDoNovoUsuario(ctx);
    admin::Usuario u;
    u.codigo = codigo;
    u.nome = nome;
    admin::CadastroUsuarios cadastro(ctx.sgbd().Fatura(), autorDoCli(ctx));
    const int criado = cadastro.inclui(u, senha, QDate::currentDate());
    std::printf("Usuário %d criado.\n", criado);
    return 0;
}

}  // namespace

// "usuarios aniversariantes" and "usuarios por-departamento": the two reports of the users'
// registry ("Lista de Aniversariantes", "Lista por Departamentos"), with its print right.
int listaDoCadastro(Contexto& ctx, bool aniversariantes) {
    const QString opcaoFiltro = aniversariantes ? QStringLiteral("--mes") : QStringLiteral("--depto");
    aceitaSo(ctx, {QStringLiteral("--saida"), opcaoFiltro}, {}, 1);
    std::optional<int> filtro;
    if (auto t = ctx.opcao(opcaoFiltro)) {
        bool ok = false;
        filtro = t->trimmed().toInt(&ok);
        // For --depto any non-negative number passes, 0 included; for --mes only 1 to 12 pass.
        if (!ok || *filtro < 0 || (aniversariantes && (*filtro < 1 || *filtro > 12)))
            throw Falha(aniversariantes ? QStringLiteral("Informe o mês com --mes de 1 a 12.")
                                        : QStringLiteral("Informe o departamento com --depto N (o seu código)."));
    }
    const QString saida = saidaObrigatoria(ctx);
    ctx.login();
    confereDireito(ctx, QStringLiteral("Usuários"), Direito::Imprimir);
    fb::Attachment& fatura = ctx.sgbd().Fatura();
    // The suffix picks the writer. A .csv suffix in any letter case gives plain columns and rows;
    // anything else goes to the report exporter with the company heading.
    if (saida.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        const admin::LinhasDeLista l = aniversariantes ? admin::linhasAniversariantes(fatura, filtro)
                                                       : admin::linhasUsuariosPorDepartamento(fatura, filtro);
        escreveCsv(saida, l.colunas, l.linhas);
    } else {
        // This heading takes the session's user in use, whereas the other commands pass the
        // logged-in user's code.
        const auto quadro = admin::quadroDaEmpresa(fatura, 1, ctx.dados().usuarioEmUso());
        report_engine::exportReport(aniversariantes ? admin::listaAniversariantes(fatura, filtro, quadro)
                                                    : admin::listaUsuariosPorDepartamento(fatura, filtro, quadro),
                                    saida);
    }
    std::printf("%s\n", saida.toUtf8().constData());
    return 0;
}

int comandoUsuarios(Contexto& ctx) {
    const QString sub = ctx.argumentos().value(0);
    if (sub == u"aniversariantes") return listaDoCadastro(ctx, true);
    if (sub == u"por-departamento") return listaDoCadastro(ctx, false);
    // Any other subcommand, including none, goes to listarUsuarios, which rejects anything but
    // "listar".
    return listarUsuarios(ctx);
}
int comandoUsuario(Contexto& ctx) { return criarUsuario(ctx); }

}  // namespace cli
