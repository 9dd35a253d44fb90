#include "login/verifica_credenciais.h"

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/senha_hash.h"

std::variant<UsuarioVerificado, FalhaDeLogin> verificaCredenciais(fb::Attachment& fatura, int codigo,
                                                                  const QString& senha) {
    QString hash, legada, ativo, nome;
    {
        fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(fatura, tx,
                         QStringLiteral("SELECT A_NOME, ATIVO, SENHA_HASH, SENHA FROM USUARIOS WHERE CODIGO = :C"));
        st.bind("C", codigo);
        auto rs = st.executeQuery();
        if (!rs.next()) return FalhaDeLogin::UsuarioInexistente;
        nome = rs.text("A_NOME");
        ativo = rs.text("ATIVO").trimmed().toUpper();
        hash = rs.text("SENHA_HASH");
        legada = rs.text("SENHA");
    }
    if (ativo == QStringLiteral("B") || ativo == QStringLiteral("N")) return FalhaDeLogin::UsuarioBloqueado;
    if (!hash.isEmpty()) {
        if (!login::confereSenha(hash, senha)) return FalhaDeLogin::SenhaInvalida;
        if (login::hashPrecisaRenovar(hash)) gravaSenha(fatura, codigo, senha);
        return UsuarioVerificado{codigo, nome};
    }
    if (legada.isEmpty() || legada != senha) return FalhaDeLogin::SenhaInvalida;
    gravaSenha(fatura, codigo, senha);
    return UsuarioVerificado{codigo, nome};
}

void gravaSenha(fb::Attachment& fatura, int codigo, const QString& senha) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("UPDATE USUARIOS SET SENHA_HASH = :H, SENHA = NULL WHERE CODIGO = :C"));
    st.bind("H", login::hashSenha(senha)).bind("C", codigo);
    st.execute();
    tx.commit();
}
