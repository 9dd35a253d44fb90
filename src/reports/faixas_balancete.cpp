#include "reports/faixas_balancete.h"

#include <QStringList>

#include "report_engine/print_context.h"
#include "reports/faixas_livros.h"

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

void aplicaEstiloDaLinha(Band& d) {
    d.beforePrint = [](BandPrint& p) {
        p.background = p.value(QStringLiteral("FUNDO")).value<QColor>();
        const bool negrito = p.value(QStringLiteral("NEGRITO")).toBool();
        for (Element& e : p.elements) e.font.bold = negrito;
    };
}

QColor fundoDaLinha(const QString& contas, bool listrada, const QColor& listra) {
    return contas.size() == 1 ? kCinzaGrupo : (listrada ? listra : QColor());
}

}  // namespace reports
