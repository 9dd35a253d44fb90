/*
 * Builds the three rights listings (rights per user, per profile, and the users of one screen) as
 * report layouts over Firebird queries, and reads the same queries as plain text rows for CSV.
 * Each Report function fills a ReportLayout with bands, applies the page frame, then hands its
 * SQL, bound values and grouping key to relatorio. relatorio stores a factory in openSource, so no
 * query is opened until the engine calls it, and the attachment must outlive the returned Report.
 * The linhas functions pass the same SQL to leLinhasDeLista with explicit column names, so printed
 * and CSV output share one query.
 */
#include "admin/listas_direitos.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/fb_row_source.h"
#include "report_engine/grouping_source.h"

namespace admin {

using namespace report_engine;

namespace listas_direitos_sql {

// With umUsuario the statement carries :OPERADOR and must be given that binding; otherwise it
// takes every operator above zero, so operator 0 never appears. The LEFT JOIN keeps access rows
// whose operator has no USUARIOS record, with null name, date and state. Sorting by OPERADOR first
// keeps each user's rows contiguous for the OPERADOR grouping.
QString sqlAcessoPorUsuario(bool umUsuario) {
    return QStringLiteral("SELECT A.OPERADOR, U.A_NOME, U.USERDATA1, U.ATIVO, A.ACESSO, A.PROGRAMA, A.INCLUIR, A.ALTERAR, "
                          "A.EXCLUIR, A.IMPRIMIR FROM ACESSOSCONTABIL A LEFT JOIN USUARIOS U ON U.CODIGO = A.OPERADOR ") +
           (umUsuario ? QStringLiteral("WHERE A.OPERADOR = :OPERADOR ") : QStringLiteral("WHERE A.OPERADOR > 0 ")) +
           QStringLiteral("ORDER BY A.OPERADOR, A.PROGRAMA");
}

// The LEFT JOIN keeps a profile that has no PERFILAL rows, as a single row with null PROGRAMA and
// flags. Ordering by NOME and then FUNCAO keeps two profiles with the same name in separate runs,
// since the grouping key is FUNCAO.
const QString kSqlPerfis = QStringLiteral(
    "SELECT F.FUNCAO, F.NOME, P.PROGRAMA, P.INCLUIR, P.ALTERAR, P.EXCLUIR, P.IMPRIMIR FROM FUNCAO F "
    "LEFT JOIN PERFILAL P ON P.FUNCAO = F.FUNCAO ORDER BY F.NOME ASC, F.FUNCAO, P.PROGRAMA");

// The INNER JOIN drops access rows whose operator has no USUARIOS record. The rows are ordered by
// user name only and are not grouped.
const QString kSqlTela = QStringLiteral(
    "SELECT A.OPERADOR, U.A_NOME, A.PROGRAMA, A.INCLUIR, A.ALTERAR, A.EXCLUIR, A.IMPRIMIR FROM ACESSOSCONTABIL A "
    "INNER JOIN USUARIOS U ON U.CODIGO = A.OPERADOR WHERE A.PROGRAMA = :PROGRAMA ORDER BY U.A_NOME");

// Places the three flags at x, x+18 and x+36, each 16 mm wide. With x = 120 they sit at 120, 138
// and 156, under the titles that every listing here sets at those offsets.
void flags(Band& d, double x) {
    d.add(Element::fieldOf(QRectF(x, 0.25, 16, 4), QStringLiteral("INCLUIR"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(x + 18, 0.25, 16, 4), QStringLiteral("ALTERAR"), ValueFormat::Text));
    d.add(Element::fieldOf(QRectF(x + 36, 0.25, 16, 4), QStringLiteral("EXCLUIR"), ValueFormat::Text));
}

// Captures fatura by reference and copies sql, the bindings and the group key, so the layout
// builders' locals may go out of scope. Each call of openSource opens a fresh FbRowSource wrapped
// in a GroupingSource. An empty grupo leaves spec.groups empty, so the rows pass through
// ungrouped.
Report relatorio(ReportLayout layout, fb::Attachment& fatura, const QString& sql, const FbRowSource::Bindings& b,
                 const QStringList& grupo) {
    Report r;
    r.layout = std::move(layout);
    r.openSource = [&fatura, sql, b, grupo] {
        GroupingSpec spec;
        if (!grupo.isEmpty()) spec.groups.push_back(grupo);
        return std::make_unique<GroupingSource>(std::make_unique<FbRowSource>(fatura, sql, b), spec);
    };
    return r;
}

}  // namespace listas_direitos_sql

Report listaAcessoPorUsuario(fb::Attachment& fatura, std::optional<int> usuario, const PageFrameInfo& frame) {
    using namespace listas_direitos_sql;
    ReportLayout layout;
    layout.title = usuario ? QStringLiteral("Listagem de Acesso por Usuário")
                           : QStringLiteral("Listagem de Acesso por Usuário - Todos os Usuários.");
    layout.name = QStringLiteral("ListaAcessoUsuario");
    // The titles end 1 mm before the next one starts, so "Acesso" spans 0 to 19 mm, "Nome da
    // Rotina" 20 to 119 mm, and "Excluir" 156 to 189 mm against the width of 190.
    layout.columnHeader = cabecalhoDeColunas({{0, QStringLiteral("Acesso")},
                                   {20, QStringLiteral("Nome da Rotina")},
                                   {120, QStringLiteral("Incluir")},
                                   {138, QStringLiteral("Alterar")},
                                   {156, QStringLiteral("Excluir")}},
                                  190);
    GroupLevel g;
    Band h(BandKind::GroupHeader, 6, QStringLiteral("Usuario"));
    h.background = stripeColour(frame);
    h.add(Element::label(QRectF(0, 1, 15, 4), QStringLiteral("Usuário")).bold());
    h.add(Element::fieldOf(QRectF(16, 1, 12, 4), QStringLiteral("OPERADOR"), ValueFormat::Integer).bold());
    h.add(Element::fieldOf(QRectF(29, 1, 70, 4), QStringLiteral("A_NOME"), ValueFormat::Text).bold());
    h.add(Element::label(QRectF(100, 1, 24, 4), QStringLiteral("Data Cadastro")).bold());
    h.add(Element::fieldOf(QRectF(125, 1, 22, 4), QStringLiteral("USERDATA1"), ValueFormat::Date));
    h.add(Element::label(QRectF(150, 1, 10, 4), QStringLiteral("Ativo")).bold());
    h.add(Element::fieldOf(QRectF(161, 1, 10, 4), QStringLiteral("ATIVO"), ValueFormat::Text));
    g.header = h;
    layout.groups.push_back(g);
    layout.detail.height = 4.5;
    layout.detail.add(Element::fieldOf(QRectF(0, 0.25, 18, 4), QStringLiteral("ACESSO"), ValueFormat::Integer));
    layout.detail.add(Element::fieldOf(QRectF(20, 0.25, 98, 4), QStringLiteral("PROGRAMA"), ValueFormat::Text));
    flags(layout.detail, 120);
    applyPageFrame(layout, frame);
    FbRowSource::Bindings b;
    // Bind OPERADOR only when a user is given, because only that variant of the SQL contains
    // :OPERADOR.
    if (usuario) b.emplace_back(QStringLiteral("OPERADOR"), *usuario);
    // Grouping on OPERADOR relies on the ORDER BY A.OPERADOR in the query.
    return relatorio(layout, fatura, sqlAcessoPorUsuario(usuario.has_value()), b, {QStringLiteral("OPERADOR")});
}

Report listaPerfisDeUsuarios(fb::Attachment& fatura, const PageFrameInfo& frame) {
    using namespace listas_direitos_sql;
    ReportLayout layout;
    layout.title = QStringLiteral("Listagem de Perfil de Usuários");
    layout.name = QStringLiteral("ListaPerfilUsuarios");
    layout.columnHeader = cabecalhoDeColunas({{0, QStringLiteral("Nome da Rotina")},
                                   {120, QStringLiteral("Incluir")},
                                   {138, QStringLiteral("Alterar")},
                                   {156, QStringLiteral("Excluir")}},
                                  190);
    GroupLevel g;
    Band h(BandKind::GroupHeader, 6, QStringLiteral("Perfil"));
    h.background = stripeColour(frame);
    h.add(Element::label(QRectF(0, 1, 14, 4), QStringLiteral("Perfil")).bold());
    h.add(Element::fieldOf(QRectF(15, 1, 100, 4), QStringLiteral("NOME"), ValueFormat::Text).bold());
    g.header = h;
    layout.groups.push_back(g);
    layout.detail.height = 4.5;
    layout.detail.add(Element::fieldOf(QRectF(0, 0.25, 118, 4), QStringLiteral("PROGRAMA"), ValueFormat::Text));
    flags(layout.detail, 120);
    applyPageFrame(layout, frame);
    // Groups on FUNCAO rather than NOME, so that profiles sharing a name print under separate
    // headers.
    return relatorio(layout, fatura, kSqlPerfis, {}, {QStringLiteral("FUNCAO")});
}

Report listaUsuariosComAcessoATela(fb::Attachment& fatura, const QString& programa, const PageFrameInfo& frame) {
    using namespace listas_direitos_sql;
    ReportLayout layout;
    layout.title = QStringLiteral("Listagem de Usuários com Acesso a Tela");
    layout.name = QStringLiteral("ListaUsuariosTela");
    Band cab = cabecalhoDeColunas({{0, QStringLiteral("Nome da Usuário")},
                        {120, QStringLiteral("Incluir")},
                        {138, QStringLiteral("Alterar")},
                        {156, QStringLiteral("Excluir")}},
                                  190);
    // The header grows to 12 mm, and the titles move down 6 mm, from y 1 to y 7, so that the
    // "Tela" line fits above them at y 1.
    cab.height = 12;
    for (Element& e : cab.elements) e.rect.translate(0, 6);
    cab.add(Element::label(QRectF(0, 1, 12, 4), QStringLiteral("Tela")).bold());
    cab.add(Element::label(QRectF(13, 1, 170, 4), programa));
    layout.columnHeader = cab;
    layout.detail.height = 4.5;
    layout.detail.add(Element::fieldOf(QRectF(0, 0.25, 118, 4), QStringLiteral("A_NOME"), ValueFormat::Text));
    flags(layout.detail, 120);
    applyPageFrame(layout, frame);
    // The screen name is both printed in the header and bound as :PROGRAMA. No grouping key is
    // given.
    return relatorio(layout, fatura, kSqlTela, {{QStringLiteral("PROGRAMA"), programa}}, {});
}

LinhasDeLista linhasAcessoPorUsuario(fb::Attachment& fatura, std::optional<int> usuario) {
    using namespace listas_direitos_sql;
    FbRowSource::Bindings b;
    if (usuario) b.emplace_back(QStringLiteral("OPERADOR"), *usuario);
    // The CSV columns follow the SELECT order and include IMPRIMIR, which the printed layout does
    // not place.
    return leLinhasDeLista(fatura, sqlAcessoPorUsuario(usuario.has_value()), b,
                  {QStringLiteral("OPERADOR"), QStringLiteral("A_NOME"), QStringLiteral("USERDATA1"), QStringLiteral("ATIVO"),
                   QStringLiteral("ACESSO"), QStringLiteral("PROGRAMA"), QStringLiteral("INCLUIR"), QStringLiteral("ALTERAR"),
                   QStringLiteral("EXCLUIR"), QStringLiteral("IMPRIMIR")});
}

LinhasDeLista linhasPerfisDeUsuarios(fb::Attachment& fatura) {
    using namespace listas_direitos_sql;
    // The rows include FUNCAO, the profile code, next to NOME.
    return leLinhasDeLista(fatura, kSqlPerfis, {},
                  {QStringLiteral("FUNCAO"), QStringLiteral("NOME"), QStringLiteral("PROGRAMA"), QStringLiteral("INCLUIR"),
                   QStringLiteral("ALTERAR"), QStringLiteral("EXCLUIR"), QStringLiteral("IMPRIMIR")});
}

LinhasDeLista linhasUsuariosComAcessoATela(fb::Attachment& fatura, const QString& programa) {
    using namespace listas_direitos_sql;
    return leLinhasDeLista(fatura, kSqlTela, {{QStringLiteral("PROGRAMA"), programa}},
                  {QStringLiteral("OPERADOR"), QStringLiteral("A_NOME"), QStringLiteral("PROGRAMA"), QStringLiteral("INCLUIR"),
                   QStringLiteral("ALTERAR"), QStringLiteral("EXCLUIR"), QStringLiteral("IMPRIMIR")});
}

}  // namespace admin
