/*
 * Builds the bands and records that trial-balance reports share. The band builders place fixed
 * elements that read record fields by name. registrosDoBalancete produces records carrying those
 * same names (FUNDO, NEGRITO, GRUPO_*, TOTAL_*), so renaming a field means changing both sides.
 * GruposPorDigito wraps the visible rows' details in a header and footer for each first character,
 * and the summary record comes last.
 */
#include "reports/faixas_balancete.h"

#include <QStringList>

#include "report_engine/print_context.h"
#include "reports/faixas_livros.h"
#include "reports/mascara_contas.h"

namespace reports {

using namespace report_engine;

Band faixaAssinaturas(double largura, const ParametrosLivros& par) {
    Band b(BandKind::Child, 42, QStringLiteral("Assinaturas"));
    const double w = 56, gap = (largura - 3 * w) / 2;
    auto bloco = [&](int i, const QStringList& linhas) {
        const double x = i * (w + gap);
        b.add(Element::hline(x, 22, w, 0.3));
        double y = 23;
        for (int k = 0; k < linhas.size(); ++k, y += 4)
            b.add(Element::label(QRectF(x, y, w, 4), linhas[k]).size(linhas[k].size() > 34 ? 6.5 : 7.5).centre().bold(k == 0));
    };
    const QString cargoContador =
        par.documentoContador.isEmpty() ? QStringLiteral("Contador(a)") : par.documentoContador;
    bloco(0, {par.nomeContador, cargoContador,
              par.crcContador.isEmpty() ? QString() : QStringLiteral("CRC: ") + par.crcContador});
    bloco(1, {par.nomeTesoureiro, par.descricaoTesoureiro, par.documentoTesoureiro});
    bloco(2, {par.nomeDiretor.isEmpty() ? QStringLiteral("Titular da Empresa ou Representante Legal") : par.nomeDiretor,
              par.descricaoDiretor.isEmpty() ? QStringLiteral("Superintendente") : par.descricaoDiretor,
              par.cpfDiretor.isEmpty() ? QString() : QStringLiteral("C.P.F. ") + par.cpfDiretor, par.documentoDiretor});
    return b;
}

// Two rows at y 3 and 7.5, rules at y 12 over the money columns (x 55 and 130, width 30), and the
// totals row at y 13.
Band faixaResumoGrupos() {
    Band b(BandKind::Child, 20, QStringLiteral("ResumoGrupos"));
    auto linha = [&b](double y, const QString& esq, const QString& campoEsq, const QString& dir, const QString& campoDir) {
        b.add(Element::label(QRectF(30, y, 25, 4), esq).size(8).bold());
        b.add(Element::fieldOf(QRectF(55, y, 30, 4), campoEsq, ValueFormat::Money).size(8).right());
        b.add(Element::label(QRectF(105, y, 25, 4), dir).size(8).bold());
        b.add(Element::fieldOf(QRectF(130, y, 30, 4), campoDir, ValueFormat::Money).size(8).right());
    };
    linha(3, QStringLiteral("Ativo"), QStringLiteral("GRUPO_ATIVO"), QStringLiteral("Passivo"), QStringLiteral("GRUPO_PASSIVO"));
    linha(7.5, QStringLiteral("Despesas"), QStringLiteral("GRUPO_DESPESAS"), QStringLiteral("Receitas"),
          QStringLiteral("GRUPO_RECEITAS"));
    b.add(Element::hline(55, 12, 30, 0.2));
    b.add(Element::hline(130, 12, 30, 0.2));
    linha(13, QStringLiteral("Total"), QStringLiteral("GRUPO_TOTAL_ATIVO"), QStringLiteral("Total"),
          QStringLiteral("GRUPO_TOTAL_PASSIVO"));
    return b;
}

// Runs per printed row. A missing FUNDO yields a default QColor, and NEGRITO sets or clears bold
// on every element of the row.
void aplicaEstiloDaLinha(Band& d) {
    d.beforePrint = [](BandPrint& p) {
        p.background = p.value(QStringLiteral("FUNDO")).value<QColor>();
        const bool negrito = p.value(QStringLiteral("NEGRITO")).toBool();
        for (Element& e : p.elements) e.font.bold = negrito;
    };
}

// One-character codes are grey whether or not the row is striped.
QColor fundoDaLinha(const QString& contas, bool listrada, const QColor& listra) {
    return contas.size() == 1 ? kCinzaGrupo : (listrada ? listra : QColor());
}

static Record registroDetalhe(const LinhaBalancete& l, const QString& mascara, const QColor& listra) {
    Record r(RecordKind::Detail);
    r.set(QStringLiteral("CODIGOCONTABIL"), l.codigo);
    r.set(QStringLiteral("CONTAS"), l.contas);
    r.set(QStringLiteral("CONTAS_MASC"), mascaraConta(l.contas, mascara));
    r.set(QStringLiteral("NOME"), l.nome);
    r.set(QStringLiteral("ANTERIOR"), l.anterior);
    r.set(QStringLiteral("DEBITO"), l.debito);
    r.set(QStringLiteral("CREDITO"), l.credito);
    r.set(QStringLiteral("RESULTADO"), l.resultado());
    r.set(QStringLiteral("SALDO"), l.saldo());
    // Rows of type "N" print bold.
    r.set(QStringLiteral("NEGRITO"), l.tipo == u"N");
    r.set(QStringLiteral("FUNDO"), fundoDaLinha(l.contas, l.listrada, listra));
    return r;
}

static Record registroResumo(const Balancete& b) {
    Record r(RecordKind::Summary);
    const LinhaFechamento& f = b.fechamento;
    // The closing line shows only when the filter asks for simulation and the closing itself is
    // marked to show.
    r.set(QStringLiteral("FECH_MOSTRAR"), b.filtro.simularFechamento && f.mostrar);
    r.set(QStringLiteral("FECH_ANTERIOR"), f.anterior);
    r.set(QStringLiteral("FECH_DEBITO"), f.debito);
    r.set(QStringLiteral("FECH_CREDITO"), f.credito);
    r.set(QStringLiteral("FECH_RESULTADO"), f.resultado);
    r.set(QStringLiteral("FECH_SALDO"), f.saldo);
    r.set(QStringLiteral("TOTAL_ANTERIOR"), b.totalAnterior);
    r.set(QStringLiteral("TOTAL_DEBITO"), b.totalDebito);
    r.set(QStringLiteral("TOTAL_CREDITO"), b.totalCredito);
    r.set(QStringLiteral("TOTAL_RESULTADO"), b.totalResultado());
    r.set(QStringLiteral("TOTAL_FINAL"), b.totalFinal());
    r.set(QStringLiteral("GRUPO_ATIVO"), b.grupos.ativo);
    r.set(QStringLiteral("GRUPO_PASSIVO"), b.grupos.passivo);
    r.set(QStringLiteral("GRUPO_DESPESAS"), b.grupos.despesas);
    r.set(QStringLiteral("GRUPO_RECEITAS"), b.grupos.receitas);
    r.set(QStringLiteral("GRUPO_TOTAL_ATIVO"), b.grupos.totalAtivo());
    r.set(QStringLiteral("GRUPO_TOTAL_PASSIVO"), b.grupos.totalPassivo());
    return r;
}

// ANTERIOR, RESULTADO and SALDO each feed two columns: an absolute amount and a side column read
// from the same field.
std::vector<CsvColumn> colunasCsvDoBalancete(bool comResultado) {
    using K = CsvColumn::Kind;
    std::vector<CsvColumn> v{{QStringLiteral("CODIGOCONTABIL"), QStringLiteral("CODIGOCONTABIL"), K::Integer, {}},
                             {QStringLiteral("CONTAS"), QStringLiteral("CONTAS"), K::Text, {}},
                             {QStringLiteral("NOME"), QStringLiteral("NOME"), K::Text, {}},
                             {QStringLiteral("ANTERIOR"), QStringLiteral("ANTERIOR"), K::MoneyAbs, {}},
                             {QStringLiteral("ANTERIOR_DC"), QStringLiteral("ANTERIOR"), K::Side, {}},
                             {QStringLiteral("DEBITO"), QStringLiteral("DEBITO"), K::Money, {}},
                             {QStringLiteral("CREDITO"), QStringLiteral("CREDITO"), K::Money, {}}};
    if (comResultado) {
        v.push_back({QStringLiteral("RESULTADO"), QStringLiteral("RESULTADO"), K::MoneyAbs, {}});
        v.push_back({QStringLiteral("RESULTADO_DC"), QStringLiteral("RESULTADO"), K::Side, {}});
    }
    v.push_back({QStringLiteral("SALDO"), QStringLiteral("SALDO"), K::MoneyAbs, {}});
    v.push_back({QStringLiteral("SALDO_DC"), QStringLiteral("SALDO"), K::Side, {}});
    return v;
}

// Opens a group when the first character changes, closing the previous one first. Example: "1",
// "11", "2" give header 1, two details, footer, header 2, detail. Empty codes group under a null
// QChar. Input must be sorted by first character, or a character opens a second group.
void GruposPorDigito::adiciona(const QString& contas, Record detalhe) {
    const QChar g = contas.isEmpty() ? QChar() : contas[0];
    if (!aberto_ || g != grupo_) {
        if (aberto_) registros_.emplace_back(RecordKind::GroupFooter, 0);
        registros_.emplace_back(RecordKind::GroupHeader, 0).set(QStringLiteral("GRUPO"), QString(g));
        grupo_ = g;
        aberto_ = true;
    }
    registros_.push_back(std::move(detalhe));
}

// Clearing aberto_ keeps a repeated call from adding a second footer.
void GruposPorDigito::fecha() {
    if (aberto_) registros_.emplace_back(RecordKind::GroupFooter, 0);
    aberto_ = false;
}

// Invisible rows are skipped before grouping, so they never open a group on their own.
std::vector<Record> registrosDoBalancete(const Balancete& b, const QString& mascara, const QColor& listra) {
    std::vector<Record> out;
    GruposPorDigito grupos(out);
    for (const LinhaBalancete& l : b.linhas)
        if (l.visivel) grupos.adiciona(l.contas, registroDetalhe(l, mascara, listra));
    grupos.fecha();
    out.push_back(registroResumo(b));
    return out;
}

}  // namespace reports
