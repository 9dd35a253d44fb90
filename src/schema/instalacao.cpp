/*
 * Prepares the suite's databases at start-up. preparaBancos walks the configured connections in
 * order. For each one marked present, it creates the database when missing, applies the pending
 * migrations for its key, and, for the "fatura" key, protects legacy plain passwords. It builds
 * one summary line per database. precisaAdministrador and criaEmpresaEAdministrador cover the
 * first start, when the main database still lacks company 1 and user 1. localEhServidor decides
 * whether a location is a server path or an embedded file.
 */
#include "schema/instalacao.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "data/connection/sgbd.h"
#include "data/fb/attachment.h"
#include "data/fb/fb_error.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/senha_hash.h"
#include "login/verifica_credenciais.h"
#include "schema/migrator.h"

// Two or more characters other than slashes or colons, an optional "/port", then a colon.
// "db1:/dados/x.fdb" and "db1/3050:x.fdb" match. "C:\dados\x.fdb" does not match, because it has
// one letter before the colon. "/dados/x.fdb" does not match either.
bool localEhServidor(const QString& local) {
    // A drive letter ("C:\...") is a path; a host name is longer than one letter.
    static const QRegularExpression servidor(QStringLiteral("^[^/\\\\:]{2,}(/\\d+)?:"));
    return servidor.match(local).hasMatch();
}

namespace {

// Returns true only when this call created the database.
bool criaSeFaltar(const data::ConexaoConfigurada& c) {
    fb::ConnectionParams p;
    p.location = c.local;
    p.user = c.usuario;
    p.password = c.senha;
    p.dialect = c.dialeto;
    p.name = c.nome;
    // For an embedded file, the existence of the file alone decides, and no connection is
    // attempted.
    if (!localEhServidor(c.local)) {
        if (QFileInfo::exists(c.local)) return false;
        // The parent folder is made first, so a configured path in a new folder can be created.
        QDir().mkpath(QFileInfo(c.local).absolutePath());
        fb::Attachment::create(p);
        return true;
    }
    // Opening is only a probe here: the attachment is not kept, and success means there is nothing
    // to create.
    try {
        fb::Attachment::open(p);
        return false;
    } catch (const fb::FbError& e) {
        // Only a "database not found" error leads on to creation. Any other server error, such as
        // bad credentials, propagates to the caller.
        if (e.code() != fb::codes::kDatabaseNotFound) throw;
    }
    fb::Attachment::create(p);
    return true;
}

}  // namespace

ResultadoInstalacao preparaBancos(data::TSGBD& sgbd, const ProgressoInstalacao& progresso) {
    ResultadoInstalacao out;
    const auto& conexoes = sgbd.configuracao().conexoes;
    int atual = 0;
    for (const data::ConexaoConfigurada& c : conexoes) {
        // The counter advances before the skip, so progress reports each connection's position in
        // the configuration against the full count. With three connections and the second absent,
        // progress shows 1 of 3 and then 3 of 3.
        ++atual;
        if (!c.presente) continue;
        if (progresso) progresso(c.nome, atual, static_cast<int>(conexoes.size()));
        const bool criado = criaSeFaltar(c);
        if (criado) out.criados << c.nome;
        const int aplicadas = schema::applyMigrations(sgbd.conexao(c.nome), c.chave);
        out.migracoesAplicadas += aplicadas;
        // Plain passwords left by older versions (or written since by a sibling module) do not
        // stay readable in the users' table.
        const int protegidas = c.chave == QStringLiteral("fatura") ? protegeSenhasLegadas(sgbd.conexao(c.nome)) : 0;
        // The parts join into lines such as "contabil: criado, 12 migrações aplicadas".
        QStringList partes;
        if (criado) partes << QStringLiteral("criado");
        if (aplicadas > 0) partes << QStringLiteral("%1 migrações aplicadas").arg(aplicadas);
        if (protegidas > 0) partes << QStringLiteral("%1 senhas em texto claro protegidas").arg(protegidas);
        // A database that needed nothing still gets a line, so each present connection appears
        // once.
        if (partes.isEmpty()) partes << QStringLiteral("já atualizado");
        out.linhas << c.nome + QStringLiteral(": ") + partes.join(QStringLiteral(", "));
    }
    return out;
}

bool precisaAdministrador(fb::Attachment& fatura) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 1"));
    auto rs = st.executeQuery();
    rs.next();
    // A count that comes back NULL is read as zero, which also reports that an administrator is
    // needed.
    return rs.getInt64(0).value_or(0) == 0;
}

void criaEmpresaEAdministrador(fb::Attachment& fatura, const QString& senhaAdministrador) {
    // Both checks and inserts share one write transaction. Nothing is committed until both have
    // run, and an exception before the commit leaves none of it committed.
    fb::Transaction escrita(fatura);
    fb::Statement existeEmpresa(fatura, escrita, QStringLiteral("SELECT COUNT(*) FROM EMPRESAS WHERE CODIGO = 1"));
    auto rs = existeEmpresa.executeQuery();
    rs.next();
    // Each row is inserted only when missing, so calling this again on a prepared database writes
    // nothing.
    if (rs.getInt64(0).value_or(0) == 0) {
        fb::Statement ins(fatura, escrita, QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, :NOME)"));
        ins.bind("NOME", QStringLiteral("EMPRESA PRINCIPAL"));
        ins.execute();
    }
    fb::Statement existeAdmin(fatura, escrita, QStringLiteral("SELECT COUNT(*) FROM USUARIOS WHERE CODIGO = 1"));
    auto ra = existeAdmin.executeQuery();
    ra.next();
    if (ra.getInt64(0).value_or(0) == 0) {
        fb::Statement ins(fatura, escrita,
                          QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, SENHA_HASH) VALUES (1, :NOME, 'S', :HASH)"));
        // Only the hash from login::hashSenha is stored; the plain password never reaches the
        // table.
        ins.bind("NOME", QStringLiteral("ADMINISTRADOR")).bind("HASH", login::hashSenha(senhaAdministrador));
        ins.execute();
    }
    escrita.commit();
}
