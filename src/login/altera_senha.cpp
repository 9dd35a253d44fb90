#include "login/altera_senha.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "login/verifica_credenciais.h"

namespace login {

QString alteraSenha(fb::Attachment& fatura, int usuario, const QString& antiga, const QString& nova,
                    const QString& confirmacao) {
    if (!std::holds_alternative<UsuarioVerificado>(verificaCredenciais(fatura, usuario, antiga)))
        return kSenhaAntigaNaoConfere;
    if (nova != confirmacao) return kSenhasNaoCoincidem;
    // A blank password could never be typed at the login (it is refused there), so it would
    // lock the user out.
    if (nova.trimmed().isEmpty()) return kSenhaVazia;
    // The new hash and the cleared request are one change: a failure leaves both as they were,
    // never a new password with the window still asking for one (or the reverse).
    fb::Transaction tx(fatura);
    gravaSenha(fatura, tx, usuario, nova);
    {
        fb::Statement st(fatura, tx, QStringLiteral("UPDATE USUARIOS SET SOLICITASENHA = 'N' WHERE CODIGO = :CODIGO"));
        st.bind("CODIGO", usuario);
        st.execute();
    }
    tx.commit();
    return {};
}

}  // namespace login
