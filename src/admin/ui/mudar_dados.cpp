/*
 * Builds the six-tab mail, rights and personal-data dialog for the session's user. The mont*
 * builders create each tab's widgets, and recarrega then fills all of them. It reads users,
 * departments, rights and personal data from the fatura attachment, and sent and received messages
 * through a CorreioInterno that correio() builds fresh on each call. listaEnviadas_ and
 * listaRecebidas_ keep the messages in table-row order, so a row index picks the message. Every
 * write runs inside tenta and is followed by recarrega. carregando_ keeps the inbox checkbox
 * handler from writing while recarrega fills the table.
 */
#include "admin/ui/mudar_dados.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "admin/controle_acesso.h"
#include "admin/dados_pessoais.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/messages/message_service.h"
#include "data/regra_violada.h"
#include "data/session/dados.h"
#include "login/altera_senha.h"
#include "messaging/relatorios_correio.h"
#include "messaging/rtf_texto.h"
#include "admin/quadro_da_empresa.h"
#include "report_engine/ui/report_preview.h"
#include <QDateEdit>

namespace admin {

namespace {

// The column count comes from the number of titles, and only one whole row can be selected at a
// time.
QTableWidget* tabelaSoLeitura(const QStringList& titulos, QWidget* pai) {
    auto* t = new QTableWidget(0, static_cast<int>(titulos.size()), pai);
    t->setHorizontalHeaderLabels(titulos);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Appends one row, placing the cells left to right from column 0.
void poeLinha(QTableWidget* t, const QStringList& celulas) {
    const int l = t->rowCount();
    t->insertRow(l);
    for (int c = 0; c < celulas.size(); ++c) t->setItem(l, c, new QTableWidgetItem(celulas[c]));
}

// The object name equals the caption, so montaRedigir can find its buttons with findChild by their
// text.
QPushButton* botaoNomeado(const QString& texto, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(texto);
    return b;
}

QString momentoCarta(const QDateTime& m) { return m.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

}  // namespace

TMudarDados::TMudarDados(ui::ContextoJanela contexto, QString ip, QString versao, QWidget* parent)
    : QDialog(parent), contexto_(std::move(contexto)), ip_(std::move(ip)), versao_(std::move(versao)) {
    setWindowTitle(QStringLiteral("Correio Eletrônico Interno/Troca de Senha"));
    // The print period starts as the last 30 days. For example, opened on 31/03 it runs from 01/03
    // to 31/03.
    de_ = new QDateEdit(QDate::currentDate().addDays(-30), this);
    ate_ = new QDateEdit(QDate::currentDate(), this);
    auto* periodo = new QHBoxLayout;
    for (auto [rotulo, data] : {std::pair{QStringLiteral("De"), de_}, std::pair{QStringLiteral("Até"), ate_}}) {
        data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        data->setCalendarPopup(true);
        periodo->addWidget(new QLabel(rotulo, this));
        periodo->addWidget(data);
    }
    periodo->addStretch();
    abas_ = new QTabWidget(this);
    // Every tab must be built before recarrega runs, since it fills widgets from all six and finds
    // the "itensEnviados" table by name.
    abas_->addTab(montaRedigir(), QStringLiteral("Redigir Mensagens"));
    abas_->addTab(montaGrupo(), QStringLiteral("Regidir Mensagem para Grupo"));
    abas_->addTab(montaRecebidas(), QStringLiteral("Caixa de Entrada"));
    abas_->addTab(montaEnviadas(), QStringLiteral("Itens Enviados"));
    abas_->addTab(montaAcessos(), QStringLiteral("Acessos"));
    abas_->addTab(montaDados(), QStringLiteral("Mudar Dados/Senha"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(periodo);
    layout->addWidget(abas_);
    recarrega();
}

// Each call builds a new mail object stamped with the session user, workstation and version;
// nothing is kept between calls.
messaging::CorreioInterno TMudarDados::correio() const {
    return messaging::CorreioInterno(contexto_.dados.fatura(), {contexto_.dados.usuarioEmUso(), ip_, versao_});
}

// Returns true only when acao finishes. A rule violation shows its own message as an error. Other
// std::exception types go to trataErro when one is set and are otherwise dropped. Any other
// exception passes through.
bool TMudarDados::tenta(const std::function<void()>& acao) {
    try {
        acao();
        return true;
    } catch (const data::RegraViolada& e) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, e.mensagem());
    } catch (const std::exception& e) {
        if (contexto_.trataErro) contexto_.trataErro(e);
    }
    return false;
}

QWidget* TMudarDados::montaRedigir() {
    auto* w = new QWidget(this);
    para_ = new QComboBox(w);
    assunto_ = new QLineEdit(w);
    assunto_->setMaxLength(100);
    mensagem_ = new QPlainTextEdit(w);
    enviadas_ = tabelaSoLeitura({QStringLiteral("Para"), QStringLiteral("Assunto"), QStringLiteral("Data")}, w);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Para"), para_);
    form->addRow(QStringLiteral("Assunto"), assunto_);
    form->addRow(QStringLiteral(" Mensagem "), mensagem_);
    auto* barra = new QHBoxLayout;
    // The findChild lookups below must repeat these captions exactly, including the double space
    // in "Gravar  e Enviar Mensagem". A changed caption would leave that button unconnected.
    for (const QString& t : {QStringLiteral("Mensagem Nova"), QStringLiteral("Editar Mensagem"), QStringLiteral("Excluir Mensagem"),
                             QStringLiteral("Gravar  e Enviar Mensagem"), QStringLiteral("Cancelar Envio de mensagem")})
        barra->addWidget(botaoNomeado(t, w));
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("Enviar Mensagem Nova"), w));
    layout->addLayout(form);
    layout->addWidget(enviadas_);
    layout->addLayout(barra);
    connect(w->findChild<QPushButton*>(QStringLiteral("Mensagem Nova")), &QPushButton::clicked, this, [this] { novaMensagem(); });
    connect(w->findChild<QPushButton*>(QStringLiteral("Editar Mensagem")), &QPushButton::clicked, this, [this] { editaMensagem(); });
    connect(w->findChild<QPushButton*>(QStringLiteral("Excluir Mensagem")), &QPushButton::clicked, this, [this] { excluiMensagem(); });
    connect(w->findChild<QPushButton*>(QStringLiteral("Gravar  e Enviar Mensagem")), &QPushButton::clicked, this,
            [this] { gravaEEnvia(); });
    connect(w->findChild<QPushButton*>(QStringLiteral("Cancelar Envio de mensagem")), &QPushButton::clicked, this,
            [this] { novaMensagem(); });
    return w;
}

QWidget* TMudarDados::montaGrupo() {
    auto* w = new QWidget(this);
    assuntoGrupo_ = new QLineEdit(w);
    assuntoGrupo_->setMaxLength(100);
    departamento_ = new QComboBox(w);
    textoGrupo_ = new QPlainTextEdit(w);
    membros_ = new QListWidget(w);
    // Several members can be selected; enviaParaGrupo sends to the codes of the selected items.
    membros_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Assunto"), assuntoGrupo_);
    form->addRow(QStringLiteral("Para"), departamento_);
    auto* meio = new QHBoxLayout;
    meio->addWidget(textoGrupo_, 2);
    meio->addWidget(membros_, 1);
    auto* enviar = botaoNomeado(QStringLiteral("Enviar"), w);
    enviar->setToolTip(QStringLiteral("Enviar mensagem para Itens Selecionados"));
    auto* limpar = botaoNomeado(QStringLiteral("Limpar"), w);
    auto* barra = new QHBoxLayout;
    barra->addWidget(enviar);
    barra->addWidget(limpar);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("Enviar Mensagem Nova para Grupo"), w));
    layout->addLayout(form);
    layout->addLayout(meio);
    layout->addLayout(barra);
    // Any change of department reloads its members, including the changes recarrega causes when it
    // refills this combo.
    connect(departamento_, &QComboBox::currentIndexChanged, this, [this] { carregaMembros(); });
    connect(enviar, &QPushButton::clicked, this, [this] { enviaParaGrupo(); });
    connect(limpar, &QPushButton::clicked, this, [this] {
        textoGrupo_->clear();
        assuntoGrupo_->clear();
    });
    return w;
}

QWidget* TMudarDados::montaRecebidas() {
    auto* w = new QWidget(this);
    recebidas_ = tabelaSoLeitura({QStringLiteral("De"), QStringLiteral("Assunto"), QStringLiteral("Data"), QStringLiteral("Lida")}, w);
    corpoRecebida_ = new QPlainTextEdit(w);
    corpoRecebida_->setReadOnly(true);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("Minhas Mensagens Recebidas"), w));
    layout->addWidget(recebidas_);
    layout->addWidget(corpoRecebida_);
    auto* imprimir = botaoNomeado(QStringLiteral("Imprimir"), w);
    layout->addWidget(imprimir);
    connect(imprimir, &QPushButton::clicked, this, [this] { imprimeLista(false); });
    connect(recebidas_, &QTableWidget::currentCellChanged, this, [this](int linha) { mostraRecebida(linha); });
    // Toggling a "Lida" checkbox stores the read flag of the message in the same row. carregando_
    // skips the setCheckState calls that recarrega makes while filling the table.
    connect(recebidas_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (carregando_ || item->column() != 3) return;
        const auto& c = listaRecebidas_.at(static_cast<size_t>(item->row()));
        const bool lida = item->checkState() == Qt::Checked;
        tenta([&] { correio().marcaLida(c.indice, lida); });
    });
    return w;
}

QWidget* TMudarDados::montaEnviadas() {
    auto* w = new QWidget(this);
    auto* lista = tabelaSoLeitura({QStringLiteral("Para"), QStringLiteral("Assunto"), QStringLiteral("Data")}, w);
    lista->setObjectName(QStringLiteral("itensEnviados"));
    corpoEnviada_ = new QPlainTextEdit(w);
    corpoEnviada_->setReadOnly(true);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("Minhas Mensagens Enviadas"), w));
    layout->addWidget(lista);
    layout->addWidget(corpoEnviada_);
    auto* imprimir = botaoNomeado(QStringLiteral("Imprimir"), w);
    layout->addWidget(imprimir);
    connect(imprimir, &QPushButton::clicked, this, [this] { imprimeLista(true); });
    // The lambda receives only the new current row. A row of -1, seen when the table is cleared,
    // or any row past the list shows an empty body.
    connect(lista, &QTableWidget::currentCellChanged, this, [this](int linha) {
        corpoEnviada_->setPlainText(linha >= 0 && linha < static_cast<int>(listaEnviadas_.size())
                                        ? messaging::textoDaMensagem(listaEnviadas_[static_cast<size_t>(linha)].mensagem)
                                        : QString());
    });
    return w;
}

QWidget* TMudarDados::montaAcessos() {
    auto* w = new QWidget(this);
    acessos_ = tabelaSoLeitura({QStringLiteral("PROGRAMA"), QStringLiteral("INCLUIR"), QStringLiteral("ALTERAR"),
                                QStringLiteral("EXCLUIR")},
                               w);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("Meus Acessos"), w));
    layout->addWidget(acessos_);
    return w;
}

QWidget* TMudarDados::montaDados() {
    auto* w = new QWidget(this);
    paginaInicial_ = new QLineEdit(w);
    paginaInicial_->setMaxLength(50);
    diretoAoSite_ = new QCheckBox(QStringLiteral("Vai direto p/ Site Selecionado"), w);
    skin_ = new QComboBox(w);
    // Skin names come from the "skins" folder beside the executable; recarrega selects the user's
    // saved one.
    skin_->addItems(skinsDisponiveis(QCoreApplication::applicationDirPath() + QStringLiteral("/skins")));
    senhaAntiga_ = new QLineEdit(w);
    senhaNova_ = new QLineEdit(w);
    senhaConfirma_ = new QLineEdit(w);
    for (QLineEdit* e : {senhaAntiga_, senhaNova_, senhaConfirma_}) e->setEchoMode(QLineEdit::Password);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Página Inicial"), paginaInicial_);
    form->addRow(QString(), diretoAoSite_);
    form->addRow(QStringLiteral("Pele (Skin)"), skin_);
    form->addRow(QStringLiteral("Senha Atual"), senhaAntiga_);
    form->addRow(QStringLiteral("Senha"), senhaNova_);
    form->addRow(QStringLiteral("Confirmar Senha"), senhaConfirma_);
    auto* ok = botaoNomeado(QStringLiteral("&Ok"), w);
    auto* cancela = botaoNomeado(QStringLiteral("&Cancela"), w);
    auto* barra = new QHBoxLayout;
    barra->addWidget(ok);
    barra->addWidget(cancela);
    auto* layout = new QVBoxLayout(w);
    layout->addWidget(new QLabel(QStringLiteral("Meus Dados Pessoais"), w));
    layout->addLayout(form);
    layout->addLayout(barra);
    // The dialog closes only when confirmaDados succeeds; on any failure it stays open with the
    // fields as typed.
    connect(ok, &QPushButton::clicked, this, [this] {
        if (confirmaDados()) accept();
    });
    connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
    return w;
}

void TMudarDados::recarrega() {
    // carregando_ stays true for the whole fill, so checkbox states set below are not written
    // back.
    carregando_ = true;
    fb::Attachment& fatura = contexto_.dados.fatura();
    const int eu = contexto_.dados.usuarioEmUso();
    // All loading runs in one tenta, so a failure stops every later step of the fill.
    tenta([&] {
        para_->clear();
        departamento_->clear();
        fb::Transaction tx(fatura);
        // Only active users with a positive code are offered. The code is the item data, and a
        // null code becomes 0, which gravaEEnvia rejects.
        fb::Statement usuarios(fatura, tx,
                               QStringLiteral("SELECT A_NOME, CODIGO FROM USUARIOS WHERE ((ATIVO IS NULL) OR (ATIVO <> 'N')) "
                                              "AND CODIGO > 0 ORDER BY A_NOME ASC"));
        auto rs = usuarios.executeQuery();
        while (rs.next()) para_->addItem(rs.text(0), rs.getInt(1).value_or(0));
        fb::Statement deptos(fatura, tx, QStringLiteral("SELECT DEPTO, NOME FROM DEPTO ORDER BY NOME ASC"));
        auto rd = deptos.executeQuery();
        while (rd.next()) departamento_->addItem(rd.text(1), rd.getInt(0).value_or(0));

        // The same list fills both the compose tab's table and "Itens Enviados", so row l in
        // either table is listaEnviadas_[l].
        listaEnviadas_ = correio().enviadas();
        enviadas_->setRowCount(0);
        auto* itens = findChild<QTableWidget*>(QStringLiteral("itensEnviados"));
        itens->setRowCount(0);
        for (const auto& c : listaEnviadas_) {
            poeLinha(enviadas_, {c.nomeOutro, c.assunto, momentoCarta(c.data)});
            poeLinha(itens, {c.nomeOutro, c.assunto, momentoCarta(c.data)});
        }
        listaRecebidas_ = correio().recebidas();
        recebidas_->setRowCount(0);
        for (const auto& c : listaRecebidas_) {
            // The empty fourth cell gives column 3 an item to hold the checkbox.
            poeLinha(recebidas_, {c.nomeOutro, c.assunto, momentoCarta(c.data), QString()});
            auto* lida = recebidas_->item(recebidas_->rowCount() - 1, 3);
            // The checkable flag lets the user toggle the box even though the table has no edit
            // triggers.
            lida->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            lida->setCheckState(c.lida ? Qt::Checked : Qt::Unchecked);
        }
        acessos_->setRowCount(0);
        for (const auto& d : ControleAcesso(fatura, eu, {}).direitosDe(eu))
            poeLinha(acessos_, {d.programa, d.incluir, d.alterar, d.excluir});
        const DadosPessoais pessoais = leDadosPessoais(fatura, eu);
        paginaInicial_->setText(pessoais.paginaInicial);
        diretoAoSite_->setChecked(pessoais.diretoAoSite);
        // A saved skin missing from the folder falls back to the first skin in the list.
        const int s = skin_->findText(pessoais.skin);
        skin_->setCurrentIndex(s < 0 ? 0 : s);
    });
    carregando_ = false;
    // Members are loaded after carregando_ clears, for whichever department is now current.
    carregaMembros();
}

void TMudarDados::carregaMembros() {
    membros_->clear();
    const int depto = departamento_->currentData().toInt();
    // Index -1 (no departments) leaves the member list empty.
    if (departamento_->currentIndex() < 0) return;
    tenta([&] {
        for (const auto& [codigo, nome] : correio().membrosDoDepto(depto)) {
            auto* item = new QListWidgetItem(nome, membros_);
            // Each member's code is stored in UserRole, where enviaParaGrupo reads it back.
            item->setData(Qt::UserRole, codigo);
        }
    });
}

void TMudarDados::mostraRecebida(int linha) {
    corpoRecebida_->setPlainText(linha >= 0 && linha < static_cast<int>(listaRecebidas_.size())
                                     ? messaging::textoDaMensagem(listaRecebidas_[static_cast<size_t>(linha)].mensagem)
                                     : QString());
}

void TMudarDados::novaMensagem() {
    // With editando_ at 0, the next gravaEEnvia sends a new message instead of changing one.
    editando_ = 0;
    assunto_->clear();
    mensagem_->clear();
}

// Only messages from the compose tab's sent table can be edited. A message already read is refused
// with kMensagemJaLida.
void TMudarDados::editaMensagem() {
    const int linha = enviadas_->currentRow();
    if (linha < 0 || linha >= static_cast<int>(listaEnviadas_.size())) return;
    const messaging::Carta& c = listaEnviadas_[static_cast<size_t>(linha)];
    if (c.lida) {
        contexto_.mensagens.show(data::MessageService::Kind::Error, messaging::kMensagemJaLida);
        return;
    }
    editando_ = c.indice;
    // If the original recipient is not in the combo, the index becomes -1, the data reads as 0,
    // and gravaEEnvia refuses to save.
    para_->setCurrentIndex(para_->findData(c.para));
    assunto_->setText(c.assunto);
    mensagem_->setPlainText(c.mensagem);
}

void TMudarDados::excluiMensagem() {
    const int linha = enviadas_->currentRow();
    if (linha < 0 || linha >= static_cast<int>(listaEnviadas_.size())) return;
    const int indice = listaEnviadas_[static_cast<size_t>(linha)].indice;
    // The message is picked before the confirmation; the view reloads whether or not the deletion
    // succeeded.
    if (!contexto_.mensagens.ask(data::MessageService::Kind::Warning, QStringLiteral("Excluir Registro?"))) return;
    tenta([&] { correio().exclui(indice); });
    recarrega();
}

bool TMudarDados::gravaEEnvia() {
    const int para = para_->currentData().toInt();
    // Catches both an empty combo (data 0) and an unset index.
    if (para <= 0) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, QStringLiteral("Escolha o destinatário da mensagem."));
        return false;
    }
    const bool ok = tenta([&] {
        // While editing, only subject and text reach altera; the chosen recipient is only checked
        // above.
        if (editando_) correio().altera(editando_, assunto_->text(), mensagem_->toPlainText());
        else correio().envia(para, assunto_->text(), mensagem_->toPlainText());
    });
    // The form resets only on success, so a failed send keeps the text; the lists reload either
    // way.
    if (ok) novaMensagem();
    recarrega();
    return ok;
}

messaging::ResultadoGrupo TMudarDados::enviaParaGrupo() {
    std::vector<int> escolhidos;
    // Codes are collected before the department check. No selection passes an empty vector.
    for (const QListWidgetItem* item : membros_->selectedItems()) escolhidos.push_back(item->data(Qt::UserRole).toInt());
    messaging::ResultadoGrupo r;
    if (departamento_->currentIndex() < 0) return r;
    tenta([&] {
        r = correio().enviaParaGrupo(departamento_->currentData().toInt(), escolhidos, assuntoGrupo_->text(),
                                     textoGrupo_->toPlainText());
        // The summary is shown as information when no send failed, and as a warning otherwise.
        contexto_.mensagens.show(r.falhas.isEmpty() ? data::MessageService::Kind::Information
                                                    : data::MessageService::Kind::Warning,
                                 r.mensagem());
    });
    recarrega();
    return r;
}

// Both lists use the "De" and "Até" dates and the session's company header.
report_engine::Report TMudarDados::listaDoPeriodo(bool enviadas) const {
    fb::Attachment& fatura = contexto_.dados.fatura();
    const int eu = contexto_.dados.usuarioEmUso();
    const auto quadro = quadroDaSessao(contexto_.dados);
    return enviadas ? messaging::listaEnviados(fatura, eu, de_->date(), ate_->date(), quadro)
                    : messaging::listaRecebidos(fatura, eu, de_->date(), ate_->date(), quadro);
}

void TMudarDados::imprimeLista(bool enviadas) {
    tenta([&] { report_engine::previewReport(listaDoPeriodo(enviadas), true, this); });
}

bool TMudarDados::confirmaDados() {
    fb::Attachment& fatura = contexto_.dados.fatura();
    const int eu = contexto_.dados.usuarioEmUso();
    // The password branch runs only when the current or new password is typed; a confirmation
    // alone is ignored.
    if (!senhaNova_->text().isEmpty() || !senhaAntiga_->text().isEmpty()) {
        QString erro;
        // alteraSenha returns an error text, and an empty text means the change was made.
        if (!tenta([&] { erro = login::alteraSenha(fatura, eu, senhaAntiga_->text(), senhaNova_->text(), senhaConfirma_->text()); }))
            return false;
        if (!erro.isEmpty()) {
            contexto_.mensagens.show(data::MessageService::Kind::Warning, erro);
            return false;
        }
        // The password fields are cleared only after a successful change, so a later Ok doesn't
        // repeat it.
        for (QLineEdit* e : {senhaAntiga_, senhaNova_, senhaConfirma_}) e->clear();
    }
    // Personal data is saved after the password step, so a failure here leaves an already changed
    // password in place.
    return tenta([&] {
        gravaDadosPessoais(fatura, eu, {paginaInicial_->text(), diretoAoSite_->isChecked(), skin_->currentText()});
    });
}

}  // namespace admin
