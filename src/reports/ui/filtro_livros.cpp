#include "reports/ui/filtro_livros.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

#include "admin/quadro_da_empresa.h"
#include "data/session/dados.h"
#include "ui/edit_mascarado.h"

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

FaixaContasJanela criaFaixaContas(QWidget* pai, QFormLayout* area, const QString& rotuloTodos, const QString& mascara) {
    FaixaContasJanela f;
    f.todos = new QCheckBox(rotuloTodos, pai);
    f.todos->setObjectName(QStringLiteral("w_Todos"));
    f.todos->setChecked(true);
    f.de = new ui::EditMascarado(mascara, pai);
    f.de->setObjectName(QStringLiteral("edConta1"));
    f.ate = new ui::EditMascarado(mascara, pai);
    f.ate->setObjectName(QStringLiteral("edConta2"));
    area->addRow(QString(), f.todos);
    area->addRow(QStringLiteral("Conta Inicial"), f.de);
    area->addRow(QStringLiteral("Conta Final"), f.ate);
    auto habilita = [f](bool todos) {
        f.de->setEnabled(!todos);
        f.ate->setEnabled(!todos);
    };
    QObject::connect(f.todos, &QCheckBox::toggled, pai, habilita);
    habilita(true);
    return f;
}

}  // namespace reports
