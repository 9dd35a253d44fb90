/*
 * Sends one e-mail over SMTP with libcurl. EnviaEmail validates the host, subject and recipient
 * list, then fills a Mensagem with every byte buffer libcurl is pointed at and sets TLS,
 * credentials and timeouts on the handle. It builds the headers and recipient list with
 * montaCabecalhos and the MIME body with montaCorpo, then performs the transfer once. Every
 * outcome, including refused input, comes back as a ResultadoEmail rather than an exception.
 * Header values pass through LimpaCabecalho, so CR and LF from user text cannot start new header
 * lines.
 */
#include "messaging/envia_email.h"

#include <curl/curl.h>

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <memory>

#include "data/ini_file.h"

namespace messaging {

namespace {

void iniciaCurl() {
    // The function-local static runs curl_global_init only once per process, even across threads;
    // its result is not checked.
    static const bool iniciado = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)iniciado;
}

QString codificaAssunto(const QString& assunto) {
    // One character above 126 switches the whole subject to a base64 RFC 2047 encoded word; plain
    // ASCII subjects go out unchanged.
    for (QChar c : assunto)
        if (c.unicode() > 126) return QStringLiteral("=?UTF-8?B?") + QString::fromLatin1(assunto.toUtf8().toBase64()) + QStringLiteral("?=");
    return assunto;
}

QStringList enderecos(const QString& lista) {
    QStringList r;
    for (const QString& e : lista.split(u',')) {
        const QString limpo = LimpaCabecalho(e).trimmed();
        if (!limpo.isEmpty()) r << limpo;
    }
    return r;
}

bool hostValido(const QString& host) {
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    // A bracketed IPv6 literal such as "[::1]" is accepted so it fits into the URL built later.
    static const QRegularExpression ipv6(QStringLiteral("^\\[[0-9A-Fa-f:.]+\\]$"));
    return nome.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

// Provides one deleter type with an overload for each libcurl handle kind, so unique_ptr frees
// each with its matching call.
struct Liberadores {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

// libcurl keeps pointers to the strings it is given until the transfer ends.
struct Mensagem {
    // These members stay alive until EnviaEmail returns, after curl_easy_perform has finished
    // reading them.
    QByteArray url, usuario, senha, remetente, corpo, anexo, nomeAnexo, ca;
    std::unique_ptr<curl_slist, Liberadores> destinatarios, cabecalhos;
    std::unique_ptr<curl_mime, Liberadores> mime;
};

void montaCabecalhos(Mensagem& m, const Email& e, const QStringList& para) {
    const QStringList linhas = {
        QStringLiteral("Date: ") + QDateTime::currentDateTime().toString(Qt::RFC2822Date),
        QStringLiteral("From: ") + LimpaCabecalho(e.remetente),
        QStringLiteral("To: ") + para.join(QStringLiteral(", ")),
        QStringLiteral("Subject: ") + codificaAssunto(LimpaCabecalho(e.assunto)),
        QStringLiteral("Message-ID: <") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@contabil>"),
    };
    curl_slist* lista = nullptr;
    for (const QString& l : linhas) lista = curl_slist_append(lista, l.toUtf8().constData());
    m.cabecalhos.reset(lista);
    curl_slist* rcpt = nullptr;
    // The envelope recipients are the same cleaned addresses shown in the To header.
    for (const QString& d : para) rcpt = curl_slist_append(rcpt, d.toUtf8().constData());
    m.destinatarios.reset(rcpt);
}

void montaCorpo(Mensagem& m, CURL* curl, const Email& e) {
    m.mime.reset(curl_mime_init(curl));
    curl_mimepart* texto = curl_mime_addpart(m.mime.get());
    m.corpo = e.corpo.join(QStringLiteral("\r\n")).toUtf8();
    // The data pointer comes from m.corpo, which Mensagem keeps alive for the whole transfer.
    curl_mime_data(texto, m.corpo.constData(), static_cast<size_t>(m.corpo.size()));
    curl_mime_type(texto, "text/plain; charset=UTF-8");
    curl_mime_encoder(texto, "quoted-printable");

    const QFileInfo anexo(e.anexo);
    // A missing or non-regular attachment path is skipped and the text part is still sent.
    if (!e.anexo.isEmpty() && anexo.isFile()) {
        m.anexo = QFile::encodeName(anexo.absoluteFilePath());
        m.nomeAnexo = anexo.fileName().toUtf8();
        curl_mimepart* parte = curl_mime_addpart(m.mime.get());
        curl_mime_filedata(parte, m.anexo.constData());
        curl_mime_filename(parte, m.nomeAnexo.constData());
        curl_mime_type(parte, "application/octet-stream");
        curl_mime_encoder(parte, "base64");
    }
}

}  // namespace

ConfiguracaoEmail ConfiguracaoEmail::deConfig(const data::IniFile& config) {
    ConfiguracaoEmail c;
    c.arquivoCA = config.value(QStringLiteral("email"), QStringLiteral("cacert"));
    bool ok = false;
    // The connect timeout is given in milliseconds; a value that is non-numeric or not positive
    // keeps the default.
    const int ms = config.value(QStringLiteral("email"), QStringLiteral("timeoutconexao")).toInt(&ok);
    if (ok && ms > 0) c.tempoConexaoMs = ms;
    return c;
}

QString LimpaCabecalho(const QString& valor) {
    QString r = valor;
    r.replace(u'\r', u' ').replace(u'\n', u' ');
    return r;
}

ResultadoEmail EnviaEmail(const Email& e, const ConfiguracaoEmail& cfg) {
    const QString host = e.host.trimmed();
    // Checks run in a fixed order, so the first problem found is the one reported: host, subject,
    // host syntax, then recipients.
    if (host.isEmpty()) return {false, kHostNaoInformado};
    if (e.assunto.trimmed().isEmpty()) return {false, kAssuntoNaoInformado};
    if (!hostValido(host)) return {false, QStringLiteral("Servidor de e-mail inválido: ") + LimpaCabecalho(host)};
    const QStringList para = enderecos(e.destinatarios);
    if (para.isEmpty()) return {false, kDestinatarioNaoInformado};

    iniciaCurl();
    std::unique_ptr<CURL, Liberadores> curl(curl_easy_init());
    if (!curl) return {false, QStringLiteral("Não foi possível iniciar o envio de e-mail")};
    CURL* c = curl.get();

    const bool tlsImplicito = e.tls.trimmed().toUpper() == QStringLiteral("S");
    const bool autentica = e.autenticacao.trimmed().toUpper() == QStringLiteral("S");
    // A port of zero or below falls back to 25.
    const int porta = e.porta > 0 ? e.porta : 25;

    Mensagem m;
    m.url = QStringLiteral("%1://%2:%3").arg(tlsImplicito ? "smtps" : "smtp", host).arg(porta).toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, m.url.constData());
    // TLS is required when the connection uses smtps or sends credentials; otherwise it is tried
    // with STARTTLS, and the mail still goes in plain text if the server does not offer it.
    curl_easy_setopt(c, CURLOPT_USE_SSL, (tlsImplicito || autentica) ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // Sets TLS 1.2 as the lowest accepted version.
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    if (!cfg.arquivoCA.isEmpty()) {
        m.ca = QFile::encodeName(cfg.arquivoCA);
        curl_easy_setopt(c, CURLOPT_CAINFO, m.ca.constData());
    }
    if (autentica) {
        m.usuario = e.usuario.toUtf8();
        m.senha = e.senha.toUtf8();
        curl_easy_setopt(c, CURLOPT_USERNAME, m.usuario.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, m.senha.constData());
    }
    // The envelope sender is wrapped in angle brackets after CR and LF are removed.
    m.remetente = (QStringLiteral("<") + LimpaCabecalho(e.remetente).trimmed() + QStringLiteral(">")).toUtf8();
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, m.remetente.constData());
    montaCabecalhos(m, e, para);
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, m.destinatarios.get());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, m.cabecalhos.get());
    montaCorpo(m, c, e);
    curl_easy_setopt(c, CURLOPT_MIMEPOST, m.mime.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(cfg.tempoConexaoMs));
    // A server that stops answering mid-transfer fails instead of hanging the window.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    // The transfer aborts if it averages under 1 byte per second for 60 seconds.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, 60L);
    // Keeps libcurl from using signals for timeouts, which a multi-threaded program needs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);

    const CURLcode r = curl_easy_perform(c);
    if (r != CURLE_OK) {
        // The error buffer usually has more detail than the generic text for the code, so it is
        // used whenever it was filled.
        const QString detalhe = erro[0] ? QString::fromUtf8(erro) : QString::fromUtf8(curl_easy_strerror(r));
        return {false, QStringLiteral("Falha no envio do e-mail: ") + detalhe};
    }
    return {true, kEmailEnviado};
}

}  // namespace messaging
