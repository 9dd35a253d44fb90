/*
 * Reads and writes the USUARIOS rows, and the rows tied to them, for the login. Each function runs
 * in its own transaction on the attachment it is given. Every lookup shares one column list and
 * one row mapper, so each UsuarioLogin is filled the same way. The wrong-password count and the
 * block live in the user's row, so every workstation sees the same count. Lookups use read-only
 * transactions, and writes commit after their statements have run.
 */
#include "login/repositorio_login.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace login {

namespace {

// The trailing space lets callers append "WHERE ..." directly.
const QString kColunas = QStringLiteral(
    "SELECT CODIGO, MATRICULA, A_NOME, ATIVO, EXPIRA, HORAINICIO, HORAFIM, USUARIOAD, BARRAPROG, "
    "SOLICITASENHA FROM USUARIOS ");

// The column is read as a date-time and only its time of day is kept; a NULL stays nullopt.
std::optional<QTime> horaDoDia(const fb::ResultSet& rs, const char* coluna) {
    const auto valor = rs.getDateTime(coluna);
    if (!valor) return std::nullopt;
    return valor->time();
}

// Text columns are trimmed, and ATIVO, BARRAPROG and SOLICITASENHA are also upper-cased, so
// callers can compare against "N" or "B" without caring about padding or case. A NULL CODIGO
// becomes 0, while MATRICULA, EXPIRA and the times stay optional.
UsuarioLogin deLinha(const fb::ResultSet& rs) {
    UsuarioLogin u;
    u.codigo = rs.getInt("CODIGO").value_or(0);
    u.matricula = rs.getInt("MATRICULA");
    u.nome = rs.text("A_NOME").trimmed();
    u.ativo = rs.text("ATIVO").trimmed().toUpper();
    u.expira = rs.getDate("EXPIRA");
    u.horaInicio = horaDoDia(rs, "HORAINICIO");
    u.horaFim = horaDoDia(rs, "HORAFIM");
    u.usuarioAD = rs.text("USUARIOAD").trimmed();
    u.barraProg = rs.text("BARRAPROG").trimmed().toUpper();
    u.solicitaSenha = rs.text("SOLICITASENHA").trimmed().toUpper();
    return u;
}

// `coluna` is spliced into the SQL text, so it must be a fixed column name; only the value is
// bound. When several rows match, the lowest CODIGO wins.
std::optional<UsuarioLogin> primeiroPor(fb::Attachment& fatura, const QString& coluna, int valor) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, kColunas + QStringLiteral("WHERE ") + coluna + QStringLiteral(" = :V ORDER BY CODIGO"));
    st.bind("V", valor);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return deLinha(rs);
}

}  // namespace

std::optional<UsuarioLogin> usuarioPorCodigo(fb::Attachment& fatura, int codigo) {
    return primeiroPor(fatura, QStringLiteral("CODIGO"), codigo);
}

std::optional<UsuarioLogin> localizaUsuario(fb::Attachment& fatura, const QString& codigoNormalizado) {
    bool ok = false;
    // Surrounding spaces are ignored; text such as "12a", or empty text, fails toInt and finds
    // nobody.
    const int numero = codigoNormalizado.trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    // CODIGO is tried first, so a number that is one user's code and another user's MATRICULA
    // finds the owner of the code.
    if (auto u = primeiroPor(fatura, QStringLiteral("CODIGO"), numero)) return u;
    return primeiroPor(fatura, QStringLiteral("MATRICULA"), numero);
}

std::vector<NomeUsuario> usuariosDaLista(fb::Attachment& fatura) {
    std::vector<NomeUsuario> lista;
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    // A NULL ATIVO counts as active, and only 'N' is left out, so blocked users ("B") are still
    // listed.
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS WHERE ATIVO <> 'N' OR ATIVO IS NULL "
                                    "ORDER BY A_NOME"));
    auto rs = st.executeQuery();
    while (rs.next()) lista.push_back({rs.getInt(0).value_or(0), rs.text(1).trimmed()});
    return lista;
}

namespace {

// Runs in the caller's transaction, so the block and its log row commit or fail together.
// TENTATIVAS_SENHA goes back to 0, so counting starts again after the user is unblocked.
void bloqueia(fb::Attachment& fatura, fb::Transaction& tx, int codigo, const RegistroBloqueio& registro) {
    fb::Statement bloqueio(fatura, tx,
                           QStringLiteral("UPDATE USUARIOS SET ATIVO = 'B', TENTATIVAS_SENHA = 0 WHERE CODIGO = :CODIGO"));
    bloqueio.bind("CODIGO", codigo);
    bloqueio.execute();
    // INDICE is left to the table's trigger, which takes it from GEN_LOGUSUARIO.
    fb::Statement log(fatura, tx,
                      QStringLiteral("INSERT INTO LOGUSUARIO (USUARIO, SISTEMA, ENTRADA, SAIDA, IP, VERSAO) "
                                     "VALUES (:USUARIO, :SISTEMA, :ENTRADA, NULL, :IP, :VERSAO)"));
    log.bind("USUARIO", codigo)
        .bind("SISTEMA", registro.sistema)
        .bind("ENTRADA", registro.quando)
        .bind("IP", registro.ip)
        .bind("VERSAO", registro.versao + QStringLiteral("*"));
    log.execute();
}

}  // namespace

void bloqueiaUsuario(fb::Attachment& fatura, int codigo, const RegistroBloqueio& registro) {
    fb::Transaction tx(fatura);
    bloqueia(fatura, tx, codigo, registro);
    tx.commit();
}

int contaSenhaErrada(fb::Attachment& fatura, int codigo, int limite, const RegistroBloqueio& registro) {
    fb::Transaction tx(fatura);
    int vezes = 0;
    {
        // One statement reads and raises the count, so two workstations missing at the same
        // moment cannot both read the same value.
        fb::Statement conta(fatura, tx,
                            QStringLiteral("UPDATE USUARIOS SET TENTATIVAS_SENHA = COALESCE(TENTATIVAS_SENHA, 0) + 1 "
                                           "WHERE CODIGO = :CODIGO RETURNING TENTATIVAS_SENHA"));
        conta.bind("CODIGO", codigo);
        conta.execute();
        // A code that matches no row returns no value here.
        const std::optional<int> contadas = conta.returned().getInt(0);
        if (!contadas) return 0;  // the user is gone: nothing to count
        vezes = *contadas;
    }
    // With limite 3, the first and second misses return 1 and 2; the third reaches 3, blocks the
    // user (which sets the column back to 0) and returns 3. A limite of 0 or less blocks on the
    // first miss.
    if (vezes >= limite) {
        bloqueia(fatura, tx, codigo, registro);
        // Clamped, so the caller sees exactly `limite` even when the stored count had already
        // passed it.
        vezes = limite;
    }
    tx.commit();
    return vezes;
}

void zeraSenhasErradas(fb::Attachment& fatura, int codigo) {
    fb::Transaction tx(fatura);
    {
        // The condition skips the write when the count is already 0.
        fb::Statement st(fatura, tx,
                         QStringLiteral("UPDATE USUARIOS SET TENTATIVAS_SENHA = 0 "
                                        "WHERE CODIGO = :CODIGO AND TENTATIVAS_SENHA <> 0"));
        st.bind("CODIGO", codigo).execute();
    }
    tx.commit();
}

int senhasErradas(fb::Attachment& fatura, int codigo) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT TENTATIVAS_SENHA FROM USUARIOS WHERE CODIGO = :CODIGO"));
    auto rs = st.bind("CODIGO", codigo).executeQuery();
    // A missing user, like a NULL count, reads as zero misses.
    if (!rs.next()) return 0;
    return rs.getInt(0).value_or(0);
}

void marcaConexao(fb::Attachment& fatura, int codigo) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', 'USUARIO', :USUARIO) FROM RDB$DATABASE"));
    st.bind("USUARIO", QString::number(codigo));
    // The single row is fetched and thrown away; only the context call's effect matters.
    auto rs = st.executeQuery();
    while (rs.next()) {
    }
    tx.commit();
}

std::vector<std::pair<int, QByteArray>> digitaisCadastradas(fb::Attachment& fatura) {
    std::vector<std::pair<int, QByteArray>> digitais;
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT USERID, TEXTENCODEFIR FROM USUARIOS_DIGITAL"));
    auto rs = st.executeQuery();
    while (rs.next()) {
        bool ok = false;
        // USERID is read as text, and rows whose id is not a number are skipped.
        const int usuario = rs.text(0).trimmed().toInt(&ok);
        if (ok) digitais.emplace_back(usuario, rs.text(1).toLatin1());
    }
    return digitais;
}

}  // namespace login
