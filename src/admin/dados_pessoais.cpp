/*
 * Reads and writes the settings a user keeps on his own USUARIOS row (start page, the DIRETOAOSITE
 * flag and skin), and lists the skins a folder offers. Writing stores blanks and "Normal" as NULL,
 * trims and cuts texts to the column width, and commits.
 */
#include "admin/dados_pessoais.h"

#include <QDir>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"

namespace admin {

DadosPessoais leDadosPessoais(fb::Attachment& fatura, int usuario) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT HTML, DIRETOAOSITE, SKIN FROM USUARIOS WHERE CODIGO = :U"));
    st.bind("U", usuario);
    auto rs = st.executeQuery();
    DadosPessoais d;
    // When no row has this code, the defaults stay: empty texts and the flag false.
    if (rs.next()) {
        d.paginaInicial = rs.text(0);
        // Any other value, whitespace aside, reads as false.
        d.diretoAoSite = rs.text(1).trimmed() == u"S";
        d.skin = rs.text(2);
    }
    return d;
}

void gravaDadosPessoais(fb::Attachment& fatura, int usuario, const DadosPessoais& d) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx,
                     QStringLiteral("UPDATE USUARIOS SET HTML = :HTML, DIRETOAOSITE = :DIRETO, SKIN = :SKIN WHERE CODIGO = :U"));
    // For example, a 60-character page keeps only its first 50 characters, and an all-blank page
    // becomes NULL.
    st.bind("HTML", d.paginaInicial.trimmed().isEmpty() ? QVariant() : QVariant(d.paginaInicial.trimmed().left(50)));
    st.bind("DIRETO", d.diretoAoSite ? QStringLiteral("S") : QStringLiteral("N"));
    st.bind("SKIN", d.skin.isEmpty() || d.skin == u"Normal" ? QVariant() : QVariant(d.skin.left(100)));
    st.bind("U", usuario);
    st.execute();
    tx.commit();
}

QStringList skinsDisponiveis(const QString& pasta) {
    QStringList lista{QStringLiteral("Normal")};
    lista += QDir(pasta).entryList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name);
    return lista;
}

}  // namespace admin
