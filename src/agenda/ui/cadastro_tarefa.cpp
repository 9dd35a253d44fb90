/*
 * Builds the task register window on top of JanelaRegistro: the AGENDA record's own inputs, the
 * priority and situation radio groups, the responsible and evaluation combos, and three
 * GradeLinhasTarefa grids for the task's technicians, equipment and notes. The combos and radio
 * groups are not among the record's listed fields, so camposDigitados writes their values into the
 * record and registroMostrado puts the stored values back into them. estadoMudou enables those
 * inputs only while editing and fills in the defaults of a new task. Each grid is pointed at the
 * shown task's key, or at none while there is no key.
 */
#include "agenda/ui/cadastro_tarefa.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "agenda/codigos_agenda.h"
#include "agenda/ui/grade_linhas_tarefa.h"
#include "data/session/dados.h"
#include "ui/marca_campos.h"
#include "ui/vinculo_campo.h"

namespace agenda {

namespace cadastro_tarefa_aux {

// The columns in campos match the inputs created below under the name "w_" plus the column.
// RESPONSAVEL, PRIORIDADE, STATUS and AVALIACAO are not among them; camposDigitados writes them
// and registroMostrado reads them back.
ui::DefinicaoRegistro definicaoAgenda() {
    ui::DefinicaoRegistro d;
    d.tabela = QStringLiteral("AGENDA");
    d.chave = QStringLiteral("INDICE");
    d.gerador = QStringLiteral("GEN_AGENDA");
    d.campos = {QStringLiteral("DATA"),    QStringLiteral("HORA"),    QStringLiteral("DESCRICAO"),
                QStringLiteral("TIPO"),    QStringLiteral("DATAFIM"), QStringLiteral("HORAFIM"),
                QStringLiteral("CONCLUSAO")};
    return d;
}

// A date input as a masked line edit. The mask "99/99/9999;_" takes digits only, in groups of two,
// two and four, and shows '_' in each position not yet typed. The date property marks the input
// for ui::vinculo.
QLineEdit* campoData(const QString& coluna, QWidget* pai) {
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("w_") + coluna);
    e->setProperty(ui::vinculo::kPropriedadeData, true);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// Shows hours and minutes only, so seconds can't be typed here.
QTimeEdit* campoHora(const QString& coluna, QWidget* pai) {
    auto* e = new QTimeEdit(pai);
    e->setObjectName(QStringLiteral("w_") + coluna);
    e->setDisplayFormat(QStringLiteral("HH:mm"));
    return e;
}

// Builds one radio button per option inside caixa, with the option's code as the button id. That
// way checkedId() gives the code to store and button(code) finds the button to check. A group with
// nothing checked gives -1.
QButtonGroup* grupoDeOpcoes(const std::vector<CodigoTexto>& opcoes, QGroupBox* caixa) {
    auto* grupo = new QButtonGroup(caixa);
    auto* l = new QVBoxLayout(caixa);
    for (const CodigoTexto& c : opcoes) {
        auto* b = new QRadioButton(c.texto, caixa);
        grupo->addButton(b, c.codigo);
        l->addWidget(b);
    }
    return grupo;
}

}  // namespace cadastro_tarefa_aux

CadastroTarefa::CadastroTarefa(fb::Attachment& patrim, ui::ContextoJanela contexto, QWidget* parent)
    : JanelaRegistro(cadastro_tarefa_aux::definicaoAgenda(), patrim, contexto, parent), patrim_(patrim) {
    using namespace cadastro_tarefa_aux;
    QWidget* area = areaCampos();
    auto* painel = new QGroupBox(QStringLiteral("Cadastro de Tarefas de Manutenção"), area);
    auto* f = new QFormLayout;
    auto* indice = new QLineEdit(painel);
    indice->setObjectName(QStringLiteral("w_INDICE"));
    indice->setReadOnly(true);
    f->addRow(QStringLiteral("Cód."), indice);
    f->addRow(QStringLiteral("Data"), campoData(QStringLiteral("DATA"), painel));
    f->addRow(QStringLiteral("Hora"), campoHora(QStringLiteral("HORA"), painel));
    auto* descricao = new QLineEdit(painel);
    descricao->setObjectName(QStringLiteral("w_DESCRICAO"));
    descricao->setMaxLength(200);
    f->addRow(QStringLiteral("Descrição"), descricao);
    // Named without the "w_" prefix because its value is the technician code in the item data.
    // carregaTecnicos fills it, and this window moves its value to and from the record.
    responsavel_ = new QComboBox(painel);
    responsavel_->setObjectName(QStringLiteral("Responsavel"));
    f->addRow(QStringLiteral("Responsável"), responsavel_);
    auto* tipo = new QComboBox(painel);
    tipo->setObjectName(QStringLiteral("w_TIPO"));
    tipo->addItems(tiposManutencao());
    f->addRow(QStringLiteral("Tipo"), tipo);

    auto* caixaPrioridade = new QGroupBox(QStringLiteral(" Prioridade "), painel);
    prioridade_ = grupoDeOpcoes(prioridades(), caixaPrioridade);
    auto* caixaSituacao = new QGroupBox(QStringLiteral(" Situação "), painel);
    situacao_ = grupoDeOpcoes(situacoes(), caixaSituacao);

    conclusao_ = new QGroupBox(QStringLiteral(" Conclusão "), painel);
    conclusao_->setObjectName(QStringLiteral("Conclusao"));
    auto* fc = new QFormLayout(conclusao_);
    fc->addRow(QStringLiteral("Data"), campoData(QStringLiteral("DATAFIM"), conclusao_));
    fc->addRow(QStringLiteral("Hora"), campoHora(QStringLiteral("HORAFIM"), conclusao_));
    avaliacao_ = new QComboBox(conclusao_);
    avaliacao_->setObjectName(QStringLiteral("Avaliacao"));
    // The blank first item stands for no evaluation and carries "-1". The others carry their
    // position as text, so the third evaluation is stored as "2". The data are strings because
    // registroMostrado matches them against the stored value as text.
    avaliacao_->addItem(QString(), QStringLiteral("-1"));
    for (int i = 0; i < avaliacoes().size(); ++i) avaliacao_->addItem(avaliacoes()[i], QString::number(i));
    fc->addRow(QStringLiteral(" Avaliação "), avaliacao_);
    auto* textoConclusao = new QPlainTextEdit(conclusao_);
    textoConclusao->setObjectName(QStringLiteral("w_CONCLUSAO"));
    fc->addRow(textoConclusao);

    auto* topo = new QHBoxLayout;
    topo->addLayout(f, 3);
    topo->addWidget(caixaPrioridade);
    topo->addWidget(caixaSituacao);
    topo->addWidget(conclusao_, 2);
    auto* lp = new QVBoxLayout(painel);
    lp->addLayout(topo);

    // Technicians have no description memo (comMemo false). Their CATEGORIA and STATUS columns are
    // edited by choosing from the given lists, and NOME is filled by looking up the code.
    tecnicos_ = new GradeLinhasTarefa(Detalhe::Tecnico, patrim, contexto,
                                      {{QStringLiteral("TECNICO"), QStringLiteral("Cód."), {}},
                                       {QStringLiteral("NOME"), QStringLiteral("Técnico"), {}},
                                       {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), categoriasTecnico()},
                                       {QStringLiteral("STATUS"), QStringLiteral("Situação"), situacoesTecnico()}},
                                      QStringLiteral("Técnicos"), false, area);
    equipamentos_ = new GradeLinhasTarefa(Detalhe::Equipamento, patrim, contexto,
                                          {{QStringLiteral("PATRIM"), QStringLiteral("Cód."), {}},
                                           {QStringLiteral("NOME"), QStringLiteral("Equipamento"), {}},
                                           {QStringLiteral("TIPO"), QStringLiteral("Tipo"), tiposManutencao()},
                                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), {}}},
                                          QStringLiteral("Lista Equipamentos"), true, area);
    anotacoes_ = new GradeLinhasTarefa(Detalhe::Anotacao, patrim, contexto,
                                       {{QStringLiteral("ASSUNTO"), QStringLiteral("Assunto"), {}},
                                        {QStringLiteral("STATUS"), QStringLiteral("Situação"), situacoesAnotacao()}},
                                       QStringLiteral("Acompanhamento/Anotações"), true, area);
    // Equipment and notes sit in one container, hidden until the checkable button below is
    // pressed. Releasing the button hides them again without clearing or saving anything.
    detalhesEquipamento_ = new QWidget(area);
    auto* ld = new QVBoxLayout(detalhesEquipamento_);
    ld->setContentsMargins(0, 0, 0, 0);
    ld->addWidget(equipamentos_);
    ld->addWidget(anotacoes_);
    detalhesEquipamento_->setVisible(false);
    auto* alterna = new QPushButton(QStringLiteral("Incluir Equipamentos"), area);
    alterna->setObjectName(QStringLiteral("Incluir Equipamentos"));
    alterna->setCheckable(true);
    connect(alterna, &QPushButton::toggled, detalhesEquipamento_, &QWidget::setVisible);

    auto* layout = new QVBoxLayout(area);
    layout->addWidget(painel);
    layout->addWidget(tecnicos_);
    layout->addWidget(alterna);
    layout->addWidget(detalhesEquipamento_);

    barra()->novaAcao(QStringLiteral("Copiar"), QStringLiteral("Copiar"), QKeySequence(), [this] { copiar(); });
    // idToggled fires for the button being unchecked as well as the one being checked. So the
    // conclusion group follows every change of situation, including those made by registroMostrado
    // and estadoMudou.
    connect(situacao_, &QButtonGroup::idToggled, this, [this](int, bool) { mostraConclusao(); });
    // The field information (Ctrl+Alt+I) of the inputs not named after their column and of the grids.
    ui::campos::marca(area, patrim, QStringLiteral("AGENDA"),
                      {{responsavel_, QStringLiteral("RESPONSAVEL")}, {avaliacao_, QStringLiteral("AVALIACAO")},
                       {caixaPrioridade, QStringLiteral("PRIORIDADE")}, {caixaSituacao, QStringLiteral("STATUS")}});
    ui::campos::marcaGrade(tecnicos_->tabela(), patrim, QStringLiteral("AGENDATECNICO"),
                           {QStringLiteral("TECNICO"), QString(), QStringLiteral("CATEGORIA"), QStringLiteral("STATUS")});
    ui::campos::marcaGrade(equipamentos_->tabela(), patrim, QStringLiteral("AGENDAPATRIM"),
                           {QStringLiteral("PATRIM"), QString(), QStringLiteral("TIPO"), QStringLiteral("VALOR")});
    ui::campos::marcaGrade(anotacoes_->tabela(), patrim, QStringLiteral("AGENDAHISTORIA"),
                           {QStringLiteral("ASSUNTO"), QStringLiteral("STATUS")});
    // The combo is filled before abre(), so a record shown from then on finds its active
    // technician among the items instead of adding him as an inactive one.
    carregaTecnicos();
    abre();
}

// Keeps the chosen technician across the reload by his code. The current item data is saved, the
// list is rebuilt as a blank item plus each active technician, and the same code is selected
// again, or the blank item if the code is no longer listed. If the read fails inside protegido,
// the list holds only what was added before the failure.
void CadastroTarefa::carregaTecnicos() {
    const QVariant atual = responsavel_->currentData();
    responsavel_->clear();
    responsavel_->addItem(QString(), QVariant());
    contexto().protegido([&] {
        for (const auto& [codigo, nome] : tecnicosAtivos(patrim_)) responsavel_->addItem(nome, codigo);
    });
    const int i = responsavel_->findData(atual);
    responsavel_->setCurrentIndex(i < 0 ? 0 : i);
}

// Adds the values the overrides own. An empty responsible or evaluation gives the blank item's
// data: null for the responsible and "-1" for the evaluation. A group with no button checked gives
// -1 from checkedId(), which is stored as null.
data::Registro CadastroTarefa::camposDigitados() const {
    data::Registro r = JanelaRegistro::camposDigitados();
    // The assets database keeps dates as timestamps (dialect 1).
    for (const QString& c : {QStringLiteral("DATA"), QStringLiteral("DATAFIM")})
        if (const QVariant v = r.valor(c); v.typeId() == QMetaType::QDate) r.define(c, QDateTime(v.toDate(), QTime(0, 0)));
    r.define(QStringLiteral("RESPONSAVEL"), responsavel_->currentData());
    r.define(QStringLiteral("PRIORIDADE"), prioridade_->checkedId() >= 0 ? QVariant(prioridade_->checkedId()) : QVariant());
    r.define(QStringLiteral("STATUS"), situacao_->checkedId() >= 0 ? QVariant(situacao_->checkedId()) : QVariant());
    r.define(QStringLiteral("AVALIACAO"), avaliacao_->currentData());
    return r;
}

void CadastroTarefa::registroMostrado() {
    const data::Registro& r = modelo().atual();
    // Exclusivity is turned off while clearing because an exclusive group keeps its checked button
    // checked. A stored code with no matching button leaves the group with nothing checked.
    const auto marca = [](QButtonGroup* g, std::optional<qint64> v) {
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons()) b->setChecked(false);
        g->setExclusive(true);
        if (v && g->button(int(*v))) g->button(int(*v))->setChecked(true);
    };
    const QVariant responsavel = r.valor(QStringLiteral("RESPONSAVEL"));
    // A null responsible selects the blank item; otherwise the code is looked up among the items'
    // data.
    int i = responsavel.isNull() ? 0 : responsavel_->findData(responsavel.toInt());
    if (i < 0) {
        // A technician no longer active still shows on his tasks.
        QString nome;
        contexto().protegido([&] { nome = nomeTecnico(patrim_, responsavel.toString()).value_or(responsavel.toString()); });
        // The inactive technician is appended so the combo can show and keep him. The name falls
        // back to the code's text when the lookup finds no name; a failed lookup leaves the name
        // empty. Example: code 17, absent from the active list, adds one item with data 17 and
        // selects it.
        responsavel_->addItem(nome, responsavel.toInt());
        i = responsavel_->count() - 1;
    }
    responsavel_->setCurrentIndex(i);
    marca(prioridade_, r.inteiro(QStringLiteral("PRIORIDADE")));
    marca(situacao_, r.inteiro(QStringLiteral("STATUS")));
    // The stored evaluation is trimmed before matching it against the items' text data. A value
    // that matches nothing, such as an empty one, selects the blank item.
    const int a = avaliacao_->findData(r.texto(QStringLiteral("AVALIACAO")).trimmed());
    avaliacao_->setCurrentIndex(a < 0 ? 0 : a);
    mostraConclusao();
    // The grids follow the shown record's key. With no key they get none, which empties them and
    // turns their buttons off.
    const auto chave = modelo().chaveAtual();
    const std::optional<int> agenda = chave ? std::optional<int>(int(*chave)) : std::nullopt;
    tecnicos_->mostraTarefa(agenda);
    equipamentos_->mostraTarefa(agenda);
    anotacoes_->mostraTarefa(agenda);
}

// Only these inputs are enabled or disabled here; the "w_" inputs are left untouched by this
// method.
void CadastroTarefa::estadoMudou(ui::EstadoRegistro estado) {
    const bool editando = estado != ui::EstadoRegistro::Navegando;
    responsavel_->setEnabled(editando);
    avaliacao_->setEnabled(editando);
    for (QButtonGroup* g : {prioridade_, situacao_})
        for (QAbstractButton* b : g->buttons()) b->setEnabled(editando);
    // A new task gets its defaults from novaTarefa for the current moment: date, time, priority 1
    // and situation 0 when it gives none, the first maintenance type and no responsible. The grids
    // get no task because the new record has no key yet, so lines can't be added while it is being
    // included.
    if (estado == ui::EstadoRegistro::Incluindo) {
        const data::Registro novo = novaTarefa(QDateTime::currentDateTime());
        for (const QString& c : {QStringLiteral("DATA"), QStringLiteral("HORA")})
            if (QWidget* w = campo(c)) ui::vinculo::escreve(w, novo.valor(c));
        if (QWidget* w = campo(QStringLiteral("TIPO"))) ui::vinculo::escreve(w, tiposManutencao().value(0));
        responsavel_->setCurrentIndex(0);
        prioridade_->button(int(novo.inteiro(QStringLiteral("PRIORIDADE")).value_or(1)))->setChecked(true);
        situacao_->button(int(novo.inteiro(QStringLiteral("STATUS")).value_or(0)))->setChecked(true);
        avaliacao_->setCurrentIndex(avaliacao_->findData(novo.texto(QStringLiteral("AVALIACAO"))));
        for (GradeLinhasTarefa* g : {tecnicos_, equipamentos_, anotacoes_}) g->mostraTarefa(std::nullopt);
        if (QWidget* w = campo(QStringLiteral("DATA"))) w->setFocus();
    }
}

// With no situation checked (-1), the group is hidden as well.
void CadastroTarefa::mostraConclusao() { conclusao_->setVisible(situacao_->checkedId() == kConcluido); }

// Copies only a saved task, only while browsing, and only for an administrator or a user who may
// include. It moves to the copy's key returned by copiaTarefa only when protegido reports that the
// copy ran without error.
void CadastroTarefa::copiar() {
    const auto chave = modelo().chaveAtual();
    if (!chave || estado() != ui::EstadoRegistro::Navegando) return;
    const data::DireitoAcesso& d = contexto().direitos;
    if (!contexto().dados.administrador() && !d.podeIncluir()) return;
    int nova = 0;
    if (contexto().protegido([&] { nova = LinhasDaTarefa(patrim_, contexto().dados.usuarioEmUso()).copiaTarefa(int(*chave)); }))
        vaiPara(nova);
}

}  // namespace agenda
