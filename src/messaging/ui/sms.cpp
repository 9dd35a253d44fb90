/*
 * Builds the "Envio de SMS" dialog and sends its message. The constructor fills the sender from
 * the session user's name, lays out a message tab and a tab of canned texts, and connects the send
 * button to envia. envia first checks the user's SMS right. It then chooses WhatsApp when the
 * gateway token parameter is set, or SMS otherwise, and packs the matching HTTP call into a
 * lambda. That call runs under ExecutaComProgresso with the send button disabled, and its outcome
 * is shown and returned.
 */
#include "messaging/ui/sms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/messages/message_service.h"
#include "data/session/dados.h"
#include "ui/execucao_longa.h"

namespace messaging {

namespace {

// A_NOME and CELULAR of the session's user.
std::pair<QString, QString> nomeECelular(data::Dados& dados) {
    fb::Attachment& att = dados.fatura();
    fb::Transaction tx(att);
    fb::Statement st(att, tx, QStringLiteral("SELECT A_NOME, CELULAR FROM USUARIOS WHERE CODIGO = :U"));
    st.bind("U", dados.usuarioEmUso());
    auto rs = st.executeQuery();
    // When the user has no row, both strings come back empty, so the sender field starts blank and
    // the SMS reply line gets an empty mobile.
    if (!rs.next()) return {};
    return {rs.text(0).trimmed(), rs.text(1).trimmed()};
}

// Keeps only digit characters, so the masked "(11) 98765-4321" becomes "11987654321" and the
// mask's separators and blanks drop out.
QString soDigitos(const QString& t) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    return d;
}

}  // namespace

TSMS::TSMS(ui::ContextoJanela contexto, QWidget* parent) : QDialog(parent), contexto_(std::move(contexto)) {
    setWindowTitle(QStringLiteral("Envio de SMS"));
    remetente_ = new QLineEdit(this);
    remetente_->setMaxLength(10);
    remetente_->setToolTip(QStringLiteral("Digite o seu nome"));
    // The name is cut to 10 characters to match the field's maximum length set just above.
    contexto_.protegido([this] { remetente_->setText(nomeECelular(contexto_.dados).first.left(10)); });
    telefone_ = new QLineEdit(this);
    telefone_->setInputMask(QStringLiteral("(99) 99999-9999;_"));
    mensagem_ = new QPlainTextEdit(this);
    padrao_ = new QListWidget(this);
    padrao_->addItems({QStringLiteral("Agendamento de consulta cancelado"), QStringLiteral("Favor entrar em contato"),
                       QStringLiteral("Por favor me ligue")});
    auto* principal = new QWidget(this);
    auto* form = new QFormLayout(principal);
    form->addRow(QStringLiteral("Enviado por"), remetente_);
    form->addRow(QStringLiteral("Enviar Whatsapp p/ Telefone"), telefone_);
    form->addRow(QStringLiteral("Mensagens"), mensagem_);
    auto* abas = new QTabWidget(this);
    abas->addTab(principal, QStringLiteral("Mensagem"));
    abas->addTab(padrao_, QStringLiteral("Mensagens Padrão"));
    enviar_ = new QPushButton(QStringLiteral("Enviar SMS/Whatsapp"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* barra = new QHBoxLayout;
    barra->addWidget(enviar_);
    barra->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(abas);
    layout->addLayout(barra);
    // Double-clicking a canned text replaces the message and switches to tab 0, the "Mensagem"
    // tab, because it was added first.
    connect(padrao_, &QListWidget::itemDoubleClicked, this, [this, abas](QListWidgetItem* item) {
        mensagem_->setPlainText(item->text());
        abas->setCurrentIndex(0);
    });
    connect(enviar_, &QPushButton::clicked, this, [this] { envia(); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

ResultadoMensagem TSMS::envia() {
    data::Dados& dados = contexto_.dados;
    const Gateways gateways = Gateways::deConfig(dados.config());
    const ConfiguracaoHttp http = ConfiguracaoHttp::deConfig(dados.config());
    const QString token = dados.LerParametro(QStringLiteral("tokenwhatappgw")).trimmed();
    const PedidoSms pedido{remetente_->text(), soDigitos(telefone_->text()), mensagem_->toPlainText()};
    // Only a setting that reads "N" once trimmed and upper-cased refuses; an empty or any other
    // value allows. The check runs before either channel is chosen.
    const bool podeEnviar = dados.LerConfigUsuario(QStringLiteral("SMS"), QStringLiteral("main")).trimmed().toUpper() != u"N";
    if (!podeEnviar) {
        contexto_.mensagens.show(data::MessageService::Kind::Warning, kSmsNaoPermitido);
        return {false, kSmsNaoPermitido};
    }
    std::function<ResultadoMensagem()> pedidoHttp;
    if (!token.isEmpty()) {
        // With WhatsApp and no telephone digits, a default result is returned and nothing is
        // shown.
        if (pedido.telefone.isEmpty()) return {};
        // The WhatsApp body is the typed message followed by " - " and the company's RAZAOSOCIAL.
        const QString corpo = pedido.mensagem + QStringLiteral(" - ") + dados.empresa().valor(QStringLiteral("RAZAOSOCIAL")).toString();
        const QString contato = QStringLiteral("55") + pedido.telefone;
        const QString numero = dados.LerParametro(QStringLiteral("numerowhatappgw"));
        // Captures by value, so the request no longer reads the widgets or the session once it
        // runs under the progress call.
        pedidoHttp = [=] {
            return enviaWhatsapp(gateways.enderecoWhatsapp, token, numero, contato, gateways.identificadorWhatsapp, corpo, http);
        };
    } else {
        if (const QString erro = confereSms(pedido, true); !erro.isEmpty()) {
            // A missing sender, telephone or message is shown as a warning; any other error from
            // confereSms is shown as an error.
            const bool aviso = erro == kSmsSemEmitente || erro == kSmsSemTelefone || erro == kSmsSemMensagem;
            contexto_.mensagens.show(aviso ? data::MessageService::Kind::Warning : data::MessageService::Kind::Error, erro);
            return {false, erro};
        }
        // The enderecosms parameter, when not blank, overrides the SMS address from the
        // configuration.
        QString base = dados.LerParametro(QStringLiteral("enderecosms")).trimmed();
        if (base.isEmpty()) base = gateways.enderecoSms;
        // The SMS text joins the company's APELIDO, the request, and a reply line built from the
        // user's mobile and the company telephone.
        const QString texto = textoSms(dados.empresa().valor(QStringLiteral("APELIDO")).toString(), pedido,
                                       linhaRespostaSms(nomeECelular(dados).second,
                                                        dados.empresa().valor(QStringLiteral("TELEFONE")).toString()));
        pedidoHttp = [=] { return enviaSms(base, pedido.telefone, texto, http); };
    }
    ResultadoMensagem r;
    // The button stays disabled while the request runs, so a second click cannot start another
    // send.
    enviar_->setEnabled(false);
    contexto_.protegido([&] {
        ui::ExecutaComProgresso(this, QStringLiteral("Enviando mensagem..."), [&](const std::atomic_bool&) { r = pedidoHttp(); });
    });
    enviar_->setEnabled(true);
    contexto_.mensagens.show(r.ok ? data::MessageService::Kind::Information : data::MessageService::Kind::Error, r.mensagem);
    return r;
}

}  // namespace messaging
