/*
 * Drives one record window: the toolbar's callbacks call the action methods below, which run model
 * calls inside contexto_.protegido and then redraw through mostraRegistro or mudaEstado.
 * mostraRegistro puts the model's current row in the inputs named "w_" + column and returns the
 * window to browsing. mudaEstado recomputes the buttons and input editability from the state,
 * rights and whether a row exists. The state in estado_ gates every action: moves and "go to" run
 * only while browsing, and save and cancel run only while editing or inserting.
 */
#include "ui/janela_registro.h"

#include <QAction>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "ui/marca_campos.h"
#include "ui/vinculo_campo.h"

namespace ui {

namespace {

// Returns nullopt only when the dialog is cancelled; confirming with nothing typed yields an empty
// string.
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
    barra_ = new BarraRegistro(this, {[this](data::Direcao d) { navegar(d); }, [this] { incluir(); },
                                      [this] { alterar(); }, [this] { excluir(); }, [this] { gravar(); },
                                      [this] { cancelar(); }, [this] { vaiParaRegistro(); },
                                      [this] { mostraAuditoria(); }});
    layout->addWidget(barra_);
    areaCampos_ = new QWidget(this);
    layout->addWidget(areaCampos_, 1);
    rotuloEstado_ = new QLabel(RotuloDoEstado(estado_), this);
    rotuloEstado_->setObjectName(QStringLiteral("rotuloEstado"));
    layout->addWidget(rotuloEstado_);
    // The default question is stored as a replaceable callable, so vaiParaRegistro never opens a
    // dialog directly.
    perguntaCodigo_ = [this] { return perguntaCodigoPadrao(this); };
}

void JanelaRegistro::abre() {
    // Only inputs that already exist under areaCampos_ get the filter, so the subclass must create
    // them all before calling abre.
    for (QWidget* w : areaCampos_->findChildren<QWidget*>()) w->installEventFilter(this);
    campos::marca(areaCampos_, modelo_.banco(), modelo_.definicao().tabela);
    // A failing open is reported by protegido, and the window still shows whatever the model holds
    // as current.
    contexto_.protegido([this] { modelo_.abre(); });
    mostraRegistro();
}

bool JanelaRegistro::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride) {
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QKeySequence sequencia(tecla->keyCombination());
        // Only an enabled action whose shortcut equals the pressed combination is stolen from the
        // input; every other key reaches the input unchanged.
        for (QAction* a : std::as_const(barra_->acoes()))
            if (a->isEnabled() && a->shortcut() == sequencia) return true;  // not taken: the action runs
    }
    return QWidget::eventFilter(objeto, evento);
}

QWidget* JanelaRegistro::campo(const QString& coluna) const {
    return areaCampos_->findChild<QWidget*>(QStringLiteral("w_") + coluna);
}

QWidget* JanelaRegistro::primeiroCampo() const {
    // Follows the definition's column order and skips columns with no bound input, so it returns
    // null when none is bound.
    for (const QString& c : modelo_.definicao().campos)
        if (QWidget* w = campo(c)) return w;
    return nullptr;
}

// The base accepts every set of values; subclasses return a non-empty message to refuse.
QString JanelaRegistro::confereCampos(const data::Registro&) const { return {}; }

data::Registro JanelaRegistro::camposDigitados() const {
    data::Registro r;
    for (const QString& c : modelo_.definicao().campos)
        if (const QWidget* w = campo(c)) r.define(c, vinculo::le(w));
    return r;
}

void JanelaRegistro::mostraValores(const data::Registro& linha) {
    const DefinicaoRegistro& d = modelo_.definicao();
    // The key is written separately because it is not part of the definition's campos list.
    if (QWidget* w = campo(d.chave)) vinculo::escreve(w, linha.valor(d.chave));
    for (const QString& c : d.campos)
        if (QWidget* w = campo(c)) vinculo::escreve(w, linha.valor(c));
}

void JanelaRegistro::mostraRegistro() {
    mostraValores(modelo_.atual());
    // Every redraw, including after a save, delete or cancel, ends in browsing.
    mudaEstado(EstadoRegistro::Navegando);
    registroMostrado();
}

void JanelaRegistro::mudaEstado(EstadoRegistro estado) {
    estado_ = estado;
    rotuloEstado_->setText(RotuloDoEstado(estado));
    const BotoesRegistro b = BotoesDoEstado(estado, contexto_.direitos, contexto_.dados.administrador(),
                                            modelo_.temRegistro());
    barra_->aplica(b);
    const DefinicaoRegistro& d = modelo_.definicao();
    // The key input is locked in every state, including insert.
    if (QWidget* w = campo(d.chave)) vinculo::defineEditavel(w, false);  // the key comes from the server
    for (const QString& c : d.campos)
        if (QWidget* w = campo(c)) vinculo::defineEditavel(w, b.camposEditaveis);
    estadoMudou(estado);
}

void JanelaRegistro::incluir() {
    if (!acao(QStringLiteral("Incluir"))->isEnabled()) return;
    qint64 provisoria = 0;
    // If fetching the provisional key fails, the method returns before any input or the state
    // changes.
    if (!contexto_.protegido([&] { provisoria = modelo_.chaveProvisoria(); })) return;
    data::Registro novo;
    // The new row carries only the provisional key, so the other inputs show whatever
    // mostraValores writes for missing columns.
    novo.define(modelo_.definicao().chave, provisoria);
    mostraValores(novo);
    mudaEstado(EstadoRegistro::Incluindo);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaRegistro::alterar() {
    if (!acao(QStringLiteral("Alterar"))->isEnabled()) return;
    mudaEstado(EstadoRegistro::Editando);
    if (QWidget* w = primeiroCampo()) w->setFocus();
}

void JanelaRegistro::excluir() {
    // A second guard besides the button state, so a direct call with no current row does nothing.
    if (!acao(QStringLiteral("Excluir"))->isEnabled() || !modelo_.temRegistro()) return;
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, perguntaExclusao())) return;
    // apagaRegistro is passed as the callback so a subclass override decides and performs the
    // actual deletion.
    contexto_.protegido([this] { modelo_.exclui([this](qint64 chave) { return apagaRegistro(chave); }); });
    // Redraws even when the delete failed, so the window always leaves editing with the stored
    // row.
    mostraRegistro();
}

void JanelaRegistro::gravar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    const data::Registro campos = camposDigitados();
    // Values that are refused leave the state and the inputs untouched.
    const QString recusa = confereCampos(campos);
    if (!recusa.isEmpty()) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, recusa);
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

void JanelaRegistro::navegar(data::Direcao direcao) {
    if (estado_ != EstadoRegistro::Navegando) return;
    QString aviso;
    contexto_.protegido([&] { aviso = modelo_.navega(direcao); });
    mostraRegistro();
    // The warning comes back from the model; it is shown only when avisosNasPontas_ is on, and
    // always after the screen is redrawn.
    if (!aviso.isEmpty() && avisosNasPontas_) contexto_.mensagens.show(data::MessageService::Kind::Warning, aviso);
}

void JanelaRegistro::vaiPara(qint64 chave) {
    if (estado_ != EstadoRegistro::Navegando) return;
    bool achou = false;
    contexto_.protegido([&] { achou = modelo_.vaiPara(chave); });
    // A key that is not found leaves the current row and the screen as they were.
    if (achou) mostraRegistro();
}

void JanelaRegistro::vaiParaRegistro() {
    if (estado_ != EstadoRegistro::Navegando) return;
    const auto resposta = perguntaCodigo_();
    if (!resposta) return;
    bool ok = false;
    // Surrounding spaces are dropped, so " 42 " goes to key 42; text that is not numeric or is
    // empty fails toLongLong and nothing happens.
    const qint64 chave = resposta->trimmed().toLongLong(&ok);
    if (ok) vaiPara(chave);
}

bool JanelaRegistro::apagaRegistro(qint64 chave) {
    const DefinicaoRegistro& d = modelo_.definicao();
    return data::ExcluiEConfirma(modelo_.banco(), d.tabela, d.chave, chave);
}

void JanelaRegistro::mostraAuditoria() {
    if (!modelo_.temRegistro()) return;
    contexto_.protegido([this] {
        // Reading the audit data runs inside protegido too, so a database error is reported
        // instead of escaping the handler.
        const auto m = data::MostraAuditoria(contexto_.dados.fatura(), modelo_.auditoria());
        contexto_.mensagens.show(data::MessageService::Kind::Information, m.texto);
    });
}

}  // namespace ui
