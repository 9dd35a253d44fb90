/*
 * Enrols a user's fingerprint and counts the fingerprints already enrolled. cadastraDigital
 * rejects a workstation without a reader, then opens the reader, captures, closes it, and adds the
 * template to the reader's index. Only then does it insert a database row, numbered one past the
 * current count. Each failure returns its message before anything reaches USUARIOS_DIGITAL.
 */
#include "admin/digital_usuario.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/leitor_digital.h"

namespace admin {

int digitaisDoUsuario(fb::Attachment& fatura, int usuario) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT COUNT(*) FROM USUARIOS_DIGITAL WHERE CODIGO = :C"));
    st.bind("C", usuario);
    auto rs = st.executeQuery();
    return rs.next() ? rs.getInt(0).value_or(0) : 0;
}

QString cadastraDigital(fb::Attachment& fatura, data::LeitorDigital& leitor, int usuario) {
    if (dynamic_cast<data::SemLeitor*>(&leitor)) return kSemLeitorNaEstacao;
    if (!leitor.abreDispositivo()) return kErroAcessoDispositivo;
    const std::optional<QByteArray> modelo = leitor.captura();
    // The reader is closed right after the capture, whether it worked or not, so no later return
    // leaves it open.
    leitor.fechaDispositivo();
    if (!modelo || modelo->isEmpty()) return kErroCapturaDigital;
    if (!leitor.adicionaAoIndice(*modelo, usuario)) return kErroIndiceDigital;
    // The count is read in its own read-only transaction before the insert; with two rows already
    // stored, FINGERID becomes "3".
    const int dedo = digitaisDoUsuario(fatura, usuario) + 1;
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("INSERT INTO USUARIOS_DIGITAL (CODIGO, USERID, FINGERID, SAMPLENUMBER, TEXTENCODEFIR) "
                                    "VALUES (:C, :U, :F, :S, :T)"));
    st.bind("C", usuario).bind("U", QString::number(usuario)).bind("F", QString::number(dedo))
        .bind("S", QStringLiteral("1")).bind("T", QString::fromLatin1(*modelo));
    st.execute();
    tx.commit();
    return kDigitalDoUsuarioCadastrada;
}

}  // namespace admin
