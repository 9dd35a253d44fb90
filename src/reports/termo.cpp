/*
 * Produces the opening and closing terms of the Livro Diário. It reads the company's registry
 * data, checks the page and book numbers and composes the term's texts. It then builds a report
 * whose one detail band holds the whole term, fed by a list source with a single record.
 */
#include "reports/termo.h"

#include <memory>

#include "data/common/documentos.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "report_engine/list_sources.h"

namespace reports {

using namespace report_engine;

EmpresaTermo leEmpresaTermo(fb::Attachment& fatura, int empresa) {
    EmpresaTermo e;
    fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
    // The IN list with the ordering picks the requested company's row when it exists, and company
    // 1's row otherwise.
    fb::Statement st(fatura, tx,
                     QStringLiteral("SELECT FIRST 1 RAZAOSOCIAL, ENDERECO, NUMERO, CIDADE, UF, BAIRRO, CEP, CNPJ, NIRE, "
                                    "ORGCOMP FROM EMPRESAS WHERE CODIGO IN (:E, 1) "
                                    "ORDER BY CASE WHEN CODIGO = :E THEN 0 ELSE 1 END"));
    st.bind("E", empresa);
    auto rs = st.executeQuery();
    // With no row, every field stays empty.
    if (rs.next()) {
        e.razaoSocial = rs.text(0).trimmed();
        e.endereco = rs.text(1).trimmed();
        e.numero = rs.text(2).trimmed();
        e.cidade = rs.text(3).trimmed();
        e.uf = rs.text(4).trimmed();
        e.bairro = rs.text(5).trimmed();
        e.cep = data::FormataCEP(rs.text(6).trimmed());
        e.cnpj = data::FormataCNPJ(rs.text(7).trimmed());
        e.nire = rs.text(8).trimmed();
        e.orgao = rs.text(9).trimmed();
    }
    return e;
}

QString validaTermo(const DadosTermo& d) {
    // Checks run in order and return the first failing message; an empty string means valid. For
    // example, pages 10 to 5 give "A página final é menor que a página inicial.".
    if (d.primeiraPagina < 1) return QStringLiteral("Informe a página inicial.");
    if (d.ultimaPagina < d.primeiraPagina) return QStringLiteral("A página final é menor que a página inicial.");
    if (d.livro < 1) return QStringLiteral("Informe o número do livro diário.");
    return {};
}

QString tituloTermo(TipoTermo tipo) {
    return tipo == TipoTermo::Abertura ? QStringLiteral("Termo de Abertura") : QStringLiteral("Termo de Encerramento");
}

TipoTermo tipoTermoDaLegenda(const QString& legenda) {
    // The caption is compared after trimming and with exact case. Any other caption, including an
    // empty one, gives the opening term.
    return legenda.trimmed() == tituloTermo(TipoTermo::Encerramento) ? TipoTermo::Encerramento : TipoTermo::Abertura;
}

QString textoTermo(TipoTermo tipo, int primeira, int ultima, int livro) {
    const QString servir = tipo == TipoTermo::Abertura ? QStringLiteral(" e que servirá de Livro Diário de número ")
                                                       : QStringLiteral(" e que serviu de Livro Diário de número ");
    // The page count is ultima - primeira + 1, so pages 2 to 51 print "(50)".
    return QStringLiteral("Contém este livro diário (") + QString::number(ultima - primeira + 1)
         + QStringLiteral(") , páginas numeradas seguidamente pelo processo eletrônico de dados totalmente "
                          "escrituradas de ")
         + QString::number(primeira) + QStringLiteral(" a ") + QString::number(ultima) + servir + QString::number(livro)
         + QStringLiteral(" na forma do parágrafo 1º(primeiro) , artigo 5º (Quinto) do decreto lei número 486/69.");
}

QString localEData(const QString& cidade, const QString& uf, const QString& data) {
    return cidade + QStringLiteral(" - ") + uf + QStringLiteral("; ") + data;
}

// The closing term carries the number of the book's last page.
int paginaDoTermo(const DadosTermo& d) { return d.tipo == TipoTermo::Abertura ? 1 : d.ultimaPagina; }

namespace {

Element rotulo(double x, double y, double w, const QString& t) {
    return Element::label(QRectF(x, y, w, 5), t).bold().size(10);
}
Element valor(double x, double y, double w, const QString& t) { return Element::label(QRectF(x, y, w, 5), t).size(10); }

// The band starts at height 200 and is set at the end to fit what was placed.
Band corpo(double largura, const DadosTermo& d, const EmpresaTermo& e) {
    Band b(BandKind::Detail, 200, QStringLiteral("Termo"));
    // The book number is zero-padded to three digits: book 7 gives "Diário Livro no. 007".
    b.add(Element::label(QRectF(0, 4, largura, 5), QStringLiteral("Diário Livro no. %1").arg(d.livro, 3, 10, QChar(u'0')))
              .size(10).right());
    b.add(Element::label(QRectF(0, 18, largura, 9), tituloTermo(d.tipo)).bold().size(16).centre());
    b.add(Element::label(QRectF(10, 36, largura - 20, 30), textoTermo(d.tipo, d.primeiraPagina, d.ultimaPagina, d.livro))
              .size(11).wrap().align(Qt::AlignJustify | Qt::AlignTop));
    // The cursor starts 10 below the paragraph's bottom (36+30 = 66). Each linha call moves it
    // down 7.
    double y = 76;
    const double x = 10, wr = 42, wv = largura - 20 - wr;
    auto linha = [&](const QString& r, const QString& v) {
        b.add(rotulo(x, y, wr, r));
        b.add(valor(x + wr, y, wv, v));
        y += 7;
    };
    linha(QStringLiteral("Nome da Empresa:"), e.razaoSocial);
    // ", number" is appended only when the number is not empty.
    linha(QStringLiteral("Endereço:"), e.numero.isEmpty() ? e.endereco : e.endereco + QStringLiteral(", ") + e.numero);
    // Cidade/UF and Bairro/CEP share a row each, so they are placed by hand and y is moved down by
    // hand.
    b.add(rotulo(x, y, wr, QStringLiteral("Cidade:")));
    b.add(valor(x + wr, y, 70, e.cidade));
    b.add(rotulo(x + wr + 75, y, 12, QStringLiteral("UF:")));
    b.add(valor(x + wr + 87, y, 20, e.uf));
    y += 7;
    b.add(rotulo(x, y, wr, QStringLiteral("Bairro:")));
    b.add(valor(x + wr, y, 70, e.bairro));
    b.add(rotulo(x + wr + 75, y, 12, QStringLiteral("CEP:")));
    b.add(valor(x + wr + 87, y, 30, e.cep));
    y += 7;
    linha(QStringLiteral("CNPJ:"), e.cnpj);
    linha(QStringLiteral("NIRE:"), e.nire);
    linha(QStringLiteral("Órgão:"), e.orgao);
    y += 8;
    b.add(Element::label(QRectF(x, y, largura - 20, 5), localEData(e.cidade, e.uf, d.data)).size(10).centre());
    y += 30;
    // Two signatures side by side: the company's holder and the accountant in charge.
    const double w = 80, x2 = largura - 10 - w;
    b.add(Element::hline(x, y, w, 0.3));
    b.add(Element::hline(x2, y, w, 0.3));
    b.add(rotulo(x, y + 1, w, QStringLiteral("Titular da Empresa:")).size(9));
    b.add(valor(x, y + 6, w, d.representante).size(9));
    b.add(valor(x, y + 11, w, QStringLiteral("CPF: ") + d.cpfRepresentante).size(9));
    b.add(rotulo(x2, y + 1, w, QStringLiteral("Contador Responsável:")).size(9));
    b.add(valor(x2, y + 6, w, d.contador).size(9));
    b.add(valor(x2, y + 11, w, QStringLiteral("CPF: ") + d.cpfContador).size(9));
    b.add(valor(x2, y + 16, w, QStringLiteral("CRC/BA: ") + d.crc).size(9));
    // The last line sits at y+16 with height 5, so y+22 leaves one unit under it.
    b.height = y + 22;
    return b;
}

}  // namespace

Report relatorioTermo(const DadosTermo& d, const EmpresaTermo& e, const PageFrameInfo& quadro) {
    Report rel;
    ReportLayout& layout = rel.layout;
    layout.title = QString();  // the frame's title label is off: the term carries its own
    layout.name = QStringLiteral("ListaPlanoContas");
    layout.startPage = paginaDoTermo(d);
    PageFrameInfo frame = quadro;
    // Only the local copy changes; the caller's quadro stays as it was.
    frame.cabecalhoSimples = false;
    layout.detail = corpo(layout.page.contentWidth(), d, e);
    applyPageFrame(layout, frame);
    // One Detail record, so the detail band and the term print exactly once.
    auto registros = std::make_shared<const std::vector<Record>>(std::vector<Record>{Record(RecordKind::Detail)});
    rel.openSource = [registros] { return std::make_unique<RecordListSource>(registros); };
    return rel;
}

}  // namespace reports
