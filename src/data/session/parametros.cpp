/*
 * Loads and reads module parameters from EMPRESACONFIG and per-user settings from USUARIOCONFIG,
 * falling back to user.ini. ParametrosModulo keeps two parallel lists, names and values, which
 * adiciona always grows together, and answers lookups from memory after carrega. The two free
 * functions query the server on every call.
 */
#include "data/session/parametros.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"

namespace data {

ParametrosModulo::ParametrosModulo() { adiciona(QStringLiteral("NUMEROTOTALVETOR"), QStringLiteral("1")); }

void ParametrosModulo::carrega(fb::Attachment& fatura, const QString& sistema) {
    nomes_.clear();
    valores_.clear();
    // Re-added after clearing, so index 0 stays NUMEROTOTALVETOR whether or not carrega ran.
    adiciona(QStringLiteral("NUMEROTOTALVETOR"), QStringLiteral("1"));
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx,
                     "SELECT PARAMETRO, VALOR FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = :SISTEMA AND VALOR IS NOT NULL "
                     "ORDER BY INDICE");
    st.bind("SISTEMA", sistema.toUpper());
    // Names are trimmed but values are kept as stored; rows arrive in INDICE order, which decides
    // which duplicate LerParametro finds first.
    auto rs = st.executeQuery();
    while (rs.next()) adiciona(rs.text(0).trimmed(), rs.text(1));
}

void ParametrosModulo::adiciona(const QString& nome, const QString& valor) {
    nomes_ << nome;
    valores_ << valor;
}

QString ParametrosModulo::LerParametro(const QString& nome) const {
    for (int i = 0; i < nomes_.size(); ++i) {
        if (nomes_[i].compare(nome, Qt::CaseInsensitive) == 0) {
            // Records the position of the last hit; a miss leaves the previous index in place,
            // which is -1 before any hit.
            ultimoIndice_ = i;
            return valores_[i];
        }
    }
    return {};
}

QString LerParametroSistema(fb::Attachment& fatura, const QString& sistema, const QString& nome) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx,
                     "SELECT VALOR FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = :SISTEMA "
                     "AND UPPER(PARAMETRO) = :PARAMETRO AND (VALOR IS NOT NULL) ORDER BY INDICE");
    st.bind("SISTEMA", sistema.toUpper()).bind("PARAMETRO", nome.toUpper());
    auto rs = st.executeQuery();
    return rs.next() ? rs.text(0) : QString();
}

QString LerConfigUsuario(fb::Attachment& fatura, int usuario, const IniFile& userIni, const QString& nome,
                         const QString& secao, const QString& sistema) {
    {
        // The transaction is scoped to this block, so it ends before user.ini is read.
        fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(fatura, tx,
                         "SELECT VALOR FROM USUARIOCONFIG WHERE UPPER(SISTEMA) = :SISTEMA "
                         "AND PARAMETRO = :PARAMETRO AND USUARIO = :USUARIO AND (VALOR IS NOT NULL) "
                         "ORDER BY INDICE");
        st.bind("SISTEMA", sistema.toUpper()).bind("PARAMETRO", nome).bind("USUARIO", usuario);
        auto rs = st.executeQuery();
        if (rs.next()) return rs.text(0);
    }
    // Compared exactly, in upper case. E.g. an empty secao reads key nome of section main, while
    // "NADA" returns empty text without reading the file.
    if (secao == QStringLiteral("NADA")) return {};
    return userIni.value(secao.isEmpty() ? QStringLiteral("main") : secao, nome);
}

}  // namespace data
