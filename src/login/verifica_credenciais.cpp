/*
 * Checks and stores user passwords in the USUARIOS table of a Firebird attachment.
 * verificaCredenciais reads the row in a read-only transaction, refuses blocked or deactivated
 * users, and accepts either a plain legacy SENHA or a SENHA_HASH checked by login::confereSenha.
 * Both paths call gravaSenha to rewrite the hash when needed, and that call always clears the
 * plain column. protegeSenhasLegadas converts every remaining plain password in a single pass.
 */
#include "login/verifica_credenciais.h"

#include <vector>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/senha_hash.h"

std::variant<UsuarioVerificado, FalhaDeLogin> verificaCredenciais(fb::Attachment& fatura, int codigo,
                                                                  const QString& senha) {
    QString hash, legada, ativo, nome;
    {
        // The read transaction is scoped to this block so it has ended before gravaSenha opens a
        // write transaction.
        fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(fatura, tx,
                         QStringLiteral("SELECT A_NOME, ATIVO, SENHA_HASH, SENHA FROM USUARIOS WHERE CODIGO = :C"));
        st.bind("C", codigo);
        auto rs = st.executeQuery();
        if (!rs.next()) return FalhaDeLogin::UsuarioInexistente;
        nome = rs.text("A_NOME");
        // Trimmed and upper-cased, so " b" or "n" also count as blocked or deactivated.
        ativo = rs.text("ATIVO").trimmed().toUpper();
        hash = rs.text("SENHA_HASH");
        legada = rs.text("SENHA");
    }
    if (ativo == QStringLiteral("B") || ativo == QStringLiteral("N")) return FalhaDeLogin::UsuarioBloqueado;
    if (!legada.isEmpty()) {
        if (legada != senha) return FalhaDeLogin::SenhaInvalida;
        // A matching plain password is hashed and cleared right away, so the next login takes the
        // hash path.
        gravaSenha(fatura, codigo, senha);
        return UsuarioVerificado{codigo, nome};
    }
    // A row with neither a plain password nor a hash is refused whatever password is typed.
    if (hash.isEmpty() || !login::confereSenha(hash, senha)) return FalhaDeLogin::SenhaInvalida;
    // After a successful check, a hash whose parameters login::hashPrecisaRenovar rejects is
    // replaced by a fresh hash of the same password.
    if (login::hashPrecisaRenovar(hash)) gravaSenha(fatura, codigo, senha);
    return UsuarioVerificado{codigo, nome};
}

void gravaSenha(fb::Attachment& fatura, fb::Transaction& tx, int codigo, const QString& senha) {
    fb::Statement st(fatura, tx, QStringLiteral("UPDATE USUARIOS SET SENHA_HASH = :H, SENHA = NULL WHERE CODIGO = :C"));
    st.bind("H", login::hashSenha(senha)).bind("C", codigo);
    st.execute();
}

void gravaSenha(fb::Attachment& fatura, int codigo, const QString& senha) {
    fb::Transaction tx(fatura);
    gravaSenha(fatura, tx, codigo, senha);
    tx.commit();
}

// Reads every plain password first and then updates each row in one write transaction, so the read
// cursor is already closed while rows change.
int protegeSenhasLegadas(fb::Attachment& fatura) {
    std::vector<std::pair<int, QString>> legadas;
    {
        fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
        // A NULL SENHA makes the comparison unknown, so rows with NULL or empty passwords are both
        // skipped.
        fb::Statement st(fatura, tx, QStringLiteral("SELECT CODIGO, SENHA FROM USUARIOS WHERE SENHA <> ''"));
        auto rs = st.executeQuery();
        while (rs.next()) legadas.emplace_back(rs.getInt(0).value_or(0), rs.text(1));
    }
    if (legadas.empty()) return 0;
    fb::Transaction tx(fatura);
    {
        // Only a row whose SENHA is still the value read is converted: a password changed
        // meanwhile is left for the next run.
        fb::Statement st(fatura, tx,
                         QStringLiteral("UPDATE USUARIOS SET SENHA_HASH = :H, SENHA = NULL WHERE CODIGO = :C AND SENHA = :S"));
        for (const auto& [codigo, senha] : legadas) st.bind("H", login::hashSenha(senha)).bind("C", codigo).bind("S", senha).execute();
    }
    tx.commit();
    return static_cast<int>(legadas.size());
}
