/*
 * Lets the user choose records of the finance database and post them to the ledger in two steps.
 * filtro turns the controls into a FiltroFinanceiro. efetuarSelecao validates it, asks
 * importacao() for a plan, keeps it in plano_ and lists it. importar then runs that plan from a
 * starting row, with a cancellable progress callback. importar only works after a selection has
 * produced plano_; a successful import selects again to refresh the list. The second tab instead
 * lists titles not yet imported, through listarNaoImportados.
 */
#include "imports/ui/importa_notas_financeiro.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/session/registro.h"
#include "imports/selecao_financeiro.h"

namespace imports {

namespace {

// Date editors share the dd/MM/yyyy format and a calendar popup.
QDateEdit* campoData(const QDate& data, const char* nome, QWidget* pai) {
    auto* d = new QDateEdit(data, pai);
    d->setObjectName(QString::fromLatin1(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Every checkbox built here starts ticked.
QCheckBox* marcado(const QString& texto, const char* nome, QWidget* pai) {
    auto* c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(true);
    return c;
}

// Read-only and selected by whole rows. The default six headers match the six cells preencheLista
// writes; listaNaoImportados passes its own six.
QTableWidget* tabelaDeRegistros(const char* nome, QWidget* pai,
                                const QStringList& colunas = {QStringLiteral("Origem"), QStringLiteral("Número"),
                                                              QStringLiteral("Data"), QStringLiteral("Valor"),
                                                              QStringLiteral("Histórico"), QStringLiteral("Situação")}) {
    auto* t = new QTableWidget(0, int(colunas.size()), pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setHorizontalHeaderLabels(colunas);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setAlternatingRowColors(true);
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->setVisible(false);
    return t;
}

}  // namespace

TImportaNotasFinanceiro::TImportaNotasFinanceiro(ui::ContextoJanela contexto, fb::Attachment* financeiro, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), financeiro_(financeiro) {
    setObjectName(QStringLiteral("TImportaNotasFinanceiro"));
    setWindowTitle(QStringLiteral("Importar Notas do Financeiro"));
    auto* layout = new QVBoxLayout(this);

    auto* painel = new QGroupBox(QStringLiteral("Importação de Dados do Sistema Financeiro"), this);
    auto* grade = new QGridLayout(painel);
    const FiltroFinanceiro inicial = filtroInicialFinanceiro(QDate::currentDate());
    de_ = campoData(inicial.de, "DateTimePicker1", painel);
    ate_ = campoData(inicial.ate, "DateTimePicker2", painel);
    tipoData_ = new QComboBox(painel);
    tipoData_->setObjectName(QStringLiteral("TipoData"));
    // Index 1 (Data da Conciliação) is what filtro reads as pelaConciliacao.
    tipoData_->addItems({QStringLiteral("Data Emissão"), QStringLiteral("Data da Conciliação")});
    grade->addWidget(new QLabel(QStringLiteral("Data Inicial"), painel), 0, 0);
    grade->addWidget(de_, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data Final"), painel), 0, 2);
    grade->addWidget(ate_, 0, 3);
    grade->addWidget(new QLabel(QStringLiteral("Tipo de Data"), painel), 0, 4);
    grade->addWidget(tipoData_, 0, 5);

    movimentos_ = marcado(QStringLiteral("Movimento Bancário/Caixa"), "movimentos", painel);
    transferencias_ = marcado(QStringLiteral("Transferências"), "transferencias", painel);
    titulos_ = marcado(QStringLiteral("Contas a Pagar/Receber"), "titulos", painel);
    baixas_ = marcado(QStringLiteral("Glosa/Perda"), "baixas", painel);
    grade->addWidget(movimentos_, 1, 0, 1, 2);
    grade->addWidget(transferencias_, 1, 2, 1, 2);
    grade->addWidget(titulos_, 2, 0, 1, 2);
    grade->addWidget(baixas_, 2, 2, 1, 2);

    auto* custos = new QGroupBox(QStringLiteral(" Centro de Custos "), painel);
    custos->setObjectName(QStringLiteral("w_Custos"));
    auto* linhaCustos = new QHBoxLayout(custos);
    todos_ = marcado(QStringLiteral("Todos"), "w_TodosCustos", custos);
    centroDe_ = new QSpinBox(custos);
    centroDe_->setObjectName(QStringLiteral("w_Custos1"));
    centroAte_ = new QSpinBox(custos);
    centroAte_->setObjectName(QStringLiteral("w_Custos2"));
    for (QSpinBox* s : {centroDe_, centroAte_}) {
        s->setRange(0, 999999);
        s->setToolTip(QStringLiteral("Código Resumido"));
        s->setEnabled(false);
    }
    linhaCustos->addWidget(todos_);
    linhaCustos->addWidget(new QLabel(QStringLiteral("Conta Inicial"), custos));
    linhaCustos->addWidget(centroDe_);
    linhaCustos->addWidget(new QLabel(QStringLiteral("Conta Final"), custos));
    linhaCustos->addWidget(centroAte_);
    grade->addWidget(custos, 1, 4, 2, 2);

    comConta_ = new QCheckBox(QStringLiteral("Conta corrente"), painel);
    comConta_->setObjectName(QStringLiteral("CheckBox2"));
    conta_ = new QComboBox(painel);
    conta_->setObjectName(QStringLiteral("DBLConta"));
    conta_->setEnabled(false);
    comPortador_ = new QCheckBox(QStringLiteral("Portador"), painel);
    comPortador_->setObjectName(QStringLiteral("CheckBox3"));
    portador_ = new QLineEdit(painel);
    portador_->setObjectName(QStringLiteral("edPortador"));
    portador_->setEnabled(false);
    comTipo_ = new QCheckBox(QStringLiteral("Filtrar por Tipo"), painel);
    comTipo_->setObjectName(QStringLiteral("CheckBox4"));
    tipo_ = new QComboBox(painel);
    tipo_->setObjectName(QStringLiteral("EdTipo"));
    // Index 0 (Saída) becomes "S" in filtro and index 1 (Entrada) becomes "E".
    tipo_->addItems({QStringLiteral("Saída"), QStringLiteral("Entrada")});
    tipo_->setEnabled(false);
    grade->addWidget(comConta_, 3, 0);
    grade->addWidget(conta_, 3, 1, 1, 3);
    grade->addWidget(comPortador_, 4, 0);
    grade->addWidget(portador_, 4, 1, 1, 3);
    grade->addWidget(comTipo_, 5, 0);
    grade->addWidget(tipo_, 5, 1);
    doUsuario_ = new QCheckBox(QStringLiteral("Somente Lançamentos do Usuário"), painel);
    doUsuario_->setObjectName(QStringLiteral("CheckBox5"));
    estoque_ = new QCheckBox(QStringLiteral("Somente contas de Estoque"), painel);
    estoque_->setObjectName(QStringLiteral("cbContaEstoque"));
    emissaoNoHistorico_ = new QCheckBox(QStringLiteral("No Historico Emissão/Competência"), painel);
    emissaoNoHistorico_->setObjectName(QStringLiteral("CheckBox8"));
    {
        const data::Dados& dados = contexto_.dados;
        // Built the same way as in importacao(), so the controls start from the same parameters
        // the import uses.
        const ParametrosFinanceiro p =
            ParametrosFinanceiro::de([&dados](const QString& nome) { return dados.LerParametro(nome); },
                                     dados.empresa().valor(QStringLiteral("CNPJ")).toString());
        emissaoNoHistorico_->setChecked(p.emissaoNoHistorico);
        // Hiding alone would still leave the box ticked, so it is unticked too and filtro reports
        // baixas as false.
        if (p.ocultaGlosaPerda) {
            baixas_->setChecked(false);
            baixas_->hide();
        }
    }
    inicio_ = marcado(QStringLiteral("Inicio"), "CheckBox7", painel);
    inicio_->setToolTip(QStringLiteral("Importar desde o inicio da seleção"));
    grade->addWidget(doUsuario_, 3, 4, 1, 2);
    grade->addWidget(estoque_, 4, 4, 1, 2);
    grade->addWidget(emissaoNoHistorico_, 5, 4, 1, 2);
    grade->addWidget(inicio_, 5, 2);
    grade->addWidget(new QLabel(QStringLiteral("Buscar por lançamento"), painel), 6, 0);
    numeros_ = new QLineEdit(painel);
    numeros_->setObjectName(QStringLiteral("Memo1"));
    numeros_->setToolTip(QStringLiteral("Separado por vírgula Ex.: 89098, 78967, 789987"));
    grade->addWidget(numeros_, 6, 1, 1, 5);
    layout->addWidget(painel);

    auto* botoes = new QHBoxLayout;
    selecionar_ = new QPushButton(QStringLiteral("Efetuar Seleção"), this);
    selecionar_->setObjectName(QStringLiteral("BitBtn4"));
    importar_ = new QPushButton(QStringLiteral("Importar"), this);
    importar_->setObjectName(QStringLiteral("Incluir"));
    importar_->setToolTip(QStringLiteral("Importar Lançamentos do Financeiro para o Contábil"));
    // Importar stays disabled until efetuarSelecao produces a plan with something to post or
    // relink; Cancelar is enabled only while importar runs.
    importar_->setEnabled(false);
    cancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar_->setObjectName(QStringLiteral("cancelar"));
    cancelar_->setEnabled(false);
    rotuloProgresso_ = new QLabel(QStringLiteral("Progresso"), this);
    progresso_ = new QProgressBar(this);
    progresso_->setObjectName(QStringLiteral("ProgressBar1"));
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    botoes->addWidget(selecionar_);
    botoes->addWidget(importar_);
    botoes->addWidget(rotuloProgresso_);
    botoes->addWidget(progresso_, 1);
    botoes->addWidget(cancelar_);
    layout->addLayout(botoes);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl2"));
    auto* registros = new QWidget(paginas_);
    auto* layoutRegistros = new QVBoxLayout(registros);
    layoutRegistros->addWidget(new QLabel(QStringLiteral("Registros selecionados"), registros));
    selecao_ = tabelaDeRegistros("listaSelecao", registros);
    layoutRegistros->addWidget(selecao_, 2);
    layoutRegistros->addWidget(new QLabel(QStringLiteral("Registros importados"), registros));
    importados_ = tabelaDeRegistros("listaImportados", registros);
    layoutRegistros->addWidget(importados_, 1);
    paginas_->addTab(registros, QStringLiteral("Caixa/Bancos/CPR"));
    // efetuarSelecao fills this page instead of planning when it is the current tab.
    naoImportados_ = tabelaDeRegistros("listaNaoImportados", paginas_,
                                       {QStringLiteral("Indice"), QStringLiteral("Tipo"), QStringLiteral("Emissão"),
                                        QStringLiteral("Valor"), QStringLiteral("Contabil"), QStringLiteral("OKCONT")});
    paginas_->addTab(naoImportados_, QStringLiteral("Títulos não Importados"));
    layout->addWidget(paginas_, 1);

    // Run after conta_ exists; each entry carries CONTA as item data, which filtro reads back.
    carregaContas();
    connect(todos_, &QCheckBox::toggled, this, [this](bool todos) {
        centroDe_->setEnabled(!todos);
        centroAte_->setEnabled(!todos);
    });
    connect(comConta_, &QCheckBox::toggled, conta_, &QWidget::setEnabled);
    connect(comPortador_, &QCheckBox::toggled, this, [this](bool com) {
        portador_->setEnabled(com);
        // Clearing on untick keeps an old portador from reappearing when the box is ticked again.
        if (!com) portador_->clear();
    });
    connect(comTipo_, &QCheckBox::toggled, this, [this](bool com) {
        tipo_->setEnabled(com);
        if (com) tipo_->setCurrentIndex(0);
    });
    // "Importar" and "Inicio" belong to the records to import.
    connect(paginas_, &QTabWidget::currentChanged, this, [this](int pagina) {
        importar_->setVisible(pagina == 0);
        inicio_->setVisible(pagina == 0);
    });
    connect(selecionar_, &QPushButton::clicked, this, &TImportaNotasFinanceiro::efetuarSelecao);
    connect(importar_, &QPushButton::clicked, this, &TImportaNotasFinanceiro::importar);
    connect(cancelar_, &QPushButton::clicked, this, &TImportaNotasFinanceiro::cancelar);
}

// Fields whose checkbox is unticked keep FiltroFinanceiro's defaults. When the number list does
// not parse, f.numeros stays default and the message goes to erro if it was given;
// listarNaoImportados passes none, so a bad list is ignored there.
FiltroFinanceiro TImportaNotasFinanceiro::filtro(QString* erro) const {
    FiltroFinanceiro f;
    f.de = de_->date();
    f.ate = ate_->date();
    f.pelaConciliacao = tipoData_->currentIndex() == 1;
    f.movimentos = movimentos_->isChecked();
    f.transferencias = transferencias_->isChecked();
    f.titulos = titulos_->isChecked();
    f.baixas = baixas_->isChecked();
    if (!todos_->isChecked()) {
        f.deptoDe = centroDe_->value();
        f.deptoAte = centroAte_->value();
    }
    // The index check skips an empty combo, as happens without a finance database or accounts.
    if (comConta_->isChecked() && conta_->currentIndex() >= 0) f.contaCorrente = conta_->currentData().toInt();
    if (comPortador_->isChecked()) f.portador = portador_->text().trimmed();
    if (comTipo_->isChecked()) f.tipo = tipo_->currentIndex() == 0 ? QStringLiteral("S") : QStringLiteral("E");
    if (doUsuario_->isChecked()) f.usuario = contexto_.dados.usuarioEmUso();
    f.somenteEstoque = estoque_->isChecked();
    f.emissaoNoHistorico = emissaoNoHistorico_->isChecked();
    if (const auto numeros = leListaDeNumeros(numeros_->text())) f.numeros = *numeros;
    else if (erro) *erro = QStringLiteral("Buscar por lançamento: informe números separados por vírgula (Ex.: 89098, 78967, 789987).");
    return f;
}

// Clears first, so calling it again never duplicates entries; a null CONTA is stored as 0.
void TImportaNotasFinanceiro::carregaContas() {
    conta_->clear();
    if (!financeiro_) return;
    contexto_.protegido([&] {
        fb::Transaction tx(*financeiro_, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(*financeiro_, tx,
                         QStringLiteral("SELECT A_NOME, CONTA FROM CONTAS WHERE CONTAS IS NOT NULL ORDER BY A_NOME"));
        auto rs = st.executeQuery();
        while (rs.next()) conta_->addItem(rs.text(0).trimmed(), rs.getInt(1).value_or(0));
    });
}

// Builds a fresh ImportacaoFinanceiro per call and dereferences financeiro_. efetuarSelecao checks
// the pointer before planning, and importar needs a plano_ that only such a selection sets.
ImportacaoFinanceiro TImportaNotasFinanceiro::importacao() const {
    const data::Dados& dados = contexto_.dados;
    const QDate trava = dados.empresa().valor(QStringLiteral("TRAVACONTABIL")).toDate();
    return ImportacaoFinanceiro(dados.contabil(), *financeiro_,
                                ParametrosFinanceiro::de([&dados](const QString& nome) { return dados.LerParametro(nome); },
                                                         dados.empresa().valor(QStringLiteral("CNPJ")).toString()),
                                trava.isValid() ? std::optional<QDate>(trava) : std::nullopt);
}

void TImportaNotasFinanceiro::preencheLista(QTableWidget* tabela, const std::vector<LinhaSelecaoFinanceiro>& linhas) {
    // Dropping to zero rows first discards the old items; an empty vector just clears the table.
    tabela->setRowCount(0);
    tabela->setRowCount(static_cast<int>(linhas.size()));
    for (int r = 0; r < static_cast<int>(linhas.size()); ++r) {
        const LinhaSelecaoFinanceiro& l = linhas[static_cast<size_t>(r)];
        const QString celulas[] = {l.origem, l.numero, l.data, l.valor, l.historico, l.situacao};
        for (int c = 0; c < 6; ++c) tabela->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
}

void TImportaNotasFinanceiro::listarNaoImportados() {
    using Kind = data::MessageService::Kind;
    naoImportados_->setRowCount(0);
    if (!financeiro_) {
        contexto_.mensagens.show(Kind::Error, QStringLiteral("O banco de dados do sistema financeiro não está configurado."));
        return;
    }
    const FiltroFinanceiro f = filtro();
    // The date range is checked here, and validaFiltroFinanceiro is only used to word the message.
    if (!f.de.isValid() || !f.ate.isValid() || f.ate < f.de) {
        contexto_.mensagens.show(Kind::Error, validaFiltroFinanceiro(f));
        return;
    }
    std::vector<RegistroNaoImportado> registros;
    // If the query throws inside protegido, registros stays empty and so does the table.
    contexto_.protegido([&] { registros = registrosNaoImportados(contexto_.dados.contabil(), *financeiro_, f.de, f.ate); });
    naoImportados_->setRowCount(int(registros.size()));
    for (int r = 0; r < int(registros.size()); ++r) {
        const RegistroNaoImportado& n = registros[size_t(r)];
        const QString celulas[] = {QString::number(n.indice), n.tipo, n.emissao.toString(QStringLiteral("dd/MM/yyyy")),
                                   n.valor.format(), n.contabil(), n.okCont()};
        for (int c = 0; c < 6; ++c) naoImportados_->setItem(r, c, new QTableWidgetItem(celulas[c]));
    }
}

void TImportaNotasFinanceiro::efetuarSelecao() {
    using Kind = data::MessageService::Kind;
    if (paginas_->currentIndex() == 1) {
        listarNaoImportados();
        return;
    }
    importar_->setEnabled(false);
    // The plan and the list are reset before any check, so a failed selection leaves nothing
    // importable.
    plano_.reset();
    preencheLista(selecao_, {});
    if (!financeiro_) {
        contexto_.mensagens.show(Kind::Error, QStringLiteral("O banco de dados do sistema financeiro não está configurado."));
        return;
    }
    QString erroNumeros;
    const FiltroFinanceiro f = filtro(&erroNumeros);
    // A bad number list is reported ahead of the other filter checks; an empty message means the
    // filter is valid.
    if (const QString erro = erroNumeros.isEmpty() ? validaFiltroFinanceiro(f) : erroNumeros; !erro.isEmpty()) {
        contexto_.mensagens.show(Kind::Error, erro);
        return;
    }
    rotuloProgresso_->setText(QStringLiteral("Validando a consulta"));
    progresso_->setRange(0, 0);
    // Lets the label and the busy bar repaint before planeja blocks the window.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    contexto_.protegido([&] { plano_ = importacao().planeja(f); });
    progresso_->setRange(0, 1);
    progresso_->setValue(0);
    rotuloProgresso_->setText(QStringLiteral("Progresso"));
    // plano_ stays empty when planeja threw inside protegido.
    if (!plano_) return;
    if (!plano_->recusaGeral.isEmpty()) {
        contexto_.mensagens.show(Kind::Error, plano_->recusaGeral);
        return;
    }
    preencheLista(selecao_, linhasDaSelecao(*plano_));
    const bool podeIncluir = contexto_.dados.administrador() || contexto_.direitos.podeIncluir();
    // E.g. a plan with 0 postings and 2 relinks still enables Importar for a user who may include.
    importar_->setEnabled(podeIncluir && plano_->aLancar() + plano_->aReligar() > 0);
}

void TImportaNotasFinanceiro::importar() {
    using Kind = data::MessageService::Kind;
    if (!plano_ || plano_->itens.empty()) {
        contexto_.mensagens.show(Kind::Error, QStringLiteral("Não existe nenhum registro selecionado"));
        return;
    }
    // "Inicio" unticked: from the current row of the list on.
    const size_t inicio = inicio_->isChecked() ? 0 : size_t(std::max(0, selecao_->currentRow()));
    bool ignorarRecusados = false;
    // Refused rows from the start row on need confirmation: a No aborts, and a Yes tells importa
    // to skip them.
    if (plano_->recusados(inicio) > 0) {
        if (!contexto_.mensagens.ask(Kind::Warning, perguntaRecusados(*plano_))) return;
        ignorarRecusados = true;
    }
    cancelado_ = false;
    importar_->setEnabled(false);
    selecionar_->setEnabled(false);
    cancelar_->setEnabled(true);
    // E.g. 5 to post and 1 to relink from inicio gives a 0..6 bar.
    const int total = plano_->aLancar(inicio) + plano_->aReligar(inicio);
    progresso_->setRange(0, total);
    progresso_->setValue(0);
    ResultadoFinanceiro r;
    const data::Dados& dados = contexto_.dados;
    contexto_.protegido([&] {
        r = importacao().importa(*plano_, ledger::AutorGravacao(dados.usuarioEmUso(), contexto_.direitos), ignorarRecusados,
                                 [this](int feitos, int) {
                                     progresso_->setValue(feitos);
                                     // Unlike the other processEvents calls, this one does not
                                     // exclude user input, so a click on Cancelar can be handled
                                     // mid-import. The callback answers !cancelado_ to importa.
                                     QApplication::processEvents();
                                     if (aoGravar_) aoGravar_(feitos, progresso_->maximum());
                                     return !cancelado_;
                                 },
                                 inicio);
    });
    cancelar_->setEnabled(false);
    selecionar_->setEnabled(true);
    // The bar is shown full on success and empty otherwise.
    progresso_->setValue(r.gravado ? total : 0);
    // The imported list is filled from the plan and the result whether or not the write succeeded.
    preencheLista(importados_, linhasImportadas(*plano_, r));
    if (r.gravado) {
        contexto_.mensagens.show(Kind::Information, r.mensagem);
        // Selecting again reloads the list from the database and resets plano_ and the buttons.
        efetuarSelecao();
    } else if (!r.mensagem.isEmpty()) {
        // Cancellation is a warning, other failures an error; Importar is re-enabled to retry the
        // same plan. With an empty message nothing is shown and Importar stays disabled until a
        // new selection.
        contexto_.mensagens.show(r.cancelado ? Kind::Warning : Kind::Error, r.mensagem);
        importar_->setEnabled(true);
    }
}

}  // namespace imports
