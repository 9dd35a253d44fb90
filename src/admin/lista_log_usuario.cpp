/*
 * Builds the report of one user's sign-ons. The layout has a header with the user's code and name,
 * one header per DATA group, and one detail line per sign-on. The SQL and bindings come from
 * sqlLogDoUsuario and parametrosLogDoUsuario. The user's name is read at once, while the log rows
 * are read only when the report calls openSource.
 */
#include "admin/lista_log_usuario.h"

#include "admin/log_usuario.h"
#include "report_engine/fb_row_source.h"
#include "report_engine/grouping_source.h"

namespace admin {

using namespace report_engine;

namespace {

ReportLayout layoutLogUsuario(const PageFrameInfo& frame, int usuario, const QString& nome) {
    ReportLayout layout;
    layout.title = QStringLiteral("Lista de Log de Usuário");
    layout.name = QStringLiteral("ListaLogUser");

    // The header's first line shows the user's code and name. The second line holds the titles, at
    // the same x positions as the detail fields (4, 46, 88, 120, 150), so each title sits over its
    // column.
    Band colunas(BandKind::ColumnHeader, 12, QStringLiteral("Colunas"));
    colunas.add(Element::label(QRectF(0, 1, 12, 4), QStringLiteral("Cód.")).bold());
    colunas.add(Element::label(QRectF(13, 1, 15, 4), QString::number(usuario)));
    colunas.add(Element::label(QRectF(30, 1, 12, 4), QStringLiteral("Nome")).bold());
    colunas.add(Element::label(QRectF(43, 1, 140, 4), nome));
    colunas.add(Element::label(QRectF(4, 7, 40, 4), QStringLiteral("Entrada")).bold());
    colunas.add(Element::label(QRectF(46, 7, 40, 4), QStringLiteral("Saída")).bold());
    colunas.add(Element::label(QRectF(88, 7, 30, 4), QStringLiteral("Versão")).bold());
    colunas.add(Element::label(QRectF(120, 7, 28, 4), QStringLiteral("IP")).bold());
    colunas.add(Element::label(QRectF(150, 7, 40, 4), QStringLiteral("Sistema")).bold());
    layout.columnHeader = colunas;

    GroupLevel dia;
    Band cabecalho(BandKind::GroupHeader, 6, QStringLiteral("Data"));
    // Day headers take the frame's stripe colour, which sets them apart from the detail lines.
    cabecalho.background = stripeColour(frame);
    cabecalho.add(Element::label(QRectF(0, 1, 12, 4), QStringLiteral("Data")).bold());
    cabecalho.add(Element::fieldOf(QRectF(13, 1, 30, 4), QStringLiteral("DATA"), ValueFormat::Date).bold());
    dia.header = cabecalho;
    layout.groups.push_back(dia);

    Band& detalhe = layout.detail;
    detalhe.height = 4.5;
    detalhe.add(Element::fieldOf(QRectF(4, 0.25, 40, 4), QStringLiteral("ENTRADA"), ValueFormat::DateTime));
    detalhe.add(Element::fieldOf(QRectF(46, 0.25, 40, 4), QStringLiteral("SAIDA"), ValueFormat::DateTime));
    detalhe.add(Element::fieldOf(QRectF(88, 0.25, 30, 4), QStringLiteral("VERSAO"), ValueFormat::Text));
    detalhe.add(Element::fieldOf(QRectF(120, 0.25, 28, 4), QStringLiteral("IP"), ValueFormat::Text));
    detalhe.add(Element::fieldOf(QRectF(150, 0.25, 40, 4), QStringLiteral("SISTEMA"), ValueFormat::Text));
    // The page frame is applied after every band is built, so it works on the finished layout.
    applyPageFrame(layout, frame);
    return layout;
}

QString nomeDoUsuario(fb::Attachment& fatura, int usuario) {
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :U"));
    st.bind("U", usuario);
    auto rs = st.executeQuery();
    // An unknown code gives an empty name, and the report still builds.
    return rs.next() ? rs.text(0) : QString();
}

}  // namespace

Report listaLogUsuario(fb::Attachment& fatura, int usuario, const QDateTime& de, const QDateTime& ate,
                       const QString& sistema, const PageFrameInfo& frame) {
    Report lista;
    lista.layout = layoutLogUsuario(frame, usuario, nomeDoUsuario(fatura, usuario));
    const QString sql = sqlLogDoUsuario(sistema);
    const FbRowSource::Bindings valores = parametrosLogDoUsuario(usuario, de, ate, sistema);
    // fatura is captured by reference, so the Attachment must outlive the Report. sql and valores
    // are copied, so every open runs the same query.
    lista.openSource = [&fatura, sql, valores] {
        // The single grouping key, DATA, is the field the day header prints.
        GroupingSpec spec{{{QStringLiteral("DATA")}}, {}};
        return std::make_unique<GroupingSource>(std::make_unique<FbRowSource>(fatura, sql, valores), spec);
    };
    return lista;
}

}  // namespace admin
