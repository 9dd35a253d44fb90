/*
 * A widget for browsing and editing the module parameters through a ParametrosDoSistema object. A
 * tree of kinds filters the grid, a search box filters by text once the idle counter decides the
 * typing has settled, and header clicks sort the rows. Every redisplay goes through mostra, which
 * reloads linhas_ from the rules object and refills the grid with its signals blocked, keeping the
 * current row by its key. Cell edits and remark edits are written back one row at a time. Every
 * handler relies on linhas_ matching the grid rows index for index.
 */
#include "sqlreports/ui/busca_configuracao.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/common/mostra_auditoria.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"

namespace sqlreports {

namespace busca_configuracao_impl {
// These are the grid column positions. They must follow the header labels set in the constructor
// and the value order built in mostra.
enum Coluna { cParametro, cDescricao, cValor, cTipo };
}

// The rules object receives the main database, the station and the window's rights. The rights
// also decide below whether the grid and the memo can be edited.
TBuscaConfiguracao::TBuscaConfiguracao(ui::ContextoJanela contexto, EstacaoParametros estacao, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), regras_(contexto_.dados.fatura(), std::move(estacao), contexto_.direitos) {
    setObjectName(QStringLiteral("TBuscaConfiguracao"));
    auto* raiz = new QHBoxLayout(this);
    auto* divisao = new QSplitter;
    raiz->addWidget(divisao);

    auto* caixaTipos = new QGroupBox(QStringLiteral(" Tipo de Parametro "));
    arvore_ = new QTreeWidget;
    arvore_->setHeaderHidden(true);
    arvore_->setToolTip(QStringLiteral("Escolha um dos Tipos de Parametros"));
    (new QVBoxLayout(caixaTipos))->addWidget(arvore_);
    divisao->addWidget(caixaTipos);
    connect(arvore_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { escolheTipo(arvore_->indexOfTopLevelItem(item)); });

    painel_ = new QGroupBox(QStringLiteral("Parametros"));
    auto* lp = new QVBoxLayout(painel_);
    auto* linhaBusca = new QHBoxLayout;
    linhaBusca->addWidget(new QLabel(QStringLiteral("Busca")));
    busca_ = new QLineEdit;
    busca_->setObjectName(QStringLiteral("Busca"));
    linhaBusca->addWidget(busca_, 1);
    auto* recuperar = new QPushButton(QStringLiteral("Recuperar Parametros"));
    linhaBusca->addWidget(recuperar);
    auto* auditoria = new QPushButton(QStringLiteral("Auditoria - F12"));
    // The audit button stays hidden, but the F12 shortcut reaches the same handler.
    auditoria->setVisible(false);
    linhaBusca->addWidget(auditoria);
    lp->addLayout(linhaBusca);
    grade_ = new QTableWidget(0, 4);
    grade_->setHorizontalHeaderLabels(
        {QStringLiteral("Parametro"), QStringLiteral("Descrição"), QStringLiteral("Valor"), QStringLiteral("Tipo")});
    grade_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->verticalHeader()->hide();
    lp->addWidget(grade_, 1);
    auto* caixaObs = new QGroupBox(QStringLiteral(" Observação "));
    observacao_ = new QPlainTextEdit;
    observacao_->setMaximumHeight(80);
    (new QVBoxLayout(caixaObs))->addWidget(observacao_);
    lp->addWidget(caixaObs);
    divisao->addWidget(painel_);
    divisao->setStretchFactor(1, 3);

    timer_ = new QTimer(this);
    timer_->setInterval(75);
    connect(timer_, &QTimer::timeout, this, &TBuscaConfiguracao::tique);
    // Each keystroke or Enter informs the idle counter and restarts the 75 ms timer. The search
    // itself runs only when tique decides it should.
    connect(busca_, &QLineEdit::textEdited, this, [this] {
        contador_.digitou();
        timer_->start();
    });
    connect(busca_, &QLineEdit::returnPressed, this, [this] {
        contador_.confirmou();
        timer_->start();
    });
    connect(recuperar, &QPushButton::clicked, this, [this] { contexto_.protegido([&] { mostra(); }); });
    connect(auditoria, &QPushButton::clicked, this, &TBuscaConfiguracao::mostraAuditoria);
    auto* f12 = new QShortcut(QKeySequence(Qt::Key_F12), this);
    connect(f12, &QShortcut::activated, this, &TBuscaConfiguracao::mostraAuditoria);
    connect(grade_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TBuscaConfiguracao::ordenaPor);
    connect(grade_, &QTableWidget::cellChanged, this, &TBuscaConfiguracao::celulaMudou);
    // When the selection moves to another row, the remark of the row being left (linhaObservacao_)
    // is saved first. Only then does the memo show the new row's text, loaded with the memo's
    // signals blocked.
    connect(grade_, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (anterior != linha) gravaObservacao(linhaObservacao_);
        linhaObservacao_ = linha;
        const QSignalBlocker b(observacao_);
        observacao_->setPlainText(linha >= 0 && linha < int(linhas_.size()) ? linhas_[size_t(linha)].texto : QString());
    });
    // The grid is editable with either the change or the include right. The memo is editable only
    // with the change right.
    const bool edita = regras_.podeAlterar() || regras_.podeIncluir();
    grade_->setEditTriggers(edita ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                        QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    observacao_->setReadOnly(!regras_.podeAlterar());
}

void TBuscaConfiguracao::LoadParametro(const QString& sistema) {
    contexto_.protegido([&] {
        regras_.defineSistema(sistema);
        arvore_->clear();
        arvore_->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("Todos")}));
        for (const QString& t : regras_.tipos()) arvore_->addTopLevelItem(new QTreeWidgetItem({t}));
        tipo_.clear();
        textoBusca_.clear();
        escolheTipo(0);
    });
}

void TBuscaConfiguracao::IncParametro(const QString& descricao, const QString& parametro, const QString& tipo,
                                      const QString& padrao) {
    contexto_.protegido([&] {
        // The kind filter is cleared so that the refreshed list covers every kind, including the
        // one just ensured.
        regras_.IncParametro(descricao, parametro, tipo, padrao);
        tipo_.clear();
        mostra();
    });
}

// A position that is not in the tree changes nothing. Position 0 means no kind filter. When a kind
// is chosen, the Tipo column is hidden because every row shares it, and the title becomes
// "Parametros ( " followed by the kind and ")".
void TBuscaConfiguracao::escolheTipo(int indice) {
    QTreeWidgetItem* item = arvore_->topLevelItem(indice);
    if (!item) return;
    tipo_ = indice == 0 ? QString() : item->text(0);
    grade_->setColumnHidden(busca_configuracao_impl::cTipo, !tipo_.isEmpty());
    painel_->setTitle(tipo_.isEmpty() ? QStringLiteral("Parametros") : QStringLiteral("Parametros ( ") + tipo_ + u')');
    contexto_.protegido([&] { mostra(); });
}

// The key of the current row is remembered before reloading, and the row with that key is selected
// again afterwards. For example, if row 3 had key 57 and the search now puts it at row 0, cell
// (0,0) becomes current. The grid's signals are blocked, so the remark handler does not run, and
// the memo and linhaObservacao_ are set by hand at the end.
void TBuscaConfiguracao::mostra() {
    using namespace busca_configuracao_impl;
    const int indiceAtual =
        grade_->currentRow() >= 0 && grade_->currentRow() < int(linhas_.size()) ? linhas_[size_t(grade_->currentRow())].indice : 0;
    linhas_ = regras_.lista(tipo_, textoBusca_, ordem_, decrescente_);
    // This flag guards celulaMudou in addition to the signal blocker.
    preenchendo_ = true;
    const QSignalBlocker b(grade_);
    grade_->setRowCount(int(linhas_.size()));
    int volta = -1;
    for (int i = 0; i < int(linhas_.size()); ++i) {
        const ParametroSistema& p = linhas_[size_t(i)];
        const QStringList c = {p.parametro, p.descricao, p.valor, p.grupo};
        for (int k = 0; k < 4; ++k) grade_->setItem(i, k, new QTableWidgetItem(c.at(k)));
        if (p.indice == indiceAtual) volta = i;
    }
    preenchendo_ = false;
    if (volta >= 0) grade_->setCurrentCell(volta, 0);
    linhaObservacao_ = grade_->currentRow();
    const QSignalBlocker bo(observacao_);
    observacao_->setPlainText(linhaObservacao_ >= 0 ? linhas_[size_t(linhaObservacao_)].texto : QString());
}

// For an empty search, the list is reloaded only when a search was pending or a filter was active,
// and then the timer stops. Otherwise the counter decides on each 75 ms tick; once it accepts the
// text, that text becomes the filter and the timer stops.
void TBuscaConfiguracao::tique() {
    const QString texto = busca_->text().trimmed();
    if (texto.isEmpty()) {
        // Cleared: everything again at the next tick.
        if (contador_.pendente() || !textoBusca_.isEmpty()) {
            contador_.reinicia();
            textoBusca_.clear();
            contexto_.protegido([&] { mostra(); });
        }
        timer_->stop();
        return;
    }
    if (contador_.tique(texto)) {
        textoBusca_ = texto;
        contexto_.protegido([&] { mostra(); });
        timer_->stop();
    }
}

// Columns 0 to 2 map to their own order and any other column maps to Grupo. Clicking the same
// column again reverses the order, while a new column starts ascending. For example, clicking
// Descrição twice gives a descending order.
void TBuscaConfiguracao::ordenaPor(int coluna) {
    using O = ParametrosDoSistema::Ordem;
    const O nova = coluna == 0 ? O::Parametro : coluna == 1 ? O::Descricao : coluna == 2 ? O::Valor : O::Grupo;
    decrescente_ = nova == ordem_ ? !decrescente_ : false;
    ordem_ = nova;
    contexto_.protegido([&] { mostra(); });
}

// The edited value is cut to 40, 150, 100 or 20 characters, depending on the column, and applied
// to a copy of the row. A new row without a name is kept only in memory.
void TBuscaConfiguracao::celulaMudou(int linha, int coluna) {
    using namespace busca_configuracao_impl;
    if (preenchendo_ || linha < 0) return;
    ParametroSistema p = linha < int(linhas_.size()) ? linhas_[size_t(linha)] : ParametroSistema{};
    const QString texto = grade_->item(linha, coluna) ? grade_->item(linha, coluna)->text() : QString();
    switch (coluna) {
    case cParametro: p.parametro = texto.left(40); break;
    case cDescricao: p.descricao = texto.left(150); break;
    case cValor: p.valor = texto.left(100); break;
    case cTipo: p.grupo = texto.left(20); break;
    }
    if (p.indice == 0 && p.parametro.trimmed().isEmpty()) {
        if (linha < int(linhas_.size())) linhas_[size_t(linha)] = p;
        return;  // a new row is stored once it has a name
    }
    // After storing, the row takes its key and the grid is refreshed. If the rules refuse the
    // change, the message is shown and mostra reloads the stored values over the edit.
    contexto_.protegido([&] {
        try {
            const int indice = regras_.grava(p);
            p.indice = indice;
            if (linha < int(linhas_.size())) linhas_[size_t(linha)] = p;
            mostra();
        } catch (const data::RegraViolada& e) {
            contexto_.mensagens.show(data::MessageService::Kind::Error, e.mensagem());
            mostra();
        }
    });
}

// Only stored rows are written, and only when the text changed and the user has the change right.
void TBuscaConfiguracao::gravaObservacao(int linha) {
    if (linha < 0 || linha >= int(linhas_.size()) || linhas_[size_t(linha)].indice == 0) return;
    ParametroSistema p = linhas_[size_t(linha)];
    if (p.texto == observacao_->toPlainText() || !regras_.podeAlterar()) return;
    p.texto = observacao_->toPlainText();
    contexto_.protegido([&] {
        regras_.grava(p);
        linhas_[size_t(linha)] = p;
    });
}

// The new row, both in linhas_ and in the grid, starts with the current kind in Tipo. The blocker
// keeps cellChanged and the remark handler from running for this empty row and for the selection
// move.
void TBuscaConfiguracao::incluirLinha() {
    if (!regras_.podeIncluir()) return;
    const QSignalBlocker b(grade_);
    linhas_.push_back({});
    const int l = grade_->rowCount();
    grade_->insertRow(l);
    for (int k = 0; k < 4; ++k) grade_->setItem(l, k, new QTableWidgetItem(k == 3 ? tipo_ : QString()));
    linhas_.back().grupo = tipo_;
    grade_->setCurrentCell(l, 0);
}

// After confirmation, a stored row is deleted through the rules object. A row never stored simply
// disappears when mostra reloads the list.
void TBuscaConfiguracao::excluirLinha() {
    const int l = grade_->currentRow();
    if (l < 0 || l >= int(linhas_.size())) return;
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    contexto_.protegido([&] {
        try {
            if (linhas_[size_t(l)].indice > 0) regras_.exclui(linhas_[size_t(l)].indice);
            mostra();
        } catch (const data::RegraViolada& e) {
            contexto_.mensagens.show(data::MessageService::Kind::Error, e.mensagem());
        }
    });
}

// The edit time falls back to DATA2 when DATAUSER2 is NULL. Times are formatted as day/month/year
// with hours. Nothing is shown for an unsaved row or when the row is not found.
void TBuscaConfiguracao::mostraAuditoria() {
    const int l = grade_->currentRow();
    if (l < 0 || l >= int(linhas_.size()) || linhas_[size_t(l)].indice == 0) return;
    contexto_.protegido([&] {
        fb::Attachment& fatura = contexto_.dados.fatura();
        fb::Transaction tx(fatura, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(fatura, tx,
                         QStringLiteral("SELECT USER1, USER2, DATAUSER1, DATAUSER2, DATA2, IP, IP1, VERSAO, VERSAO1 "
                                        "FROM EMPRESACONFIG WHERE INDICE = :INDICE"));
        st.bind("INDICE", linhas_[size_t(l)].indice);
        auto rs = st.executeQuery();
        if (!rs.next()) return;
        auto momento = [&](const char* c) {
            auto d = rs.getDateTime(c);
            return d ? d->toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
        };
        data::DadosAuditoria a;
        a.criador = rs.text("USER1");
        a.editor = rs.text("USER2");
        a.dataInclusao = momento("DATAUSER1");
        a.dataEdicao = rs.isNull("DATAUSER2") ? momento("DATA2") : momento("DATAUSER2");
        a.ipInclusao = rs.text("IP");
        a.ipEdicao = rs.text("IP1");
        a.versaoInclusao = rs.text("VERSAO");
        a.versaoEdicao = rs.text("VERSAO1");
        rs.close();
        tx.commit();
        const data::MensagemAuditoria m = data::MostraAuditoria(fatura, a);
        contexto_.mensagens.show(data::MessageService::Kind::Information, m.texto);
    });
}

}  // namespace sqlreports
