#pragma once

#include <QString>
#include <QUrl>

#include "messaging/requisicao_http.h"

namespace data { class IniFile; }

namespace messaging {

inline const QString kSmsNaoPermitido =
    QStringLiteral("Atenção Usuário não pode utilizar o Sistema de SMS\rControle de Acesso do cadastro do usuário o limita");
inline const QString kSmsSemEmitente = QStringLiteral("Atenção favor preencher o nome do emitente");
inline const QString kSmsSemTelefone = QStringLiteral("Atenção favor preencher o número de telefone");
inline const QString kSmsSemMensagem = QStringLiteral("Atenção favor preencher a mensagem a ser enviada");
inline const QString kSmsDigitos = QStringLiteral("Quantidade de Digitos devem ser de 11 para telefones celulares");
inline const QString kSmsNaoCelular = QStringLiteral("Atenção não é número de Celular");
inline const QString kSmsEnviado = QStringLiteral("Mensagem Enviada com Sucesso!");
inline const QString kSmsNaoEnviado = QStringLiteral("Mensagem não Enviada!");
inline const QString kWhatsappSemToken =
    QStringLiteral("Precisa configurar o parametro \"tokenwhatappgw\"\rParametro esta vazio");
inline const QString kWhatsappSemComunicacao = QStringLiteral("Sem Comunicação com Whatsapp");
inline const QString kWhatsappEnviado = QStringLiteral("Whatsapp enviado com sucesso para nº ");

// The gateways' addresses and the message identifier the WhatsApp gateway is given: deployment
// values from config.ini ([sms] endereco — used when the parameter enderecosms is empty —,
// [whatsapp] endereco, [whatsapp] identificador).
struct Gateways {
    QString enderecoSms;
    QString enderecoWhatsapp;
    QString identificadorWhatsapp = QStringLiteral("xwmkbyqqyass");
    static Gateways deConfig(const data::IniFile& config);
};

// What the short-message window sends.
struct PedidoSms {
    QString remetente;  // "Enviado por"
    QString telefone;   // digits (the mask's characters are ignored)
    QString mensagem;
};

// The checks of an SMS before it goes, in the window's order: the user's SMS right (applied to
// the WhatsApp path too), sender, telephone, message, 11 digits, a mobile prefix (third digit
// 8 or 9). Answers the message to show, or an empty text.
QString confereSms(const PedidoSms& pedido, bool usuarioPodeEnviar);

// The line that tells the recipient where to answer: the company's telephone when the user has
// a mobile number of his own, else a request not to answer.
QString linhaRespostaSms(const QString& celularDoUsuario, const QString& telefoneEmpresa);

// The SMS text: company nickname, sender, message and answer line, separated by blanks.
QString textoSms(const QString& apelidoEmpresa, const PedidoSms& pedido, const QString& linhaResposta);

// The gateway requests, every value form-encoded ("&", "#", "%", accents and blanks cannot
// change the request).
QUrl urlSms(const QString& base, const QString& telefone, const QString& texto);
QUrl urlWhatsapp(const QString& base, const QString& token, const QString& numeroEnvio, const QString& contato,
                 const QString& identificador, const QString& tipo, const QString& corpo);

struct ResultadoMensagem {
    bool ok = false;
    QString mensagem;  // what to show: the success text or the failure
};

ResultadoMensagem enviaSms(const QString& base, const QString& telefone, const QString& texto,
                           const ConfiguracaoHttp& http = {});
// "SendToWhatsapp": the body's "¿" becomes a line break mark ("\n" as two characters).
ResultadoMensagem enviaWhatsapp(const QString& base, const QString& token, const QString& numeroEnvio,
                                const QString& contato, const QString& identificador, const QString& corpo,
                                const ConfiguracaoHttp& http = {});

}  // namespace messaging
