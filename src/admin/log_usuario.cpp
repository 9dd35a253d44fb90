#include "admin/log_usuario.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

std::vector<EntradaLog> logDoUsuario(fb::Attachment& fatura, int usuario, const QDateTime& de, const QDateTime& ate,
                                     const QString& sistema) {
    const bool todos = sistema.trimmed().isEmpty() || sistema.trimmed().compare(u"Todos", Qt::CaseInsensitive) == 0;
    QString sql = QStringLiteral(
        "SELECT L.USUARIO, U.A_NOME, L.SISTEMA, L.ENTRADA, L.SAIDA, L.IP, L.VERSAO FROM LOGUSUARIO L "
        "INNER JOIN USUARIOS U ON (U.CODIGO = L.USUARIO) "
        "WHERE L.ENTRADA >= :DE AND L.ENTRADA < :ATE AND L.USUARIO = :USUARIO");
    if (!todos) sql += QStringLiteral(" AND UPPER(L.SISTEMA) = UPPER(:SISTEMA)");
    sql += QStringLiteral(" ORDER BY L.ENTRADA, L.INDICE");
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, sql);
    QDateTime fim = ate;
    fim.setTime(QTime(ate.time().hour(), ate.time().minute()));
    st.bind("DE", de);
    st.bind("ATE", fim.addSecs(60));
    st.bind("USUARIO", usuario);
    if (!todos) st.bind("SISTEMA", sistema.trimmed());
    auto rs = st.executeQuery();
    std::vector<EntradaLog> lista;
    while (rs.next()) {
        EntradaLog e;
        e.usuario = rs.getInt(0).value_or(0);
        e.nome = rs.text(1);
        e.sistema = rs.text(2);
        e.entrada = rs.getDateTime(3).value_or(QDateTime());
        e.saida = rs.getDateTime(4).value_or(QDateTime());
        e.ip = rs.text(5);
        e.versao = rs.text(6);
        lista.push_back(e);
    }
    return lista;
}

}  // namespace admin
