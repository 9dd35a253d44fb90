/*
 * Reads and writes saved report definitions: one header row in RELATORIOS, keyed by INDICE, and
 * its columns in RELATORIOS1, keyed by SEQUENCIA. The read methods lista, carrega and
 * localizaPorNome run in read-only transactions. Each write first passes exige for the user's
 * right, then validates. It then opens a write transaction, takes a key from a generator when the
 * key is 0, binds the values and commits once. The row-mapping helpers turn database rows into the
 * structs, using defaults for NULL integers. Empty texts are written as NULL.
 */
#include "sqlreports/relatorio_sql.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/regra_violada.h"

namespace sqlreports {

// Only a single character from 1 to 4 counts, after trimming. For example, " 2 " gives 2, while
// "12" (two characters), "5" and "A" (digitValue -1) all give 0.
int CampoRelatorio::nivelGrupo() const {
    const QString g = grupo.trimmed();
    if (g.size() != 1) return 0;
    const int n = g.at(0).digitValue();
    return n >= 1 && n <= 4 ? n : 0;
}

// GRUPO and TOTALGRUPO are cut even when a later check fails, because the struct is changed in
// place. ALINHAMENTO is checked before TOTALIZA, so its message wins when both are wrong. The
// comparisons are case-sensitive, so "c" is refused.
std::optional<QString> confereCampo(CampoRelatorio& campo) {
    campo.grupo = campo.grupo.left(1);
    campo.totalGrupo = campo.totalGrupo.left(1);
    const QString a = campo.alinhamento;
    if (a != QStringLiteral("C") && a != QStringLiteral("D") && a != QStringLiteral("E"))
        return QStringLiteral("Campo Alinhamento permite somente valores = \"C\", \"D\" ou \"E\"");
    const QString t = campo.totaliza;
    if (t != QStringLiteral("S") && t != QStringLiteral("N"))
        return QStringLiteral("Campo Totaliza permite somente valores = \"S\" ou \"N\"");
    return std::nullopt;
}

namespace relatorio_sql_impl {

// A NULL COLUNAS becomes 1, matching the struct's default, and the other integers become 0. Text
// is taken untrimmed here, unlike in campoDaLinha.
RelatorioSql relatorioDaLinha(const fb::Row& r) {
    RelatorioSql x;
    x.indice = r.getInt("INDICE").value_or(0);
    x.relatorio = r.text("RELATORIO");
    x.script = r.text("SCRIPT");
    x.colunas = r.getInt("COLUNAS").value_or(1);
    x.orientacao = r.text("ORIENTACAO");
    x.zebra = r.text("ZEBRA");
    x.ordem = r.text("ORDEM");
    x.linha = r.text("LINHA");
    x.fonteDetalhe = r.text("FONTEDETALHE");
    x.fonteDetalheTam = r.getInt("FONTEDETALHETAM").value_or(0);
    x.ativo = r.text("ATIVO");
    return x;
}

// The flag texts are trimmed so that padded values still compare equal to "C", "S" or "1" in
// confereCampo and nivelGrupo.
CampoRelatorio campoDaLinha(const fb::Row& r) {
    CampoRelatorio c;
    c.sequencia = r.getInt("SEQUENCIA").value_or(0);
    c.indice = r.getInt("INDICE").value_or(0);
    c.ordem = r.getInt("ORDEM").value_or(0);
    c.campo = r.text("CAMPO").trimmed();
    c.titulo = r.text("TITULO");
    c.tamanho = r.getInt("TAMANHO").value_or(0);
    c.alinhamento = r.text("ALINHAMENTO").trimmed();
    c.mascara = r.text("MASCARA");
    c.totaliza = r.text("TOTALIZA").trimmed();
    c.grupo = r.text("GRUPO").trimmed();
    c.totalGrupo = r.text("TOTALGRUPO").trimmed();
    c.grafico = r.getInt("GRAFICO").value_or(0);
    return c;
}

// The SELECT in carrega uses this list, so its names must match those read in relatorioDaLinha.
const char* const kColunasRelatorio =
    "INDICE, RELATORIO, SCRIPT, COLUNAS, ORIENTACAO, ZEBRA, ORDEM, LINHA, FONTEDETALHE, FONTEDETALHETAM, ATIVO";

}  // namespace relatorio_sql_impl

BibliotecaRelatorios::BibliotecaRelatorios(fb::Attachment& fatura, int usuario, data::DireitoAcesso direitos)
    : fatura_(fatura), usuario_(usuario), direitos_(std::move(direitos)) {}

// User 1 passes every right check whatever the rights row says.
bool BibliotecaRelatorios::podeIncluir() const { return usuario_ == 1 || direitos_.podeIncluir(); }
bool BibliotecaRelatorios::podeAlterar() const { return usuario_ == 1 || direitos_.podeAlterar(); }
bool BibliotecaRelatorios::podeExcluir() const { return usuario_ == 1 || direitos_.podeExcluir(); }

// This throws before any transaction is opened, so a refused write leaves the database untouched.
void BibliotecaRelatorios::exige(bool permitido, const QString& acao) const {
    if (!permitido) throw data::RegraViolada(QStringLiteral("Usuário sem permissão para %1 relatórios.").arg(acao));
}

// Reports are sorted by name, then by INDICE, so reports with the same name keep a stable order. A
// NULL INDICE becomes 0.
std::vector<std::pair<int, QString>> BibliotecaRelatorios::lista() const {
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx, QStringLiteral("SELECT INDICE, RELATORIO FROM RELATORIOS ORDER BY RELATORIO ASC, INDICE"));
    auto rs = st.executeQuery();
    std::vector<std::pair<int, QString>> out;
    while (rs.next()) out.emplace_back(rs.getInt(0).value_or(0), rs.text(1));
    tx.commit();
    return out;
}

// This returns nothing when no header row has that key. The header and the columns are read in the
// same transaction. Columns come in ORDEM order, with SEQUENCIA breaking ties.
std::optional<RelatorioSql> BibliotecaRelatorios::carrega(int indice) const {
    using namespace relatorio_sql_impl;
    fb::Transaction tx(fatura_, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura_, tx,
                     QStringLiteral("SELECT %1 FROM RELATORIOS WHERE INDICE = :INDICE").arg(QLatin1String(kColunasRelatorio)));
    st.bind("INDICE", indice);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    RelatorioSql r = relatorioDaLinha(rs);
    // The header's result set is closed before the column query runs on the same transaction.
    rs.close();
    fb::Statement sc(fatura_, tx, QStringLiteral("SELECT * FROM RELATORIOS1 WHERE INDICE = :INDICE ORDER BY ORDEM ASC, SEQUENCIA"));
    sc.bind("INDICE", indice);
    auto rc = sc.executeQuery();
    while (rc.next()) r.campos.push_back(campoDaLinha(rc));
    tx.commit();
    return r;
}

// This scans lista, comparing trimmed names, then reads the first match again through carrega.
// That costs two transactions.
std::optional<RelatorioSql> BibliotecaRelatorios::localizaPorNome(const QString& nome) const {
    for (const auto& [indice, relatorio] : lista())
        if (relatorio.trimmed() == nome.trimmed()) return carrega(indice);
    return std::nullopt;
}

// An indice of 0 means a new report. The rights check comes before the 50-character name check, so
// a 51-character name from a user without rights is refused for the rights.
int BibliotecaRelatorios::grava(const RelatorioSql& r) {
    const bool inclusao = r.indice == 0;
    exige(inclusao ? podeIncluir() : podeAlterar(), inclusao ? QStringLiteral("incluir") : QStringLiteral("alterar"));
    if (r.relatorio.size() > 50) throw data::RegraViolada(QStringLiteral("O nome do relatório tem no máximo 50 caracteres."));
    fb::Transaction tx(fatura_);
    int indice = r.indice;
    // The generator is stepped by 1 inside the same transaction as the INSERT.
    if (inclusao) indice = int(fatura_.generatorValue(tx, QStringLiteral("GEN_RELATORIO"), 1));
    const QString sql = inclusao
        ? QStringLiteral("INSERT INTO RELATORIOS (INDICE, RELATORIO, SCRIPT, COLUNAS, ORIENTACAO, ZEBRA, ORDEM, LINHA, "
                         "FONTEDETALHE, FONTEDETALHETAM, ATIVO) VALUES (:INDICE, :RELATORIO, :SCRIPT, :COLUNAS, "
                         ":ORIENTACAO, :ZEBRA, :ORDEM, :LINHA, :FONTEDETALHE, :FONTEDETALHETAM, :ATIVO)")
        : QStringLiteral("UPDATE RELATORIOS SET RELATORIO = :RELATORIO, SCRIPT = :SCRIPT, COLUNAS = :COLUNAS, "
                         "ORIENTACAO = :ORIENTACAO, ZEBRA = :ZEBRA, ORDEM = :ORDEM, LINHA = :LINHA, "
                         "FONTEDETALHE = :FONTEDETALHE, FONTEDETALHETAM = :FONTEDETALHETAM, ATIVO = :ATIVO "
                         "WHERE INDICE = :INDICE");
    // Empty texts are stored as NULL rather than as empty strings.
    auto textoOuNulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    fb::Statement st(fatura_, tx, sql);
    // The flag fields are cut to their first character, and ATIVO is also upper-cased: "sim" is
    // stored as "S". A FONTEDETALHETAM of 0 or less is stored as NULL.
    st.bind("INDICE", indice)
        .bind(QStringLiteral("RELATORIO"), textoOuNulo(r.relatorio))
        .bind(QStringLiteral("SCRIPT"), textoOuNulo(r.script))
        .bind("COLUNAS", r.colunas)
        .bind(QStringLiteral("ORIENTACAO"), textoOuNulo(r.orientacao.left(1)))
        .bind(QStringLiteral("ZEBRA"), textoOuNulo(r.zebra.left(1)))
        .bind(QStringLiteral("ORDEM"), textoOuNulo(r.ordem.left(1)))
        .bind(QStringLiteral("LINHA"), textoOuNulo(r.linha.left(1)))
        .bind(QStringLiteral("FONTEDETALHE"), textoOuNulo(r.fonteDetalhe))
        .bind(QStringLiteral("FONTEDETALHETAM"), r.fonteDetalheTam > 0 ? QVariant(r.fonteDetalheTam) : QVariant())
        .bind(QStringLiteral("ATIVO"), textoOuNulo(r.ativo.left(1).toUpper()));
    // An UPDATE that matches no row throws, so a report deleted elsewhere is never recreated and
    // the commit is skipped.
    if (st.execute() == 0) throw data::RegraViolada(QStringLiteral("O relatório não existe mais."));
    tx.commit();
    return indice;
}

// The columns are deleted before the header, in one transaction. An unknown INDICE deletes nothing
// and raises no error.
void BibliotecaRelatorios::exclui(int indice) {
    exige(podeExcluir(), QStringLiteral("excluir"));
    fb::Transaction tx(fatura_);
    fb::Statement c(fatura_, tx, QStringLiteral("DELETE FROM RELATORIOS1 WHERE INDICE = :INDICE"));
    c.bind("INDICE", indice).execute();
    fb::Statement r(fatura_, tx, QStringLiteral("DELETE FROM RELATORIOS WHERE INDICE = :INDICE"));
    r.bind("INDICE", indice).execute();
    tx.commit();
}

// The column is taken by value and returned with its new SEQUENCIA when it is new. The order of
// steps is rights, then confereCampo (which also cuts GRUPO and TOTALGRUPO), then the check that
// the report is already stored.
CampoRelatorio BibliotecaRelatorios::gravaCampo(CampoRelatorio c) {
    const bool inclusao = c.sequencia == 0;
    exige(inclusao ? podeIncluir() : podeAlterar(), inclusao ? QStringLiteral("incluir") : QStringLiteral("alterar"));
    if (auto erro = confereCampo(c)) throw data::RegraViolada(*erro);
    if (c.indice == 0) throw data::RegraViolada(QStringLiteral("Grave o relatório antes de incluir os seus campos."));
    fb::Transaction tx(fatura_);
    if (inclusao) c.sequencia = int(fatura_.generatorValue(tx, QStringLiteral("GEN_RELATORIO1"), 1));
    const QString sql = inclusao
        ? QStringLiteral("INSERT INTO RELATORIOS1 (SEQUENCIA, INDICE, ORDEM, CAMPO, TITULO, TAMANHO, ALINHAMENTO, MASCARA, "
                         "TOTALIZA, GRUPO, TOTALGRUPO, GRAFICO) VALUES (:SEQUENCIA, :INDICE, :ORDEM, :CAMPO, :TITULO, "
                         ":TAMANHO, :ALINHAMENTO, :MASCARA, :TOTALIZA, :GRUPO, :TOTALGRUPO, :GRAFICO)")
        : QStringLiteral("UPDATE RELATORIOS1 SET INDICE = :INDICE, ORDEM = :ORDEM, CAMPO = :CAMPO, TITULO = :TITULO, "
                         "TAMANHO = :TAMANHO, ALINHAMENTO = :ALINHAMENTO, MASCARA = :MASCARA, TOTALIZA = :TOTALIZA, "
                         "GRUPO = :GRUPO, TOTALGRUPO = :TOTALGRUPO, GRAFICO = :GRAFICO WHERE SEQUENCIA = :SEQUENCIA");
    auto textoOuNulo = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    fb::Statement st(fatura_, tx, sql);
    st.bind("SEQUENCIA", c.sequencia)
        .bind("INDICE", c.indice)
        .bind("ORDEM", c.ordem)
        .bind(QStringLiteral("CAMPO"), textoOuNulo(c.campo.trimmed()))
        .bind(QStringLiteral("TITULO"), textoOuNulo(c.titulo))
        .bind("TAMANHO", c.tamanho)
        .bind(QStringLiteral("ALINHAMENTO"), c.alinhamento)
        .bind(QStringLiteral("MASCARA"), textoOuNulo(c.mascara))
        .bind(QStringLiteral("TOTALIZA"), c.totaliza)
        .bind(QStringLiteral("GRUPO"), textoOuNulo(c.grupo))
        .bind(QStringLiteral("TOTALGRUPO"), textoOuNulo(c.totalGrupo))
        .bind("GRAFICO", c.grafico);
    if (st.execute() == 0) throw data::RegraViolada(QStringLiteral("O campo não existe mais."));
    tx.commit();
    return c;
}

// An unknown SEQUENCIA deletes nothing and raises no error.
void BibliotecaRelatorios::excluiCampo(int sequencia) {
    exige(podeExcluir(), QStringLiteral("excluir"));
    fb::Transaction tx(fatura_);
    fb::Statement st(fatura_, tx, QStringLiteral("DELETE FROM RELATORIOS1 WHERE SEQUENCIA = :SEQUENCIA"));
    st.bind("SEQUENCIA", sequencia).execute();
    tx.commit();
}

}  // namespace sqlreports
