/*
 * TCad_Usuario edits rows of the USUARIOS table. monta builds the form, the tabs and the button
 * bar, and registers each line edit in campos_ under its column name. mostra loads a user through
 * CadastroUsuarios, and mostraUsuario copies it into the widgets; doFormulario reads the widgets
 * back onto a copy of mostrado_. Estado (Navegando, Editando, Incluindo) is set through
 * defineEstado, which enables buttons and fields: inclui and altera leave Navegando, while grava
 * and cancela return through mostra. Each database action runs inside tenta, and a CEP lookup not
 * answered from the local database runs on the buscaCep_ thread.
 */
#include "admin/ui/cad_usuario.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "admin/busca_cep.h"
#include "admin/cadastro_profissional.h"
#include "admin/digital_usuario.h"
#include "admin/listas_usuarios.h"
#include "admin/quadro_da_empresa.h"
#include "admin/regras_senha.h"
#include "admin/ui/aba_listagem_usuarios.h"
#include "admin/ui/aba_parametros_usuario.h"
#include "admin/ui/filtro_departamentos.h"
#include "admin/ui/filtro_tela_log.h"
#include "data/session/leitor_digital.h"
#include "report_engine/ui/report_preview.h"
#include "data/common/navegar.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "ui/marca_campos.h"

namespace admin {

namespace {

// Every date field is written and parsed in this pattern; text in any other shape parses as
// invalid and becomes no date.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// Empty or unparsable text yields nullopt, so clearing a date field stores no date instead of
// failing; "31/02/2024" is invalid and also gives nullopt.
std::optional<QDate> dataDoCampo(const QLineEdit* e) {
    const QDate d = QDate::fromString(e->text().trimmed(), kFormatoData);
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

QString textoDaData(const std::optional<QDate>& d) { return d ? d->toString(kFormatoData) : QString(); }

// Blanks are trimmed first, so "  42 " gives 42, while "" or "4a" gives nullopt.
std::optional<int> inteiroDoCampo(const QLineEdit* e) {
    bool ok = false;
    const int v = e->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// nullopt shows as an empty field, the inverse of inteiroDoCampo.
QString textoDoInteiro(const std::optional<int>& v) { return v ? QString::number(*v) : QString(); }

// Check boxes become the "S"/"N" flags that mostraUsuario compares against "S" when it shows a
// user.
QString sn(bool v) { return v ? QStringLiteral("S") : QStringLiteral("N"); }

}  // namespace

// autor_ pairs the session's user with the given ip and versao for every CadastroUsuarios built
// here; leitor_ points at the owned SemLeitor until defineLeitor gives another reader.
TCad_Usuario::TCad_Usuario(ui::ContextoJanela contexto, QString ip, QString versao, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)),
      autor_{contexto_.dados.usuarioEmUso(), std::move(ip), std::move(versao)},
      semLeitor_(std::make_unique<data::SemLeitor>()), leitor_(semLeitor_.get()) {
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));
    // monta must run before marca and mostra, since both use the widgets it creates.
    monta();
    ui::campos::marca(this, contexto_.dados.fatura(), QStringLiteral("USUARIOS"),
                      {{depto_, QStringLiteral("DEPTO")},
                       {ativo_, QStringLiteral("ATIVO")},
                       {sexo_, QStringLiteral("SEXO")},
                       {solicitaSenha_, QStringLiteral("SOLICITASENHA")},
                       {ssl_, QStringLiteral("EMAILSSL")},
                       {autentica_, QStringLiteral("EMAILAUTENTIC")},
                       {observacao_, QStringLiteral("OBSERVACAO")}});
    // The window opens on the current user; a session without its row opens empty.
    mostra(contexto_.dados.usuarioEmUso(), false);
}

// campo, mostraUsuario, doFormulario and defineEstado all find the field through its campos_
// entry; a tamanho of 0 leaves the length unlimited, and registering a column twice replaces the
// earlier entry.
QLineEdit* TCad_Usuario::novoCampo(const QString& coluna, int tamanho) {
    auto* e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("w_") + coluna);
    if (tamanho > 0) e->setMaxLength(tamanho);
    campos_[coluna] = e;
    return e;
}

// Gives nullptr for a column never registered; the callers in this file dereference the result
// directly, so they only pass names that monta registers.
QLineEdit* TCad_Usuario::campo(const QString& coluna) const {
    auto it = campos_.find(coluna);
    return it == campos_.end() ? nullptr : it->second;
}

// Buttons are found by object name, which monta sets equal to the caption, so a renamed caption
// must keep its object name in step.
QPushButton* TCad_Usuario::botao(const QString& nome) const { return findChild<QPushButton*>(nome); }

void TCad_Usuario::monta() {
    auto* cadastro = new QWidget(this);
    auto* f = new QFormLayout(cadastro);
    // CODIGO stays read-only in every state; defineEstado skips it when it toggles the other
    // fields.
    novoCampo(QStringLiteral("CODIGO"), 0)->setReadOnly(true);
    f->addRow(QStringLiteral("Codigo"), campo(QStringLiteral("CODIGO")));
    f->addRow(QStringLiteral("C.P.F.(M.F.)"), novoCampo(QStringLiteral("A_CPF"), 11));
    f->addRow(QStringLiteral("Nome"), novoCampo(QStringLiteral("A_NOME"), 100));
    f->addRow(QStringLiteral("Apelido"), novoCampo(QStringLiteral("APELIDO"), 30));
    auto* linhaCep = new QHBoxLayout;
    linhaCep->addWidget(novoCampo(QStringLiteral("CEP"), 10));
    auto* pesquisaCep = new QPushButton(QStringLiteral("Pesquisar CEP na Internet"), this);
    pesquisaCep->setObjectName(QStringLiteral("Pesquisar CEP na Internet"));
    linhaCep->addWidget(pesquisaCep);
    f->addRow(QStringLiteral("C.E.P."), linhaCep);
    f->addRow(QStringLiteral("U.F."), novoCampo(QStringLiteral("UF"), 2));
    f->addRow(QStringLiteral("Cidade"), novoCampo(QStringLiteral("CIDADE"), 20));
    f->addRow(QStringLiteral("Bairro"), novoCampo(QStringLiteral("BAIRRO"), 20));
    f->addRow(QStringLiteral("Endereço"), novoCampo(QStringLiteral("ENDERECO"), 50));
    f->addRow(QStringLiteral("Telefone"), novoCampo(QStringLiteral("TELEFONE1"), 11));
    f->addRow(QStringLiteral("Tel. na Empresa"), novoCampo(QStringLiteral("TELEFONE2"), 11));
    f->addRow(QStringLiteral("Celular"), novoCampo(QStringLiteral("CELULAR"), 11));
    depto_ = new QComboBox(this);
    f->addRow(QStringLiteral("Setor"), depto_);
    f->addRow(QStringLiteral("Função"), novoCampo(QStringLiteral("FUNCAO"), 150));
    f->addRow(QStringLiteral("Campo Livre"), novoCampo(QStringLiteral("USUARIOAD"), 100));
    campo(QStringLiteral("USUARIOAD"))->setToolTip(QStringLiteral("Domínio\\Usuário do Active Directory"));
    // The password is kept out of campos_, so doFormulario never reads it; grava passes its text
    // to CadastroUsuarios on its own.
    senha_ = new QLineEdit(this);
    senha_->setObjectName(QStringLiteral("senha"));
    senha_->setEchoMode(QLineEdit::Password);
    forca_ = new QLabel(this);
    auto* linhaSenha = new QHBoxLayout;
    linhaSenha->addWidget(senha_);
    linhaSenha->addWidget(forca_);
    f->addRow(QStringLiteral("Senha"), linhaSenha);
    solicitaSenha_ = new QCheckBox(QStringLiteral("Solicitar Alterar Senha"), this);
    f->addRow(QString(), solicitaSenha_);
    f->addRow(QStringLiteral("Nascimento"), novoCampo(QStringLiteral("NASCIMENTO"), 10));
    f->addRow(QStringLiteral("C.R."), novoCampo(QStringLiteral("MATRICULA"), 9));
    // The item data "S", "B" and "N" is what is stored in ATIVO; the captions are for display
    // only.
    ativo_ = new QComboBox(this);
    ativo_->addItem(QStringLiteral("Ativo"), QStringLiteral("S"));
    ativo_->addItem(QStringLiteral("Bloqueado"), QStringLiteral("B"));
    ativo_->addItem(QStringLiteral("Cancelado"), QStringLiteral("N"));
    f->addRow(QStringLiteral("Estado"), ativo_);
    f->addRow(QStringLiteral("e-mail"), novoCampo(QStringLiteral("EMAIL"), 50));
    f->addRow(QStringLiteral("SMTP"), novoCampo(QStringLiteral("SMTP"), 50));
    f->addRow(QStringLiteral("UserID"), novoCampo(QStringLiteral("SMTPUSERID"), 50));
    f->addRow(QStringLiteral("Senha do SMTP"), novoCampo(QStringLiteral("SMTPSENHA"), 20));
    campo(QStringLiteral("SMTPSENHA"))->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Porta"), novoCampo(QStringLiteral("PORTAEMAIL"), 5));
    ssl_ = new QCheckBox(QStringLiteral("Usar autenticação SSL"), this);
    autentica_ = new QCheckBox(QStringLiteral("Meu Servidor requer autenticação"), this);
    f->addRow(QString(), ssl_);
    f->addRow(QString(), autentica_);
    observacao_ = new QPlainTextEdit(this);
    f->addRow(QStringLiteral(" MENSAGEM PARA USUÁRIO "), observacao_);

    auto* outros = new QWidget(this);
    auto* o = new QFormLayout(outros);
    o->addRow(QStringLiteral("Senha Expira em"), novoCampo(QStringLiteral("EXPIRA"), 10));
    o->addRow(QStringLiteral("Incio"), novoCampo(QStringLiteral("HORAINICIO"), 5));
    o->addRow(QStringLiteral("Final"), novoCampo(QStringLiteral("HORAFIM"), 5));
    o->addRow(QStringLiteral("Admissão"), novoCampo(QStringLiteral("DATAADMISSAO"), 10));
    o->addRow(QStringLiteral("Vinculo Profissional (quando houver)"), novoCampo(QStringLiteral("MEDICO"), 9));
    sexo_ = new QComboBox(this);
    // The leading empty entry lets a user with no sex recorded be shown and saved with an empty
    // value.
    sexo_->addItems({QString(), QStringLiteral("M"), QStringLiteral("F")});
    o->addRow(QStringLiteral("Sexo"), sexo_);
    // carregaAcessos fills the rows; no cell is editable.
    acessos_ = new QTableWidget(0, 6, this);
    acessos_->setHorizontalHeaderLabels({QStringLiteral("Usuario"), QStringLiteral("Sistema"), QStringLiteral("Entrada"),
                                         QStringLiteral("Saída"), QStringLiteral("IP"), QStringLiteral("Versão")});
    acessos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    acessos_->horizontalHeader()->setStretchLastSection(true);
    o->addRow(QStringLiteral("Lista de Acessos do Usuário"), acessos_);

    abas_ = new QTabWidget(this);
    abas_->addTab(cadastro, QStringLiteral("Cadastro"));
    abas_->addTab(outros, QStringLiteral("Outros Dados"));
    parametros_ = new AbaParametrosUsuario(contexto_, this);
    abas_->addTab(parametros_, QStringLiteral("Parametros"));
    listagem_ = new AbaListagemUsuarios(contexto_, this);
    // A pick from the list is ignored while editing or including, so unsaved form data is not
    // overwritten.
    listagem_->aoEscolherUsuario = [this](int codigo) {
        if (estado_ != Estado::Navegando) return;
        mostra(codigo);
        abas_->setCurrentIndex(0);
    };
    listagem_->nomeDoAssinante = [this] { return mostrado_.nome; };
    abas_->addTab(listagem_, QStringLiteral("Listagem"));
    // The lists of a tab are read while it is shown.
    connect(abas_, &QTabWidget::currentChanged, this, [this](int) {
        // The parameters follow codigoMostrado each time their tab is entered; mostraUsuario
        // refreshes them as well when that tab is already current.
        if (abas_->currentWidget() == parametros_) parametros_->mostraUsuario(codigoMostrado());
        else if (abas_->currentWidget() == listagem_) listagem_->recarrega();
    });

    auto* barra = new QHBoxLayout;
    // Object names equal the captions so that botao can find these buttons later.
    for (const QString& nome : {QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Proximo"),
                                QStringLiteral("Ultimo"), QStringLiteral("Incluir"), QStringLiteral("Alterar"),
                                QStringLiteral("Excluir"), QStringLiteral("Gravar"), QStringLiteral("Cancelar")}) {
        auto* b = new QPushButton(nome, this);
        b->setObjectName(nome);
        barra->addWidget(b);
    }
    auto* log = new QPushButton(QStringLiteral("Lista de Log"), this);
    log->setObjectName(QStringLiteral("Lista de Log"));
    barra->addWidget(log);
    connect(log, &QPushButton::clicked, this, [this] {
        // A form with no saved user (code 0 or below) has no log to filter.
        if (codigoMostrado() <= 0) return;
        TFiltroTelaLog filtro(contexto_, codigoMostrado(), this);
        filtro.exec();
    });
    // Each extra button is named after its caption, so defineEstado can reach the last two through
    // botao.
    const std::pair<const char*, std::function<void()>> extras[] = {
        {"Lista de Aniversariantes", [this] { listaAniversariantes(); }},
        {"Lista por Departamentos",
         [this] {
             TFiltroDepartamentos filtro(contexto_, this);
             filtro.exec();
         }},
        {"Gerar Cadastro Profissional", [this] { geraCadastroProfissional(); }},
        {"Cadastrar Digital", [this] { cadastraDigital(); }},
    };
    for (const auto& [nome, acao] : extras) {
        auto* b = new QPushButton(QString::fromUtf8(nome), this);
        b->setObjectName(QString::fromUtf8(nome));
        connect(b, &QPushButton::clicked, this, acao);
        barra->addWidget(b);
    }
    rotuloEstado_ = new QLabel(this);
    barra->addWidget(rotuloEstado_);
    botao(QStringLiteral("Incluir"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    botao(QStringLiteral("Alterar"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    botao(QStringLiteral("Gravar"))->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    // d runs 1 to 4 for Primeiro to Ultimo, and navega casts it straight to data::Direcao, so
    // Ultimo is passed as 4, the value exclui also uses after a deletion.
    for (int d = 1; d <= 4; ++d) {
        static const char* const nomes[] = {"Primeiro", "Anterior", "Proximo", "Ultimo"};
        connect(botao(QString::fromLatin1(nomes[d - 1])), &QPushButton::clicked, this, [this, d] { navega(d); });
    }
    connect(botao(QStringLiteral("Incluir")), &QPushButton::clicked, this, [this] { inclui(); });
    connect(botao(QStringLiteral("Alterar")), &QPushButton::clicked, this, [this] { altera(); });
    connect(botao(QStringLiteral("Excluir")), &QPushButton::clicked, this, [this] { exclui(); });
    connect(botao(QStringLiteral("Gravar")), &QPushButton::clicked, this, [this] { grava(); });
    connect(botao(QStringLiteral("Cancelar")), &QPushButton::clicked, this, [this] { cancela(); });
    // textEdited fires only on typing, not on setText, so the masked placeholder shown by
    // mostraUsuario never marks the password as typed. The strength label keeps its previous text
    // when forcaSenha gives an empty rotulo.
    connect(senha_, &QLineEdit::textEdited, this, [this](const QString& t) {
        senhaDigitada_ = true;
        const ForcaSenha f = forcaSenha(t);
        if (!f.rotulo.isEmpty()) forca_->setText(f.rotulo);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abas_);
    layout->addLayout(barra);

    // Departments are read once, when the window is built. The leading item has no data and stands
    // for no department, which doFormulario turns into nullopt; the DEPTO codes are item data so
    // findData can match a user's depto.
    tenta([this] {
        fb::Attachment& att = contexto_.dados.fatura();
        fb::Transaction tx(att);
        fb::Statement st(att, tx, QStringLiteral("SELECT DEPTO, NOME FROM DEPTO ORDER BY NOME ASC"));
        auto rs = st.executeQuery();
        depto_->addItem(QString(), QVariant());
        while (rs.next()) depto_->addItem(rs.text(1), rs.getInt(0).value_or(0));
    });
}

// Gives true only when acao finishes. A RegraViolada shows its message as a warning; any other
// std::exception goes to trataErro when one is set, and is dropped otherwise. Both give false.
bool TCad_Usuario::tenta(const std::function<void()>& acao) {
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

// Called after each mostra and each change of state, since the rules depend on both estado_ and
// the shown code.
void TCad_Usuario::defineEstado(Estado e) {
    estado_ = e;
    const bool navegando = e == Estado::Navegando;
    const bool admin = contexto_.dados.administrador();
    const data::DireitoAcesso& d = contexto_.direitos;
    // Only the administrator changes the administrator's row (its password, its state).
    const bool alteravel = codigoMostrado() != 1 || admin;
    botao(QStringLiteral("Incluir"))->setEnabled(navegando && (admin || d.podeIncluir()));
    botao(QStringLiteral("Alterar"))->setEnabled(navegando && codigoMostrado() > 0 && alteravel && (admin || d.podeAlterar()));
    // Requiring a code above 1 keeps row 1 and an empty form (code 0) from being deleted through
    // the button.
    botao(QStringLiteral("Excluir"))->setEnabled(navegando && codigoMostrado() > 1 && (admin || d.podeExcluir()));
    botao(QStringLiteral("Gravar"))->setEnabled(!navegando);
    botao(QStringLiteral("Cancelar"))->setEnabled(!navegando);
    // Navigation and the per-user actions work only while navigating, so they never run over
    // unsaved edits.
    for (const char* n : {"Primeiro", "Anterior", "Proximo", "Ultimo", "Lista de Log", "Gerar Cadastro Profissional",
                          "Cadastrar Digital"})
        botao(QString::fromLatin1(n))->setEnabled(navegando);
    senha_->setEnabled(!navegando);
    // Only the registered line edits are toggled here; the combos, check boxes and message box are
    // left as they are.
    for (auto& [coluna, e2] : campos_)
        if (coluna != u"CODIGO") e2->setReadOnly(navegando);
    rotuloEstado_->setText(e == Estado::Navegando  ? QStringLiteral("Navegando...")
                           : e == Estado::Editando ? QStringLiteral("Editando...")
                                                   : QStringLiteral("Incluindo..."));
}

// mostrado_ is set first because doFormulario later starts from this copy, and codigoMostrado and
// carregaAcessos read it.
void TCad_Usuario::mostraUsuario(const Usuario& u) {
    mostrado_ = u;
    atualizaDocumentos();
    campo(QStringLiteral("CODIGO"))->setText(textoDoInteiro(u.codigo));
    const std::pair<const char*, QString> textos[] = {
        {"A_CPF", u.cpf},         {"A_NOME", u.nome},         {"APELIDO", u.apelido},         {"CEP", u.cep},
        {"UF", u.uf},             {"CIDADE", u.cidade},       {"BAIRRO", u.bairro},           {"ENDERECO", u.endereco},
        {"TELEFONE1", u.telefone1}, {"TELEFONE2", u.telefone2}, {"CELULAR", u.celular},       {"FUNCAO", u.funcao},
        {"USUARIOAD", u.usuarioAd}, {"EMAIL", u.email},       {"SMTP", u.smtp},               {"SMTPUSERID", u.smtpUsuario},
        {"SMTPSENHA", u.smtpSenha}};
    for (const auto& [coluna, valor] : textos) campo(QString::fromLatin1(coluna))->setText(valor);
    campo(QStringLiteral("NASCIMENTO"))->setText(textoDaData(u.nascimento));
    campo(QStringLiteral("MATRICULA"))->setText(textoDoInteiro(u.matricula));
    campo(QStringLiteral("PORTAEMAIL"))->setText(textoDoInteiro(u.portaEmail));
    campo(QStringLiteral("EXPIRA"))->setText(textoDaData(u.expira));
    campo(QStringLiteral("HORAINICIO"))->setText(u.horaInicio.toString(QStringLiteral("HH:mm")));
    campo(QStringLiteral("HORAFIM"))->setText(u.horaFim.toString(QStringLiteral("HH:mm")));
    campo(QStringLiteral("DATAADMISSAO"))->setText(textoDaData(u.admissao));
    campo(QStringLiteral("MEDICO"))->setText(textoDoInteiro(u.medico));
    // A user with no department, or one the combo lacks (findData gives -1), falls back to index
    // 0, the empty item.
    const int d = u.depto ? depto_->findData(*u.depto) : 0;
    depto_->setCurrentIndex(d < 0 ? 0 : d);
    // An empty ATIVO shows as Ativo; an unknown value also lands on index 0, which is Ativo.
    const int a = ativo_->findData(u.ativo.isEmpty() ? QStringLiteral("S") : u.ativo);
    ativo_->setCurrentIndex(a < 0 ? 0 : a);
    sexo_->setCurrentText(u.sexo);
    solicitaSenha_->setChecked(u.solicitaSenha == u"S");
    ssl_->setChecked(u.emailSsl == u"S");
    autentica_->setChecked(u.emailAutenticacao == u"S");
    observacao_->setPlainText(u.observacao);
    // The stored password is never shown: ten masked characters stand for it.
    senha_->setText(u.codigo ? QString(10, u'*') : QString());
    // Clears a flag left from an earlier edit, so the placeholder is not sent as a new password.
    senhaDigitada_ = false;
    forca_->clear();
    carregaAcessos();
    // Black when the user has a fingerprint of an older enrolment, red otherwise.
    int digitais = 0;
    // The count stays 0 when the query fails or the user has no code, so the button then turns
    // red.
    if (u.codigo) tenta([&] { digitais = digitaisDoUsuario(contexto_.dados.fatura(), *u.codigo); });
    botao(QStringLiteral("Cadastrar Digital"))->setStyleSheet(digitais > 0 ? QString() : QStringLiteral("color: red"));
    // The parameters tab reads its lists only while shown; otherwise the currentChanged handler
    // loads them when it is entered.
    if (parametros_ && abas_->currentWidget() == parametros_) parametros_->mostraUsuario(codigoMostrado());
}

// Starting from mostrado_ carries over what the form lacks, such as codigo. Texts are trimmed
// except the SMTP password, kept as typed.
Usuario TCad_Usuario::doFormulario() const {
    Usuario u = mostrado_;
    auto t = [this](const char* c) { return campo(QString::fromLatin1(c))->text().trimmed(); };
    u.cpf = t("A_CPF");
    u.nome = t("A_NOME");
    u.apelido = t("APELIDO");
    // The CEP is stored without separators: "12.345-678" becomes "12345678".
    u.cep = t("CEP").remove(u'-').remove(u'.');
    u.uf = t("UF");
    u.cidade = t("CIDADE");
    u.bairro = t("BAIRRO");
    u.endereco = t("ENDERECO");
    u.telefone1 = t("TELEFONE1");
    u.telefone2 = t("TELEFONE2");
    u.celular = t("CELULAR");
    u.funcao = t("FUNCAO");
    u.usuarioAd = t("USUARIOAD");
    u.email = t("EMAIL");
    u.smtp = t("SMTP");
    u.smtpUsuario = t("SMTPUSERID");
    u.smtpSenha = campo(QStringLiteral("SMTPSENHA"))->text();
    u.nascimento = dataDoCampo(campo(QStringLiteral("NASCIMENTO")));
    u.matricula = inteiroDoCampo(campo(QStringLiteral("MATRICULA")));
    u.portaEmail = inteiroDoCampo(campo(QStringLiteral("PORTAEMAIL")));
    u.expira = dataDoCampo(campo(QStringLiteral("EXPIRA")));
    // An empty or invalid time keeps the value from mostrado_ instead of clearing it, unlike the
    // dates; "25:00" is invalid and leaves the old time.
    const QTime inicio = QTime::fromString(t("HORAINICIO"), QStringLiteral("HH:mm"));
    const QTime fim = QTime::fromString(t("HORAFIM"), QStringLiteral("HH:mm"));
    if (inicio.isValid()) u.horaInicio = inicio;
    if (fim.isValid()) u.horaFim = fim;
    u.admissao = dataDoCampo(campo(QStringLiteral("DATAADMISSAO")));
    u.medico = inteiroDoCampo(campo(QStringLiteral("MEDICO")));
    // The empty department item has an invalid QVariant, which becomes nullopt.
    u.depto = depto_->currentData().isValid() ? std::optional<int>(depto_->currentData().toInt()) : std::nullopt;
    u.ativo = ativo_->currentData().toString();
    u.sexo = sexo_->currentText();
    u.solicitaSenha = sn(solicitaSenha_->isChecked());
    u.emailSsl = sn(ssl_->isChecked());
    u.emailAutenticacao = sn(autentica_->isChecked());
    u.observacao = observacao_->toPlainText();
    return u;
}

// Clearing first leaves an empty list for a user without a code. The query keeps the 200 newest
// CONTABIL entries by descending INDICE.
void TCad_Usuario::carregaAcessos() {
    acessos_->setRowCount(0);
    if (!mostrado_.codigo) return;
    tenta([this] {
        fb::Attachment& att = contexto_.dados.fatura();
        fb::Transaction tx(att);
        fb::Statement st(att, tx,
                         QStringLiteral("SELECT FIRST 200 USUARIO, SISTEMA, ENTRADA, SAIDA, IP, VERSAO FROM LOGUSUARIO "
                                        "WHERE USUARIO = :CODIGO AND UPPER(SISTEMA) = 'CONTABIL' ORDER BY INDICE DESC"));
        st.bind("CODIGO", *mostrado_.codigo);
        auto rs = st.executeQuery();
        while (rs.next()) {
            const int l = acessos_->rowCount();
            acessos_->insertRow(l);
            // A null timestamp becomes an empty cell, since an invalid QDateTime formats to an
            // empty string.
            const QString celulas[] = {rs.text(0), rs.text(1),
                                       rs.getDateTime(2).value_or(QDateTime()).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                       rs.getDateTime(3).value_or(QDateTime()).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                                       rs.text(4), rs.text(5)};
            for (int c = 0; c < 6; ++c) acessos_->setItem(l, c, new QTableWidgetItem(celulas[c]));
        }
    });
}

// When loading fails or finds nothing, the form keeps the previous user; defineEstado runs in
// every case, so the window returns to Navegando. The constructor passes false to open without a
// warning.
void TCad_Usuario::mostra(int codigo, bool avisaSeNaoAchar) {
    tenta([&] {
        CadastroUsuarios cadastro(contexto_.dados.fatura(), autor_);
        if (auto u = cadastro.carrega(codigo)) mostraUsuario(*u);
        else if (avisaSeNaoAchar) contexto_.mensagens.show(data::MessageService::Kind::Warning, kUsuarioNaoEncontrado);
    });
    defineEstado(Estado::Navegando);
}

// Navegar finds the next key in USUARIOS from codigoMostrado. Any aviso it returns is shown, and
// the form reloads only when the key differs from the one already shown.
void TCad_Usuario::navega(int direcao) {
    tenta([&] {
        const data::ResultadoNavegacao r = data::Navegar(contexto_.dados.fatura(), QStringLiteral("USUARIOS"),
                                                         QStringLiteral("CODIGO"), QStringLiteral("GEN_USUARIO"),
                                                         codigoMostrado(), static_cast<data::Direcao>(direcao));
        if (!r.aviso.isEmpty()) contexto_.mensagens.show(data::MessageService::Kind::Warning, r.aviso);
        if (r.chave && *r.chave != codigoMostrado()) mostra(static_cast<int>(*r.chave));
    });
}

void TCad_Usuario::inclui() {
    // A direct call obeys the same rule as the Incluir button.
    if (!botao(QStringLiteral("Incluir"))->isEnabled()) return;
    Usuario novo;
    // A new user's password expires 1000 days from today; the city is cut to 20 characters to fit
    // the CIDADE field.
    novo.expira = QDate::currentDate().addDays(1000);
    novo.cidade = contexto_.dados.empresa().valor(QStringLiteral("CIDADE")).toString().left(20);
    novo.uf = contexto_.dados.empresa().valor(QStringLiteral("UF")).toString();
    mostraUsuario(novo);
    // The placeholder is cleared and the flag set, so the typed password is always sent for a new
    // user.
    senha_->clear();
    senhaDigitada_ = true;
    abas_->setCurrentIndex(0);
    defineEstado(Estado::Incluindo);
    campo(QStringLiteral("A_CPF"))->setFocus();
}

void TCad_Usuario::altera() {
    if (!botao(QStringLiteral("Alterar"))->isEnabled()) return;
    // Saving without typing in the password sends nullopt, which leaves the stored password alone.
    senhaDigitada_ = false;
    defineEstado(Estado::Editando);
}

// Gives false when navigating or when saving fails; a failure keeps the form in its editing state
// with the data typed. On success the row is reloaded from the database.
bool TCad_Usuario::grava() {
    if (estado_ == Estado::Navegando) return false;
    const Usuario u = doFormulario();
    int codigo = 0;
    const bool ok = tenta([&] {
        CadastroUsuarios cadastro(contexto_.dados.fatura(), autor_);
        if (estado_ == Estado::Incluindo) {
            codigo = cadastro.inclui(u, senha_->text(), QDate::currentDate());
        } else {
            cadastro.altera(u, senhaDigitada_ ? std::optional<QString>(senha_->text()) : std::nullopt, QDate::currentDate());
            // Editing relies on the shown user having a code, since Alterar is enabled only for
            // codigoMostrado above 0.
            codigo = *u.codigo;
        }
    });
    if (ok) mostra(codigo);
    return ok;
}

void TCad_Usuario::cancela() {
    // On confirmation the shown user is reloaded, or the session's user when the form held a new
    // one without a code, dropping all edits.
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Deseja Cancelar Atualização?"))) return;
    if (mostrado_.codigo) mostra(*mostrado_.codigo);
    else mostra(contexto_.dados.usuarioEmUso());
}

void TCad_Usuario::exclui() {
    // Row 1 passes this guard even with the button disabled, so its warning can be shown; other
    // rows need Excluir enabled.
    if (!botao(QStringLiteral("Excluir"))->isEnabled() && codigoMostrado() != 1) return;
    if (codigoMostrado() == 1) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, kExclusaoUsuario1);
        return;
    }
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    // After a deletion, navega(4) moves to the last row, away from the one deleted.
    if (tenta([&] { CadastroUsuarios(contexto_.dados.fatura(), autor_).exclui(codigoMostrado()); })) navega(4);
}

// A null reader falls back to the owned SemLeitor, so leitor_ is never null.
void TCad_Usuario::defineLeitor(data::LeitorDigital* leitor) { leitor_ = leitor ? leitor : semLeitor_.get(); }

// Gives the message shown, or an empty string when skipped or failed. Only
// kDigitalDoUsuarioCadastrada is shown as information; the reload repaints the button's color.
QString TCad_Usuario::cadastraDigital() {
    if (estado_ != Estado::Navegando || codigoMostrado() <= 0) return {};
    QString mensagem;
    if (!tenta([&] { mensagem = admin::cadastraDigital(contexto_.dados.fatura(), *leitor_, codigoMostrado()); })) return {};
    contexto_.mensagens.show(mensagem == kDigitalDoUsuarioCadastrada ? data::MessageService::Kind::Information
                                                                     : data::MessageService::Kind::Error,
                             mensagem);
    mostra(codigoMostrado());
    return mensagem;
}

// Catches on its own instead of using tenta so the RegraViolada message can also be returned;
// other errors give an empty string.
QString TCad_Usuario::geraCadastroProfissional() {
    if (estado_ != Estado::Navegando || codigoMostrado() <= 0) return {};
    int codigo = 0;
    try {
        codigo = admin::geraCadastroProfissional(contexto_.dados.fatura(), codigoMostrado());
    } catch (const data::RegraViolada& e) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, e.mensagem());
        return e.mensagem();
    } catch (const std::exception& e) {
        if (contexto_.trataErro) contexto_.trataErro(e);
        return {};
    }
    const QString mensagem = mensagemProfissionalRegistrado(codigo);
    contexto_.mensagens.show(data::MessageService::Kind::Warning, mensagem);
    mostra(codigoMostrado());
    return mensagem;
}

void TCad_Usuario::listaAniversariantes() {
    data::Dados& dados = contexto_.dados;
    tenta([&] {
        fb::Attachment& fatura = dados.fatura();
        // Printing from the preview is allowed to the administrator or to a right that permits
        // printing.
        report_engine::previewReport(admin::listaAniversariantes(fatura, std::nullopt, quadroDaSessao(dados)),
                                     dados.administrador() || contexto_.direitos.podeImprimir(), this);
    });
}

TCad_Usuario::~TCad_Usuario() {
    // A lookup in flight ends within the HTTPS timeout; its answer is dropped.
    if (buscaCep_) {
        // Disconnecting first keeps the finished handler from running on a widget being destroyed;
        // wait blocks until the lookup returns.
        buscaCep_->disconnect(this);
        buscaCep_->wait();
        delete buscaCep_;
    }
}

// Runs only while editing and with no lookup already running. The local database is asked first:
// if that call fails, an empty cepPesquisado is emitted; an answer with an address or an error is
// final; otherwise the web lookup runs on a thread.
void TCad_Usuario::pesquisaCep(fb::Attachment* bancoCep, const QString& servicoWeb, const messaging::ConfiguracaoHttp& http) {
    if (estado_ == Estado::Navegando || buscaCep_) return;
    const QString cep = campo(QStringLiteral("CEP"))->text();
    ResultadoBuscaCep local;
    if (!tenta([&] { local = buscaCepLocal(bancoCep, cep); })) {
        emit cepPesquisado(QString());
        return;
    }
    if (local.endereco || !local.erro.isEmpty()) {
        aplicaResultadoCep(cep, local);
        return;
    }
    // The result is shared so it outlives both the worker lambda and the finished handler that
    // reads it.
    auto resultado = std::make_shared<ResultadoBuscaCep>();
    // The worker holds copies of its inputs and touches no widget; an exception from the web
    // lookup becomes erro text.
    buscaCep_ = QThread::create([cep, servicoWeb, http, resultado] {
        try {
            *resultado = buscaCepWeb(cep, servicoWeb, http);
        } catch (const std::exception& e) {
            resultado->erro = QString::fromUtf8(e.what());
        }
    });
    QPushButton* botaoCep = botao(QStringLiteral("Pesquisar CEP na Internet"));
    // The button stays disabled while the lookup runs, matching the buscaCep_ guard above.
    botaoCep->setEnabled(false);
    connect(buscaCep_, &QThread::finished, this, [this, cep, resultado, botaoCep] {
        // deleteLater, since the thread is still sending finished; clearing buscaCep_ allows the
        // next lookup.
        buscaCep_->deleteLater();
        buscaCep_ = nullptr;
        botaoCep->setEnabled(true);
        // The answer only fills a user still being edited, for the code that was asked.
        if (estado_ == Estado::Navegando || campo(QStringLiteral("CEP"))->text() != cep) {
            emit cepPesquisado(QString());
            return;
        }
        aplicaResultadoCep(cep, *resultado);
    });
    buscaCep_->start();
}

// Without an address the error is shown and emitted. Otherwise aplicaCep fills a copy of the form,
// told whether a user is being included, and only UF, CIDADE, BAIRRO, ENDERECO and CEP are written
// back.
void TCad_Usuario::aplicaResultadoCep(const QString& cep, const ResultadoBuscaCep& r) {
    if (!r.endereco) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, r.erro);
        emit cepPesquisado(r.erro);
        return;
    }
    Usuario u = doFormulario();
    const QString aviso = aplicaCep(u, cep, r, estado_ == Estado::Incluindo);
    for (const auto& [coluna, valor] : {std::pair{"UF", u.uf}, std::pair{"CIDADE", u.cidade}, std::pair{"BAIRRO", u.bairro},
                                        std::pair{"ENDERECO", u.endereco}, std::pair{"CEP", u.cep}})
        campo(QString::fromLatin1(coluna))->setText(valor);
    if (!aviso.isEmpty()) contexto_.mensagens.show(data::MessageService::Kind::Warning, aviso);
    // cepPesquisado carries the warning text, or an empty string when aplicaCep gave none.
    emit cepPesquisado(aviso);
}

}  // namespace admin
