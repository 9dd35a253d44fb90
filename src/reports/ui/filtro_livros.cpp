#include "reports/ui/filtro_livros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

#include "admin/quadro_da_empresa.h"
#include "data/session/dados.h"
#include "ui/edit_mascarado.h"
#include "reports/ui/faixa_contas.h"

namespace reports {

report_engine::PageFrameInfo quadroDaSessao(const ui::ContextoJanela& contexto) {
    const int empresa = static_cast<int>(contexto.dados.empresa().inteiro(QStringLiteral("CODIGO")).value_or(1));
    return admin::quadroDaEmpresa(contexto.dados.fatura(), empresa, contexto.dados.usuarioEmUso());
}

QComboBox* escolhaSimNao(QWidget* pai, const QString& nome, bool sim) {
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    c->setCurrentIndex(sim ? 0 : 1);
    return c;
}

FaixaContasJanela criaFaixaContas(const ui::ContextoJanela& contexto, QWidget* pai, QFormLayout* area,
                                  const QString& rotuloTodos, const QString& mascara) {
    FaixaContasJanela f;
    f.faixa = new FaixaContas(contexto, rotuloTodos, mascara, pai);
    f.todos = f.faixa->todos();
    f.de = f.faixa->codigoDe();
    f.ate = f.faixa->codigoAte();
    area->addRow(f.faixa);
    return f;
}

}  // namespace reports
