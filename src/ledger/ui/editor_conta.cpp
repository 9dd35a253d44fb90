/*
 * Edits one PLANOCONTAS row at a time in a form with two toolbars of actions. The state moves
 * among Navegando, Incluindo and Editando through mudaEstado, which asks BotoesDoEstado which
 * actions and fields to enable. Most action methods first check that state or their own action's
 * enabled flag, so a shortcut cannot get past the rights. Database work runs inside protegido,
 * which turns exceptions into messages and returns false. Each step opens its own fb::Transaction
 * and PlanoDeContas over the accounting attachment. The event filter runs the account-code check
 * when focus leaves the field or Enter is pressed, and opens the referential lookup on F1 or
 * Space.
 */
#include "ledger/ui/editor_conta.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QInputDialog>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QScopeGuard>
#include <QVBoxLayout>

#include "data/common/mostra_auditoria.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "ledger/conta_plano.h"
#include "ledger/mensagens_plano.h"
#include "ledger/navegacao_plano.h"
#include "ledger/plano_de_contas.h"
#include "ledger/regras_conta.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "data/session/gravacao.h"
#include "ui/consulta/consultas.h"
#include "ui/edit_mascarado.h"

namespace ledger {

namespace {

using ui::EstadoRegistro;
using Kind = data::MessageService::Kind;

// A QDateEdit cannot be empty, so this minimum date stands for "no date". The editor shows it as
// the blank special value text, and dataDe turns it back into an invalid QDate.
const QDate kSemData{1900, 1, 1};

// The focused field and the others, as the window paints them.
const QColor kCorFoco{0xDF, 0xEE, 0xF7};
const QColor kCorCampo{0xE2, 0xE2, 0xC5};

// Setting the date to the minimum makes the editor show the special value text " ", so a new field
// looks empty.
QDateEdit* novaData(QWidget* pai, const QString& nome) {
    auto* d = new QDateEdit(pai);
    d->setObjectName(nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    d->setMinimumDate(kSemData);
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(kSemData);
    return d;
}

// These two form a round trip: defineData(d, QDate()) shows a blank, and dataDe then returns
// QDate() again, never 01/01/1900.
QDate dataDe(const QDateEdit* d) { return d->date() == kSemData ? QDate() : d->date(); }
void defineData(QDateEdit* d, const QDate& data) { d->setDate(data.isValid() ? data : kSemData); }

}  // namespace

EditorConta::EditorConta(const ui::ContextoJanela& contexto, const data::MascaraContabil& mascara, QWidget* parent)
    : QWidget(parent), contexto_(contexto), mascara_(mascara) {
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    auto* buscas = new QToolBar(this);
    for (QToolBar* b : {barra, buscas}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        layout->addWidget(b);
    }
    criaAcoes(barra, buscas);
    montaCampos();
    layout->addStretch(1);
    connect(qApp, &QApplication::focusChanged, this, [this] { pintaFoco(); });
    // Starts on the account that navegaPlano returns for Ultimo when there is no current code.
    mostra(ledger::navegaPlano(contexto_.dados.contabil(), std::nullopt, data::Direcao::Ultimo).codigo);
}

// Each action is stored in acoes_ under its object name. mudaEstado and the guards in incluir,
// alterar and excluir look actions up by these exact strings. WidgetWithChildrenShortcut limits
// keys such as Escape or F3 to the times when focus is inside this editor.
QAction* EditorConta::novaAcao(QToolBar* barra, const QString& nome, const QString& texto, const QKeySequence& atalho,
                               const std::function<void()>& gatilho) {
    auto* a = barra->addAction(texto);
    a->setObjectName(nome);
    if (!atalho.isEmpty()) {
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    connect(a, &QAction::triggered, this, [gatilho] { gatilho(); });
    acoes_.insert(nome, a);
    return a;
}

void EditorConta::criaAcoes(QToolBar* barra, QToolBar* buscas) {
    using data::Direcao;
    novaAcao(barra, QStringLiteral("Incluir"), QStringLiteral("Incluir"), QKeySequence(Qt::CTRL | Qt::Key_N), [this] { incluir(); });
    novaAcao(barra, QStringLiteral("Alterar"), QStringLiteral("Alterar"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { alterar(); });
    novaAcao(barra, QStringLiteral("Excluir"), QStringLiteral("Excluir"), {}, [this] { excluir(); });
    novaAcao(barra, QStringLiteral("Gravar"), QStringLiteral("Gravar"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { gravar(); });
    novaAcao(barra, QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), QKeySequence(Qt::Key_Escape), [this] { cancelar(); });
    barra->addSeparator();
    novaAcao(barra, QStringLiteral("Primeiro"), QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Down), [this] { navegar(Direcao::Primeiro); });
    novaAcao(barra, QStringLiteral("Anterior"), QStringLiteral("<"), QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { navegar(Direcao::Anterior); });
    novaAcao(barra, QStringLiteral("Proximo"), QStringLiteral(">"), QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { navegar(Direcao::Proximo); });
    novaAcao(barra, QStringLiteral("Ultimo"), QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_Up), [this] { navegar(Direcao::Ultimo); });
    novaAcao(buscas, QStringLiteral("ProcuraResumido"), QStringLiteral("Procura pelo Codigo Resumido-F6"), QKeySequence(Qt::Key_F6), [this] { procuraResumido(); });
    novaAcao(buscas, QStringLiteral("ProcuraContabil"), QStringLiteral("Busca pelo Codigo Contabil-F4"), QKeySequence(Qt::Key_F4), [this] { procuraContabil(); });
    novaAcao(buscas, QStringLiteral("ProcuraNome"), QStringLiteral("Busca pelo Nome - F3"), QKeySequence(Qt::Key_F3), [this] { procuraNome(); });
    novaAcao(buscas, QStringLiteral("Auditoria"), QStringLiteral("Auditoria - F12"), QKeySequence(Qt::Key_F12), [this] { mostraAuditoria(); });
}

void EditorConta::montaCampos() {
    auto* area = new QWidget(this);
    auto* grade = new QGridLayout(area);
    layout()->addWidget(area);
    rotuloEstado_ = new QLabel(this);
    rotuloEstado_->setObjectName(QStringLiteral("Estado"));
    // Puts the label in grid column c*2 and the field in c*2+1, so the three label/field pairs of
    // a row fill columns 0 to 5. Labels of the memo fields are top-aligned. Every field placed
    // here joins campos_, which pintaFoco and the event filter use.
    auto linha = [&](int l, int c, const QString& rotulo, QWidget* campo, int colunas = 1) {
        auto* r = new QLabel(rotulo, area);
        r->setBuddy(campo);
        grade->addWidget(r, l, c * 2, qobject_cast<QPlainTextEdit*>(campo) ? Qt::AlignTop : Qt::Alignment());
        grade->addWidget(campo, l, c * 2 + 1, 1, colunas);
        campos_ << campo;
    };
    resumido_ = new QLineEdit(area);
    resumido_->setObjectName(QStringLiteral("w_CODIGOCONTABIL"));
    resumido_->setReadOnly(true);
    // When the "mascaracontabil" parameter is empty, the default accounting mask is used.
    contas_ = new ui::EditMascarado(contexto_.dados.LerParametro(QStringLiteral("mascaracontabil")).isEmpty()
                                        ? ui::MascaraEdicao::contabilPadrao()
                                        : contexto_.dados.LerParametro(QStringLiteral("mascaracontabil")),
                                    area);
    contas_->setObjectName(QStringLiteral("w_CONTAS"));
    nome_ = new QLineEdit(area);
    nome_->setObjectName(QStringLiteral("w_NOME"));
    nome_->setMaxLength(110);
    inicio_ = novaData(area, QStringLiteral("w_DATAINICIAL"));
    final_ = novaData(area, QStringLiteral("w_DATAFINAL"));
    permite_ = new QComboBox(area);
    permite_->setObjectName(QStringLiteral("w_TIPO"));
    permite_->addItem(QStringLiteral("Sim"), QStringLiteral("S"));
    permite_->addItem(QStringLiteral("Não"), QStringLiteral("N"));
    tipoConta_ = new QComboBox(area);
    tipoConta_->setObjectName(QStringLiteral("w_TIPOCONTA"));
    // Each item's data is the first two characters of its text. mostraValores and saiuDoCodigo
    // select items with findData on that data.
    for (const QString& t : ledger::tiposDeConta()) tipoConta_->addItem(t, t.left(2));
    referencial_ = new QLineEdit(area);
    referencial_->setObjectName(QStringLiteral("w_CODIGO"));
    referencial_->setMaxLength(20);
    ecf_ = new QLineEdit(area);
    ecf_->setObjectName(QStringLiteral("w_CODIGOECF"));
    ecf_->setMaxLength(20);
    folha_ = new QLineEdit(area);
    folha_->setObjectName(QStringLiteral("w_FOLHA"));
    // Allows only non-negative values that fit an int, which contaDigitada reads with toInt.
    folha_->setValidator(new QIntValidator(0, 2147483647, folha_));
    funcao_ = new QPlainTextEdit(area);
    funcao_->setObjectName(QStringLiteral("w_FUNCAO"));
    funcionamento_ = new QPlainTextEdit(area);
    funcionamento_->setObjectName(QStringLiteral("w_FUNCIONAMENTO"));

    linha(0, 0, QStringLiteral("Resumido"), resumido_);
    linha(0, 1, QStringLiteral("Codigo Contábil"), contas_);
    linha(0, 2, QStringLiteral("Permite Lançamentos?"), permite_);
    linha(1, 0, QStringLiteral("Descrição"), nome_, 5);
    linha(2, 0, QStringLiteral("Inicio"), inicio_);
    linha(2, 1, QStringLiteral("Final de Operação"), final_);
    linha(2, 2, QStringLiteral("Tipo"), tipoConta_);
    linha(3, 0, QStringLiteral("Cod. Referencial"), referencial_);
    linha(3, 1, QStringLiteral("Cod. Referencial ECf"), ecf_);
    linha(3, 2, QStringLiteral("Codigo Integração Folha"), folha_);
    linha(4, 0, QStringLiteral("Função"), funcao_, 5);
    linha(5, 0, QStringLiteral("Funcionamento"), funcionamento_, 5);
    grade->addWidget(rotuloEstado_, 6, 0, 1, 6);
    grade->setColumnStretch(3, 1);
    grade->setColumnStretch(5, 1);

    // The filter is installed on every field in campos_. eventFilter reacts to focus loss on
    // contas_ and to key presses on all of them.
    for (QWidget* c : campos_) c->installEventFilter(this);
    connect(referencial_, &QLineEdit::editingFinished, this, [this] { confereReferencial(); });
}

// Runs on every focus change in the application and repaints the Base colour of all fields, so
// only the focused field has kCorFoco.
void EditorConta::pintaFoco() {
    for (QWidget* c : campos_) {
        QPalette p = c->palette();
        p.setColor(QPalette::Base, c->hasFocus() ? kCorFoco : kCorCampo);
        c->setPalette(p);
    }
}

// A RegraViolada shows its own message. Any other std::exception goes to contexto_.trataErro when
// one is set, and otherwise shows its what() text. Both cases return false so the caller can stop.
// Exceptions not derived from std::exception are not caught here.
bool EditorConta::protegido(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const data::RegraViolada& e) {
        contexto_.mensagens.show(Kind::Error, e.mensagem());
    } catch (const std::exception& e) {
        if (contexto_.trataErro) contexto_.trataErro(e);
        else contexto_.mensagens.show(Kind::Error, QString::fromUtf8(e.what()));
    }
    return false;
}

// When the code is missing or not positive, or the read fails, the row stays empty. The form is
// then cleared and codigo_ becomes nullopt. The editor always ends in Navegando.
void EditorConta::mostra(std::optional<int> codigo) {
    data::Registro linha;
    if (codigo && *codigo > 0)
        protegido([&] {
            linha = data::LeRegistro(contexto_.dados.contabil(), QStringLiteral("PLANOCONTAS"),
                                       QStringLiteral("CODIGOCONTABIL"), *codigo);
        });
    linha_ = linha;
    // codigo_ is taken from the row that was read, not from the argument, so an unknown code
    // leaves no current account.
    codigo_ = linha.vazio() ? std::nullopt : std::optional<int>(int(linha.inteiro(QStringLiteral("CODIGOCONTABIL")).value_or(0)));
    mostraValores(linha);
    mudaEstado(EstadoRegistro::Navegando);
}

void EditorConta::mostraValores(const data::Registro& l) {
    resumido_->setText(l.texto(QStringLiteral("CODIGOCONTABIL")));
    contas_->setValor(l.texto(QStringLiteral("CONTAS")));
    nome_->setText(l.texto(QStringLiteral("NOME")));
    defineData(inicio_, l.valor(QStringLiteral("DATAINICIAL")).toDate());
    defineData(final_, l.valor(QStringLiteral("DATAFINAL")).toDate());
    // "N" in any case selects index 1 (Não). An empty row selects -1, so nothing is shown. Any
    // other value selects 0 (Sim). For example, "n" becomes "N" and selects 1.
    permite_->setCurrentIndex(l.texto(QStringLiteral("TIPO")).toUpper() == u"N" ? 1 : (l.vazio() ? -1 : 0));
    // findData returns -1 for a type that is not in the list, which leaves the combo blank.
    tipoConta_->setCurrentIndex(tipoConta_->findData(l.texto(QStringLiteral("TIPOCONTA"))));
    referencial_->setText(l.texto(QStringLiteral("CODIGO")));
    referencial_->setToolTip({});
    ecf_->setText(l.texto(QStringLiteral("CODIGOECF")));
    folha_->setText(l.texto(QStringLiteral("FOLHA")));
    funcao_->setPlainText(l.texto(QStringLiteral("FUNCAO")));
    funcionamento_->setPlainText(l.texto(QStringLiteral("FUNCIONAMENTO")));
    // Recording the loaded code stops confereReferencial from checking a value the user has not
    // changed.
    ultimoCodigoConferido_ = referencial_->text();
}

void EditorConta::mudaEstado(EstadoRegistro estado) {
    estado_ = estado;
    rotuloEstado_->setText(ui::RotuloDoEstado(estado));
    const ui::BotoesRegistro b =
        ui::BotoesDoEstado(estado, contexto_.direitos, contexto_.dados.administrador(), codigo_.has_value());
    acoes_[QStringLiteral("Incluir")]->setEnabled(b.incluir);
    acoes_[QStringLiteral("Alterar")]->setEnabled(b.alterar);
    acoes_[QStringLiteral("Excluir")]->setEnabled(b.excluir);
    acoes_[QStringLiteral("Gravar")]->setEnabled(b.gravar);
    acoes_[QStringLiteral("Cancelar")]->setEnabled(b.cancelar);
    for (const char* n : {"Primeiro", "Anterior", "Proximo", "Ultimo", "ProcuraResumido", "ProcuraContabil", "ProcuraNome"})
        acoes_[QString::fromLatin1(n)]->setEnabled(b.navegar);
    acoes_[QStringLiteral("Auditoria")]->setEnabled(b.auditoria);
    const bool editavel = b.camposEditaveis;
    // The masked editor is handled as a QLineEdit here. Text fields become read-only, while the
    // date editors and combos are disabled instead.
    for (QLineEdit* e : {nome_, static_cast<QLineEdit*>(contas_), referencial_, ecf_, folha_}) e->setReadOnly(!editavel);
    for (QPlainTextEdit* m : {funcao_, funcionamento_}) m->setReadOnly(!editavel);
    for (QWidget* w : std::initializer_list<QWidget*>{inicio_, final_, permite_, tipoConta_}) w->setEnabled(editavel);
}

void EditorConta::incluir() {
    if (!acoes_[QStringLiteral("Incluir")]->isEnabled()) return;
    const ledger::ContaPlano nova = ledger::contaNova();
    data::Registro vazio;
    mostraValores(vazio);
    // Clearing "conferido" makes saiuDoCodigo check the code even if it equals the last one
    // accepted.
    contas_->setProperty("conferido", QString());
    // The reduced code shown is the next value of GEN_PLANOCONTAS. If that call fails, the field
    // keeps what mostraValores left for an empty row.
    protegido([&] {
        resumido_->setText(QString::number(
            contexto_.dados.ProximoCodigo(QStringLiteral("GEN_PLANOCONTAS"), &contexto_.dados.contabil())));
    });
    defineData(inicio_, nova.dataInicial);
    defineData(final_, nova.dataFinal);
    permite_->setCurrentIndex(0);
    mudaEstado(EstadoRegistro::Incluindo);
    contas_->setFocus();
    contas_->setCursorPosition(0);
}

void EditorConta::alterar() {
    if (!acoes_[QStringLiteral("Alterar")]->isEnabled()) return;
    mudaEstado(EstadoRegistro::Editando);
    nome_->setFocus();
}

// Only in Editando does the account carry codigo_. In an inclusion codigoContabil stays empty and
// plano.inclui returns the code. A blank folha field leaves folha unset instead of 0.
ledger::ContaPlano EditorConta::contaDigitada() const {
    ledger::ContaPlano c;
    if (estado_ == EstadoRegistro::Editando) c.codigoContabil = codigo_;
    c.contas = contas_->valor();
    c.nome = nome_->text().trimmed();
    c.tipo = permite_->currentData().toString();
    c.tipoConta = tipoConta_->currentData().toString();
    c.codigo = referencial_->text().trimmed();
    c.codigoEcf = ecf_->text().trimmed();
    if (!folha_->text().trimmed().isEmpty()) c.folha = folha_->text().trimmed().toInt();
    c.dataInicial = dataDe(inicio_);
    c.dataFinal = dataDe(final_);
    return c;
}

// saiuDoCodigo runs first so that a code typed but not yet checked (for example, saved with Ctrl+G
// without leaving the field) is validated. A refused code stops the save.
void EditorConta::gravar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    saiuDoCodigo();
    if (contas_->property("recusado").toBool()) return;
    ledger::ContaPlano conta = contaDigitada();
    const bool inclusao = estado_ == EstadoRegistro::Incluindo;
    int codigo = 0;
    const bool ok = protegido([&] {
        fb::Attachment& att = contexto_.dados.contabil();
        fb::Transaction tx(att);
        ledger::PlanoDeContas plano(att, tx, mascara_, contexto_.dados.usuarioEmUso());
        // When the rules reject the account, confereAntesDeGravar is run again on a copy only to
        // learn the posting flag it sets back. A second violation there is ignored. The original
        // exception is then rethrown, so protegido shows its message and the transaction is not
        // committed.
        try {
            if (inclusao) codigo = plano.inclui(conta);
            else {
                plano.altera(conta);
                codigo = *conta.codigoContabil;
            }
        } catch (const data::RegraViolada&) {
            // The posting flag the rules set back is what the field shows again.
            ledger::ContaPlano conferida = conta;
            try { plano.confereAntesDeGravar(conferida, inclusao); } catch (const data::RegraViolada&) {}
            if (conferida.tipo == u"S") permite_->setCurrentIndex(0);
            throw;
        }
        // The two memo texts are written in the same transaction after the account, keyed by the
        // code just saved or altered. Nothing is committed unless both steps succeed.
        fb::Statement memos(att, tx, QStringLiteral("UPDATE PLANOCONTAS SET FUNCAO = :F, FUNCIONAMENTO = :G "
                                                    "WHERE CODIGOCONTABIL = :C"));
        const QString f = funcao_->toPlainText(), g = funcionamento_->toPlainText();
        memos.bind(QStringLiteral("F"), fb::nonEmpty(f));
        memos.bind(QStringLiteral("G"), fb::nonEmpty(g));
        memos.bind(QStringLiteral("C"), codigo);
        memos.execute();
        tx.commit();
    });
    // On failure the editor stays in Incluindo or Editando with the typed values, so the user can
    // correct them.
    if (!ok) return;
    // Reading the row again returns the editor to Navegando before the signal goes out.
    mostra(codigo);
    emit contaGravada(codigo);
}

void EditorConta::cancelar() {
    if (estado_ == EstadoRegistro::Navegando) return;
    // Shows the account that navegaPlano returns for Ultimo starting from codigo_. During an
    // inclusion codigo_ still holds the account shown before.
    mostra(ledger::navegaPlano(contexto_.dados.contabil(), codigo_, data::Direcao::Ultimo).codigo);
}

void EditorConta::excluir() {
    if (!acoes_[QStringLiteral("Excluir")]->isEnabled() || !codigo_) return;
    const bool ok = protegido([&] {
        fb::Attachment& att = contexto_.dados.contabil();
        fb::Transaction tx(att);
        ledger::PlanoDeContas plano(att, tx, mascara_, contexto_.dados.usuarioEmUso());
        plano.exclui(*codigo_);
        tx.commit();
    });
    // After a deletion the editor moves to the last account, since the deleted one can no longer
    // be read.
    if (ok) mostra(ledger::navegaPlano(contexto_.dados.contabil(), std::nullopt, data::Direcao::Ultimo).codigo);
}

void EditorConta::navegar(data::Direcao direcao) {
    if (estado_ != EstadoRegistro::Navegando) return;
    ledger::Navegacao n;
    // A failed lookup leaves the current account on screen. A warning from navegaPlano is shown
    // before the move.
    if (!protegido([&] { n = ledger::navegaPlano(contexto_.dados.contabil(), codigo_, direcao); })) return;
    if (!n.aviso.isEmpty()) contexto_.mensagens.show(Kind::Warning, n.aviso);
    mostra(n.codigo);
}

// The row is read here only to report a missing account. mostra then reads it again and sets the
// state.
bool EditorConta::vaiPara(int codigoContabil) {
    data::Registro l;
    protegido([&] {
        l = data::LeRegistro(contexto_.dados.contabil(), QStringLiteral("PLANOCONTAS"), QStringLiteral("CODIGOCONTABIL"),
                               codigoContabil);
    });
    if (l.vazio()) {
        contexto_.mensagens.show(Kind::Error, ledger::mensagens::kRegistroNaoEncontrado);
        return false;
    }
    mostra(codigoContabil);
    return true;
}

void EditorConta::recarrega() {
    if (estado_ == EstadoRegistro::Navegando) mostra(codigo_);
}

// A function set through definePergunta replaces the dialog. Cancelling the dialog returns
// nullopt.
std::optional<QString> EditorConta::pergunta() {
    if (pergunta_) return pergunta_();
    bool ok = false;
    const QString r = QInputDialog::getText(this, QStringLiteral("Ir Para"), QStringLiteral("Codigo..."),
                                            QLineEdit::Normal, {}, &ok);
    if (!ok) return std::nullopt;
    return r;
}

void EditorConta::procuraResumido() {
    if (estado_ != EstadoRegistro::Navegando) return;
    const auto r = pergunta();
    if (!r) return;
    bool numero = false;
    // Surrounding spaces are trimmed, so " 42 " goes to account 42.
    const int codigo = r->trimmed().toInt(&numero);
    if (!numero || codigo <= 0) return;  // empty or not above zero: ignored
    vaiPara(codigo);
}

void EditorConta::procuraContabil() {
    if (estado_ != EstadoRegistro::Navegando) return;
    const auto r = pergunta();
    if (!r || r->trimmed().isEmpty()) return;
    std::optional<ledger::ContaPlano> conta;
    // The lookup uses a read-only transaction and only the digits of the answer, through
    // MascaraContabil::somenteDigitos.
    protegido([&] {
        fb::Attachment& att = contexto_.dados.contabil();
        fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
        ledger::PlanoDeContas plano(att, tx, mascara_, contexto_.dados.usuarioEmUso());
        conta = plano.porContas(data::MascaraContabil::somenteDigitos(*r));
    });
    if (!conta) {
        contexto_.mensagens.show(Kind::Error, ledger::mensagens::kRegistroNaoEncontrado);
        return;
    }
    mostra(conta->codigoContabil);
}

void EditorConta::procuraNome() {
    if (estado_ != EstadoRegistro::Navegando) return;
    // consultaResumido returns the chosen reduced code, or nothing when the user gives up.
    if (const auto r = ui::consulta::consultaResumido(contexto_, this, codigo_)) vaiPara(*r);
}

// The audit data comes from the row last read: USER1 and USER2 are the creator and the editor, and
// DATA1 and DATA2 are formatted as dd/MM/yyyy hh:mm:ss. A SemDados result is shown as a warning,
// anything else as information.
void EditorConta::mostraAuditoria() {
    if (linha_.vazio()) return;
    data::DadosAuditoria a;
    a.criador = linha_.texto(QStringLiteral("USER1"));
    a.editor = linha_.texto(QStringLiteral("USER2"));
    const auto data = [&](const char* c) {
        return linha_.valor(QString::fromLatin1(c)).toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    };
    a.dataInclusao = data("DATA1");
    a.dataEdicao = data("DATA2");
    data::MensagemAuditoria m;
    if (!protegido([&] { m = data::MostraAuditoria(contexto_.dados.fatura(), a); })) return;
    contexto_.mensagens.show(m.tipo == data::MensagemAuditoria::Tipo::SemDados ? Kind::Warning : Kind::Information,
                             m.texto);
}

void EditorConta::saiuDoCodigo() {
    // A message box opened from here takes the focus away from the field: no second check.
    if (conferindoCodigo_) return;
    // The refusal is cleared on every call, so an old refusal can never block a later save. Only
    // an inclusion checks the code.
    contas_->setProperty("recusado", false);
    if (estado_ != EstadoRegistro::Incluindo) return;
    const QString codigo = contas_->valor();
    // An empty code, or the value last accepted into "conferido", needs no new query.
    if (codigo.isEmpty() || codigo == contas_->property("conferido").toString()) return;
    conferindoCodigo_ = true;
    // The guard resets the flag however the check ends.
    const auto fim = qScopeGuard([this] { conferindoCodigo_ = false; });
    protegido([&] {
        fb::Attachment& att = contexto_.dados.contabil();
        fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
        ledger::PlanoDeContas plano(att, tx, mascara_, contexto_.dados.usuarioEmUso());
        const ledger::SaidaDoCodigo s = plano.aoSairDoCodigo(codigo);
        // On an error the code is refused and focus returns to the field. "conferido" is not set,
        // so the next exit checks the code again.
        if (s.acao == ledger::SaidaDoCodigo::Acao::Erro) {
            contexto_.mensagens.show(Kind::Error, s.mensagem);
            contas_->setProperty("recusado", true);
            contas_->setFocus();
            return;
        }
        QString novo = codigo;
        // If the user agrees, propoeSubConta either gives a new code or a warning. With the
        // warning the typed code is kept.
        if (s.acao == ledger::SaidaDoCodigo::Acao::PerguntaSubConta && contexto_.mensagens.ask(Kind::Information, s.mensagem)) {
            const ledger::PropostaSubConta p = plano.propoeSubConta(s.pai);
            if (p.contas) novo = *p.contas;
            else if (!p.aviso.isEmpty()) contexto_.mensagens.show(Kind::Warning, p.aviso);
        }
        contas_->setValor(novo);
        // The account type comes from the group of the (possibly replaced) code, with the current
        // type given as the fallback value.
        const QString tipo = data::MascaraContabil::tipoContaDoGrupo(novo, tipoConta_->currentData().toString());
        tipoConta_->setCurrentIndex(tipoConta_->findData(tipo));
        // Storing the accepted code lets a later exit with the same code skip the query.
        contas_->setProperty("conferido", novo);
    });
}

void EditorConta::confereReferencial() {
    if (estado_ == EstadoRegistro::Navegando) return;
    const QString codigo = referencial_->text().trimmed();
    if (codigo.isEmpty() || codigo == ultimoCodigoConferido_) return;
    // The code is recorded before the query, so the same text is not checked again even when the
    // check fails. The tooltip receives the description the check returns.
    ultimoCodigoConferido_ = codigo;
    protegido([&] {
        fb::Attachment& att = contexto_.dados.contabil();
        fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
        ledger::PlanoDeContas plano(att, tx, mascara_, contexto_.dados.usuarioEmUso());
        const ledger::ConferenciaReferencial c = plano.confereReferencial(codigo);
        referencial_->setToolTip(c.descricao);
        if (c.resultado == ledger::ConferenciaReferencial::Resultado::Erro) contexto_.mensagens.show(Kind::Error, c.mensagem);
        else if (c.resultado == ledger::ConferenciaReferencial::Resultado::Aviso)
            contexto_.mensagens.show(Kind::Warning, c.mensagem);
    });
}

void EditorConta::abreReferencial(QLineEdit* campo) {
    if (const auto r = ui::consulta::consultaReferencial(contexto_, this, campo->text())) {
        campo->setText(*r);
        // Only the referential field is checked after the lookup. The ECF field is just filled in.
        if (campo == referencial_) confereReferencial();
    }
}

bool EditorConta::eventFilter(QObject* objeto, QEvent* evento) {
    // Focus loss on the code field runs the check but does not consume the event.
    if (evento->type() == QEvent::FocusOut && objeto == contas_) saiuDoCodigo();
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    auto* tecla = static_cast<QKeyEvent*>(evento);
    const bool editando = estado_ != EstadoRegistro::Navegando;
    // While editing, F1 and Space in these two fields open the lookup and are consumed, so a space
    // cannot be typed there.
    if (editando && (objeto == referencial_ || objeto == ecf_) &&
        (tecla->key() == Qt::Key_F1 || tecla->key() == Qt::Key_Space)) {
        abreReferencial(static_cast<QLineEdit*>(objeto));
        return true;
    }
    // Enter without modifiers moves to the next field, except in the memo fields, where it stays a
    // line break. A refused code keeps the focus on the code field.
    const bool memo = objeto == funcao_ || objeto == funcionamento_;
    if (!memo && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) && tecla->modifiers() == Qt::NoModifier) {
        if (objeto == contas_) saiuDoCodigo();
        if (objeto == contas_ && contas_->property("recusado").toBool()) return true;
        focusNextChild();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace ledger
