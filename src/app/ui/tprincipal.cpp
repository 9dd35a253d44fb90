/*
 * Builds the main window and routes every menu item and shortcut button to its window. The
 * constructor's order matters. The panels create the bar, the stacked centre and the MDI area. The
 * menu then fills acoes_ and submenus_ by catalogue position, and the shortcut bar looks actions
 * up there. Every opening path goes through abreItem, which checks the action's enabled state and
 * the rights gate. It then dispatches by abertura: a child window kept one per class in filhas_, a
 * modal window cached in modais_, or an action. configuraperfil later enables the
 * rights-controlled items, and the buttons follow their actions.
 */
#include "data/common/texto.h"
#include "app/ui/tprincipal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/informacao_campo.h"
#include "app/dados_fabricante.h"
#include "app/ui/janela_indisponivel.h"
#include "app/barra_atalho.h"
#include "app/catalogo_menu.h"
#include "app/relatorios_dinamicos.h"
#include "app/rights_gate.h"
#include "app/ui/registro_janelas.h"
#include "app/ui/tsobre.h"
#include "contabil_version.h"
#include "data/connection/sgbd.h"
#include "data/messages/message_service.h"
#include "ui/marca_campos.h"

namespace app {

using app::Abertura;
using app::ItemMenu;
using app::PosicaoMenu;

namespace {

// Position of the item that shows and hides the shortcut bar. Its action is checkable and starts
// checked, and that check is the bar's state for mostraBarraAtalho and barraAtalhoVisivel.
const PosicaoMenu kPosBarraAtalho{3, 0, -1};
// Position of "&Relatório Dinâmico". defineRelatoriosDinamicos fills its submenu, and this item's
// enabled state and rights gate every saved report.
const PosicaoMenu kPosRelatorioDinamico{2, 8, -1};

// The two shortcut buttons that are not menu items.
ItemMenu itemAvulso(const QString& legenda, Abertura abertura, const QString& janela) {
    ItemMenu i;
    // A position outside the catalogue, so acaoMenu finds no action for these two items and
    // abreItem's action check does not apply to them.
    i.posicao = {-1, -1, -1};
    i.legenda = legenda;
    i.abertura = abertura;
    i.janela = janela;
    i.sempre = true;
    return i;
}
const ItemMenu& itemLerMensagens() {
    // Function-local statics give each item one fixed address. The button lambdas capture it by
    // reference, and abreModal compares addresses with itemEnviarSms() to recognise the SMS
    // window.
    static const ItemMenu i = itemAvulso(QStringLiteral("Ler Minhas Mensagens"), Abertura::JanelaFilha,
                                         QStringLiteral("TLista_recebidos"));
    return i;
}
const ItemMenu& itemEnviarSms() {
    static const ItemMenu i =
        itemAvulso(QStringLiteral("Enviar Mensagens SMS"), Abertura::JanelaModal, QStringLiteral("TSMS"));
    return i;
}

}  // namespace

TPrincipal::TPrincipal(Dependencias dependencias, QWidget* parent) : QMainWindow(parent), dep_(std::move(dependencias)) {
    setObjectName(QStringLiteral("Principal"));
    setWindowTitle(kTitulo);
    // constroiBarraAtalho reads the actions made by constroiMenu and adds tabs to the widget made
    // by constroiPaineis, so these three calls must keep this order.
    constroiPaineis();
    constroiMenu();
    constroiBarraAtalho();

    auto* info = new QAction(this);
    info->setObjectName(QStringLiteral("AcaoInformacaoCampo"));
    info->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+I")));
    connect(info, &QAction::triggered, this, &TPrincipal::informacaoCampo);
    addAction(info);
}

void TPrincipal::constroiPaineis() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* topo = new QWidget(central);
    topo->setObjectName(QStringLiteral("PanelTopo"));
    topo->setStyleSheet(QStringLiteral("#PanelTopo { background-color: #87CEEB; }"));
    auto* linhaTopo = new QHBoxLayout(topo);
    auto* casa = new QToolButton(topo);
    casa->setObjectName(QStringLiteral("BotaoTelaInicial"));
    casa->setText(QStringLiteral("Tela Inicial"));
    connect(casa, &QToolButton::clicked, this, &TPrincipal::telaInicial);
    linhaTopo->addWidget(casa);
    LabelTopo = new QLabel(kTitulo, topo);
    LabelTopo->setObjectName(QStringLiteral("LabelTopo"));
    QFont f = LabelTopo->font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    LabelTopo->setFont(f);
    linhaTopo->addWidget(LabelTopo, 1);
    labelEmpresa_ = new QLabel(topo);
    labelEmpresa_->setObjectName(QStringLiteral("LabelEmpresa"));
    linhaTopo->addWidget(labelEmpresa_);
    layout->addWidget(topo);

    barraAtalho_ = new QTabWidget(central);
    barraAtalho_->setObjectName(QStringLiteral("BarraAtalho"));
    barraAtalho_->setStyleSheet(QStringLiteral("QTabWidget#BarraAtalho > QWidget { background-color: #1C79B0; }"));
    barraAtalho_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(barraAtalho_);

    // Index 0 is the welcome label and index 1 the MDI area. AbrirForm switches to the MDI area
    // and telaInicial flips between the two.
    centro_ = new QStackedWidget(central);
    auto* boasVindas = new QLabel(QStringLiteral("Módulo Contábil"), centro_);
    boasVindas->setObjectName(QStringLiteral("PainelBoasVindas"));
    boasVindas->setAlignment(Qt::AlignCenter);
    QFont fb = boasVindas->font();
    fb.setPointSize(fb.pointSize() + 20);
    fb.setBold(true);
    boasVindas->setFont(fb);
    centro_->addWidget(boasVindas);
    mdi_ = new QMdiArea(centro_);
    mdi_->setObjectName(QStringLiteral("AreaMdi"));
    centro_->addWidget(mdi_);
    layout->addWidget(centro_, 1);
    setCentralWidget(central);

    statusBar()->addWidget(new QLabel(QStringLiteral("Usuário:"), this));
    labelCodigo_ = new QLabel(this);
    labelCodigo_->setObjectName(QStringLiteral("LabelCodigoUsuario"));
    statusBar()->addWidget(labelCodigo_);
    labelNome_ = new QLabel(this);
    labelNome_->setObjectName(QStringLiteral("LabelNomeUsuario"));
    statusBar()->addWidget(labelNome_, 1);
    // As a permanent widget, the maker label stays at the right end and is not covered by
    // temporary status messages.
    auto* fabricante = new QLabel(fabricante::kRotulo + QStringLiteral(" - Versão: ") + QStringLiteral(CONTABIL_VERSION), this);
    fabricante->setObjectName(QStringLiteral("LabelFabricante"));
    statusBar()->addPermanentWidget(fabricante);
}

void TPrincipal::constroiMenu() {
    for (const ItemMenu* topo : app::itensDeTopo()) {
        QMenu* m = menuBar()->addMenu(topo->legenda);
        m->setObjectName(topo->nomeObjeto());
        // Top-level menus go into both maps, so acaoMenu and menuDe each resolve a top position.
        acoes_.insert(topo->posicao, m->menuAction());
        submenus_.insert(topo->posicao, m);
        constroiItens(m, topo->posicao);
    }
}

void TPrincipal::constroiItens(QMenu* menu, const PosicaoMenu& pai) {
    // Recursive. A group gets a submenu filled by calling this method with the group's own
    // position. A dynamic-reports item gets an empty submenu that defineRelatoriosDinamicos fills
    // later.
    for (const ItemMenu* item : app::filhosDe(pai)) {
        QAction* acao = nullptr;
        if (item->separador()) {
            acao = menu->addSeparator();
        } else if (item->abertura == Abertura::Grupo || item->abertura == Abertura::RelatoriosDinamicos) {
            QMenu* sub = menu->addMenu(item->legenda);
            sub->setObjectName(item->nomeObjeto());
            submenus_.insert(item->posicao, sub);
            acao = sub->menuAction();
            if (item->abertura == Abertura::Grupo) constroiItens(sub, item->posicao);
        } else {
            acao = criaAcao(menu, *item);
        }
        // Separators and submenu actions are named and stored as well, so acoes_ holds an action
        // for each position built here.
        acao->setObjectName(item->nomeObjeto());
        if (item->oculto) acao->setVisible(false);
        // Module items stay disabled until the user's rights enable them.
        if (item->controladoPorDireito()) acao->setEnabled(false);
        acoes_.insert(item->posicao, acao);
    }
}

QAction* TPrincipal::criaAcao(QMenu* menu, const ItemMenu& item) {
    QAction* acao = menu->addAction(item.legenda);
    if (!item.atalho.isEmpty()) acao->setShortcut(QKeySequence(item.atalho));
    if (item.posicao == kPosBarraAtalho) {
        acao->setCheckable(true);
        acao->setChecked(true);
    }
    // The item is captured by reference, so the catalogue entry passed in must outlive the action.
    connect(acao, &QAction::triggered, this, [this, &item] { abreItem(item); });
    return acao;
}

void TPrincipal::constroiBarraAtalho() {
    // Pages are created on first use, one per page name. Each row starts with a single stretch,
    // and buttons go in before it at count() - 1, so they stay left-aligned in catalogue order.
    // For example, the first button is inserted at 0 (count 1) and the second at 1 (count 2).
    QHash<QString, QHBoxLayout*> paginas;
    for (const app::BotaoBarra& b : app::botoesBarraAtalho()) {
        QHBoxLayout* linha = paginas.value(b.pagina);
        if (!linha) {
            auto* pagina = new QWidget(barraAtalho_);
            linha = new QHBoxLayout(pagina);
            linha->setContentsMargins(4, 2, 4, 2);
            linha->addStretch(1);
            barraAtalho_->addTab(pagina, b.pagina);
            paginas.insert(b.pagina, linha);
        }
        auto* botao = new QToolButton(barraAtalho_);
        botao->setText(b.dica);
        botao->setToolTip(b.dica);
        // Names run Botao0, Botao1, and so on. A tooltip already present in botoes_ replaces the
        // earlier entry, so the size and the next number do not advance for it.
        botao->setObjectName(QStringLiteral("Botao") + QString::number(botoes_.size()));
        linha->insertWidget(linha->count() - 1, botao);
        botoes_.insert(b.dica, botao);
        if (b.item) {
            const ItemMenu* item = app::itemEm(*b.item);
            // The action is used without a null check, so b.item must name a position that
            // constroiItens registered.
            QAction* acao = acaoMenu(*b.item);
            // The button follows its menu item: a module the user may not open is disabled here too.
            botao->setEnabled(acao->isEnabled());
            // QAction::changed fires when configuraperfil enables or disables the item, keeping
            // the button in step after login.
            connect(acao, &QAction::changed, botao, [botao, acao] { botao->setEnabled(acao->isEnabled()); });
            connect(botao, &QToolButton::clicked, this, [this, item] { abreItem(*item); });
        } else {
            // A button without a menu item opens the messages list when its acao is
            // kBotaoLerMensagens. Any other value opens the SMS window.
            const ItemMenu& item = b.acao == app::kBotaoLerMensagens ? itemLerMensagens() : itemEnviarSms();
            connect(botao, &QToolButton::clicked, this, [this, &item] { abreItem(item); });
        }
    }
}

void TPrincipal::defineEmpresa(const QString& apelido, const QString& razao, const QString& cnpjEmpresa) {
    // cnpj and the legal name are kept for the company line of sobre. The short name goes into
    // both the top label and the window title.
    razaoSocial = razao;
    cnpj = cnpjEmpresa;
    LabelTopo->setText(QStringLiteral("Sistema de Contabilidade ") + apelido);
    labelEmpresa_->setText(razao);
    setWindowTitle(QStringLiteral("Sistema de Controle Contábil ") + apelido);
}

void TPrincipal::defineUsuario(int codigo, const QString& nome) {
    UsuarioEmUso = QString::number(codigo);
    labelCodigo_->setText(UsuarioEmUso);
    labelNome_->setText(nome);
}

void TPrincipal::configuraperfil(const app::PerfilMenu& perfil) {
    labelCodigo_->setText(UsuarioEmUso);
    // Only rights-controlled items change, and positions without an action are skipped. Every
    // other item keeps the state it was built with.
    for (const ItemMenu& item : app::catalogoMenu())
        if (item.controladoPorDireito())
            if (QAction* acao = acaoMenu(item.posicao)) acao->setEnabled(perfil.habilitado(item));
    if (dep_.mensagens)
        for (const QString& aviso : perfil.avisos) dep_.mensagens->show(data::MessageService::Kind::Warning, aviso);
}

void TPrincipal::defineRelatoriosDinamicos(const QStringList& nomes) {
    QMenu* sub = menuDe(kPosRelatorioDinamico);
    // Clearing first makes each call replace the earlier report list instead of appending to it.
    sub->clear();
    for (const app::RelatorioDinamico& r : app::itensRelatoriosDinamicos(nomes)) {
        QAction* acao = sub->addAction(r.legenda);
        acao->setObjectName(r.nomeObjeto);
        // The name is copied into the lambda because r lives only for this loop pass.
        connect(acao, &QAction::triggered, this, [this, nome = r.nome] { abreRelatorioDinamico(nome); });
    }
    // The builder itself, so that the library can be edited (and its first report written)
    // under the same right: it opens on the library without printing anything.
    if (!sub->isEmpty()) sub->addSeparator();
    QAction* construtor = sub->addAction(QStringLiteral("SQL Builder"));
    construtor->setObjectName(QStringLiteral("OpcaoSQLBuilder"));
    // The empty name reaches the printer (or the caption in abreRelatorioDinamico), which opens
    // the window without a report.
    connect(construtor, &QAction::triggered, this, [this] { abreRelatorioDinamico(QString()); });
}

void TPrincipal::abreTelaLembrada(const QString& tela) {
    if (tela.trimmed().isEmpty()) return;
    // Only the first non-blank character counts. For example, "balancete" becomes Ctrl+B, and each
    // catalogue item with that shortcut whose action exists and is enabled is triggered. Disabled
    // items are passed over without a message.
    const QKeySequence atalho(QStringLiteral("Ctrl+") + tela.trimmed().left(1).toUpper());
    for (const ItemMenu& item : app::catalogoMenu())
        if (!item.atalho.isEmpty() && QKeySequence(item.atalho) == atalho)
            if (QAction* acao = acaoMenu(item.posicao); acao && acao->isEnabled()) acao->trigger();
}

void TPrincipal::mostraBarraAtalho(bool mostrar) {
    barraAtalho_->setVisible(mostrar);
    // The status bar is hidden and shown together with the shortcut bar.
    statusBar()->setVisible(mostrar);
    // Keeps the toggle's check in step when the bar is changed by a call instead of the menu item.
    acaoMenu(kPosBarraAtalho)->setChecked(mostrar);
}

// The check is read instead of the widget's visibility, which would report false while the main
// window itself is not yet shown.
bool TPrincipal::barraAtalhoVisivel() const { return acaoMenu(kPosBarraAtalho)->isChecked(); }

void TPrincipal::abreItem(const ItemMenu& item) {
    // Groups, separators, inert items and the dynamic-reports entry open nothing.
    if (item.abertura == Abertura::Grupo || item.abertura == Abertura::Separador || item.abertura == Abertura::Nada ||
        item.abertura == Abertura::RelatoriosDinamicos)
        return;
    try {
        // Two checks apply. An action disabled by the profile stops the item, and so does the
        // rights gate. Without a gate, rights-controlled items never open.
        if (item.controladoPorDireito()) {
            const QAction* acao = acaoMenu(item.posicao);
            if (acao && !acao->isEnabled()) return;
            if (!dep_.direitos || !dep_.direitos->podeAbrir(item)) return;
        }
        // The top label shows the item's caption with its shortcut marker removed.
        LabelTopo->setText(data::TiraAtalho(item.legenda));
        switch (item.abertura) {
        case Abertura::JanelaFilha: AbrirForm(item.janela, item); break;
        case Abertura::JanelaModal: abreModal(item); break;
        case Abertura::Acao: executaAcao(item); break;
        default: break;
        }
    } catch (const std::exception& e) {
        // Database errors of a window being opened go to the program-wide handler.
        if (dep_.sgbd) dep_.sgbd->ControleDeErroException(e);
        else if (dep_.mensagens) dep_.mensagens->show(data::MessageService::Kind::Error, QString::fromUtf8(e.what()));
    }
}

QWidget* TPrincipal::AbrirForm(const QString& classe, const ItemMenu& item) {
    // The MDI page is shown first, even when the welcome panel was in front.
    centro_->setCurrentWidget(mdi_);
    const RegistroJanelas::Janela* registrada = dep_.janelas ? dep_.janelas->janela(classe) : nullptr;
    // One child per class. An open one is prepared again with the new item and brought forward.
    // Its QPointer turns null once a closed child is deleted, so the next request creates it anew.
    if (QMdiSubWindow* aberta = filhas_.value(classe)) {
        if (registrada && registrada->prepara) registrada->prepara(aberta->widget(), item);
        aberta->showMaximized();
        mdi_->setActiveSubWindow(aberta);
        return aberta->widget();
    }
    // Unregistered classes get the "not yet available" window titled with the item's caption. It
    // is created without a parent because addSubWindow adopts it.
    QWidget* janela = registrada ? registrada->cria(nullptr) : new JanelaIndisponivel(data::TiraAtalho(item.legenda));
    if (registrada && registrada->prepara) registrada->prepara(janela, item);
    return mostraFilha(classe, janela)->widget();
}

QMdiSubWindow* TPrincipal::mostraFilha(const QString& chave, QWidget* janela) {
    QMdiSubWindow* sub = mdi_->addSubWindow(janela);
    sub->setObjectName(chave);
    // Deleting on close is what clears the QPointer in filhas_ and lets AbrirForm rebuild the
    // window next time.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    filhas_.insert(chave, sub);
    sub->showMaximized();
    mdi_->setActiveSubWindow(sub);
    return sub;
}

// Filter and dialog windows are created once and shown modally at each use.
void TPrincipal::abreModal(const ItemMenu& item) {
    // A window made anew at each use (a report's preview) is registered as an action.
    if (const RegistroJanelas::Acao* acao = dep_.janelas ? dep_.janelas->acao(item.janela) : nullptr) {
        (*acao)(*this);
        return;
    }
    const RegistroJanelas::Janela* registrada = dep_.janelas ? dep_.janelas->janela(item.janela) : nullptr;
    // With neither an action nor a window registered, the item falls back to AbrirForm, which
    // shows the "not yet available" child.
    if (!registrada) {
        AbrirForm(item.janela, item);
        return;
    }
    // Created once with the main window as parent and reused afterwards. A QPointer turned null
    // after destruction makes the next use create it again.
    QPointer<QWidget> janela = modais_.value(item.janela);
    if (!janela) {
        janela = registrada->cria(this);
        // A parented widget that is not a dialog would be drawn inside the main window. The Window
        // flag makes it a separate top-level window.
        if (!qobject_cast<QDialog*>(janela.data())) janela->setWindowFlag(Qt::Window);
        modais_.insert(item.janela, janela);
    }
    if (registrada->prepara) registrada->prepara(janela, item);
    // Places the SMS window near the main window's top-right corner: 360 pixels left of its right
    // edge and 120 below its top.
    if (&item == &itemEnviarSms()) janela->move(geometry().right() - 360, geometry().top() + 120);
    if (auto* dialogo = qobject_cast<QDialog*>(janela.data())) {
        // exec blocks until the dialog closes. Non-dialog widgets are shown application-modal
        // instead, and the call returns at once.
        dialogo->exec();
    } else {
        janela->setWindowModality(Qt::ApplicationModal);
        janela->show();
    }
}

void TPrincipal::executaAcao(const ItemMenu& item) {
    if (item.janela == app::kAcaoBarraAtalho) {
        // By the time triggered fires, the checkable action has already flipped, so its check is
        // the new visibility.
        mostraBarraAtalho(acaoMenu(kPosBarraAtalho)->isChecked());
    } else if (item.janela == app::kAcaoMapearMenu) {
        // Without a message service the question cannot be asked, and nothing is done.
        if (!dep_.mensagens || !dep_.mensagens->ask(data::MessageService::Kind::Information, kPerguntaMapear)) return;
        dep_.mensagens->show(data::MessageService::Kind::Information, dep_.mapearMenu ? dep_.mapearMenu() : kFuncaoIndisponivel);
    } else if (item.janela == app::kAcaoSobre) {
        sobre();
    } else if (const RegistroJanelas::Acao* acao = dep_.janelas ? dep_.janelas->acao(item.janela) : nullptr) {
        (*acao)(*this);
    } else {
        AbrirForm(item.janela, item);
    }
}

void TPrincipal::abreRelatorioDinamico(const QString& nome) {
    // The saved reports are reached through "&Relatório Dinâmico": the same right governs them.
    const ItemMenu* pai = app::itemEm(kPosRelatorioDinamico);
    // Uses the same two checks as abreItem, applied to the parent item because the reports have no
    // catalogue entries of their own.
    if (!acaoMenu(kPosRelatorioDinamico)->isEnabled() || !dep_.direitos || !dep_.direitos->podeAbrir(*pai)) return;
    try {
        // A registered printer takes over completely. Otherwise a copy of the parent item,
        // captioned with the report name, opens the parent's window class.
        if (dep_.janelas && dep_.janelas->imprimeRelatorio()) {
            dep_.janelas->imprimeRelatorio()(*this, nome);
            return;
        }
        ItemMenu item = *pai;
        item.legenda = nome;
        AbrirForm(pai->janela, item);
    } catch (const std::exception& e) {
        // Unlike abreItem, no message box is used when there is no database handler, so the error
        // is dropped.
        if (dep_.sgbd) dep_.sgbd->ControleDeErroException(e);
    }
}

void TPrincipal::telaInicial() {
    // Flips pages only while some child window exists. If the MDI area is in front, the welcome
    // label is shown (index 0), and otherwise the MDI area (index 1).
    if (!mdi_->subWindowList().isEmpty())
        centro_->setCurrentIndex(centro_->currentWidget() == mdi_ ? 0 : 1);
    LabelTopo->setText(kTitulo);
}

void TPrincipal::informacaoCampo() {
    const QList<QMdiSubWindow*> filhas = mdi_->subWindowList();
    if (filhas.isEmpty() || !dep_.mensagens) return;
    // The active child is preferred, and the first child is used when none is active.
    QMdiSubWindow* filha = mdi_->activeSubWindow() ? mdi_->activeSubWindow() : filhas.first();
    const QWidget* foco = QApplication::focusWidget();
    // The focused widget must lie inside that child, or nothing is shown.
    if (!foco || !filha->isAncestorOf(foco)) return;
    const auto campo = ui::campos::doFoco(foco, filha);
    // A focused widget with no field description shows no message.
    if (!campo) return;
    app::InformacaoCampo info;
    info.campo = campo->campo;
    info.tabela = campo->tabela;
    info.obrigatorio = campo->obrigatorio;
    info.campoChave = campo->campoChave;
    info.tabelaLista = campo->tabelaLista;
    dep_.mensagens->show(data::MessageService::Kind::Information, app::textoInformacaoCampo(info));
}

void TPrincipal::sobre() {
    // The line is empty only when both values are empty. Otherwise it is "cnpj - razão", so a
    // single empty value still leaves the separator.
    const QString empresa = cnpj.isEmpty() && razaoSocial.isEmpty() ? QString() : cnpj + QStringLiteral(" - ") + razaoSocial;
    TSobre caixa(dep_.sgbd, empresa, this);
    caixa.exec();
}

void TPrincipal::closeEvent(QCloseEvent* evento) {
    // After a fatal database error the program closes without asking.
    if (dep_.sgbd && dep_.sgbd->ErroFinal) {
        evento->accept();
        return;
    }
    // Without a message service the exit cannot be confirmed, so the close is refused.
    if (!dep_.mensagens || !dep_.mensagens->ask(data::MessageService::Kind::Information, kPerguntaSair)) {
        evento->ignore();
        return;
    }
    if (dep_.registraSaida) {
        try {
            // The stamp receives the shortcut bar's state, read from the toggle's check.
            dep_.registraSaida(barraAtalhoVisivel());
        } catch (...) {
            // The sign-off stamp is best effort: the program closes anyway.
        }
    }
    evento->accept();
}

}  // namespace app
