/*
 * Builds and sends the short messages of the SMS and WhatsApp gateways. confereSms checks a
 * PedidoSms, and linhaRespostaSms and textoSms compose its text. urlSms and urlWhatsapp turn the
 * values into form-encoded query strings through montaUrl. enviaSms and enviaWhatsapp send that
 * address with httpGet and turn the RespostaHttp into the text to show, while Gateways::deConfig
 * reads the gateway addresses and identifier from config.ini.
 */
#include "messaging/mensagens_curtas.h"


#include "data/ini_file.h"

namespace messaging {

namespace {

// Keeps only the digit characters, so "(11) 98765-4321" gives "11987654321"; the checks and the
// URLs work on this form.
QString digitos(const QString& texto) {
    QString d;
    for (QChar c : texto)
        if (c.isDigit()) d += c;
    return d;
}

// Form encoding: every reserved character percent-encoded, blanks as "+".
QString formulario(const QString& valor) {
    // Blanks are excluded from percent-encoding so they survive as blanks and can become "+";
    // every other character outside the unreserved set, including "&", "=", "+" and the UTF-8
    // bytes of accents, becomes %XX. Example: "a b&c" gives "a+b%26c".
    QString codificado = QString::fromLatin1(QUrl::toPercentEncoding(valor, " "));
    return codificado.replace(u' ', u'+');
}

QUrl montaUrl(const QString& base, const QString& caminho, const std::vector<std::pair<QString, QString>>& campos) {
    QString endereco = base.trimmed();
    while (endereco.endsWith(u'/')) endereco.chop(1);
    QStringList partes;
    for (const auto& [nome, valor] : campos) partes << nome + u'=' + formulario(valor);
    // StrictMode makes a malformed address an invalid QUrl, which httpGet refuses without sending
    // anything.
    return QUrl(endereco + caminho + u'?' + partes.join(u'&'), QUrl::StrictMode);
}

}  // namespace

Gateways Gateways::deConfig(const data::IniFile& config) {
    Gateways g;
    g.enderecoSms = config.value(QStringLiteral("sms"), QStringLiteral("endereco"));
    g.enderecoWhatsapp = config.value(QStringLiteral("whatsapp"), QStringLiteral("endereco"));
    const QString id = config.value(QStringLiteral("whatsapp"), QStringLiteral("identificador"));
    // An empty or absent [whatsapp] identificador keeps the default identifier.
    if (!id.isEmpty()) g.identificadorWhatsapp = id;
    return g;
}

QString confereSms(const PedidoSms& p, bool usuarioPodeEnviar) {
    if (!usuarioPodeEnviar) return kSmsNaoPermitido;
    if (p.remetente.trimmed().isEmpty()) return kSmsSemEmitente;
    const QString telefone = digitos(p.telefone);
    if (telefone.isEmpty()) return kSmsSemTelefone;
    if (p.mensagem.trimmed().isEmpty()) return kSmsSemMensagem;
    // The length check comes after the emptiness checks, so a blank number reports kSmsSemTelefone
    // and not kSmsDigitos.
    if (telefone.size() != 11) return kSmsDigitos;
    // Index 2 is the first digit after the two-digit area code: "11987654321" passes and
    // "11387654321" does not.
    if (telefone[2] != u'8' && telefone[2] != u'9') return kSmsNaoCelular;
    return {};
}

QString linhaRespostaSms(const QString& celularDoUsuario, const QString& telefoneEmpresa) {
    if (celularDoUsuario.trimmed().isEmpty()) return QStringLiteral("Favor nao retornar mensagem. Telefone da Central");
    // The company's number from its digits, whatever punctuation it was typed with: area code,
    // then the number with the hyphen before its last four digits.
    const QString d = digitos(telefoneEmpresa);
    // Example: "(11) 3333-4444" gives d = "1133334444" and numero = "33334444", so the line reads
    // "Telefone Resposta-(11) 3333-4444".
    const QString numero = d.mid(2);
    return QStringLiteral("Telefone Resposta-(%1) %2-%3").arg(d.left(2), numero.left(numero.size() - 4), numero.right(4));
}

QString textoSms(const QString& apelidoEmpresa, const PedidoSms& p, const QString& linhaResposta) {
    return QStringList{apelidoEmpresa.trimmed(), p.remetente.trimmed(), p.mensagem, linhaResposta}.join(u' ');
}

QUrl urlSms(const QString& base, const QString& telefone, const QString& texto) {
    // The number is cut to its first 11 digits, the length confereSms requires.
    return montaUrl(base, QStringLiteral("/send.html"),
                    {{QStringLiteral("smsto"), digitos(telefone).left(11)},
                     {QStringLiteral("smsbody"), texto},
                     {QStringLiteral("smstype"), QStringLiteral("sms")}});
}

QUrl urlWhatsapp(const QString& base, const QString& token, const QString& numeroEnvio, const QString& contato,
                 const QString& identificador, const QString& tipo, const QString& corpo) {
    QString corpoGateway = corpo;
    // The replacement happens before form-encoding, so the gateway receives a backslash and an "n"
    // (%5Cn) wherever the body had "¿".
    corpoGateway.replace(QStringLiteral("¿"), QStringLiteral("\\n"));
    return montaUrl(base, QString(),
                    {{QStringLiteral("apikey"), token},
                     {QStringLiteral("phone_number"), numeroEnvio},
                     {QStringLiteral("contact_phone_number"), contato},
                     {QStringLiteral("message_custom_id"), identificador},
                     {QStringLiteral("message_type"), tipo},
                     {QStringLiteral("message_to_group"), QStringLiteral("0")},
                     {QStringLiteral("message_body"), corpoGateway}});
}

ResultadoMensagem enviaSms(const QString& base, const QString& telefone, const QString& texto,
                           const ConfiguracaoHttp& http) {
    const RespostaHttp r = httpGet(urlSms(base, telefone, texto), http);
    // The failure text keeps the fixed message on its first line and httpGet's reason on the next.
    return r.ok ? ResultadoMensagem{true, kSmsEnviado} : ResultadoMensagem{false, kSmsNaoEnviado + u'\n' + r.erro};
}

ResultadoMensagem enviaWhatsapp(const QString& base, const QString& token, const QString& numeroEnvio,
                                const QString& contato, const QString& identificador, const QString& corpo,
                                const ConfiguracaoHttp& http) {
    // A blank token is reported without any request being made.
    if (token.trimmed().isEmpty()) return {false, kWhatsappSemToken};
    const RespostaHttp r =
        httpGet(urlWhatsapp(base, token, numeroEnvio, contato, identificador, QStringLiteral("text"), corpo), http);
    return r.ok ? ResultadoMensagem{true, kWhatsappEnviado + contato}
                : ResultadoMensagem{false, kWhatsappSemComunicacao + u'\n' + r.erro};
}

}  // namespace messaging
