/*
 * Reads the sign-on records of one user within a span of time, optionally limited to one module.
 * sqlLogDoUsuario and parametrosLogDoUsuario apply the same module test, so :SISTEMA appears in
 * the SQL exactly when it is bound. logDoUsuario runs them and maps each row to an EntradaLog by
 * column position.
 */
#include "admin/log_usuario.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

namespace {

bool todosOsSistemas(const QString& sistema) {
    return sistema.trimmed().isEmpty() || sistema.trimmed().compare(u"Todos", Qt::CaseInsensitive) == 0;
}

}  // namespace

QString sqlLogDoUsuario(const QString& sistema) {
    QString sql = QStringLiteral(
        "SELECT L.USUARIO, U.A_NOME, L.SISTEMA, CAST(L.ENTRADA AS DATE) AS DATA, L.ENTRADA, L.SAIDA, L.IP, L.VERSAO "
        "FROM LOGUSUARIO L INNER JOIN USUARIOS U ON (U.CODIGO = L.USUARIO) "
        "WHERE L.ENTRADA >= :DE AND L.ENTRADA < :ATE AND L.USUARIO = :USUARIO");
    if (!todosOsSistemas(sistema)) sql += QStringLiteral(" AND UPPER(L.SISTEMA) = UPPER(:SISTEMA)");
    // INDICE orders sign-ons that share the same ENTRADA.
    sql += QStringLiteral(" ORDER BY L.ENTRADA, L.INDICE");
    return sql;
}

std::vector<std::pair<QString, QVariant>> parametrosLogDoUsuario(int usuario, const QDateTime& de, const QDateTime& ate,
                                                                 const QString& sistema) {
    QDateTime fim = ate;
    // Drops the seconds and milliseconds, then adds one minute as an exclusive bound. For example,
    // ate at 23:59:20 becomes 23:59:00, and :ATE becomes 00:00 of the next day, which still keeps
    // an entry at 23:59:40.
    fim.setTime(QTime(ate.time().hour(), ate.time().minute()));
    std::vector<std::pair<QString, QVariant>> p = {
        {QStringLiteral("DE"), de}, {QStringLiteral("ATE"), fim.addSecs(60)}, {QStringLiteral("USUARIO"), usuario}};
    if (!todosOsSistemas(sistema)) p.emplace_back(QStringLiteral("SISTEMA"), sistema.trimmed());
    return p;
}

std::vector<EntradaLog> logDoUsuario(fb::Attachment& fatura, int usuario, const QDateTime& de, const QDateTime& ate,
                                     const QString& sistema) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, sqlLogDoUsuario(sistema));
    for (const auto& [nome, valor] : parametrosLogDoUsuario(usuario, de, ate, sistema)) st.bind(nome, valor);
    auto rs = st.executeQuery();
    std::vector<EntradaLog> lista;
    while (rs.next()) {
        EntradaLog e;
        // Column 3, DATA, is not read. A null ENTRADA or SAIDA gives an invalid QDateTime.
        e.usuario = rs.getInt(0).value_or(0);
        e.nome = rs.text(1);
        e.sistema = rs.text(2);
        e.entrada = rs.getDateTime(4).value_or(QDateTime());
        e.saida = rs.getDateTime(5).value_or(QDateTime());
        e.ip = rs.text(6);
        e.versao = rs.text(7);
        lista.push_back(e);
    }
    return lista;
}

}  // namespace admin
