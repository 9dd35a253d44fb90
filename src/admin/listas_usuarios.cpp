/*
 * Builds the user listings (birthdays by month and active users by department) and holds helpers
 * that the rights listings also use: a column-header band builder and a CSV row reader. It also
 * builds the department choices for the filter. Each Report function builds its layout and then
 * sets openSource to a lambda that holds the attachment by reference and copies of the SQL and
 * bindings. That lambda opens the rows lazily through a GroupingSource keyed on MES or DEPTO.
 * leLinhasDeLista, in contrast, runs its query at once in its own read-only transaction and
 * returns every row in memory.
 */
#include "admin/listas_usuarios.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/fb_row_source.h"
#include "report_engine/grouping_source.h"

namespace admin {

using namespace report_engine;

namespace listas_usuarios_sql {

// Maps month numbers 1 to 12 to their Portuguese names. A null NASCIMENTO matches no WHEN, so
// NOMEMES is null.
const QString kNomesDosMeses =
    QStringLiteral("CASE EXTRACT(MONTH FROM NASCIMENTO) WHEN 1 THEN 'Janeiro' WHEN 2 THEN 'Fevereiro' WHEN 3 THEN 'Março' "
                   "WHEN 4 THEN 'Abril' WHEN 5 THEN 'Maio' WHEN 6 THEN 'Junho' WHEN 7 THEN 'Julho' WHEN 8 THEN 'Agosto' "
                   "WHEN 9 THEN 'Setembro' WHEN 10 THEN 'Outubro' WHEN 11 THEN 'Novembro' WHEN 12 THEN 'Dezembro' END");

// NUMERO restarts at 1 in each month, ordered by day and then by code. For example, users with
// codes 7 and 2, both born on 3 May, and a third born on 10 May get numbers 1 (code 2), 2 (code 7)
// and 3. ORDER BY 7, 9 is positional: column 7 is MES and column 9 is DIA, so adding a column
// before them changes the sort. CELULAR is aliased TELEFONE2 so that the layout and the CSV use
// the same name.
QString sqlAniversariantes(bool umMes) {
    return QStringLiteral("SELECT ROW_NUMBER() OVER (PARTITION BY EXTRACT(MONTH FROM NASCIMENTO) "
                          "ORDER BY EXTRACT(DAY FROM NASCIMENTO), CODIGO) AS NUMERO, "
                          "CODIGO, A_NOME, TELEFONE1, CELULAR AS TELEFONE2, NASCIMENTO, "
                          "EXTRACT(MONTH FROM NASCIMENTO) AS MES, ") +
           kNomesDosMeses +
           QStringLiteral(" AS NOMEMES, EXTRACT(DAY FROM NASCIMENTO) AS DIA, EMAIL FROM USUARIOS ") +
           (umMes ? QStringLiteral("WHERE EXTRACT(MONTH FROM NASCIMENTO) = :MES ") : QString()) +
           QStringLiteral("ORDER BY 7, 9, CODIGO");
}

// Only users with ATIVO = 'S' appear. The LEFT JOIN keeps users whose DEPTO has no DEPTO row, with
// a null NOMEDEPTO. Ordering by name and then by code keeps each department contiguous for the
// DEPTO grouping, even when two departments share a name.
QString sqlPorDepartamento(bool umDepto) {
    return QStringLiteral("SELECT U.DEPTO, D.NOME AS NOMEDEPTO, U.CODIGO, U.A_NOME, U.TELEFONE1, U.TELEFONE2, U.FUNCAO, "
                          "U.ENDERECO, U.BAIRRO, U.EMAIL, U.DATAADMISSAO, U.MATRICULA "
                          "FROM USUARIOS U LEFT JOIN DEPTO D ON D.DEPTO = U.DEPTO WHERE U.ATIVO = 'S' ") +
           (umDepto ? QStringLiteral("AND U.DEPTO = :DEPTO ") : QString()) +
           QStringLiteral("ORDER BY D.NOME, U.DEPTO, U.A_NOME");
}

// Returns no binding when v is empty, matching the SQL variants built without the parameter. With
// a value it binds the single name given.
FbRowSource::Bindings valores(const char* nome, std::optional<int> v) {
    FbRowSource::Bindings b;
    if (v) b.emplace_back(QString::fromLatin1(nome), *v);
    return b;
}

}  // namespace listas_usuarios_sql

// Each title runs from its own x to 1 mm before the next title's x, and the last runs to 1 mm
// before largura. For example, titles at 0 and 20 with largura 190 give labels 0 to 19 mm wide and
// 20 wide by 169 mm. The labels sit 1 mm down in a 6 mm band.
Band cabecalhoDeColunas(const std::vector<std::pair<double, QString>>& titulos, double largura) {
    Band colunas(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    for (size_t i = 0; i < titulos.size(); ++i) {
        const double x = titulos[i].first;
        const double fim = i + 1 < titulos.size() ? titulos[i + 1].first : largura;
        colunas.add(Element::label(QRectF(x, 1, fim - x - 1, 4), titulos[i].second).bold());
    }
    return colunas;
}

// Values are fetched by name, so the order of colunas, not the SELECT order, sets the CSV column
// order. Each value is trimmed. A query that returns no rows yields the column names with an empty
// linhas.
LinhasDeLista leLinhasDeLista(fb::Attachment& fatura, const QString& sql,
                              const std::vector<std::pair<QString, QVariant>>& valores, const QStringList& colunas) {
    LinhasDeLista r{colunas, {}};
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, sql);
    for (const auto& [nome, valor] : valores) st.bind(nome, valor);
    auto rs = st.executeQuery();
    while (rs.next()) {
        QStringList linha;
        for (const QString& c : colunas) linha << rs.text(c).trimmed();
        r.linhas.push_back(linha);
    }
    return r;
}

Report listaAniversariantes(fb::Attachment& fatura, std::optional<int> mes, const PageFrameInfo& frame) {
    using namespace listas_usuarios_sql;
    ReportLayout layout;
    layout.title = QStringLiteral("Listagem de Aniversariantes");
    layout.name = QStringLiteral("ListaAniversariantes");
    layout.columnHeader = cabecalhoDeColunas({{0, QStringLiteral("Nº")},
                                              {10, QStringLiteral("Codigo")},
                                              {24, QStringLiteral("Nome Completo")},
                                              {96, QStringLiteral("Telefone")},
                                              {120, QStringLiteral("Telefone Sec")},
                                              {144, QStringLiteral("Dia")},
                                              {152, QStringLiteral("Email")}},
                                             190);
    GroupLevel mesGrupo;
    Band cabecalho(BandKind::GroupHeader, 6, QStringLiteral("Mes"));
    cabecalho.background = stripeColour(frame);
    cabecalho.add(Element::label(QRectF(0, 1, 12, 4), QStringLiteral("Mês:")).bold());
    cabecalho.add(Element::fieldOf(QRectF(13, 1, 60, 4), QStringLiteral("NOMEMES"), ValueFormat::Text).bold());
    mesGrupo.header = cabecalho;
    layout.groups.push_back(mesGrupo);
    Band& d = layout.detail;
    d.height = 4.5;
    // Each detail field starts at its title's x and is 1 mm narrower than the gap to the next
    // title. For example, A_NOME starts at 24 and is 71 wide, ending just before "Telefone" at 96.
    d.add(Element::fieldOf(QRectF(0, 0.25, 9, 4), QStringLiteral("NUMERO"), ValueFormat::Integer));
    d.add(Element::fieldOf(QRectF(10, 0.25, 13, 4), QStringLiteral("CODIGO"), ValueFormat::Integer));
    d.add(Element::fieldOf(QRectF(24, 0.25, 71, 4), QStringLiteral("A_NOME"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(96, 0.25, 23, 4), QStringLiteral("TELEFONE1"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(120, 0.25, 23, 4), QStringLiteral("TELEFONE2"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(144, 0.25, 7, 4), QStringLiteral("DIA"), ValueFormat::Integer));
    d.add(Element::fieldOf(QRectF(152, 0.25, 38, 4), QStringLiteral("EMAIL"), ValueFormat::Text));
    applyPageFrame(layout, frame);
    Report r;
    r.layout = layout;
    const QString sql = sqlAniversariantes(mes.has_value());
    // Binds MES only when a month is given, in step with sqlAniversariantes(mes.has_value()).
    const FbRowSource::Bindings b = valores("MES", mes);
    r.openSource = [&fatura, sql, b] {
        // Groups on the numeric MES while the header prints NOMEMES. The SQL order on column 7
        // keeps each month's rows together.
        GroupingSpec spec{{{QStringLiteral("MES")}}, {}};
        return std::make_unique<GroupingSource>(std::make_unique<FbRowSource>(fatura, sql, b), spec);
    };
    return r;
}

Report listaUsuariosPorDepartamento(fb::Attachment& fatura, std::optional<int> depto, const PageFrameInfo& frame) {
    using namespace listas_usuarios_sql;
    ReportLayout layout;
    layout.title = QStringLiteral("Usuários por Departamento");
    layout.name = QStringLiteral("ListaUsuariosDepartamento");
    layout.columnHeader = cabecalhoDeColunas({{0, QStringLiteral("Nome")},
                                              {62, QStringLiteral("Telefone")},
                                              {86, QStringLiteral("Tel. Aux.")},
                                              {110, QStringLiteral("Função")},
                                              {150, QStringLiteral("Admissão")},
                                              {172, QStringLiteral("C.R.")}},
                                             190);
    GroupLevel grupo;
    Band cabecalho(BandKind::GroupHeader, 6, QStringLiteral("Departamento"));
    cabecalho.background = stripeColour(frame);
    cabecalho.add(Element::fieldOf(QRectF(0, 1, 12, 4), QStringLiteral("DEPTO"), ValueFormat::Integer).bold());
    cabecalho.add(Element::fieldOf(QRectF(13, 1, 100, 4), QStringLiteral("NOMEDEPTO"), ValueFormat::Text).bold());
    grupo.header = cabecalho;
    layout.groups.push_back(grupo);
    Band& d = layout.detail;
    // The 9 mm detail holds two lines: contact data at y 0.25 and the address line at y 4.5.
    d.height = 9;
    d.add(Element::fieldOf(QRectF(0, 0.25, 61, 4), QStringLiteral("A_NOME"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(62, 0.25, 23, 4), QStringLiteral("TELEFONE1"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(86, 0.25, 23, 4), QStringLiteral("TELEFONE2"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(110, 0.25, 39, 4), QStringLiteral("FUNCAO"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(150, 0.25, 21, 4), QStringLiteral("DATAADMISSAO"), ValueFormat::Date));
    d.add(Element::fieldOf(QRectF(172, 0.25, 18, 4), QStringLiteral("MATRICULA"), ValueFormat::Integer));
    d.add(Element::label(QRectF(0, 4.5, 16, 4), QStringLiteral("Endereço:")).bold());
    d.add(Element::fieldOf(QRectF(17, 4.5, 60, 4), QStringLiteral("ENDERECO"), ValueFormat::Text));
    d.add(Element::label(QRectF(78, 4.5, 12, 4), QStringLiteral("Bairro:")).bold());
    d.add(Element::fieldOf(QRectF(91, 4.5, 35, 4), QStringLiteral("BAIRRO"), ValueFormat::Text));
    d.add(Element::label(QRectF(127, 4.5, 12, 4), QStringLiteral("E-mail:")).bold());
    d.add(Element::fieldOf(QRectF(140, 4.5, 50, 4), QStringLiteral("EMAIL"), ValueFormat::Text));
    applyPageFrame(layout, frame);
    Report r;
    r.layout = layout;
    const QString sql = sqlPorDepartamento(depto.has_value());
    const FbRowSource::Bindings b = valores("DEPTO", depto);
    r.openSource = [&fatura, sql, b] {
        // Grouping on DEPTO relies on the query ordering by D.NOME and then U.DEPTO.
        GroupingSpec spec{{{QStringLiteral("DEPTO")}}, {}};
        return std::make_unique<GroupingSource>(std::make_unique<FbRowSource>(fatura, sql, b), spec);
    };
    return r;
}

LinhasDeLista linhasAniversariantes(fb::Attachment& fatura, std::optional<int> mes) {
    using namespace listas_usuarios_sql;
    // MES leads the CSV row, because the month name the report prints in its group header is not
    // part of these rows.
    return leLinhasDeLista(fatura, sqlAniversariantes(mes.has_value()), valores("MES", mes),
                  {QStringLiteral("MES"), QStringLiteral("NUMERO"), QStringLiteral("CODIGO"), QStringLiteral("A_NOME"),
                   QStringLiteral("TELEFONE1"), QStringLiteral("TELEFONE2"), QStringLiteral("DIA"), QStringLiteral("EMAIL")});
}

LinhasDeLista linhasUsuariosPorDepartamento(fb::Attachment& fatura, std::optional<int> depto) {
    using namespace listas_usuarios_sql;
    return leLinhasDeLista(fatura, sqlPorDepartamento(depto.has_value()), valores("DEPTO", depto),
                  {QStringLiteral("DEPTO"), QStringLiteral("NOMEDEPTO"), QStringLiteral("CODIGO"), QStringLiteral("A_NOME"),
                   QStringLiteral("TELEFONE1"), QStringLiteral("TELEFONE2"), QStringLiteral("FUNCAO"),
                   QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"), QStringLiteral("EMAIL"),
                   QStringLiteral("DATAADMISSAO"), QStringLiteral("MATRICULA")});
}

// Only departments with a code of zero or more are read, in code order, in a read-only transaction
// of their own.
std::vector<std::pair<int, QString>> departamentosDoFiltro(fb::Attachment& fatura) {
    std::vector<std::pair<int, QString>> r;
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT DEPTO, NOME FROM DEPTO WHERE DEPTO >= 0 ORDER BY DEPTO ASC"));
    auto rs = st.executeQuery();
    while (rs.next()) {
        // A null DEPTO becomes 0.
        const int d = rs.getInt(0).value_or(0);
        // The code is zero-padded to at least 3 digits, so code 7 and name "VENDAS " give "007 -
        // VENDAS". A code of 1000 or more keeps all of its digits.
        r.emplace_back(d, QStringLiteral("%1 - %2").arg(d, 3, 10, QChar(u'0')).arg(rs.text(1).trimmed()));
    }
    return r;
}

}  // namespace admin
