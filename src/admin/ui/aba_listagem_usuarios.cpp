/*
 * Builds the users' list tab and keeps its three areas in step. The department filter and the sort
 * column feed recarrega, which rebuilds the table and reselects the user who was current. Each
 * selection change reloads that user's incidents, and the incident buttons follow the
 * administrator flag and the window's rights. The letter buttons build an e-mail for the selected
 * user and send it behind a progress dialog. Database work runs inside contexto_.protegido; some
 * callers use its boolean result to stop after a failure.
 */
#include "admin/ui/aba_listagem_usuarios.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/cartas_usuario.h"
#include "admin/controle_acesso.h"
#include "admin/incidentes_usuario.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ui/execucao_longa.h"

namespace admin {

namespace aba_listagem_aux {

// These are the sort keys passed to usuariosDaListagem, indexed by the clicked header section in
// the same order as the table's four columns. QStringList::value gives an empty string for an
// index outside 0..3.
const QStringList kColunasOrdem = {QStringLiteral("CODIGO"), QStringLiteral("A_NOME"), QStringLiteral("EMAIL"),
                                   QStringLiteral("DIGITAL")};

}  // namespace aba_listagem_aux

AbaListagemUsuarios::AbaListagemUsuarios(ui::ContextoJanela contexto, QWidget* parent)
    : QWidget(parent), contexto_(std::move(contexto)) {
    depto_ = new QComboBox(this);
    auto* filtrar = new QPushButton(QStringLiteral("Filtro"), this);
    filtrar->setObjectName(QStringLiteral("Filtro"));
    // The "x" button stays hidden until filtraDepartamento applies a filter.
    limpa_ = new QPushButton(QStringLiteral("x"), this);
    limpa_->setObjectName(QStringLiteral("x"));
    limpa_->setVisible(false);
    // The department combo is filled once, here. Each entry shows the trimmed name and stores the
    // DEPTO code as its data, with a null code stored as 0.
    contexto_.protegido([this] {
        fb::Attachment& att = contexto_.dados.fatura();
        fb::Transaction tx(att, fb::Transaction::Mode::ReadOnly);
        fb::Statement st(att, tx, QStringLiteral("SELECT DEPTO, NOME FROM DEPTO ORDER BY NOME ASC"));
        auto rs = st.executeQuery();
        while (rs.next()) depto_->addItem(rs.text(1).trimmed(), rs.getInt(0).value_or(0));
    });
    // The table is read-only with single-row selection. Header sections are made clickable so that
    // sectionClicked can drive ordenaPor.
    usuarios_ = new QTableWidget(0, 4, this);
    usuarios_->setHorizontalHeaderLabels(
        {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("@email"), QStringLiteral("Digital")});
    usuarios_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    usuarios_->setSelectionBehavior(QAbstractItemView::SelectRows);
    usuarios_->setSelectionMode(QAbstractItemView::SingleSelection);
    usuarios_->horizontalHeader()->setStretchLastSection(true);
    usuarios_->horizontalHeader()->setSectionsClickable(true);

    auto* caixa = new QGroupBox(QStringLiteral("Erros Cometido pelo Usuário"), this);
    incidentes_ = new QListWidget(caixa);
    texto_ = new QPlainTextEdit(caixa);
    incluir_ = new QPushButton(QStringLiteral("Incluir Item"), caixa);
    incluir_->setToolTip(QStringLiteral("Incluir Item (INS)"));
    incluir_->setShortcut(QKeySequence(Qt::Key_Insert));
    excluir_ = new QPushButton(QStringLiteral("Excluir Item"), caixa);
    salvar_ = new QPushButton(QStringLiteral("Salvar Item"), caixa);
    // Each button's object name is the same as its caption.
    for (QPushButton* b : {incluir_, excluir_, salvar_}) b->setObjectName(b->text());
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(incluir_);
    botoes->addWidget(excluir_);
    botoes->addWidget(salvar_);
    auto* li = new QVBoxLayout(caixa);
    li->addLayout(botoes);
    auto* corpo = new QHBoxLayout;
    corpo->addWidget(incidentes_, 1);
    corpo->addWidget(texto_, 2);
    li->addLayout(corpo);

    auto* cartas = new QHBoxLayout;
    const std::pair<const char*, Carta> botoesCarta[] = {
        {"Bem Vindo!", Carta::BemVindo}, {"Acessos", Carta::Acessos}, {"Advertência", Carta::Advertencia}};
    // Each letter button's lambda captures its own Carta value, so every button sends its own
    // letter type.
    for (const auto& [texto, carta] : botoesCarta) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromUtf8(texto));
        connect(b, &QPushButton::clicked, this, [this, c = carta] { enviaCarta(c); });
        cartas->addWidget(b);
    }
    cartas->addStretch();

    auto* topo = new QHBoxLayout;
    topo->addWidget(depto_, 1);
    topo->addWidget(filtrar);
    topo->addWidget(limpa_);
    auto* l = new QVBoxLayout(this);
    l->addLayout(topo);
    l->addWidget(usuarios_, 2);
    l->addWidget(caixa, 1);
    l->addLayout(cartas);

    // A filter is applied only when the combo has a current entry, so an empty combo makes
    // "Filtro" do nothing.
    connect(filtrar, &QPushButton::clicked, this, [this] {
        if (depto_->currentIndex() >= 0) filtraDepartamento(depto_->currentData().toInt());
    });
    connect(limpa_, &QPushButton::clicked, this, [this] { filtraDepartamento(std::nullopt); });
    connect(usuarios_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { ordenaPor(c); });
    // The double click passes on the code of the current row, but only when a listener is set and
    // a user row is current.
    connect(usuarios_, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (aoEscolherUsuario && usuarioSelecionado() > 0) aoEscolherUsuario(usuarioSelecionado());
    });
    // Every selection change, including the one caused by clearing the table, reloads the incident
    // area.
    connect(usuarios_, &QTableWidget::itemSelectionChanged, this, [this] { carregaIncidentes(); });
    // An incident's full text lives in UserRole + 1 of its list item. Showing it fires
    // textChanged, which would enable "Salvar", so salvar_ is switched off after the text is set.
    connect(incidentes_, &QListWidget::currentRowChanged, this, [this](int linha) {
        const QListWidgetItem* i = linha >= 0 ? incidentes_->item(linha) : nullptr;
        texto_->setPlainText(i ? i->data(Qt::UserRole + 1).toString() : QString());
        salvar_->setEnabled(false);
    });
    // "Salvar" becomes available only through an edit, and only while an incident is current.
    connect(texto_, &QPlainTextEdit::textChanged, this, [this] { salvar_->setEnabled(incidentes_->currentRow() >= 0); });
    connect(incluir_, &QPushButton::clicked, this, [this] { incluiIncidente(); });
    connect(excluir_, &QPushButton::clicked, this, [this] { excluiIncidente(); });
    connect(salvar_, &QPushButton::clicked, this, [this] { gravaIncidente(); });
    // With no user selected yet, this call leaves the include and delete buttons disabled.
    carregaIncidentes();
}

void AbaListagemUsuarios::recarrega() {
    // The current code is saved before setRowCount(0) drops the rows and the current row with
    // them.
    const int selecionado = usuarioSelecionado();
    usuarios_->setRowCount(0);
    contexto_.protegido([&] {
        const auto lista = usuariosDaListagem(contexto_.dados.fatura(), filtroDepto_,
                                              aba_listagem_aux::kColunasOrdem.value(colunaOrdem_), ascendente_);
        for (const UsuarioListado& u : lista) {
            const int l = usuarios_->rowCount();
            usuarios_->insertRow(l);
            auto* codigo = new QTableWidgetItem(QString::number(u.codigo));
            // The numeric code is kept in UserRole; usuarioSelecionado and selecionaUsuario
            // compare against it, not against the displayed text.
            codigo->setData(Qt::UserRole, u.codigo);
            usuarios_->setItem(l, 0, codigo);
            usuarios_->setItem(l, 1, new QTableWidgetItem(u.nome));
            usuarios_->setItem(l, 2, new QTableWidgetItem(u.email));
            // The digital flag is shown as "S" or "N".
            usuarios_->setItem(l, 3, new QTableWidgetItem(u.digital ? QStringLiteral("S") : QStringLiteral("N")));
        }
    });
    // If the previous user is no longer in the filtered list, no row is selected, and the incident
    // area is emptied.
    if (selecionado > 0) selecionaUsuario(selecionado);
    carregaIncidentes();
}

// nullopt removes the filter and hides "x"; a code filters the list and shows "x". Either way, the
// sort order is kept.
void AbaListagemUsuarios::filtraDepartamento(std::optional<int> depto) {
    filtroDepto_ = depto;
    limpa_->setVisible(depto.has_value());
    recarrega();
}

void AbaListagemUsuarios::ordenaPor(int coluna) {
    // The first click on a title sorts ascending, the next ones alternate; the filter stays.
    ascendente_ = coluna == colunaOrdem_ ? !ascendente_ : true;
    colunaOrdem_ = coluna;
    recarrega();
}

int AbaListagemUsuarios::usuarioSelecionado() const {
    const int l = usuarios_->currentRow();
    const QTableWidgetItem* i = l >= 0 ? usuarios_->item(l, 0) : nullptr;
    // Returns 0 when there is no current row or the cell has no item.
    return i ? i->data(Qt::UserRole).toInt() : 0;
}

void AbaListagemUsuarios::selecionaUsuario(int codigo) {
    // This is a linear search by stored code. When nothing matches, the current cell is left as it
    // is. It relies on every row having a column-0 item, which recarrega always creates.
    for (int l = 0; l < usuarios_->rowCount(); ++l)
        if (usuarios_->item(l, 0)->data(Qt::UserRole).toInt() == codigo) {
            usuarios_->setCurrentCell(l, 0);
            return;
        }
}

void AbaListagemUsuarios::carregaIncidentes() {
    // The list and text are cleared first, so no stale incident remains while the button states
    // are worked out.
    incidentes_->clear();
    texto_->clear();
    const int usuario = usuarioSelecionado();
    const bool admin = contexto_.dados.administrador();
    // An administrator bypasses the window's include and delete rights; anyone else needs them.
    incluir_->setEnabled(usuario > 0 && (admin || contexto_.direitos.podeIncluir()));
    excluir_->setEnabled(usuario > 0 && (admin || contexto_.direitos.podeExcluir()));
    salvar_->setEnabled(false);
    if (usuario <= 0) return;
    contexto_.protegido([&] {
        for (const Incidente& i : incidentesDoUsuario(contexto_.dados.fatura(), usuario)) {
            // Each incident is shown by its date. Its sequence key goes in UserRole for delete and
            // save, and its text goes in UserRole + 1.
            auto* item = new QListWidgetItem(i.data.toString(QStringLiteral("dd/MM/yyyy")), incidentes_);
            item->setData(Qt::UserRole, i.sequencia);
            item->setData(Qt::UserRole + 1, i.acontecido);
        }
    });
    // The save button is switched off again after filling, so only a later edit turns it on.
    salvar_->setEnabled(false);
}

void AbaListagemUsuarios::incluiIncidente() {
    const int usuario = usuarioSelecionado();
    // Checking the button's enabled state makes direct calls obey the same rights as the click.
    if (!incluir_->isEnabled() || usuario <= 0) return;
    qint64 chave = 0;
    // The new incident is dated today with empty text. The key it returns is used to find its row.
    // A failure stops here without reloading.
    if (!contexto_.protegido([&] { chave = admin::incluiIncidente(contexto_.dados.fatura(), usuario, QDate::currentDate(), {}); }))
        return;
    carregaIncidentes();
    // Selecting the new row by its key fires currentRowChanged, which shows its empty text ready
    // for typing.
    for (int l = 0; l < incidentes_->count(); ++l)
        if (incidentes_->item(l)->data(Qt::UserRole).toLongLong() == chave) incidentes_->setCurrentRow(l);
    texto_->setFocus();
}

void AbaListagemUsuarios::excluiIncidente() {
    const QListWidgetItem* i = incidentes_->currentItem();
    if (!excluir_->isEnabled() || !i) return;
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    // The key is read before carregaIncidentes clears the list, which destroys the item that i
    // points to.
    const qint64 chave = i->data(Qt::UserRole).toLongLong();
    contexto_.protegido([&] { admin::excluiIncidente(contexto_.dados.fatura(), chave); });
    carregaIncidentes();
}

void AbaListagemUsuarios::gravaIncidente() {
    const QListWidgetItem* i = incidentes_->currentItem();
    if (!i) return;
    const qint64 chave = i->data(Qt::UserRole).toLongLong();
    // The date is parsed back from the item's dd/MM/yyyy caption, so the stored date is written
    // back unchanged and only the text is replaced.
    const QDate data = QDate::fromString(i->text(), QStringLiteral("dd/MM/yyyy"));
    const QString texto = texto_->toPlainText();
    contexto_.protegido([&] { alteraIncidente(contexto_.dados.fatura(), chave, data, texto); });
    // The row is restored by position after the reload, which relies on the incidents coming back
    // in the same order.
    const int linha = incidentes_->currentRow();
    carregaIncidentes();
    incidentes_->setCurrentRow(linha);
}

void AbaListagemUsuarios::enviaCarta(Carta tipo) {
    const int usuario = usuarioSelecionado();
    if (usuario <= 0) return;
    fb::Attachment& fatura = contexto_.dados.fatura();
    const int eu = contexto_.dados.usuarioEmUso();
    messaging::Email email;
    // temEndereco separates "no address" from a failure. A missing address makes the lambda return
    // normally, so protegido succeeds and the check below reports it.
    bool temEndereco = false;
    if (!contexto_.protegido([&] {
            const DestinatarioCarta d = destinatarioCarta(fatura, usuario);
            temEndereco = !d.email.trimmed().isEmpty();
            if (!temEndereco) return;
            const QString razao = contexto_.dados.empresa().valor(QStringLiteral("RAZAOSOCIAL")).toString();
            const QString assinante = nomeDoAssinante ? nomeDoAssinante() : QString();
            CartaEmail carta;
            // The welcome letter needs only the recipient, company name and signer. The accesses
            // letter adds the recipient's rights as ControleAcesso computes them for the current
            // user.
            if (tipo == Carta::BemVindo) carta = cartaBemVindo(d, razao, assinante);
            else if (tipo == Carta::Acessos)
                carta = cartaAcessos(d, razao, assinante,
                                     ControleAcesso(fatura, eu, contexto_.direitos).direitosDe(usuario));
            else
                carta = cartaAdvertencia(d, assinante,
                                         incidentes_->currentItem()
                                             ? incidentes_->currentItem()->data(Qt::UserRole + 1).toString()
                                             : QString());
            // The message is built with the current user as sender, while still inside the
            // protected block.
            email = emailDaCarta(fatura, eu, d, carta);
        }))
        return;
    if (!temEndereco) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, kUsuarioSemEmail);
        return;
    }
    // The sending settings are read from the session config right before the send.
    const auto configuracao = messaging::ConfiguracaoEmail::deConfig(contexto_.dados.config());
    messaging::ResultadoEmail r;
    contexto_.protegido([&] {
        // The send runs behind a progress dialog; the cancel flag it offers is not consulted.
        ui::ExecutaComProgresso(this, QStringLiteral("Enviando e-mail..."),
                                [&](const std::atomic_bool&) { r = messaging::EnviaEmail(email, configuracao); });
    });
    if (!r.ok) {
        // A failure with an empty message is not reported here.
        if (!r.mensagem.isEmpty()) contexto_.mensagens.show(data::MessageService::Kind::Error, r.mensagem);
        return;
    }
    // The confirmation text depends on which of the three letters was sent.
    contexto_.mensagens.show(data::MessageService::Kind::Information,
                             tipo == Carta::BemVindo  ? kFimBemVindo
                             : tipo == Carta::Acessos ? kFimAcessos
                                                      : kFimAdvertencia);
}

}  // namespace admin
