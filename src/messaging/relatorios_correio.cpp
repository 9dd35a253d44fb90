/*
 * Builds the report_engine reports of the internal mail stored in table CARTA. lista reads the
 * rows of sent or received messages with linhasDaLista and builds the matching layout with
 * layoutDaLista. Each time the report opens its source, the rows are wrapped in a RowListSource
 * under a GroupingSource. listaEnviados and listaRecebidos only choose the direction, and
 * imprimeEmail does the same for a single message with a fixed layout. Rows are read eagerly
 * inside a transaction that ends before the report is returned, and the shared row vector is what
 * the report keeps.
 */
#include "messaging/relatorios_correio.h"

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "messaging/rtf_texto.h"
#include "report_engine/grouping_source.h"
#include "report_engine/list_sources.h"

namespace messaging {

using namespace report_engine;

namespace {

// Column names of each row built by linhasDaLista, in the same order as its values; the layout's
// fields and the grouping key refer to these names.
const QStringList kCamposLista = {QStringLiteral("NUMERO"), QStringLiteral("INDICE"), QStringLiteral("ASSUNTO"),
                                  QStringLiteral("DATA1"), QStringLiteral("NOME"), QStringLiteral("MENSAGEM")};

std::shared_ptr<std::vector<QVariantList>> linhasDaLista(fb::Attachment& fatura, bool enviados, int usuario,
                                                         const QDate& de, const QDate& ate) {
    // For sent mail the joined name is the recipient's (C.PARA) and rows are ordered by subject
    // first, so the rows of one subject are contiguous for the ASSUNTO grouping; for received mail
    // the name is the sender's and rows follow the date.
    const QString sql = enviados
        ? QStringLiteral("SELECT C.INDICE, C.ASSUNTO, C.DATA1, U.A_NOME, C.MENSAGEM FROM CARTA C "
                         "LEFT JOIN USUARIOS U ON (U.CODIGO = C.PARA) WHERE C.DE = :U AND C.DATA1 >= :DE AND C.DATA1 < :ATE "
                         "ORDER BY C.ASSUNTO, C.DATA1")
        : QStringLiteral("SELECT C.INDICE, C.ASSUNTO, C.DATA1, U.A_NOME, C.MENSAGEM FROM CARTA C "
                         "LEFT JOIN USUARIOS U ON (U.CODIGO = C.DE) WHERE C.PARA = :U AND C.DATA1 >= :DE AND C.DATA1 < :ATE "
                         "ORDER BY C.DATA1");
    fb::Transaction tx(fatura);
    fb::Statement st(fatura, tx, sql);
    st.bind("U", usuario);
    st.bind("DE", QDateTime(de, QTime(0, 0)));
    // The upper bound is midnight after the last day, taken exclusively, so both days are whole:
    // de = ate = 5 March selects DATA1 from 5 March 00:00 up to, but not including, 6 March 00:00.
    st.bind("ATE", QDateTime(ate.addDays(1), QTime(0, 0)));
    auto rs = st.executeQuery();
    auto linhas = std::make_shared<std::vector<QVariantList>>();
    while (rs.next())
        linhas->push_back({static_cast<int>(linhas->size()) + 1, rs.value(0), rs.text(1), rs.value(2), rs.text(3),
                           textoDaMensagem(rs.text(4))});
    return linhas;
}

ReportLayout layoutDaLista(const PageFrameInfo& frame, bool enviados) {
    ReportLayout layout;
    layout.title = enviados ? QStringLiteral("Lista E-mails Enviados") : QStringLiteral("Lista E-mails Recebidos");
    layout.name = enviados ? QStringLiteral("ListaEnviados") : QStringLiteral("ListaRecebidos");
    Band colunas(BandKind::ColumnHeader, 6, QStringLiteral("Colunas"));
    colunas.add(Element::label(QRectF(0, 1, 10, 4), QStringLiteral("Nº")).bold());
    colunas.add(Element::label(QRectF(11, 1, 16, 4), QStringLiteral("Indice")).bold());
    // The third column shows the other party, the recipient for sent mail and the sender for
    // received mail, matching the join in linhasDaLista.
    colunas.add(Element::label(QRectF(28, 1, 60, 4), enviados ? QStringLiteral("Destinatário") : QStringLiteral("Remetente")).bold());
    colunas.add(Element::label(QRectF(90, 1, 36, 4), QStringLiteral("Data")).bold());
    colunas.add(Element::label(QRectF(128, 1, 60, 4), enviados ? QStringLiteral("Mensagem") : QStringLiteral("Assunto")).bold());
    layout.columnHeader = colunas;
    // Only the sent list has a subject group level; the received list shows the subject in its
    // last column instead.
    if (enviados) {
        GroupLevel assunto;
        Band cabecalho(BandKind::GroupHeader, 6, QStringLiteral("Assunto"));
        cabecalho.background = stripeColour(frame);
        cabecalho.add(Element::label(QRectF(0, 1, 20, 4), QStringLiteral("Assunto")).bold());
        cabecalho.add(Element::fieldOf(QRectF(21, 1, 160, 4), QStringLiteral("ASSUNTO"), ValueFormat::Text).bold());
        assunto.header = cabecalho;
        layout.groups.push_back(assunto);
    }
    Band& detalhe = layout.detail;
    detalhe.height = 4.5;
    detalhe.add(Element::fieldOf(QRectF(0, 0.25, 10, 4), QStringLiteral("NUMERO"), ValueFormat::Integer));
    detalhe.add(Element::fieldOf(QRectF(11, 0.25, 16, 4), QStringLiteral("INDICE"), ValueFormat::Integer));
    detalhe.add(Element::fieldOf(QRectF(28, 0.25, 60, 4), QStringLiteral("NOME"), ValueFormat::Text));
    detalhe.add(Element::fieldOf(QRectF(90, 0.25, 36, 4), QStringLiteral("DATA1"), ValueFormat::DateTime));
    // The last column is the body for sent mail, whose subject is already in the group header, and
    // the subject for received mail.
    detalhe.add(Element::fieldOf(QRectF(128, 0.25, 62, 4), enviados ? QStringLiteral("MENSAGEM") : QStringLiteral("ASSUNTO"),
                                 ValueFormat::Text));
    Band resumo(BandKind::Summary, 6, QStringLiteral("Total"));
    resumo.add(Element::label(QRectF(0, 1, 30, 4), QStringLiteral("Valor Total:")).bold());
    // TOTAL is a report parameter that lista sets to the row count, not a sum over the detail
    // band.
    resumo.add(Element::parameter(QRectF(31, 1, 20, 4), QStringLiteral("TOTAL"), ValueFormat::Integer).bold());
    layout.summary = resumo;
    // The page frame is applied after every band is in place, so it works on the finished layout.
    applyPageFrame(layout, frame);
    return layout;
}

Report lista(fb::Attachment& fatura, bool enviados, int usuario, const QDate& de, const QDate& ate, const PageFrameInfo& frame) {
    Report r;
    r.layout = layoutDaLista(frame, enviados);
    auto linhas = linhasDaLista(fatura, enviados, usuario, de, ate);
    // The count is known before the report runs because all rows have already been read.
    r.parameters.insert(QStringLiteral("TOTAL"), static_cast<int>(linhas->size()));
    // The lambda captures the shared row vector, so each opening builds a fresh source over the
    // same rows, long after the query's transaction has ended.
    r.openSource = [linhas, enviados] {
        // The grouping key must match the group level added by layoutDaLista: ASSUNTO for sent
        // mail, none for received mail.
        GroupingSpec spec{enviados ? std::vector<QStringList>{{QStringLiteral("ASSUNTO")}} : std::vector<QStringList>{}, {}};
        return std::make_unique<GroupingSource>(std::make_unique<RowListSource>(kCamposLista, linhas), spec);
    };
    return r;
}

}  // namespace

Report listaEnviados(fb::Attachment& fatura, int usuario, const QDate& de, const QDate& ate, const PageFrameInfo& frame) {
    return lista(fatura, true, usuario, de, ate, frame);
}

Report listaRecebidos(fb::Attachment& fatura, int usuario, const QDate& de, const QDate& ate, const PageFrameInfo& frame) {
    return lista(fatura, false, usuario, de, ate, frame);
}

Report imprimeEmail(fb::Attachment& fatura, int usuario, int indice, const PageFrameInfo& frame) {
    auto linhas = std::make_shared<std::vector<QVariantList>>();
    {
        fb::Transaction tx(fatura);
        fb::Statement st(fatura, tx,
                         QStringLiteral("SELECT U.A_NOME, U1.A_NOME, C.DATA1, C.ASSUNTO, C.MENSAGEM FROM CARTA C "
                                        "LEFT JOIN USUARIOS U1 ON (C.PARA = U1.CODIGO) LEFT JOIN USUARIOS U ON (C.DE = U.CODIGO) "
                                        "WHERE C.INDICE = :I AND (C.DE = :U OR C.PARA = :U)"));
        st.bind("I", indice);
        st.bind("U", usuario);
        auto rs = st.executeQuery();
        // Values follow the source's column order: sender name (U joined on DE), recipient name
        // (U1 joined on PARA), date, subject, body.
        if (rs.next()) linhas->push_back({rs.text(0), rs.text(1), rs.value(2), rs.text(3), textoDaMensagem(rs.text(4))});
    }
    Report r;
    ReportLayout& layout = r.layout;
    layout.title = QStringLiteral("EMAIL INTERNO");
    layout.name = QStringLiteral("ImprimeEmail");
    Band& d = layout.detail;
    d.height = 40;
    d.add(Element::label(QRectF(0, 1, 24, 4), QStringLiteral("De........:")).bold());
    d.add(Element::fieldOf(QRectF(25, 1, 150, 4), QStringLiteral("REMETENTE"), ValueFormat::Text));
    d.add(Element::label(QRectF(0, 6, 24, 4), QStringLiteral("Para.....:")).bold());
    d.add(Element::fieldOf(QRectF(25, 6, 150, 4), QStringLiteral("DESTINATARIO"), ValueFormat::Text));
    d.add(Element::label(QRectF(0, 11, 24, 4), QStringLiteral("Data:")).bold());
    d.add(Element::fieldOf(QRectF(25, 11, 60, 4), QStringLiteral("DATA1"), ValueFormat::DateTime));
    d.add(Element::label(QRectF(0, 16, 24, 4), QStringLiteral("Assunto:")).bold());
    d.add(Element::fieldOf(QRectF(25, 16, 150, 4), QStringLiteral("ASSUNTO"), ValueFormat::Text));
    d.add(Element::label(QRectF(0, 21, 24, 4), QStringLiteral("Mensagem")).bold());
    // The body box is 14 high and wraps, inside a detail band of height 40.
    d.add(Element::fieldOf(QRectF(0, 26, 190, 14), QStringLiteral("MENSAGEM"), ValueFormat::Text).wrap());
    applyPageFrame(layout, frame);
    r.openSource = [linhas] {
        return std::make_unique<GroupingSource>(
            std::make_unique<RowListSource>(QStringList{QStringLiteral("REMETENTE"), QStringLiteral("DESTINATARIO"),
                                                        QStringLiteral("DATA1"), QStringLiteral("ASSUNTO"),
                                                        QStringLiteral("MENSAGEM")},
                                            linhas),
            GroupingSpec{});
    };
    return r;
}

}  // namespace messaging
