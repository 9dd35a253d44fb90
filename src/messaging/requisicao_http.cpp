/*
 * Performs the HTTPS GET requests of the messaging code with libcurl. httpGet validates the
 * address, makes sure libcurl's global state is set up once and configures a handle owned by a
 * unique_ptr. It collects the body through acumulaCorpo into the RespostaHttp and turns libcurl's
 * code and the HTTP status into ok and erro. ConfiguracaoHttp::deConfig supplies the CA file and
 * the time limit.
 */
#include "messaging/requisicao_http.h"

#include <curl/curl.h>

#include <memory>

#include "data/ini_file.h"

namespace messaging {

namespace {

void iniciaCurlHttp() {
    // The function-local static runs curl_global_init only on the first call, and the language
    // guarantees that this initialisation happens once even with concurrent callers.
    static const bool iniciado = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)iniciado;
}

struct LiberaCurl {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

size_t acumulaCorpo(char* dados, size_t tamanho, size_t quantos, void* destino) {
    auto* corpo = static_cast<QByteArray*>(destino);
    corpo->append(dados, static_cast<qsizetype>(tamanho * quantos));
    // Replies of these services are small; a runaway answer is cut off.
    return corpo->size() > 4 * 1024 * 1024 ? 0 : tamanho * quantos;
}

}  // namespace

ConfiguracaoHttp ConfiguracaoHttp::deConfig(const data::IniFile& config) {
    ConfiguracaoHttp c;
    c.arquivoCA = config.value(QStringLiteral("http"), QStringLiteral("cacert"));
    bool ok = false;
    const int ms = config.value(QStringLiteral("http"), QStringLiteral("timeout")).toInt(&ok);
    // A missing, non-numeric, zero or negative timeout keeps the 5000 ms default.
    if (ok && ms > 0) c.tempoLimiteMs = ms;
    return c;
}

RespostaHttp httpGet(const QUrl& url, const ConfiguracaoHttp& cfg) {
    RespostaHttp r;
    if (!url.isValid() || url.scheme().compare(u"https", Qt::CaseInsensitive) != 0) {
        r.erro = QStringLiteral("Endereço inválido: só se aceita HTTPS.");
        return r;
    }
    iniciaCurlHttp();
    std::unique_ptr<CURL, LiberaCurl> curl(curl_easy_init());
    if (!curl) {
        r.erro = QStringLiteral("Não foi possível iniciar a comunicação.");
        return r;
    }
    CURL* c = curl.get();
    const QByteArray endereco = url.toEncoded();
    const QByteArray ca = cfg.arquivoCA.toLocal8Bit();
    char erro[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, endereco.constData());
    // Both the request and any redirect (up to 3) are restricted to https.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(c, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(cfg.tempoLimiteMs));
    // The same limit bounds the connection phase and the whole transfer.
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(cfg.tempoLimiteMs));
    // NOSIGNAL stops libcurl from using signals for its timeouts, which matters when it is called
    // off the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, acumulaCorpo);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.corpo);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    const CURLcode codigo = curl_easy_perform(c);
    long status = 0;
    // When no answer arrived, the response code stays 0.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.status = static_cast<int>(status);
    if (codigo != CURLE_OK) {
        r.erro = codigo == CURLE_OPERATION_TIMEDOUT ? QStringLiteral("Tempo esgotado sem resposta do servidor.")
                                                    : QString::fromUtf8(*erro ? erro : curl_easy_strerror(codigo));
        return r;
    }
    r.ok = status >= 200 && status < 300;
    // Example: a 404 reply gives ok false and "O servidor respondeu com o código 404.", with the
    // reply body still in corpo.
    if (!r.ok) r.erro = QStringLiteral("O servidor respondeu com o código %1.").arg(status);
    return r;
}

}  // namespace messaging
