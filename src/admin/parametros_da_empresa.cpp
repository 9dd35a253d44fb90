/*
 * Reads and writes one system's EMPRESACONFIG rows for the parameters tab. listaParametros builds
 * its SQL from the filter: a search replaces the group filter, and the order column must be one of
 * the grid's. Each write first checks the edit right. soColunasDaGrade then keeps only the grid's
 * columns, so only those columns and the audit stamps reach the data layer's IncluiERetorna,
 * AlteraERetorna or ExcluiEConfirma. BuscaAtrasada holds the count that the window's timer drives
 * through tique.
 */
#include "admin/parametros_da_empresa.h"

#include <QDateTime>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"
#include "data/session/gravacao.h"

namespace admin {

namespace {

const QString kTabela = QStringLiteral("EMPRESACONFIG");
const QString kChave = QStringLiteral("INDICE");

// The columns a grid row may write; the audit columns are the stamps' own.
data::Registro soColunasDaGrade(const data::Registro& linha) {
    // Only columns present in the row are copied, so a change that carries just VALOR stays a
    // change of VALOR alone.
    data::Registro r;
    for (const char* c : {"PARAMETRO", "DESCRICAO", "VALOR", "GRUPO", "TEXTO"})
        if (linha.tem(QString::fromLatin1(c))) r.define(QString::fromLatin1(c), linha.valor(QString::fromLatin1(c)));
    return r;
}

void exigeEdicao(const QuemSemeia& quem) {
    if (!quem.podeEditar) throw data::RegraViolada(kSemDireitoEditar);
}

}  // namespace

const QStringList& colunasDaGradeParametros() {
    static const QStringList c{QStringLiteral("PARAMETRO"), QStringLiteral("DESCRICAO"), QStringLiteral("VALOR"),
                               QStringLiteral("GRUPO")};
    return c;
}

std::vector<data::Registro> listaParametros(fb::Attachment& fatura, const FiltroParametros& f) {
    // SISTEMA is compared in upper case on both sides, since the bound value is upper-cased too.
    QString sql = QStringLiteral("SELECT * FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = :SISTEMA");
    const QString busca = f.busca.trimmed();
    // The search is a case-insensitive substring match, because the column and the bound text are
    // both upper-cased.
    if (!busca.isEmpty())
        sql += f.tipo == TipoBusca::Parametro ? QStringLiteral(" AND UPPER(PARAMETRO) LIKE '%' || :BUSCA || '%'")
                                              : QStringLiteral(" AND UPPER(DESCRICAO) LIKE '%' || :BUSCA || '%'");
    else if (!f.grupo.isEmpty())
        sql += QStringLiteral(" AND UPPER(GRUPO) = :GRUPO");
    // Only a name that matches a grid column, ignoring case, reaches the SQL, in the grid's
    // spelling: "valor" orders by VALOR, while "TEXTO" or any other name falls back to PARAMETRO.
    QString ordem = QStringLiteral("PARAMETRO");
    for (const QString& c : colunasDaGradeParametros())
        if (c.compare(f.ordem, Qt::CaseInsensitive) == 0) ordem = c;
    // INDICE breaks ties, so rows with equal values keep a fixed order between calls.
    sql += QStringLiteral(" ORDER BY ") + ordem + (f.ascendente ? QStringLiteral(" ASC") : QStringLiteral(" DESC")) +
           QStringLiteral(", INDICE");

    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, sql);
    st.bind("SISTEMA", f.sistema.toUpper());
    // The bindings must follow the same branches that appended the placeholders above.
    if (!busca.isEmpty()) st.bind("BUSCA", busca.toUpper());
    else if (!f.grupo.isEmpty()) st.bind("GRUPO", f.grupo.toUpper());
    fb::ResultSet rs = st.executeQuery();
    std::vector<data::Registro> r;
    while (rs.next()) r.push_back(data::Registro::deLinha(rs));
    return r;
}

QStringList arvoreDeGrupos(fb::Attachment& fatura, const QString& sistema) {
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT GRUPO FROM EMPRESACONFIG WHERE UPPER(SISTEMA) = :SISTEMA "
                                    "GROUP BY GRUPO ORDER BY GRUPO ASC"));
    st.bind("SISTEMA", sistema.toUpper());
    fb::ResultSet rs = st.executeQuery();
    QStringList r{kGrupoTodos};
    while (rs.next())
        if (!rs.isNull(0)) r << rs.text(0);
    return r;
}

data::Registro incluiParametro(fb::Attachment& fatura, const QString& sistema, data::Registro linha,
                                 const QuemSemeia& quem) {
    exigeEdicao(quem);
    data::Registro r = soColunasDaGrade(linha);
    if (r.texto(QStringLiteral("PARAMETRO")).trimmed().isEmpty())
        throw data::RegraViolada(QStringLiteral("Informe o Parametro"));
    r.define(kChave, QVariant());
    r.define(QStringLiteral("SISTEMA"), sistema.toUpper());
    // An insert carries the creation stamps (USER1, DATAUSER1, IP, VERSAO). A change carries the
    // second set (USER2, DATAUSER2, IP1, VERSAO1).
    r.define(QStringLiteral("USER1"), quem.usuario);
    r.define(QStringLiteral("DATAUSER1"), QDateTime::currentDateTime());
    r.define(QStringLiteral("IP"), quem.ip);
    r.define(QStringLiteral("VERSAO"), quem.versao);
    return data::IncluiERetorna(fatura, kTabela, kChave, r);
}

data::Registro alteraParametro(fb::Attachment& fatura, qint64 indice, data::Registro alteracoes,
                                 const QuemSemeia& quem) {
    exigeEdicao(quem);
    data::Registro r = soColunasDaGrade(alteracoes);
    // PARAMETRO is checked only when the change includes it, so editing VALOR alone never trips
    // this check.
    if (r.tem(QStringLiteral("PARAMETRO")) && r.texto(QStringLiteral("PARAMETRO")).trimmed().isEmpty())
        throw data::RegraViolada(QStringLiteral("Informe o Parametro"));
    r.define(kChave, indice);
    r.define(QStringLiteral("USER2"), quem.usuario);
    r.define(QStringLiteral("DATAUSER2"), QDateTime::currentDateTime());
    r.define(QStringLiteral("IP1"), quem.ip);
    r.define(QStringLiteral("VERSAO1"), quem.versao);
    return data::AlteraERetorna(fatura, kTabela, kChave, r);
}

void excluiParametro(fb::Attachment& fatura, qint64 indice, const QuemSemeia& quem) {
    // Deleting needs the same edit right as editing, but the warning is the delete message.
    if (!quem.podeEditar) throw data::RegraViolada(kSemDireitoExcluir);
    data::ExcluiEConfirma(fatura, kTabela, kChave, indice);
}

// Example: textoMudou resets the count. Ticks 1 to 10 wait, and the 11th filters, about 825 ms
// after the last keystroke. An empty text shows all rows on the first tick without counting. Once
// inactive, every tick waits.
BuscaAtrasada::Acao BuscaAtrasada::tique(const QString& texto) {
    if (!ativa_) return Acao::Esperar;
    if (texto.isEmpty()) {
        ativa_ = false;
        return Acao::MostrarTodos;
    }
    if (++contador_ <= 10) return Acao::Esperar;
    ativa_ = false;
    return Acao::Filtrar;
}

}  // namespace admin
