/*
 * Reads and writes the EMPRESACONFIG rows of the parameter system chosen with defineSistema. Until
 * that call sistema_ is empty, so the system-filtered queries match only rows whose SISTEMA
 * upper-cases to empty. Each method opens its own transaction on the attachment and commits it at
 * the end; a RegraViolada thrown earlier means no commit. Writes stamp the workstation's user, IP
 * (cut to 16 characters) and version (cut to 20 characters). grava and exclui check the rights
 * first, but IncParametro writes without any check.
 */
#include "sqlreports/parametros_sistema.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace sqlreports {

namespace parametros_sistema_impl {

// A NULL or missing INDICE reads as 0, which ParametroSistema treats as a row not yet stored.
ParametroSistema parametroDaLinha(const fb::Row& r) {
    ParametroSistema p;
    p.indice = r.getInt("INDICE").value_or(0);
    p.parametro = r.text("PARAMETRO");
    p.descricao = r.text("DESCRICAO");
    p.valor = r.text("VALOR");
    p.grupo = r.text("GRUPO");
    p.texto = r.text("TEXTO");
    return p;
}

// Only the empty string becomes NULL; text made only of blanks is stored as given.
QVariant textoOuNulo(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

}  // namespace parametros_sistema_impl

ParametrosDoSistema::ParametrosDoSistema(fb::Attachment& fatura, EstacaoParametros estacao, data::DireitoAcesso direitos)
    : fatura_(fatura), estacao_(std::move(estacao)), direitos_(std::move(direitos)) {}

QStringList ParametrosDoSistema::tipos() const {
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    // UPPER(SISTEMA) is compared with sistema_, which defineSistema has already upper-cased, so
    // the stored case does not matter.
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT GRUPO FROM EMPRESACONFIG WHERE UPPER( SISTEMA ) = :SISTEMA GROUP BY GRUPO ORDER BY GRUPO ASC"));
    st.bind(QStringLiteral("SISTEMA"), sistema_);
    auto rs = st.executeQuery();
    QStringList out;
    while (rs.next()) out << rs.text(0);
    tx.commit();
    return out;
}

std::vector<ParametroSistema> ParametrosDoSistema::lista(const QString& tipo, const QString& busca, Ordem ordem,
                                                         bool decrescente) const {
    using namespace parametros_sistema_impl;
    QString sql = QStringLiteral("SELECT INDICE, PARAMETRO, DESCRICAO, VALOR, GRUPO, TEXTO FROM EMPRESACONFIG "
                                 "WHERE UPPER(SISTEMA) = :SISTEMA");
    // The kind filter is optional; when given, it is upper-cased at bind time to match
    // UPPER(GRUPO).
    if (!tipo.isEmpty()) sql += QStringLiteral(" AND UPPER(GRUPO) = :GRUPO");
    if (!busca.isEmpty()) sql += QStringLiteral(" AND PARAMETRO CONTAINING :BUSCA");
    // The sort column comes from a fixed list, never from the caller's text.
    static const char* const kColunas[] = {"PARAMETRO", "DESCRICAO", "VALOR", "GRUPO"};
    // int(ordem) indexes kColunas, whose four entries follow the four Ordem values; for example,
    // Ordem::Valor with decrescente gives "ORDER BY VALOR DESC, INDICE". INDICE breaks ties, so
    // equal keys keep a stable order.
    sql += QStringLiteral(" ORDER BY %1 %2, INDICE")
               .arg(QLatin1String(kColunas[int(ordem)]), decrescente ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx, sql);
    st.bind(QStringLiteral("SISTEMA"), sistema_);
    if (!tipo.isEmpty()) st.bind(QStringLiteral("GRUPO"), tipo.toUpper());
    if (!busca.isEmpty()) st.bind(QStringLiteral("BUSCA"), busca);
    auto rs = st.executeQuery();
    std::vector<ParametroSistema> out;
    while (rs.next()) out.push_back(parametroDaLinha(rs));
    tx.commit();
    return out;
}

std::optional<ParametroSistema> ParametrosDoSistema::carrega(int indice) const {
    using namespace parametros_sistema_impl;
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT INDICE, PARAMETRO, DESCRICAO, VALOR, GRUPO, TEXTO FROM EMPRESACONFIG WHERE INDICE = :INDICE"));
    st.bind("INDICE", indice);
    auto rs = st.executeQuery();
    // An unknown key gives nullopt. This lookup has no SISTEMA filter, so a row of any system can
    // be loaded by its key.
    if (!rs.next()) return std::nullopt;
    ParametroSistema p = parametroDaLinha(rs);
    // The result set is closed before the commit, after its one row has been read.
    rs.close();
    tx.commit();
    return p;
}

void ParametrosDoSistema::IncParametro(const QString& descricao, const QString& parametro, const QString& tipo,
                                       const QString& padrao) {
    using namespace parametros_sistema_impl;
    // A writable transaction covers both the lookup and the insert or update, so they commit
    // together.
    fb::Transaction tx(fatura_);
    fb::Statement busca(fatura_, tx,
                        QStringLiteral("SELECT INDICE, DESCRICAO, GRUPO, VALOR FROM EMPRESACONFIG "
                                       "WHERE UPPER(SISTEMA) = :SISTEMA AND PARAMETRO = :PARAMETRO"));
    // SISTEMA is compared in upper case, but PARAMETRO is compared exactly as given.
    busca.bind(QStringLiteral("SISTEMA"), sistema_).bind(QStringLiteral("PARAMETRO"), parametro);
    auto rs = busca.executeQuery();
    // No row for this system and name: it is inserted with the default as its value.
    if (!rs.next()) {
        fb::Statement ins(fatura_, tx,
                          QStringLiteral("INSERT INTO EMPRESACONFIG (PARAMETRO, GRUPO, DESCRICAO, SISTEMA, VALOR, USER1, "
                                         "DATAUSER1, IP, VERSAO) VALUES (:PARAMETRO, :GRUPO, :DESCRICAO, :SISTEMA, :VALOR, "
                                         ":USER1, CURRENT_TIMESTAMP, :IP, :VERSAO)"));
        ins.bind(QStringLiteral("PARAMETRO"), parametro)
            .bind(QStringLiteral("GRUPO"), textoOuNulo(tipo))
            .bind(QStringLiteral("DESCRICAO"), textoOuNulo(descricao))
            .bind(QStringLiteral("SISTEMA"), sistema_)
            .bind(QStringLiteral("VALOR"), textoOuNulo(padrao))
            .bind("USER1", estacao_.usuario)
            .bind(QStringLiteral("IP"), textoOuNulo(estacao_.ip.left(16)))
            .bind(QStringLiteral("VERSAO"), textoOuNulo(estacao_.versao.left(20)));
        ins.execute();
    } else {
        const int indice = rs.getInt(0).value_or(0);
        const bool valorVazio = rs.text(3).trimmed().isEmpty();
        // If the stored description and kind equal the arguments and the value is not blank,
        // nothing is written.
        const bool difere = rs.text(1) != descricao || rs.text(2) != tipo;
        // The lookup's result set is closed before the UPDATE runs in the same transaction.
        rs.close();
        if (difere || valorVazio) {
            fb::Statement upd(fatura_, tx,
                              QStringLiteral("UPDATE EMPRESACONFIG SET DESCRICAO = :DESCRICAO, GRUPO = :GRUPO, "
                                             "VALOR = CASE WHEN VALOR IS NULL OR TRIM(VALOR) = '' THEN :PADRAO ELSE VALOR END, "
                                             "USER2 = :USER2, DATAUSER2 = CURRENT_TIMESTAMP, IP1 = :IP1, VERSAO1 = :VERSAO1 "
                                             "WHERE INDICE = :INDICE"));
            upd.bind(QStringLiteral("DESCRICAO"), textoOuNulo(descricao))
                .bind(QStringLiteral("GRUPO"), textoOuNulo(tipo))
                .bind(QStringLiteral("PADRAO"), textoOuNulo(padrao))
                .bind("USER2", estacao_.usuario)
                .bind(QStringLiteral("IP1"), textoOuNulo(estacao_.ip.left(16)))
                .bind(QStringLiteral("VERSAO1"), textoOuNulo(estacao_.versao.left(20)))
                .bind("INDICE", indice);
            upd.execute();
        }
    }
    tx.commit();
}

int ParametrosDoSistema::grava(const ParametroSistema& p) {
    using namespace parametros_sistema_impl;
    // A key of 0 means a new row, which needs podeIncluir; any other key needs podeAlterar. User 1
    // passes both checks.
    const bool inclusao = p.indice == 0;
    if (!(inclusao ? podeIncluir() : podeAlterar()))
        throw data::RegraViolada(QStringLiteral("Usuário sem permissão para %1 parâmetros.")
                                     .arg(inclusao ? QStringLiteral("incluir") : QStringLiteral("alterar")));
    // A blank name is refused before any transaction opens; the name is stored trimmed.
    if (p.parametro.trimmed().isEmpty()) throw data::RegraViolada(QStringLiteral("Informe o nome do parâmetro."));
    fb::Transaction tx(fatura_);
    int indice = p.indice;
    if (inclusao) {
        fb::Statement ins(fatura_, tx,
                          QStringLiteral("INSERT INTO EMPRESACONFIG (PARAMETRO, GRUPO, DESCRICAO, SISTEMA, VALOR, TEXTO, USER1, "
                                         "DATAUSER1, IP, VERSAO) VALUES (:PARAMETRO, :GRUPO, :DESCRICAO, :SISTEMA, :VALOR, :TEXTO, "
                                         ":USER1, CURRENT_TIMESTAMP, :IP, :VERSAO) RETURNING INDICE"));
        ins.bind(QStringLiteral("SISTEMA"), sistema_)
            .bind("USER1", estacao_.usuario)
            .bind(QStringLiteral("IP"), textoOuNulo(estacao_.ip.left(16)))
            .bind(QStringLiteral("VERSAO"), textoOuNulo(estacao_.versao.left(20)))
            .bind(QStringLiteral("PARAMETRO"), p.parametro.trimmed())
            .bind(QStringLiteral("GRUPO"), textoOuNulo(p.grupo))
            .bind(QStringLiteral("DESCRICAO"), textoOuNulo(p.descricao))
            .bind(QStringLiteral("VALOR"), textoOuNulo(p.valor))
            .bind(QStringLiteral("TEXTO"), textoOuNulo(p.texto));
        ins.execute();
        indice = ins.returned().getInt(0).value_or(0);
    } else {
        fb::Statement upd(fatura_, tx,
                          QStringLiteral("UPDATE EMPRESACONFIG SET PARAMETRO = :PARAMETRO, GRUPO = :GRUPO, DESCRICAO = :DESCRICAO, "
                                         "VALOR = :VALOR, TEXTO = :TEXTO, USER2 = :USER2, DATAUSER2 = CURRENT_TIMESTAMP, "
                                         "DATA2 = CURRENT_TIMESTAMP, IP1 = :IP1, VERSAO1 = :VERSAO1 WHERE INDICE = :INDICE"));
        upd.bind("USER2", estacao_.usuario)
            .bind(QStringLiteral("IP1"), textoOuNulo(estacao_.ip.left(16)))
            .bind(QStringLiteral("VERSAO1"), textoOuNulo(estacao_.versao.left(20)))
            .bind("INDICE", indice)
            .bind(QStringLiteral("PARAMETRO"), p.parametro.trimmed())
            .bind(QStringLiteral("GRUPO"), textoOuNulo(p.grupo))
            .bind(QStringLiteral("DESCRICAO"), textoOuNulo(p.descricao))
            .bind(QStringLiteral("VALOR"), textoOuNulo(p.valor))
            .bind(QStringLiteral("TEXTO"), textoOuNulo(p.texto));
        // Zero affected rows means the row is gone; the exception leaves the transaction
        // uncommitted.
        if (upd.execute() == 0) throw data::RegraViolada(QStringLiteral("O parâmetro não existe mais."));
    }
    tx.commit();
    return indice;
}

void ParametrosDoSistema::exclui(int indice) {
    if (!podeExcluir()) throw data::RegraViolada(QStringLiteral("Usuário sem permissão para excluir parâmetros."));
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx, QStringLiteral("DELETE FROM EMPRESACONFIG WHERE INDICE = :INDICE"));
    // Deleting a key that does not exist affects no row and raises no error.
    st.bind("INDICE", indice).execute();
    tx.commit();
}

}  // namespace sqlreports
