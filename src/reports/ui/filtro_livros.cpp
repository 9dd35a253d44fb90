#include "reports/ui/filtro_livros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

#include "data/session/dados.h"
#include "ui/edit_mascarado.h"
#include "reports/ui/faixa_contas.h"

namespace reports {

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
    // The range is added as a single full-width row at the end of the area.
    area->addRow(f.faixa);
    return f;
}

}  // namespace reports
