/*
 * Builds the access-control window: a column of command buttons, a user combo over that user's
 * rights grid, three report buttons, and tabs holding the menu tree, the module catalogue and the
 * profiles. The constructor builds the widgets, loads users, catalogue and profiles, then enables
 * the commands from the operator's rights row. Every command goes through a ControleAcesso that
 * regras() builds on each call. tenta() turns a refusal into a warning and executa() reloads the
 * grid afterwards. carregando_ is raised while the grid is filled, so the cell signals it causes
 * write nothing.
 */
#include "admin/ui/controle_acesso.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "admin/cartas_usuario.h"
#include "admin/listas_direitos.h"
#include "admin/quadro_da_empresa.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "report_engine/ui/report_preview.h"
#include "ui/execucao_longa.h"
#include "ui/marca_campos.h"

namespace admin {

namespace {

// Each button text is also its object name, so botao() finds a button by passing the same
// constant.
const QString kColocar = QStringLiteral("Colocar Acesso");
const QString kRetirarAcesso = QStringLiteral("Retirar Acesso");
const QString kApagarTodos = QStringLiteral("Apagar todos os acessos do usuário");
const QString kCopiar = QStringLiteral("Copiar os Controles de Acesso para o usuário...");
const QString kRetirarExclusao = QStringLiteral("Retirar os acessos de exclusão do usuario");
const QString kConcederTotal = QStringLiteral("Conceder Acesso Total(Incluir/Alterar/Excluir)");
const QString kRetirarTotal = QStringLiteral("Retirar Acesso Total(Incluir/Alterar/Excluir)");
const QString kAplicarPerfil = QStringLiteral("Aplicar Perfil ao Usuário");
const QString kEnviarMail = QStringLiteral("Enviar mail com a Relação de Acessos ao Usuário");
// The four flag columns of the rights grid, in the order aoMarcar maps columns 1 to 4 onto the
// flags.
const QStringList kColunasFlags = {QStringLiteral("INCLUIR"), QStringLiteral("ALTERAR"), QStringLiteral("EXCLUIR"),
                                   QStringLiteral("IMPRIMIR")};

// Used for the program column and the whole catalogue. The flag cells built in recarrega stay
// checkable instead.
QTableWidgetItem* celulaSoLeitura(const QString& texto) {
    auto* item = new QTableWidgetItem(texto);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

TControleAcesso::TControleAcesso(ui::ContextoJanela contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)) {
    setWindowTitle(QStringLiteral("Controle de Acesso dos Usuários"));
    monta();
    // Links the rights grid columns to ACESSOSCONTABIL and the catalogue columns to
    // PROGRAMASCONTABIL for the field-information marks.
    fb::Attachment& fatura = contexto_.dados.fatura();
    ui::campos::marcaGrade(direitos_, fatura, QStringLiteral("ACESSOSCONTABIL"),
                           {QStringLiteral("PROGRAMA"), QStringLiteral("INCLUIR"), QStringLiteral("ALTERAR"),
                            QStringLiteral("EXCLUIR"), QStringLiteral("IMPRIMIR")});
    ui::campos::marcaGrade(rotinas_, fatura, QStringLiteral("PROGRAMASCONTABIL"),
                           {QStringLiteral("PROGRAMA"), QStringLiteral("MENUHORIZONTAL"), QStringLiteral("MENUVERTICAL"),
                            QStringLiteral("SUBMENU"), QStringLiteral("RELATORIO")});
    // Runs after monta(), since each load fills widgets it creates. habilitaPelosDireitos comes
    // last and reads only the rights, not the loaded data.
    contexto_.protegido([this] {
        carregaUsuarios();
        carregaRotinas();
        carregaPerfis();
    });
    habilitaPelosDireitos();
}

void TControleAcesso::monta() {
    auto* ferramentas = new QVBoxLayout;
    // The nine commands are created in this order in the tool column, each named by its own text.
    for (const QString& texto : {kColocar, kRetirarAcesso, kApagarTodos, kCopiar, kRetirarExclusao, kConcederTotal,
                                 kRetirarTotal, kAplicarPerfil, kEnviarMail}) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(texto);
        ferramentas->addWidget(b);
    }
    ferramentas->addStretch();
    connect(botao(kColocar), &QPushButton::clicked, this, [this] { colocaAcesso(); });
    connect(botao(kRetirarAcesso), &QPushButton::clicked, this, [this] { retiraAcesso(); });
    connect(botao(kApagarTodos), &QPushButton::clicked, this, [this] { apagaTodos(); });
    connect(botao(kCopiar), &QPushButton::clicked, this, [this] {
        bool ok = false;
        // The code arrives as typed text. Cancelling the dialog leaves ok false and nothing runs.
        const QString texto = QInputDialog::getText(this, QStringLiteral("Copiar acesso para o Usuário"),
                                                    QStringLiteral("Cód. Usuário"), QLineEdit::Normal, {}, &ok);
        if (ok) copiaPara(texto);
    });
    connect(botao(kRetirarExclusao), &QPushButton::clicked, this, [this] { retiraExclusao(); });
    connect(botao(kConcederTotal), &QPushButton::clicked, this, [this] { defineAcessoTotal(true); });
    connect(botao(kRetirarTotal), &QPushButton::clicked, this, [this] { defineAcessoTotal(false); });
    connect(botao(kAplicarPerfil), &QPushButton::clicked, this, [this] { aplicaPerfil(); });
    connect(botao(kEnviarMail), &QPushButton::clicked, this, [this] { enviaRelacaoDeAcessos(); });

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Usuário"), this));
    usuarios_ = new QComboBox(this);
    esquerda->addWidget(usuarios_);
    // Five columns: PROGRAMA, then the four flags of kColunasFlags.
    direitos_ = new QTableWidget(0, 5, this);
    direitos_->setHorizontalHeaderLabels(QStringList{QStringLiteral("PROGRAMA")} + kColunasFlags);
    direitos_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    direitos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    esquerda->addWidget(direitos_);
    // Picking another user rebuilds the grid for that user.
    connect(usuarios_, &QComboBox::currentIndexChanged, this, [this] { recarrega(); });
    // Each toggled check box is written at once through aoMarcar. Changes caused by recarrega
    // filling the grid are dropped there by carregando_.
    connect(direitos_, &QTableWidget::cellChanged, this, [this](int l, int c) { aoMarcar(l, c); });

    auto* relatorios = new QHBoxLayout;
    auto* relatorioUsuario = new QPushButton(QStringLiteral("Relatório de Acesso do Usuário"), this);
    relatorioUsuario->setObjectName(relatorioUsuario->text());
    todos_ = new QCheckBox(QStringLiteral("Todos os Usuários."), this);
    auto* relatorioTela = new QPushButton(QStringLiteral("Relatório de Acesso do Usuário por Tela"), this);
    relatorioTela->setObjectName(relatorioTela->text());
    auto* relatorioPerfis = new QPushButton(QStringLiteral("Listagem de Perfis"), this);
    relatorioPerfis->setObjectName(relatorioPerfis->text());
    relatorios->addWidget(relatorioUsuario);
    relatorios->addWidget(todos_);
    relatorios->addWidget(relatorioTela);
    relatorios->addWidget(relatorioPerfis);
    esquerda->addLayout(relatorios);
    connect(relatorioUsuario, &QPushButton::clicked, this, [this] { relatorioDeAcesso(); });
    connect(relatorioTela, &QPushButton::clicked, this, [this] { relatorioPorTela(); });
    connect(relatorioPerfis, &QPushButton::clicked, this, [this] { listagemDePerfis(); });

    auto* abas = new QTabWidget(this);
    abas_ = abas;
    arvore_ = new QTreeWidget(this);
    arvore_->setHeaderLabel(QStringLiteral("Menu de Opções do Sistema"));
    abas->addTab(arvore_, QStringLiteral("Árvore"));
    rotinas_ = new QTableWidget(0, 5, this);
    rotinas_->setHorizontalHeaderLabels({QStringLiteral("Rotina"), QStringLiteral("MENUHORIZONTAL"),
                                         QStringLiteral("MENUVERTICAL"), QStringLiteral("SUBMENU"),
                                         QStringLiteral("RELATORIO")});
    rotinas_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    rotinas_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Extended selection lets "Colocar Acesso" grant several catalogue rows in one call. The
    // catalogue itself is never edited.
    rotinas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    rotinas_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    abas->addTab(rotinas_, QStringLiteral("Rotinas"));
    perfis_ = new QListWidget(this);
    abas->addTab(perfis_, QStringLiteral("Perfil"));

    // Tools on the left, then the user column with stretch 2 and the tabs with stretch 3.
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(ferramentas);
    layout->addLayout(esquerda, 2);
    layout->addWidget(abas, 3);
}

// Searches the children by object name, so it returns null for a text that monta() never used.
QPushButton* TControleAcesso::botao(const QString& texto) const { return findChild<QPushButton*>(texto); }

// Include right: grant, copy and apply a profile. Change right: exclusion removal and total
// access. Delete right: withdraw and erase all. The administrator gets every button. For example,
// an operator with include but not delete sees "Colocar Acesso" enabled and "Retirar Acesso"
// disabled.
void TControleAcesso::habilitaPelosDireitos() {
    const data::DireitoAcesso& d = contexto_.direitos;
    const bool admin = contexto_.dados.administrador();
    for (const QString& t : {kColocar, kCopiar, kAplicarPerfil}) botao(t)->setEnabled(admin || d.podeIncluir());
    for (const QString& t : {kRetirarExclusao, kConcederTotal, kRetirarTotal}) botao(t)->setEnabled(admin || d.podeAlterar());
    for (const QString& t : {kRetirarAcesso, kApagarTodos}) botao(t)->setEnabled(admin || d.podeExcluir());
    // Grid edit triggers follow the change right, or the administrator flag.
    direitos_->setEditTriggers(admin || d.podeAlterar() ? QAbstractItemView::AllEditTriggers
                                                        : QAbstractItemView::NoEditTriggers);
}

// A fresh rules object per call, built from the billing attachment, the user in use and the
// window's rights, so every command sees the current session.
ControleAcesso TControleAcesso::regras() const {
    return ControleAcesso(contexto_.dados.fatura(), contexto_.dados.usuarioEmUso(), contexto_.direitos);
}

// True only when the action returns normally. A RegraViolada shows its text as a warning. Any
// other std::exception goes to trataErro when one is set, and otherwise nothing is shown.
bool TControleAcesso::tenta(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const data::RegraViolada& e) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, e.mensagem());
    } catch (const std::exception& e) {
        if (contexto_.trataErro) contexto_.trataErro(e);
    }
    return false;
}

// The grid is rebuilt whether the action succeeded or not, so it always ends showing the stored
// rights.
void TControleAcesso::executa(const std::function<void()>& acao) {
    tenta(acao);
    recarrega();
}

// Lists only codes above zero and users whose ATIVO is null or anything other than 'N', ordered by
// name.
void TControleAcesso::carregaUsuarios() {
    fb::Attachment& att = contexto_.dados.fatura();
    fb::Transaction tx(att);
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT CODIGO, A_NOME FROM USUARIOS WHERE CODIGO > 0 AND (ATIVO IS NULL OR ATIVO <> 'N') "
                                    "ORDER BY A_NOME"));
    auto rs = st.executeQuery();
    carregando_ = true;
    usuarios_->clear();
    // Entry 0 is blank with code 0, meaning "no user chosen". It is selected at the end, so the
    // window opens with no user.
    usuarios_->addItem(QString(), 0);
    while (rs.next())
        usuarios_->addItem(QStringLiteral("%1 - %2").arg(rs.getInt(0).value_or(0)).arg(rs.text(1)), rs.getInt(0).value_or(0));
    usuarios_->setCurrentIndex(0);
    carregando_ = false;
}

void TControleAcesso::carregaRotinas() {
    fb::Attachment& att = contexto_.dados.fatura();
    fb::Transaction tx(att);
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT PROGRAMA, MENUHORIZONTAL, MENUVERTICAL, SUBMENU, RELATORIO "
                                    "FROM PROGRAMASCONTABIL ORDER BY PROGRAMA"));
    auto rs = st.executeQuery();
    // Cleared first, so a reload never duplicates rows.
    rotinas_->setRowCount(0);
    while (rs.next()) {
        const int l = rotinas_->rowCount();
        rotinas_->insertRow(l);
        for (int c = 0; c < 5; ++c) rotinas_->setItem(l, c, celulaSoLeitura(rs.text(c)));
    }
}

void TControleAcesso::carregaPerfis() {
    perfis_->clear();
    for (const Perfil& p : regras().perfis()) {
        auto* item = new QListWidgetItem(p.nome, perfis_);
        // The profile code rides in UserRole, and aplicaPerfil reads it back from the current
        // item.
        item->setData(Qt::UserRole, p.codigo);
    }
}

// 0 for the blank entry, which every command treats as no user.
int TControleAcesso::usuarioEscolhido() const { return usuarios_->currentData().toInt(); }

void TControleAcesso::escolheUsuario(int codigo) {
    const int i = usuarios_->findData(codigo);
    // An unknown code falls back to the blank entry rather than leaving the previous user chosen.
    usuarios_->setCurrentIndex(i < 0 ? 0 : i);
}

void TControleAcesso::recarrega() {
    // Raised before the rows are inserted, because setItem and setCheckState emit cellChanged,
    // which aoMarcar must not write back.
    carregando_ = true;
    direitos_->setRowCount(0);
    const int usuario = usuarioEscolhido();
    // With no user chosen the grid stays empty.
    if (usuario > 0) {
        contexto_.protegido([&] {
            for (const data::DireitoAcesso& d : regras().direitosDe(usuario)) {
                const int l = direitos_->rowCount();
                direitos_->insertRow(l);
                direitos_->setItem(l, 0, celulaSoLeitura(d.programa));
                const QString flags[] = {d.incluir, d.alterar, d.excluir, d.imprimir};
                for (int c = 0; c < 4; ++c) {
                    auto* item = new QTableWidgetItem;
                    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
                    // A flag shows checked only when its stored text is exactly "S". Any other
                    // value, empty included, shows unchecked.
                    item->setCheckState(flags[c] == u"S" ? Qt::Checked : Qt::Unchecked);
                    direitos_->setItem(l, c + 1, item);
                }
            }
        });
    }
    carregando_ = false;
}

void TControleAcesso::aoMarcar(int linha, int coluna) {
    // Signals from loading and from the program column are ignored.
    if (carregando_ || coluna < 1) return;
    const QString programa = direitos_->item(linha, 0)->text();
    const bool marcado = direitos_->item(linha, coluna)->checkState() == Qt::Checked;
    Flags f;
    // Exactly one flag of f is true, the one for the clicked column. For example, column 3 sends
    // excluir with the cell's new check state as the value.
    f.incluir = coluna == 1;
    f.alterar = coluna == 2;
    f.excluir = coluna == 3;
    f.imprimir = coluna == 4;
    // The grid is rebuilt only after a refusal, to show the stored flag again, and not from
    // inside the change signal of the very cell being changed.
    if (!tenta([&] { regras().defineFlags(usuarioEscolhido(), programa, f, marcado); }))
        QMetaObject::invokeMethod(this, [this] { recarrega(); }, Qt::QueuedConnection);
}

void TControleAcesso::colocaAcesso() {
    // Needs a chosen user before any module is gathered.
    if (usuarioEscolhido() <= 0) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, kSelecioneUsuarioParaAtribuir);
        return;
    }
    QStringList modulos;
    // The source follows the tab shown: the tree's selected node, or else the PROGRAMA of each
    // selected catalogue row (also while "Perfil" is shown). An empty selection grants nothing.
    if (abas_->currentWidget() == arvore_) {
        modulos = modulosDaArvore();
    } else {
        for (const QModelIndex& i : rotinas_->selectionModel()->selectedRows(0)) modulos << i.data().toString();
    }
    if (modulos.isEmpty()) return;
    executa([&] { regras().concede(usuarioEscolhido(), modulos); });
}

namespace controle_acesso_arvore {

// Copies a NoMenu and all its descendants into tree items. A null parent makes the item top-level
// in the tree.
void acrescenta(QTreeWidgetItem* pai, QTreeWidget* arvore, const NoMenu& no) {
    auto* item = pai ? new QTreeWidgetItem(pai, {no.legenda}) : new QTreeWidgetItem(arvore, {no.legenda});
    for (const NoMenu& f : no.filhos) acrescenta(item, arvore, f);
}

// The reverse walk: rebuilds a NoMenu from an item's caption and children. The second field is
// always 0, so only captions and shape reach modulosDoNo.
NoMenu noDoItem(const QTreeWidgetItem* item) {
    NoMenu no{item->text(0), 0, {}};
    for (int i = 0; i < item->childCount(); ++i) no.filhos.push_back(noDoItem(item->child(i)));
    return no;
}

}  // namespace controle_acesso_arvore

void TControleAcesso::defineMenu(const std::vector<NoMenu>& menu) {
    // The tree is cleared, then refilled from the roots that arvoreDeOpcoes derives from the menu.
    arvore_->clear();
    for (const NoMenu& raiz : arvoreDeOpcoes(menu)) controle_acesso_arvore::acrescenta(nullptr, arvore_, raiz);
}

QStringList TControleAcesso::modulosDaArvore() const {
    const QTreeWidgetItem* item = arvore_->currentItem();
    // Empty when no item is current, which colocaAcesso treats as nothing to grant.
    return item ? modulosDoNo(controle_acesso_arvore::noDoItem(item)) : QStringList();
}

void TControleAcesso::relatorioDeAcesso() {
    const int usuario = usuarioEscolhido();
    if (!todos_->isChecked() && usuario <= 0) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, kSelecioneUsuarioParaAtribuir);
        return;
    }
    tenta([&] {
        fb::Attachment& fatura = contexto_.dados.fatura();
        report_engine::previewReport(
            listaAcessoPorUsuario(fatura, todos_->isChecked() ? std::nullopt : std::optional<int>(usuario),
                                  quadroDaSessao(contexto_.dados)),
            contexto_.dados.administrador() || contexto_.direitos.podeImprimir(), this);
    });
}

// Takes the catalogue's current row even when another tab is shown. No current row only warns.
void TControleAcesso::relatorioPorTela() {
    const int linha = rotinas_->currentRow();
    if (linha < 0) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, QStringLiteral("Escolha uma rotina na aba \"Rotinas\"."));
        return;
    }
    const QString programa = rotinas_->item(linha, 0)->text();
    tenta([&] {
        fb::Attachment& fatura = contexto_.dados.fatura();
        report_engine::previewReport(
            listaUsuariosComAcessoATela(fatura, programa,
                                        quadroDaSessao(contexto_.dados)),
            contexto_.dados.administrador() || contexto_.direitos.podeImprimir(), this);
    });
}

void TControleAcesso::listagemDePerfis() {
    tenta([&] {
        fb::Attachment& fatura = contexto_.dados.fatura();
        report_engine::previewReport(
            listaPerfisDeUsuarios(fatura, quadroDaSessao(contexto_.dados)),
            contexto_.dados.administrador() || contexto_.direitos.podeImprimir(), this);
    });
}

void TControleAcesso::retiraAcesso() {
    // Uses the grid's current row and asks before removing. With no row nothing is asked.
    const int linha = direitos_->currentRow();
    if (linha < 0) return;
    const QString programa = direitos_->item(linha, 0)->text();
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    executa([&] { regras().retira(usuarioEscolhido(), programa); });
}

void TControleAcesso::apagaTodos() {
    // The user is checked before the confirmation, so an empty choice never reaches the question.
    if (usuarioEscolhido() <= 0) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, kSelecioneUsuarioParaApagar);
        return;
    }
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning,
                                 QStringLiteral("Deseja apagar todos os acessos do usuário selecionado")))
        return;
    executa([&] { regras().apagaTodos(usuarioEscolhido()); });
}

void TControleAcesso::copiaPara(const QString& codigoDigitado) {
    // The trimming and the check run inside executa, so the grid reloads even when the code is
    // empty or equals the chosen user and nothing is copied.
    executa([&] {
        const QString codigo = codigoDigitado.trimmed();
        if (codigo.isEmpty() || codigo == QString::number(usuarioEscolhido())) return;
        regras().copia(usuarioEscolhido(), codigo);
        // Shown only when copia returned normally, since a throw skips the rest of the lambda.
        contexto_.mensagens.show(data::MessageService::Kind::Information, kCopiaRealizada);
    });
}

void TControleAcesso::aplicaPerfil() {
    const QListWidgetItem* perfil = perfis_->currentItem();
    // Without a selected profile nothing runs. The profile's code comes from UserRole.
    if (!perfil) return;
    executa([&] { regras().aplicaPerfil(perfil->data(Qt::UserRole).toInt(), usuarioEscolhido()); });
}

void TControleAcesso::defineAcessoTotal(bool conceder) {
    executa([&] {
        regras().defineAcessoTotal(usuarioEscolhido(), conceder);
        // The closing message follows only a rules call that returned normally. The same holds in
        // retiraExclusao.
        contexto_.mensagens.show(data::MessageService::Kind::Information, kFinalDoProcesso);
    });
}

void TControleAcesso::retiraExclusao() {
    executa([&] {
        regras().retiraExclusao(usuarioEscolhido());
        contexto_.mensagens.show(data::MessageService::Kind::Information, kFinalDoProcesso);
    });
}

// Works in two stages. First the message is built: it stops silently when the user has no address,
// and when building threw, tenta has already shown why. Then the message is sent. The sender's
// data comes from the operator in use, and the company's legal name and the user's rights go into
// the letter.
void TControleAcesso::enviaRelacaoDeAcessos() {
    const int usuario = usuarioEscolhido();
    if (usuario <= 0) return;
    fb::Attachment& fatura = contexto_.dados.fatura();
    const int eu = contexto_.dados.usuarioEmUso();
    messaging::Email email;
    bool temEndereco = false;
    if (!tenta([&] {
            const DestinatarioCarta d = destinatarioCarta(fatura, usuario);
            temEndereco = !d.email.isEmpty();
            if (!temEndereco) return;
            const QString razao = contexto_.dados.empresa().valor(QStringLiteral("RAZAOSOCIAL")).toString();
            const CartaEmail carta = cartaRelacaoDeAcessos(d, razao, destinatarioCarta(fatura, eu).nome, regras().direitosDe(usuario));
            email = emailDaCarta(fatura, eu, d, carta);
        }) ||
        !temEndereco)
        return;
    // The mail settings are read from the session configuration on the GUI thread, before the send
    // starts.
    const auto configuracao = messaging::ConfiguracaoEmail::deConfig(contexto_.dados.config());
    messaging::ResultadoEmail r;
    tenta([&] {
        // The send runs inside ExecutaComProgresso. The cancel flag it passes is not consulted by
        // this lambda.
        ui::ExecutaComProgresso(this, QStringLiteral("Enviando e-mail..."),
                                [&](const std::atomic_bool&) { r = messaging::EnviaEmail(email, configuracao); });
    });
    // Success names the sender. A failure with an empty message shows nothing more here.
    if (r.ok)
        contexto_.mensagens.show(data::MessageService::Kind::Information,
                                 QStringLiteral("Concluído envio de acessos do usuário!\n") + email.remetente);
    else if (!r.mensagem.isEmpty())
        contexto_.mensagens.show(data::MessageService::Kind::Error, r.mensagem);
}

}  // namespace admin
