/*
 * Builds the login window and turns its events into LoginService calls: the code check when
 * "Codigo" is left, a login attempt by Enter, by a key on the Logar panel or by a click on it, and
 * a fingerprint login. Each call returns a Desfecho, and aplica turns it into a focus move, a
 * cleared password, or closing the window as accepted or rejected. codigoConferido_ holds the code
 * text that last passed the check, so an attempt only re-checks a code that has changed. The name
 * list and the remembered code are loaded once, after the first show.
 */
#include "login/ui/tsenha.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "login/codigo_usuario.h"
#include "login/repositorio_login.h"
#include "login/ui/painel_foco.h"
#include "data/session/dados.h"

using login::Caminho;
using login::Desfecho;

namespace {

// A colour flagged as the system highlight follows the palette; any other uses its stored RGB
// value.
QColor corDe(const data::Cor& cor, const QPalette& paleta) {
    return cor.destaqueDoSistema ? paleta.color(QPalette::Highlight) : QColor::fromRgb(cor.rgb);
}

void pintaFundo(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, cor);
    w->setPalette(p);
    // A plain QWidget paints its palette's Window colour only with autoFillBackground set.
    w->setAutoFillBackground(true);
}

}  // namespace

TSenha::TSenha(data::Dados& dados, data::MessageService& mensagens, Opcoes opcoes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      dados_(dados),
      mensagens_(mensagens),
      opcoes_(std::move(opcoes)),
      regras_(std::make_unique<login::LoginService>(dados_, mensagens_, opcoes_.regras)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Senha"));
    montaJanela();
}

TSenha::~TSenha() = default;

const std::optional<login::UsuarioLogado>& TSenha::usuarioLogado() const { return regras_->usuarioLogado(); }
int TSenha::vezes() const { return regras_->vezes(); }

void TSenha::montaJanela() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    auto* topo = new QWidget(this);
    pintaFundo(topo, corDe(dados_.cores().corTitulo, palette()));
    auto* layoutTopo = new QVBoxLayout(topo);
    auto* aplicativo = new QLabel(opcoes_.nomeAplicativo, topo);
    auto* saudacao = new QLabel(QStringLiteral("Seja bem-vindo"), topo);
    for (QLabel* l : {aplicativo, saudacao}) {
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    }
    // Appended, so the size adds to the shared white bold style instead of replacing it.
    aplicativo->setStyleSheet(aplicativo->styleSheet() + QStringLiteral(" font-size: 18pt;"));
    layoutTopo->addWidget(aplicativo);
    layoutTopo->addWidget(saudacao);
    raiz->addWidget(topo);

    auto* painel = new QWidget(this);
    pintaFundo(painel, corDe(dados_.cores().corDBGrid, palette()));
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(24, 16, 24, 16);

    Codigo = new QLineEdit(painel);
    Codigo->setMaxLength(8);
    // Accepts digits only, up to eight of them; the field owns the validator.
    Codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}")), Codigo));
    Nome = new QComboBox(painel);
    Nome->setMaxVisibleItems(10);
    Senha = new QLineEdit(painel);
    Senha->setEchoMode(QLineEdit::Password);
    MostrarSenha = new QPushButton(QStringLiteral("Mostrar a Senha Digitada"), painel);
    // With no focus policy, pressing this button leaves the focus in Senha.
    MostrarSenha->setFocusPolicy(Qt::NoFocus);
    BotaoDigital = new QPushButton(QStringLiteral("Logar com impressão digital"), painel);
    BotaoDigital->setVisible(opcoes_.leitor != nullptr);
    // Neither button becomes the default, so Enter never presses them; Enter is handled in
    // trataTecla instead.
    for (QPushButton* b : {MostrarSenha, BotaoDigital}) b->setAutoDefault(false);

    grade->addWidget(new QLabel(QStringLiteral("Codigo"), painel), 0, 0);
    grade->addWidget(Codigo, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Nome"), painel), 1, 0);
    grade->addWidget(Nome, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("Digite a sua Senha"), painel), 2, 0);
    grade->addWidget(Senha, 2, 1);
    grade->addWidget(MostrarSenha, 3, 1);
    auto* nota = new QLabel(
        QStringLiteral("Nota: a comparação da senha faz distinção entre letras maíusculas e minusculas"), painel);
    nota->setWordWrap(true);
    grade->addWidget(nota, 4, 0, 1, 2);
    grade->addWidget(BotaoDigital, 5, 0, 1, 2);

    PainelLogar = new login::PainelFoco(QStringLiteral("Logar"), painel);
    PainelLimpar = new login::PainelFoco(QStringLiteral("Limpar Senha"), painel);
    PainelSair = new login::PainelFoco(QStringLiteral("Sair do Sistema"), painel);
    auto* botoes = new QHBoxLayout;
    for (login::PainelFoco* p : {PainelLogar, PainelLimpar, PainelSair}) botoes->addWidget(p);
    grade->addLayout(botoes, 6, 0, 1, 2);
    raiz->addWidget(painel);

    // The window sees the key presses and focus changes of these controls before the controls do;
    // see eventFilter.
    for (QWidget* w : std::initializer_list<QWidget*>{Codigo, Nome, Senha, BotaoDigital, PainelLogar, PainelLimpar,
                                                      PainelSair})
        w->installEventFilter(this);

    // activated fires only when the user picks a name, not on selecionaNome's setCurrentIndex, so
    // choosing a name in code does not loop back into Codigo.
    connect(Nome, qOverload<int>(&QComboBox::activated), this, &TSenha::escolheNome);
    // The password is shown only while the button is held down.
    connect(MostrarSenha, &QPushButton::pressed, this, [this] { Senha->setEchoMode(QLineEdit::Normal); });
    connect(MostrarSenha, &QPushButton::released, this, [this] { Senha->setEchoMode(QLineEdit::Password); });
    connect(BotaoDigital, &QPushButton::clicked, this, &TSenha::logarComDigital);
    connect(PainelLogar, &login::PainelFoco::clicked, this, [this] { tentativa(Caminho::C); });
    connect(PainelLimpar, &login::PainelFoco::clicked, this, &TSenha::limpaSenha);
    // Sair only rejects, leaving encerrar_ false.
    connect(PainelSair, &login::PainelFoco::clicked, this, &TSenha::reject);
    resize(460, 400);
}

void TSenha::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    QPainterPath contorno;
    // Clips the window to a rectangle with 10-pixel rounded corners. The mask is in pixels, so it
    // is rebuilt on every resize.
    contorno.addRoundedRect(QRectF(rect()), 10, 10);
    setMask(QRegion(contorno.toFillPolygon().toPolygon()));
}

void TSenha::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    // Only the first show loads anything; a window shown again keeps its state.
    if (aberta_) return;
    aberta_ = true;
    // After the window is on screen: the code check may close it again.
    QTimer::singleShot(0, this, &TSenha::aoAbrir);
}

void TSenha::aoAbrir() {
    Nome->clear();
    // Each item's data is the user's code, which selecionaNome and escolheNome rely on.
    for (const login::NomeUsuario& u : login::usuariosDaLista(dados_.fatura())) Nome->addItem(u.nome, u.codigo);
    const QString lembrado =
        opcoes_.usaCodigoLembrado ? login::codigoLembrado(dados_.userIni(), login::nomeLoginEstacao()) : QString();
    if (lembrado.isEmpty()) {
        // With no remembered code, the first name is preselected but Codigo stays empty.
        if (Nome->count() > 0) Nome->setCurrentIndex(0);
        Codigo->setFocus();
        return;
    }
    Codigo->setText(lembrado);
    // The bar signal is emitted before the check, so it follows the remembered user even when the
    // check then refuses.
    if (auto u = login::localizaUsuario(dados_.fatura(), login::normalizaCodigo(lembrado));
        u && u->barraProg == QStringLiteral("N"))
        emit escondeBarraAtalho();
    saiDoCodigo();
    // A result() of 0 means the check neither accepted nor rejected the window; only then does the
    // password field take the focus.
    if (isVisible() && !Codigo->text().isEmpty() && result() == 0) Senha->setFocus();
}

void TSenha::saiDoCodigo() {
    const login::ResultadoCodigo r = regras_->verificaCodigo(Codigo->text());
    // Only a located user rewrites the field. Any other outcome leaves the typed text and
    // codigoConferido_ as they were, so the next attempt checks again.
    if (r.desfecho == Desfecho::FocoSenha && r.usuario) {
        // The located user's own code goes back into the field (a registration number or the
        // six-digit form becomes the code), so that Enter can log in.
        Codigo->setText(QString::number(r.usuario->codigo));
        codigoConferido_ = Codigo->text();
        selecionaNome(r.usuario->codigo);
    }
    aplica(r.desfecho);
}

void TSenha::selecionaNome(int codigo) {
    const int indice = Nome->findData(codigo);
    // A code missing from the list, such as one of a deactivated user, leaves the selection as it
    // was.
    if (indice >= 0) Nome->setCurrentIndex(indice);
}

void TSenha::escolheNome(int indice) {
    if (indice < 0) return;
    // Only the text changes. The check runs later, when Codigo is left or at the next attempt,
    // because the text now differs from codigoConferido_.
    Codigo->setText(QString::number(Nome->itemData(indice).toInt()));
}

Desfecho TSenha::tentaCom(Caminho caminho) {
    // Once a check has rewritten the field, its text equals codigoConferido_, so only a code typed
    // or chosen since then is checked again.
    if (Codigo->text() != codigoConferido_) {
        const login::ResultadoCodigo r = regras_->verificaCodigo(Codigo->text());
        // Any outcome other than a located user ends the attempt before the password is used.
        if (r.desfecho != Desfecho::FocoSenha || !r.usuario) return r.desfecho;
        Codigo->setText(QString::number(r.usuario->codigo));
        codigoConferido_ = Codigo->text();
        selecionaNome(r.usuario->codigo);
    }
    return regras_->tentaLogin(caminho, Codigo->text(), Senha->text());
}

void TSenha::tentativa(Caminho caminho) { aplica(tentaCom(caminho)); }

void TSenha::logarComDigital() {
    if (!opcoes_.leitor) return;
    const login::ResultadoDigital r = regras_->tentaLoginPorDigital(*opcoes_.leitor);
    // A returned code fills the field and counts as checked, whatever the outcome.
    if (r.codigo) {
        Codigo->setText(QString::number(*r.codigo));
        codigoConferido_ = Codigo->text();
        selecionaNome(*r.codigo);
    }
    aplica(r.desfecho);
}

void TSenha::limpaSenha() {
    Senha->clear();
    Senha->setFocus();
}

void TSenha::aplica(Desfecho desfecho) {
    switch (desfecho) {
    // Nada and Permanece leave the focus where it is.
    case Desfecho::Nada:
    case Desfecho::Permanece: break;
    case Desfecho::FocoCodigo:
        Codigo->setFocus();
        Codigo->selectAll();
        break;
    case Desfecho::FocoSenha: Senha->setFocus(); break;
    case Desfecho::LimpaSenha: limpaSenha(); break;
    case Desfecho::EncerraPrograma:
        // Set before reject(), so a caller that reads encerrarPrograma() after exec() sees it.
        encerrar_ = true;
        reject();
        break;
    case Desfecho::Cancela: reject(); break;
    case Desfecho::Sucesso: accept(); break;
    }
}

bool TSenha::trataTecla(QObject* alvo, int tecla) {
    // Escape rejects from any filtered control, even in the middle of typing.
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    // ScrollLock starts the fingerprint login only when a reader exists, and is swallowed either
    // way.
    if (tecla == Qt::Key_ScrollLock) {
        if (BotaoDigital->isVisible()) logarComDigital();
        return true;
    }
    // Any other key that is not a modifier acts as the focused panel's button; the key's value is
    // not checked.
    if (alvo == PainelLogar) {
        tentativa(Caminho::P);
        return true;
    }
    if (alvo == PainelLimpar) {
        limpaSenha();
        return true;
    }
    if (alvo == PainelSair) {
        reject();
        return true;
    }
    // With an empty password, Enter only moves to the next control, like Tab. Otherwise it makes
    // an attempt by Enter, and a Nada outcome also moves on.
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        Desfecho d = Desfecho::Nada;
        if (!Senha->text().trimmed().isEmpty()) d = tentaCom(Caminho::E);
        aplica(d);
        // isVisible() skips the move when aplica has just closed the window.
        if ((d == Desfecho::Nada) && isVisible()) focusNextChild();
        return true;
    }
    // Unhandled keys reach the control as usual.
    return false;
}

bool TSenha::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Modifier keys alone do not count as "any key" on the panels.
        if (tecla == Qt::Key_Shift || tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta)
            return false;
        return trataTecla(alvo, tecla);
    }
    // The check waits on a zero-delay timer until the focus change has finished. By then the
    // window may have closed, or an attempt may already have checked the code, hence the re-checks
    // inside the lambda.
    if (evento->type() == QEvent::FocusOut && alvo == Codigo && isVisible()) {
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(evento)->reason();
        // A message box or the window losing the focus is not leaving the field.
        if (motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && result() == 0 && Codigo->text() != codigoConferido_) saiDoCodigo();
            });
    }
    return QDialog::eventFilter(alvo, evento);
}
