/*
 * The agenda window is a tab widget holding the task form, a diary of task cards filtered by date
 * range and options, and weekly and monthly grids. Every task list is read through a LeitorAgenda
 * on an attachment of its own, with each view asking on its own channel; chegou routes each
 * delivered list back to the view that asked. filtro_ holds the options last applied with Filtrar
 * and is copied into each read, with the view's own dates replacing de and ate. Double-clicking a
 * card or a grid cell opens that task in the Cadastro tab.
 */
#include "agenda/ui/cad_agenda.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

#include "agenda/cadastro_agenda.h"
#include "agenda/codigos_agenda.h"
#include "agenda/ui/cadastro_tarefa.h"
#include "data/fb/attachment.h"

namespace agenda {

namespace cad_agenda_aux {

const QString kData = QStringLiteral("dd/MM/yyyy");
const QString kHora = QStringLiteral("HH:mm");

// A missing time gives empty text, so a card can read " às " with nothing around it.
QString hora(const std::optional<QTime>& h) { return h ? h->toString(kHora) : QString(); }

// Each item carries its code in Qt::UserRole, and all items start unchecked. With nothing checked,
// the filter applies no condition on that field.
QListWidget* listaDeMarcar(const std::vector<CodigoTexto>& opcoes, QWidget* pai) {
    auto* l = new QListWidget(pai);
    for (const CodigoTexto& c : opcoes) {
        auto* item = new QListWidgetItem(c.texto, l);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, c.codigo);
    }
    return l;
}

// Returns the codes of the checked items in list order.
QList<int> marcados(const QListWidget* l) {
    QList<int> r;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->checkState() == Qt::Checked) r << l->item(i)->data(Qt::UserRole).toInt();
    return r;
}

// 3 is shown red, 2 purple, and every other priority black.
QColor corDaPrioridade(int prioridade) {
    if (prioridade == 3) return QColor(Qt::red);
    if (prioridade == 2) return QColor(128, 0, 128);
    return QColor(Qt::black);
}

// The days a grid shows for the date chosen above it: the week from its Monday; the month
// from the Monday of its first week, six weeks.
struct DiasDaGrade {
    QDate inicio, fim;
};
// For example, a weekly grid whose base is a Wednesday (dayOfWeek 3) starts two days earlier, on
// the Monday, and ends six days later. For a month whose first day is a Sunday (7), the grid
// starts six days before it. Six rows always cover 42 days.
DiasDaGrade diasDaGrade(bool mensal, const QDate& base, int semanas) {
    const QDate primeiroDia = mensal ? QDate(base.year(), base.month(), 1) : base;
    const QDate inicio = primeiroDia.addDays(1 - primeiroDia.dayOfWeek());
    return {inicio, inicio.addDays(semanas * 7 - 1)};
}

}  // namespace cad_agenda_aux

// Builds eight lines in a fixed order; an empty field leaves an empty line. Conclusão is
// simplified so that it fits on one line.
QString textoDoCartao(const TarefaListada& t) {
    using namespace cad_agenda_aux;
    QStringList linhas;
    linhas << t.data.toString(kData) + QStringLiteral(" - ") + t.tipo;
    QString horario = hora(t.hora) + QStringLiteral(" às ") + hora(t.horaFim);
    if (t.dataFim) horario += QStringLiteral(" (") + t.dataFim->toString(kData) + u')';
    linhas << horario;
    linhas << t.situacao();
    linhas << QStringLiteral("Responsável: ") + t.nomeResponsavel;
    linhas << t.prioritexto();
    linhas << t.descricao;
    linhas << t.patrimonio;
    linhas << QStringLiteral("Conclusão: ") + t.conclusao.simplified();
    return linhas.join(u'\n');
}

TCad_Agenda::TCad_Agenda(ui::ContextoJanela contexto, fb::Attachment& patrim, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), patrim_(patrim) {
    setWindowTitle(QStringLiteral("Agenda de Manutenção"));
    // The reader gets a copy of the window's connection parameters under another name and opens
    // its own attachment from them. patrim_ stays with the form and the combo fills.
    fb::ConnectionParams p = patrim_.params();
    p.name = QStringLiteral("PatrimAgenda");
    leitor_ = std::make_unique<LeitorAgenda>(p);
    connect(leitor_.get(), &LeitorAgenda::lida, this, &TCad_Agenda::chegou);
    // The error is rethrown inside contexto_.protegido so that it goes through the window's error
    // handling.
    connect(leitor_.get(), &LeitorAgenda::falhou, this, [this](LeitorAgenda::Canal, const QString& erro) {
        contexto_.protegido([&] { throw std::runtime_error(erro.toStdString()); });
    });
    abas_ = new QTabWidget(this);
    cadastro_ = new CadastroTarefa(patrim, contexto_, abas_);
    abas_->addTab(cadastro_, QStringLiteral("Cadastro"));
    abas_->addTab(montaDiario(), QStringLiteral("Diário"));
    abas_->addTab(montaGrade(false), QStringLiteral("Semanal"));
    abas_->addTab(montaGrade(true), QStringLiteral("Mensal"));
    // The Anual and Programação tabs are empty widgets.
    abas_->addTab(new QWidget(abas_), QStringLiteral("Anual"));
    abas_->addTab(new QWidget(abas_), QStringLiteral("Programação"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(abas_);
    // Connected after the tabs are added, so adding them triggers no read. A grid is read only
    // when its tab is shown, and again whenever its date changes.
    connect(abas_, &QTabWidget::currentChanged, this, [this](int i) {
        if (abas_->tabText(i) == u"Semanal") leGrade(false);
        else if (abas_->tabText(i) == u"Mensal") leGrade(true);
    });
    abas_->setCurrentIndex(0);
    // Runs last because it reads inicio_ and fim_, which montaDiario creates.
    leDiario();
}

TCad_Agenda::~TCad_Agenda() {
    // The timer stops first so that no filtrar runs during teardown. Disconnecting keeps a late
    // result from reaching widgets being destroyed, and the reset waits in LeitorAgenda's
    // destructor.
    temporizador_->stop();
    // The read in flight ends within the attachment's own time; its result is dropped.
    leitor_->disconnect(this);
    leitor_.reset();
}

QWidget* TCad_Agenda::montaDiario() {
    using namespace cad_agenda_aux;
    auto* diario = new QWidget(abas_);
    // The default range covers the last seven days plus today.
    inicio_ = new QDateEdit(QDate::currentDate().addDays(-7), diario);
    fim_ = new QDateEdit(QDate::currentDate(), diario);
    for (QDateEdit* d : {inicio_, fim_}) {
        d->setDisplayFormat(kData);
        d->setCalendarPopup(true);
        // Every date change asks for a read; the reader drops the ones that are superseded.
        connect(d, &QDateEdit::dateChanged, this, [this] { leDiario(); });
    }
    auto* volta = new QPushButton(QStringLiteral("<<"), diario);
    auto* avanca = new QPushButton(QStringLiteral(">>"), diario);
    volta->setObjectName(QStringLiteral("<<"));
    avanca->setObjectName(QStringLiteral(">>"));
    connect(volta, &QPushButton::clicked, this, [this] { moveDias(-1); });
    connect(avanca, &QPushButton::clicked, this, [this] { moveDias(1); });
    auto* datas = new QHBoxLayout;
    datas->addWidget(new QLabel(QStringLiteral("Início"), diario));
    datas->addWidget(inicio_);
    datas->addWidget(new QLabel(QStringLiteral("Final"), diario));
    datas->addWidget(fim_);
    datas->addWidget(volta);
    datas->addWidget(avanca);
    datas->addStretch();

    cartoes_ = new QListWidget(diario);
    cartoes_->setObjectName(QStringLiteral("Cartoes"));
    cartoes_->setViewMode(QListView::IconMode);
    cartoes_->setFlow(QListView::LeftToRight);
    cartoes_->setWrapping(true);
    cartoes_->setResizeMode(QListView::Adjust);
    cartoes_->setMovement(QListView::Static);
    cartoes_->setWordWrap(true);
    // Grid cells are 250 by 170, and mostraCartoes sizes each card at 240 by 160 to fit inside
    // them.
    cartoes_->setGridSize(QSize(250, 170));
    cartoes_->setSpacing(6);
    connect(cartoes_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { abreTarefa(item->data(Qt::UserRole).toInt()); });

    auto* painel = new QWidget(diario);
    auto* lp = new QVBoxLayout(painel);
    auto* caixaSituacao = new QGroupBox(QStringLiteral(" Situação "), painel);
    situacoes_ = listaDeMarcar(situacoes(), caixaSituacao);
    (new QVBoxLayout(caixaSituacao))->addWidget(situacoes_);
    auto* caixaPrioridade = new QGroupBox(QStringLiteral(" Prioridade "), painel);
    prioridades_ = listaDeMarcar(prioridades(), caixaPrioridade);
    (new QVBoxLayout(caixaPrioridade))->addWidget(prioridades_);
    auto* caixaFiltro = new QGroupBox(QStringLiteral(" Fitro "), painel);
    porResponsavel_ = new QCheckBox(QStringLiteral("Responsável"), caixaFiltro);
    responsavel_ = new QComboBox(caixaFiltro);
    porEquipamento_ = new QCheckBox(QStringLiteral("Equipamento"), caixaFiltro);
    equipamento_ = new QComboBox(caixaFiltro);
    // The combos are filled once, at construction. A failure goes to contexto_.protegido, and the
    // combos keep whatever had been added.
    contexto_.protegido([this] {
        for (const auto& [codigo, nome] : tecnicosAtivos(patrim_)) responsavel_->addItem(nome, codigo);
        for (const auto& [codigo, nome] : equipamentos(patrim_))
            equipamento_->addItem(QString::number(codigo) + QStringLiteral(" - ") + nome, codigo);
    });
    auto* lf = new QVBoxLayout(caixaFiltro);
    lf->addWidget(porResponsavel_);
    lf->addWidget(responsavel_);
    lf->addWidget(porEquipamento_);
    lf->addWidget(equipamento_);
    auto* filtrarBotao = new QPushButton(QStringLiteral("Filtrar"), painel);
    filtrarBotao->setObjectName(QStringLiteral("Filtrar"));
    connect(filtrarBotao, &QPushButton::clicked, this, [this] { filtrar(); });
    automatico_ = new QCheckBox(QStringLiteral("Automático"), painel);
    temporizador_ = new QTimer(this);
    // 30000 ms is 30 seconds. The timer runs only while Automático is checked, and each tick
    // rebuilds the filter from the widgets.
    temporizador_->setInterval(30000);
    connect(temporizador_, &QTimer::timeout, this, [this] { filtrar(); });
    connect(automatico_, &QCheckBox::toggled, this, [this](bool ligado) {
        if (ligado) temporizador_->start();
        else temporizador_->stop();
    });
    lp->addWidget(caixaSituacao);
    lp->addWidget(caixaPrioridade);
    lp->addWidget(caixaFiltro);
    lp->addWidget(filtrarBotao);
    lp->addWidget(automatico_);
    lp->addStretch();
    painel->setMaximumWidth(260);

    auto* corpo = new QHBoxLayout;
    corpo->addWidget(cartoes_, 1);
    corpo->addWidget(painel);
    auto* l = new QVBoxLayout(diario);
    l->addLayout(datas);
    l->addLayout(corpo);
    return diario;
}

QWidget* TCad_Agenda::montaGrade(bool mensal) {
    auto* aba = new QWidget(abas_);
    auto* data = new QDateEdit(QDate::currentDate(), aba);
    data->setDisplayFormat(cad_agenda_aux::kData);
    auto* volta = new QPushButton(QStringLiteral("<<"), aba);
    auto* avanca = new QPushButton(QStringLiteral(">>"), aba);
    // 6 by 7 for a month and 1 by 7 for a week. leGrade and mostraGrade take the span from
    // rowCount.
    auto* grade = new QTableWidget(mensal ? 6 : 1, 7, aba);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setWordWrap(true);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grade->setHorizontalHeaderLabels({QStringLiteral("Segunda"), QStringLiteral("Terça"), QStringLiteral("Quarta"),
                                      QStringLiteral("Quinta"), QStringLiteral("Sexta"), QStringLiteral("Sábado"),
                                      QStringLiteral("Domingo")});
    (mensal ? dataMes_ : dataSemana_) = data;
    (mensal ? mes_ : semana_) = grade;
    // Changing the date emits dateChanged, which reads the grid again. addMonths clamps to the
    // last valid day, so day 31 may become 30.
    connect(volta, &QPushButton::clicked, this, [data, mensal] {
        data->setDate(mensal ? data->date().addMonths(-1) : data->date().addDays(-7));
    });
    connect(avanca, &QPushButton::clicked, this, [data, mensal] {
        data->setDate(mensal ? data->date().addMonths(1) : data->date().addDays(7));
    });
    connect(data, &QDateEdit::dateChanged, this, [this, mensal] { leGrade(mensal); });
    connect(grade, &QTableWidget::cellDoubleClicked, this, [this, grade](int l, int c) {
        // Only a cell that holds a task key opens one; empty days hold an invalid QVariant.
        if (const QTableWidgetItem* i = grade->item(l, c); i && i->data(Qt::UserRole).isValid())
            abreTarefa(i->data(Qt::UserRole).toInt());
    });
    auto* topo = new QHBoxLayout;
    topo->addWidget(data);
    topo->addWidget(volta);
    topo->addWidget(avanca);
    topo->addStretch();
    auto* l = new QVBoxLayout(aba);
    l->addLayout(topo);
    l->addWidget(grade);
    return aba;
}

void TCad_Agenda::leGrade(bool mensal) {
    // Uses the grid's own date rather than the diary's, but keeps the filtro_ options.
    const QTableWidget* grade = mensal ? mes_ : semana_;
    const auto dias = cad_agenda_aux::diasDaGrade(mensal, (mensal ? dataMes_ : dataSemana_)->date(), grade->rowCount());
    FiltroAgenda f = filtro_;
    f.de = dias.inicio;
    f.ate = dias.fim;
    leitor_->pede(mensal ? LeitorAgenda::Canal::Mensal : LeitorAgenda::Canal::Semanal, f);
}

void TCad_Agenda::mostraGrade(bool mensal, const std::vector<TarefaListada>& tarefas) {
    QTableWidget* grade = mensal ? mes_ : semana_;
    // Only the last read asked arrives, and it was asked for the date shown now.
    const QDate base = (mensal ? dataMes_ : dataSemana_)->date();
    const QDate inicio = cad_agenda_aux::diasDaGrade(mensal, base, grade->rowCount()).inicio;
    grade->clearContents();
    // Cell i goes to row i / 7 and column i % 7. For example, i = 9 is row 1, Tuesday.
    for (int i = 0; i < grade->rowCount() * 7; ++i) {
        const QDate dia = inicio.addDays(i);
        QStringList linhas{dia.toString(QStringLiteral("dd/MM"))};
        // The first task of the day in the listed order (by priority, then INDICE) is the one a
        // double-click opens.
        QVariant primeira;
        for (const TarefaListada& t : tarefas)
            if (t.data == dia) {
                linhas << cad_agenda_aux::hora(t.hora) + u' ' + t.descricao + QStringLiteral(" (") + t.situacao() + u')';
                if (!primeira.isValid()) primeira = t.indice;
            }
        auto* item = new QTableWidgetItem(linhas.join(u'\n'));
        item->setData(Qt::UserRole, primeira);
        // In the monthly grid, days outside the base month are shown grey.
        if (mensal && dia.month() != base.month()) item->setForeground(Qt::gray);
        grade->setItem(i / 7, i % 7, item);
    }
}

void TCad_Agenda::chegou(LeitorAgenda::Canal canal, const std::vector<TarefaListada>& tarefas) {
    switch (canal) {
    case LeitorAgenda::Canal::Diario:
        // The diary's list is kept in tarefas_ for mostraCartoes, while the grids are drawn
        // straight from the delivered list.
        tarefas_ = tarefas;
        mostraCartoes();
        emit diarioLido();
        break;
    case LeitorAgenda::Canal::Semanal:
    case LeitorAgenda::Canal::Mensal:
        mostraGrade(canal == LeitorAgenda::Canal::Mensal, tarefas);
        emit gradeLida(canal == LeitorAgenda::Canal::Mensal);
        break;
    }
}

void TCad_Agenda::filtrar() {
    using namespace cad_agenda_aux;
    // The filter is rebuilt from scratch. An unchecked box, or a combo with no item, leaves that
    // condition unset.
    filtro_ = FiltroAgenda{};
    if (porResponsavel_->isChecked() && responsavel_->currentData().isValid())
        filtro_.responsavel = responsavel_->currentData().toInt();
    if (porEquipamento_->isChecked() && equipamento_->currentData().isValid())
        filtro_.equipamento = equipamento_->currentData().toInt();
    filtro_.situacoes = marcados(situacoes_);
    filtro_.prioridades = marcados(prioridades_);
    // Only the diary is read again now; the grids pick up filtro_ at their next read.
    leDiario();
}

void TCad_Agenda::moveDias(int dias) {
    // Both dates move before the one read.
    const QSignalBlocker b(inicio_);
    inicio_->setDate(inicio_->date().addDays(dias));
    fim_->setDate(fim_->date().addDays(dias));
}

void TCad_Agenda::abreTarefa(int indice) {
    // Loads the task in the form before switching to the Cadastro tab.
    cadastro_->vaiPara(indice);
    abas_->setCurrentIndex(0);
}

void TCad_Agenda::leDiario() {
    FiltroAgenda filtro = filtro_;
    filtro.de = inicio_->date();
    filtro.ate = fim_->date();
    leitor_->pede(LeitorAgenda::Canal::Diario, filtro);
}

void TCad_Agenda::mostraCartoes() {
    // clear() deletes the previous cards. Concluded tasks get a green background and all others a
    // pale yellow.
    cartoes_->clear();
    for (const TarefaListada& t : tarefas_) {
        auto* item = new QListWidgetItem(textoDoCartao(t), cartoes_);
        item->setData(Qt::UserRole, t.indice);
        item->setForeground(cad_agenda_aux::corDaPrioridade(t.prioridade));
        item->setBackground(t.status == kConcluido ? QColor(226, 240, 217) : QColor(255, 250, 220));
        item->setSizeHint(QSize(240, 160));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

}  // namespace agenda
