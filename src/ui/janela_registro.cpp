#include "ui/janela_registro.h"

#include <QAction>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "ui/marca_campos.h"
#include "ui/vinculo_campo.h"

namespace ui {

namespace {

std::optional<QString> perguntaCodigoPadrao(QWidget* pai) {
    bool ok = false;
    const QString texto = QInputDialog::getText(pai, QStringLiteral("Ir Para"), QStringLiteral("Codigo..."),
                                                QLineEdit::Normal, {}, &ok);
    return ok ? std::optional<QString>(texto) : std::nullopt;
}

}  // namespace

JanelaRegistro::JanelaRegistro(DefinicaoRegistro definicao, fb::Attachment& banco, ContextoJanela contexto,
                               QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)), modelo_(std::move(definicao), banco, contexto_.dados) {
    auto* layout = new QVBoxLayout(this);
    barra_ = new QToolBar(this);
    barra_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(barra_);
    areaCampos_ = new QWidget(this);
    layout->addWidget(areaCampos_, 1);
    rotuloEstado_ = new QLabel(RotuloDoEstado(estado_), this);
    rotuloEstado_->setObjectName(QStringLiteral("rotuloEstado"));
    layout->addWidget(rotuloEstado_);
    criaAcoes();
    perguntaCodigo_ = [this] { return perguntaCodigoPadrao(this); };
}

QAction* JanelaRegistro::novaAcao(const QString& nome, const QString& texto, const QKeySequence& atalho,
                                  const std::function<void()>& gatilho) {
    auto* a = new QAction(texto, this);
    a->setObjectName(QStringLiteral("acao") + nome);
    if (!atalho.isEmpty()) a->setShortcut(atalho);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(a, &QAction::triggered, this, [gatilho] { gatilho(); });
    addAction(a);
    acoes_.insert(nome, a);
    return a;
}

void JanelaRegistro::criaAcoes() {
    using D = comum::Direcao;
    barra_->addAction(novaAcao("Primeiro", "Primeiro Registro", QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { navegar(D::Primeiro); }));
    barra_->addAction(novaAcao("Anterior", "Registro Anterior", QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { navegar(D::Anterior); }));
    barra_->addAction(novaAcao("Proximo", "Proximo Registro", QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { navegar(D::Proximo); }));
    barra_->addAction(novaAcao("Ultimo", "Ultimo Registro", QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { navegar(D::Ultimo); }));
    barra_->addSeparator();
    barra_->addAction(novaAcao("Incluir", "Incluir", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { incluir(); }));
    barra_->addAction(novaAcao("Alterar", "Alterar", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { alterar(); }));
    barra_->addAction(novaAcao("Excluir", "Excluir", {}, [this] { excluir(); }));
    barra_->addAction(novaAcao("Gravar", "Gravar", QKeySequence(Qt::CTRL | Qt::Key_G), [this] { gravar(); }));
    barra_->addAction(novaAcao("Cancelar", "Cancelar", QKeySequence(Qt::Key_Escape), [this] { cancelar(); }));
    barra_->addSeparator();
    barra_->addAction(novaAcao("VaiPara", "Vai para o Registro...", QKeySequence(Qt::Key_F6), [this] { vaiParaRegistro(); }));
    barra_->addAction(novaAcao("Auditoria", "Auditoria - F12", QKeySequence(Qt::Key_F12), [this] { mostraAuditoria(); }));
}

void JanelaRegistro::abre() {
    for (QWidget* w : areaCampos_->findChildren<QWidget*>()) w->installEventFilter(this);
    campos::marca(areaCampos_, modelo_.banco(), modelo_.definicao().tabela);
    contexto_.protegido([this] { modelo_.abre(); });
    mostraRegistro();
}

bool JanelaRegistro::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QKeySequence sequencia(tecla->keyCombination());
        for (QAction* a : std::as_const(acoes_))
            if (a->isEnabled() && a->shortcut() == sequencia) return true;  // not taken: the action runs
    }
    return QWidget::eventFilter(objeto, evento);
}

QWidget* JanelaRegistro::campo(const QString& coluna) const {
    return areaCampos_->findChild<QWidget*>(QStringLiteral("w_") + coluna);
}

QWidget* JanelaRegistro::primeiroCampo() const {
    for (const QString& c : modelo_.definicao().campos)
        if (QWidget* w = campo(c)) return w;
    return nullptr;
}

QString JanelaRegistro::confereCampos(const sessao::Registro&) const { return {}; }

sessao::Registro JanelaRegistro::camposDigitados() const {
    sessao::Registro r;
    for (const QString& c : modelo_.definicao().campos)
        if (const QWidget* w = campo(c)) r.define(c, vinculo::le(w));
    return r;
}

void JanelaRegistro::mostraValores(const sessao::Registro& linha) {
    const DefinicaoRegistro& d = modelo_.definicao();
    if (QWidget* w = campo(d.chave)) vinculo::escreve(w, linha.valor(d.chave));
    for (const QString& c : d.campos)
        if (QWidget* w = campo(c)) vinculo::escreve(w, linha.valor(c));
}

void JanelaRegistro::mostraRegistro() {
    mostraValores(modelo_.atual());
    mudaEstado(EstadoRegistro::Navegando);
    registroMostrado();
}

void JanelaRegistro::mudaEstado(EstadoRegistro estado) {
    estado_ = estado;
    rotuloEstado_->setText(RotuloDoEstado(estado));
    const BotoesRegistro b = BotoesDoEstado(estado, contexto_.direitos, contexto_.dados.administrador(),
                                            modelo_.temRegistro());
    acoes_["Incluir"]->setEnabled(b.incluir);
    acoes_["Alterar"]->setEnabled(b.alterar);
    acoes_["Excluir"]->setEnabled(b.excluir);
    acoes_["Gravar"]->setEnabled(b.gravar);
    acoes_["Cancelar"]->setEnabled(b.cancelar);
    for (const char* n : {"Primeiro", "Anterior", "Proximo", "Ultimo", "VaiPara"}) acoes_[n]->setEnabled(b.navegar);
    acoes_["Auditoria"]->setEnabled(b.auditoria);
    const DefinicaoRegistro& d = modelo_.definicao();
    if (QWidget* w = campo(d.chave)) vinculo::defineEditavel(w, false);  // the key comes from the server
    for (const QString& c : d.campos)
        if (QWidget* w = campo(c)) vinculo::defineEditavel(w, b.camposEditaveis);
    estadoMudou(estado);
}

void JanelaRegistro::incluir() {
    if (!acoes_["Incluir"]->isEnabled()) return;
    qint64 provisoria = 0;
    if (!contexto_.protegido([&] { provisoria = modelo_.chaveProvisoria(); })) return;
    sessao::Registro novo;
    novo.define(modelo_.definicao().chave, provisoria);
    mostraValores(novo);
    mudaEstado(EstadoRegistro::Incluindo);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaRegistro::alterar() {
    if (!acoes_["Alterar"]->isEnabled()) return;
    mudaEstado(EstadoRegistro::Editando);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaRegistro::excluir() {
    if (!acoes_["Excluir"]->isEnabled() || !modelo_.temRegistro()) return;
    if (!contexto_.mensagens.ask(MessageService::Kind::Warning, perguntaExclusao())) return;
    contexto_.protegido([this] { modelo_.exclui([this](qint64 chave) { return apagaRegistro(chave); }); });
    mostraRegistro();
}

void JanelaRegistro::gravar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    const sessao::Registro campos = camposDigitados();
    const QString recusa = confereCampos(campos);
    if (!recusa.isEmpty()) {
        contexto_.mensagens.show(MessageService::Kind::Error, recusa);
        return;
    }
    const bool incluindo = estado_ == EstadoRegistro::Incluindo;
    // A database error keeps the window editing with what was typed.
    if (contexto_.protegido([&] { incluindo ? modelo_.inclui(campos) : modelo_.altera(campos); })) mostraRegistro();
}

void JanelaRegistro::cancelar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    mostraRegistro();
}

void JanelaRegistro::navegar(comum::Direcao direcao) {
    if (estado_ != EstadoRegistro::Navegando) return;
    QString aviso;
    contexto_.protegido([&] { aviso = modelo_.navega(direcao); });
    mostraRegistro();
    if (!aviso.isEmpty() && avisosNasPontas_) contexto_.mensagens.show(MessageService::Kind::Warning, aviso);
}

void JanelaRegistro::vaiPara(qint64 chave) {
    if (estado_ != EstadoRegistro::Navegando) return;
    bool achou = false;
    contexto_.protegido([&] { achou = modelo_.vaiPara(chave); });
    if (achou) mostraRegistro();
}

void JanelaRegistro::vaiParaRegistro() {
    if (estado_ != EstadoRegistro::Navegando) return;
    const auto resposta = perguntaCodigo_();
    if (!resposta) return;
    bool ok = false;
    const qint64 chave = resposta->trimmed().toLongLong(&ok);
    if (ok) vaiPara(chave);
}

bool JanelaRegistro::apagaRegistro(qint64 chave) {
    const DefinicaoRegistro& d = modelo_.definicao();
    return sessao::ExcluiEConfirma(modelo_.banco(), d.tabela, d.chave, chave);
}

void JanelaRegistro::mostraAuditoria() {
    if (!modelo_.temRegistro()) return;
    contexto_.protegido([this] {
        const auto m = comum::MostraAuditoria(contexto_.dados.fatura(), modelo_.auditoria());
        contexto_.mensagens.show(MessageService::Kind::Information, m.texto);
    });
}

}  // namespace ui
