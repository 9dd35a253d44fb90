/*
 * Reads and writes one user's USUARIOCONFIG rows for one system. Every method runs its own
 * transaction: the readers are read-only, and the writers commit before they return. The
 * constructor upper-cases the system name once, so each query can compare it with UPPER(SISTEMA).
 * recupera seeds two fixed parameters through IncParametro, which inserts a missing row or
 * corrects an existing one.
 */
#include "admin/parametros_usuario.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

ParametrosUsuario::ParametrosUsuario(fb::Attachment& fatura, QString sistema, int usuario)
    : fatura_(fatura), sistema_(sistema.toUpper()), usuario_(usuario) {}

QStringList ParametrosUsuario::grupos() {
    QStringList r;
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT GRUPO FROM USUARIOCONFIG WHERE UPPER(SISTEMA) = :SISTEMA AND USUARIO = :CODIGO "
                                    "GROUP BY GRUPO ORDER BY GRUPO ASC"));
    st.bind("SISTEMA", sistema_).bind("CODIGO", usuario_);
    auto rs = st.executeQuery();
    while (rs.next()) r << rs.text(0).trimmed();
    return r;
}

std::vector<data::Registro> ParametrosUsuario::linhas(const std::optional<QString>& grupo) {
    std::vector<data::Registro> r;
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT INDICE, PARAMETRO, DESCRICAO, VALOR, GRUPO FROM USUARIOCONFIG "
                                    "WHERE UPPER(SISTEMA) = :SISTEMA AND USUARIO = :CODIGO") +
                         (grupo ? QStringLiteral(" AND UPPER(GRUPO) = UPPER(:GRUPO)") : QString()) +
                         QStringLiteral(" ORDER BY PARAMETRO"));
    st.bind("SISTEMA", sistema_).bind("CODIGO", usuario_);
    if (grupo) st.bind("GRUPO", *grupo);
    auto rs = st.executeQuery();
    while (rs.next()) r.push_back(data::Registro::deLinha(rs));
    return r;
}

bool ParametrosUsuario::defineValor(qint64 indice, const QString& valor) {
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("UPDATE USUARIOCONFIG SET VALOR = :VALOR WHERE INDICE = :INDICE AND USUARIO = :CODIGO"));
    // The value is cut to 100 characters. The USUARIO condition stops an INDICE belonging to
    // another user from matching, and then the call answers false because no row was counted.
    st.bind("VALOR", valor.left(100)).bind("INDICE", indice).bind("CODIGO", usuario_);
    const bool alterou = st.execute() > 0;
    tx.commit();
    return alterou;
}

void ParametrosUsuario::IncParametro(const QString& descricao, const QString& nome, const QString& grupo,
                                     const QString& padrao) {
    fb::Transaction tx(fatura_);
    fb::Statement busca(fatura_, tx,
                        QStringLiteral("SELECT INDICE, VALOR FROM USUARIOCONFIG WHERE UPPER(SISTEMA) = :SISTEMA "
                                       "AND PARAMETRO = :PARAMETRO AND USUARIO = :CODIGO"));
    // PARAMETRO is compared exactly, unlike SISTEMA, so names differing only in case are separate
    // rows.
    busca.bind("SISTEMA", sistema_).bind("PARAMETRO", nome).bind("CODIGO", usuario_);
    auto rs = busca.executeQuery();
    if (!rs.next()) {
        fb::Statement ins(fatura_, tx,
                          QStringLiteral("INSERT INTO USUARIOCONFIG (SISTEMA, USUARIO, PARAMETRO, GRUPO, DESCRICAO, VALOR) "
                                         "VALUES (:SISTEMA, :CODIGO, :PARAMETRO, :GRUPO, :DESCRICAO, :VALOR)"));
        ins.bind("SISTEMA", sistema_).bind("CODIGO", usuario_).bind("PARAMETRO", nome).bind("GRUPO", grupo.left(20))
            .bind("DESCRICAO", descricao).bind("VALOR", padrao.isEmpty() ? QVariant() : QVariant(padrao));
        ins.execute();
    } else {
        const qint64 indice = rs.getInt64(0).value_or(0);
        // A value that is empty or only spaces counts as unset and will take the default.
        const bool vazio = rs.text(1).trimmed().isEmpty();
        rs.close();
        fb::Statement upd(fatura_, tx,
                          QStringLiteral("UPDATE USUARIOCONFIG SET DESCRICAO = :DESCRICAO, GRUPO = :GRUPO") +
                              (vazio ? QStringLiteral(", VALOR = :VALOR") : QString()) +
                              QStringLiteral(" WHERE INDICE = :INDICE"));
        upd.bind("DESCRICAO", descricao).bind("GRUPO", grupo.left(20)).bind("INDICE", indice);
        if (vazio) upd.bind("VALOR", padrao.isEmpty() ? QVariant() : QVariant(padrao));
        upd.execute();
    }
    // The lookup and the insert or update share one transaction and are committed together.
    tx.commit();
}

void ParametrosUsuario::recupera() {
    // EmpresaFixa has no default, so its new row gets a NULL value; SMS starts as "S".
    IncParametro(QStringLiteral("Fixar Empresa nos relatorios"), QStringLiteral("EmpresaFixa"), QStringLiteral("Impressos"),
                 QString());
    IncParametro(QStringLiteral("Usuário pode Enviar SMS"), QStringLiteral("SMS"), QStringLiteral("SMS"), QStringLiteral("S"));
}

}  // namespace admin
