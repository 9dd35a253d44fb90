/*
 * Reshapes an existing trial-balance layout in place for the balance-sheet and income-statement
 * modes of its filter. ajustaLayoutDemonstracao sets the title and stops there for the plain trial
 * balance. In the other modes it hides the movement columns with esconde, matching column-header
 * labels by text and detail or total fields by element name. It then rebuilds the summary's
 * children, and for the balance sheet it splices in the check band built by equilibrio.
 */
#include "reports/relatorio_demonstracao.h"

#include <QSet>
#include <algorithm>

#include "report_engine/print_context.h"
#include "reports/demonstracoes.h"

namespace reports {

using namespace report_engine;

namespace leiaute_demonstracao {

// Elements are hidden, not removed, so every position stays put. An element with an empty name can
// match only by its text, and only Text elements are matched by text.
void esconde(Band& band, const QSet<QString>& nomes, const QSet<QString>& textos) {
    for (Element& e : band.elements)
        if ((!e.name.isEmpty() && nomes.contains(e.name)) ||
            (e.kind == Element::Kind::Text && textos.contains(e.text)))
            e.visible = false;
}

// "Ativo", "Passivo" and the result still open: assets = liabilities + equity + that result.
Band equilibrio(const Balancete& b) {
    // The three lines, 4.2 apart from y = 1, start at 1, 5.2 and 9.4, so the last 4-high value
    // ends at 13.4, inside the band's height of 14.
    Band band(BandKind::Child, 14, QStringLiteral("Equilibrio"));
    const struct { const char* rotulo; money::Money valor; } linhas[] = {
        {"Total do Ativo", b.ativo},
        {"Total do Passivo e Patrimônio Líquido", b.passivo},
        {"Resultado não transferido ao Patrimônio Líquido", b.resultadoAberto},
    };
    double y = 1;
    for (const auto& l : linhas) {
        band.add(Element::label(QRectF(27.5, y, 100, 4), QString::fromUtf8(l.rotulo)).size(7.5).bold());
        // The value is copied into a local so the lambda captures the Money by value and does not
        // depend on the local array after the function returns.
        const money::Money v = l.valor;
        band.add(Element::computed(QRectF(148, y, 42, 4), [v](const PrintContext&) { return QVariant::fromValue(v); },
                                   ValueFormat::Money)
                     .size(7.5)
                     .right()
                     .named(QStringLiteral("EQUILIBRIO")));
        y += 4.2;
    }
    return band;
}

}  // namespace leiaute_demonstracao

void ajustaLayoutDemonstracao(ReportLayout& layout, const Balancete& b) {
    using namespace leiaute_demonstracao;
    const ModoBalancete modo = b.filtro.modo;
    layout.title = tituloDoRelatorio(modo);
    if (modo == ModoBalancete::Balancete) return;
    if (b.filtro.varianteEntidade) layout.name = QStringLiteral("ListaBalanceteProcedRavo");
    // The result column stays only for the income statement with colunaResultado set; in every
    // other mode its fields and heading join the hidden sets below.
    const bool resultado = modo == ModoBalancete::DemonstrativoResultado && b.filtro.colunaResultado;

    QSet<QString> campos = {QStringLiteral("ANTERIOR"), QStringLiteral("DEBITO"), QStringLiteral("CREDITO"),
                            QStringLiteral("TOTAL_ANTERIOR"), QStringLiteral("TOTAL_DEBITO"),
                            QStringLiteral("TOTAL_CREDITO")};
    QSet<QString> titulos = {QStringLiteral("Anterior"), QStringLiteral("Debitos"), QStringLiteral("Creditos")};
    if (!resultado) {
        campos << QStringLiteral("RESULTADO") << QStringLiteral("TOTAL_RESULTADO");
        titulos << QStringLiteral("Resultado");
    }
    if (layout.columnHeader) esconde(*layout.columnHeader, {}, titulos);
    esconde(layout.detail, campos, {});
    // The income statement's result prints without its letter.
    for (Element& e : layout.detail.elements)
        if (e.name == u"RESULTADO") e.format = ValueFormat::Money;
    if (!layout.summary) return;
    std::vector<Band> filhos;
    for (Band& filho : layout.summary->children) {
        if (filho.name == u"ResumoGrupos") continue;
        if (filho.name == u"Assinaturas" && !b.filtro.assinaturas) continue;
        if (filho.name == u"TotalGeral") esconde(filho, campos, {});
        filhos.push_back(std::move(filho));
    }
    // The check band goes after the first kept child, or first when none are kept; std::min keeps
    // the insert position inside the vector.
    if (modo == ModoBalancete::BalancoPatrimonial) filhos.insert(filhos.begin() + std::min<std::size_t>(1, filhos.size()), equilibrio(b));
    layout.summary->children = std::move(filhos);
}

}  // namespace reports
