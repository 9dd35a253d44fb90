/*
 * Stores documents in the IMAGENS table. Every public method opens its own transaction on the
 * images attachment: queries run read-only, and writes commit before returning. Listings share
 * kColunas and deLinha, so each Documento carries its content's byte count but not the bytes; only
 * conteudo fetches those. condicao turns a ConsultaDocumentos into a WHERE clause plus positional
 * values, which vincula binds in order. inclui and altera pass the document through normaliza
 * before writing.
 */
#include "documents/banco_documentos.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "documents/regras_documento.h"

namespace documents {

namespace banco_documentos_detalhe {

// TAMANHO is the content length computed on the server; COALESCE makes a null IMAGEM read as 0.
// The trailing blank lets a WHERE clause be appended directly.
const QString kColunas = QStringLiteral(
    "SELECT NUMERO, TIPO, NOME, CODIGO, EXTENSAO, DESCRICAO, ARQUIVO, DATA, VENCIMENTO, USER1, DATA1, USER2, DATA2, "
    "COALESCE(OCTET_LENGTH(IMAGEM), 0) AS TAMANHO FROM IMAGENS ");

// Every text column except DESCRICAO is trimmed; missing numbers and dates fall back to 0 and
// invalid values, while the user stamps stay empty optionals.
Documento deLinha(const fb::Row& r) {
    Documento d;
    d.numero = r.getInt("NUMERO").value_or(0);
    d.tipo = r.text("TIPO").trimmed();
    d.nome = r.text("NOME").trimmed();
    d.codigo = r.text("CODIGO").trimmed();
    d.extensao = r.text("EXTENSAO").trimmed();
    d.descricao = r.text("DESCRICAO");
    d.arquivo = r.text("ARQUIVO").trimmed();
    d.data = r.getDate("DATA").value_or(QDate());
    d.vencimento = r.getDate("VENCIMENTO").value_or(QDate());
    d.user1 = r.getInt("USER1");
    d.user2 = r.getInt("USER2");
    d.data1 = r.getDateTime("DATA1").value_or(QDateTime());
    d.data2 = r.getDateTime("DATA2").value_or(QDateTime());
    d.tamanho = r.getInt64("TAMANHO").value_or(0);
    return d;
}

// The WHERE line of a query, with one placeholder per key.
QString condicao(const ConsultaDocumentos& c, QVariantList& valores) {
    // Archive query: each filter applies only when given, so with neither one the clause is empty
    // and the whole table is listed. Example: categoria "FISCAL" and codigo "NF%" give WHERE
    // ARQUIVO = ? AND TIPO LIKE ? with the values FISCAL and NF%.
    if (c.arquivoGeral) {
        QStringList partes;
        if (!c.categoria.isEmpty()) {
            partes << QStringLiteral("ARQUIVO = ?");
            valores << c.categoria;
        }
        if (!c.codigo.isEmpty()) {
            partes << (c.codigo.contains(u'%') ? QStringLiteral("TIPO LIKE ?") : QStringLiteral("TIPO = ?"));
            valores << c.codigo;
        }
        return partes.isEmpty() ? QString() : QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
    }
    // A record query without keys matches nothing instead of listing every document.
    if (c.chaves.isEmpty()) return QStringLiteral("WHERE 1 = 0");
    QStringList marcas;
    // One placeholder per key: the keys contabil12 and CC5 give TIPO IN (?, ?).
    for (const QString& k : c.chaves) {
        marcas << QStringLiteral("?");
        valores << k;
    }
    return QStringLiteral("WHERE TIPO IN (") + marcas.join(QStringLiteral(", ")) + u')';
}

void vincula(fb::Statement& st, const QVariantList& valores) {
    // Positions follow the order in which condicao appended values, which is the order of its
    // placeholders.
    for (int i = 0; i < valores.size(); ++i) st.bind(i, valores[i]);
}

// Invalid dates and empty strings bind as typed nulls, so the column gets NULL rather than an
// empty value.
QVariant dataOuNulo(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>()); }
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s); }

// An empty name after trimming is refused with kDescrevaPrimeiro before validaNomeDocumento sees
// it.
Documento normaliza(Documento d) {
    d.nome = d.nome.trimmed().toUpper();
    d.codigo = d.codigo.trimmed();
    if (d.nome.isEmpty()) throw RegraDocumento(kDescrevaPrimeiro);
    if (auto erro = validaNomeDocumento(d.nome)) throw RegraDocumento(*erro);
    return d;
}

}  // namespace banco_documentos_detalhe

using namespace banco_documentos_detalhe;

BancoDocumentos::BancoDocumentos(fb::Attachment& imagens, int usuario) : imagens_(imagens), usuario_(usuario) {}

std::vector<Documento> BancoDocumentos::lista(const ConsultaDocumentos& consulta) const {
    QVariantList valores;
    const QString onde = condicao(consulta, valores);
    const QString ordem = consulta.arquivoGeral ? QStringLiteral(" ORDER BY CODIGO, NUMERO") : QStringLiteral(" ORDER BY NUMERO ASC");
    fb::Transaction tx(imagens_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(imagens_, tx, kColunas + onde + ordem);
    vincula(st, valores);
    std::vector<Documento> out;
    auto rs = st.executeQuery();
    while (rs.next()) out.push_back(deLinha(rs));
    return out;
}

std::optional<Documento> BancoDocumentos::le(int numero) const {
    fb::Transaction tx(imagens_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(imagens_, tx, kColunas + QStringLiteral("WHERE NUMERO = :N"));
    st.bind("N", numero);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    return deLinha(rs);
}

QByteArray BancoDocumentos::conteudo(int numero) const {
    fb::Transaction tx(imagens_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(imagens_, tx, QStringLiteral("SELECT IMAGEM FROM IMAGENS WHERE NUMERO = :N"));
    st.bind("N", numero);
    auto rs = st.executeQuery();
    // A missing row and a null IMAGEM both give empty bytes.
    if (!rs.next()) return {};
    return rs.getBytes(0).value_or(QByteArray());
}

int BancoDocumentos::quantos(const ConsultaDocumentos& consulta) const {
    QVariantList valores;
    const QString onde = condicao(consulta, valores);
    fb::Transaction tx(imagens_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(imagens_, tx, QStringLiteral("SELECT COUNT(*) FROM IMAGENS ") + onde);
    vincula(st, valores);
    auto rs = st.executeQuery();
    // COUNT(*) returns exactly one row, so the result of next() is not checked.
    rs.next();
    return rs.getInt(0).value_or(0);
}

QStringList BancoDocumentos::categorias() const {
    fb::Transaction tx(imagens_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(imagens_, tx,
                     QStringLiteral("SELECT ARQUIVO FROM IMAGENS WHERE ARQUIVO IS NOT NULL GROUP BY ARQUIVO ORDER BY ARQUIVO ASC"));
    QStringList out;
    auto rs = st.executeQuery();
    while (rs.next()) out << rs.text(0).trimmed();
    return out;
}

int BancoDocumentos::inclui(Documento d, const QByteArray& conteudo) {
    // The document is normalised before the transaction opens, so a refused name throws without
    // touching the database.
    d = normaliza(std::move(d));
    fb::Transaction tx(imagens_);
    fb::Statement st(imagens_, tx,
                     QStringLiteral("INSERT INTO IMAGENS (TIPO, NOME, CODIGO, IMAGEM, EXTENSAO, DESCRICAO, DATA, VENCIMENTO, "
                                    "ARQUIVO, USER1, DATA1) VALUES (:TIPO, :NOME, :CODIGO, :IMAGEM, :EXTENSAO, :DESCRICAO, "
                                    ":DATA, :VENCIMENTO, :ARQUIVO, :USER1, CURRENT_TIMESTAMP) RETURNING NUMERO"));
    st.bind("TIPO", textoOuNulo(d.tipo)).bind("NOME", d.nome).bind("CODIGO", textoOuNulo(d.codigo));
    // Empty content is stored as NULL, which TAMANHO reads back as 0.
    st.bind("IMAGEM", conteudo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(conteudo));
    st.bind("EXTENSAO", textoOuNulo(d.extensao.toUpper().left(10))).bind("DESCRICAO", textoOuNulo(d.descricao));
    // DATA defaults to today on the client's clock, while DATA1 takes the server's
    // CURRENT_TIMESTAMP.
    st.bind("DATA", d.data.isValid() ? d.data : QDate::currentDate()).bind("VENCIMENTO", dataOuNulo(d.vencimento));
    st.bind("ARQUIVO", textoOuNulo(d.arquivo)).bind("USER1", usuario_);
    st.execute();
    // NUMERO comes from RETURNING and is read before the commit; it is 0 if nothing came back.
    const int numero = st.returned().getInt(0).value_or(0);
    tx.commit();
    return numero;
}

void BancoDocumentos::altera(const Documento& original) {
    // TIPO, IMAGEM and EXTENSAO are left as stored. Unlike inclui, an invalid DATA here writes
    // NULL instead of today.
    const Documento d = normaliza(original);
    fb::Transaction tx(imagens_);
    fb::Statement st(imagens_, tx,
                     QStringLiteral("UPDATE IMAGENS SET NOME = :NOME, CODIGO = :CODIGO, DESCRICAO = :DESCRICAO, DATA = :DATA, "
                                    "VENCIMENTO = :VENCIMENTO, ARQUIVO = :ARQUIVO, USER2 = :USER2, "
                                    "DATA2 = CURRENT_TIMESTAMP WHERE NUMERO = :NUMERO"));
    st.bind("NOME", d.nome).bind("CODIGO", textoOuNulo(d.codigo)).bind("DESCRICAO", textoOuNulo(d.descricao));
    st.bind("DATA", dataOuNulo(d.data)).bind("VENCIMENTO", dataOuNulo(d.vencimento));
    st.bind("ARQUIVO", textoOuNulo(d.arquivo)).bind("USER2", usuario_).bind("NUMERO", d.numero);
    st.execute();
    tx.commit();
}

// Bytes and kind are replaced together in one statement, with USER2 and DATA2 stamped as in
// altera.
void BancoDocumentos::defineConteudo(int numero, const QByteArray& conteudo, const QString& extensao) {
    fb::Transaction tx(imagens_);
    fb::Statement st(imagens_, tx,
                     QStringLiteral("UPDATE IMAGENS SET IMAGEM = :IMAGEM, EXTENSAO = :EXTENSAO, USER2 = :USER2, "
                                    "DATA2 = CURRENT_TIMESTAMP WHERE NUMERO = :NUMERO"));
    st.bind("IMAGEM", conteudo.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(conteudo));
    st.bind("EXTENSAO", textoOuNulo(extensao.toUpper().left(10))).bind("USER2", usuario_).bind("NUMERO", numero);
    st.execute();
    tx.commit();
}

void BancoDocumentos::limpaConteudo(int numero) { defineConteudo(numero, {}, {}); }

void BancoDocumentos::exclui(int numero) {
    fb::Transaction tx(imagens_);
    fb::Statement st(imagens_, tx, QStringLiteral("DELETE FROM IMAGENS WHERE NUMERO = :NUMERO"));
    st.bind("NUMERO", numero);
    st.execute();
    tx.commit();
}

}  // namespace documents
