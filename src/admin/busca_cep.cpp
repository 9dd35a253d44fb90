/*
 * Looks up a postal code first in the local database's BUSCAENDERECOPORCEP procedure and then in a
 * web service, then copies the address onto a Usuario. buscaCep chains buscaCepLocal and
 * buscaCepWeb. Both first reduce the input with cepDeOitoDigitos, so a malformed code stops before
 * any query or request. aplicaCep fills the fields according to where the hit came from, then
 * checks the code against the resulting state.
 */
#include "admin/busca_cep.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "admin/cadastro_usuario.h"
#include "admin/cep.h"
#include "data/common/texto.h"
#include "data/fb/attachment.h"
#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"

namespace admin {

namespace {

// Looks the procedure up in the system catalogue, so a database without it falls back to the web
// instead of failing the query.
bool temProcedimentoCep(fb::Attachment& att, fb::Transaction& tx) {
    fb::Statement st(att, tx,
                     QStringLiteral("SELECT 1 FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = 'BUSCAENDERECOPORCEP'"));
    return st.executeQuery().next();
}

std::optional<EnderecoCep> buscaLocal(fb::Attachment& att, const QString& cep) {
    fb::Transaction tx(att);
    if (!temProcedimentoCep(att, tx)) return std::nullopt;
    fb::Statement st(att, tx, QStringLiteral("SELECT * FROM BUSCAENDERECOPORCEP(:CEP)"));
    st.bind("CEP", cep);
    auto rs = st.executeQuery();
    if (!rs.next()) return std::nullopt;
    // A column the procedure does not return reads as empty text. This is why a procedure that
    // returns LOGRADOURO instead of ENDERECO still fills the street on the next line.
    auto coluna = [&rs](const char* nome) { return rs.hasColumn(nome) ? rs.text(nome).trimmed() : QString(); };
    EnderecoCep e{coluna("UF"), coluna("CIDADE"), coluna("BAIRRO"), coluna("ENDERECO")};
    if (e.logradouro.isEmpty()) e.logradouro = coluna("LOGRADOURO");
    // A row with neither a state nor a city counts as not found.
    if (e.uf.isEmpty() && e.cidade.isEmpty()) return std::nullopt;
    return e;
}

QString maiusculaSemAcento(const QString& t, int tamanho) { return data::TiraAcentos(t).toUpper().left(tamanho); }

}  // namespace

QString enderecoServicoCep(const data::IniFile& config) {
    return config.value(QStringLiteral("cep"), QStringLiteral("endereco"), QStringLiteral("https://viacep.com.br"));
}

std::optional<QString> cepDeOitoDigitos(const QString& texto) {
    QString d = texto.trimmed();
    d.remove(u'-').remove(u'.');
    if (d.size() != 8) return std::nullopt;
    for (QChar c : d)
        if (c < u'0' || c > u'9') return std::nullopt;
    return d;
}

std::optional<EnderecoCep> leRespostaCep(const QByteArray& resposta) {
    QByteArray json = resposta.trimmed();
    // Keeps the text from the first '{' to the last '}', which strips a wrapper such as
    // meu_callback(...). A reply with no braces, or with '}' before '{', is nullopt.
    const qsizetype abre = json.indexOf('{');
    const qsizetype fecha = json.lastIndexOf('}');
    if (abre < 0 || fecha < abre) return std::nullopt;
    json = json.mid(abre, fecha - abre + 1);
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QString uf = o.value(QStringLiteral("uf")).toString().trimmed();
    // An object without a non-empty "uf" counts as not found; the state is cut to 2 characters.
    if (uf.isEmpty()) return std::nullopt;
    return EnderecoCep{uf.left(2), o.value(QStringLiteral("localidade")).toString(),
                       o.value(QStringLiteral("bairro")).toString(), o.value(QStringLiteral("logradouro")).toString()};
}

ResultadoBuscaCep buscaCepLocal(fb::Attachment* local, const QString& texto) {
    ResultadoBuscaCep r;
    const auto cep = cepDeOitoDigitos(texto);
    if (!cep) {
        r.erro = kCepOitoDigitos;
        return r;
    }
    // With no local attachment, or with a miss, the result has neither an address nor an error,
    // which buscaCep reads as "ask the web".
    if (local) r.endereco = buscaLocal(*local, *cep);
    return r;
}

ResultadoBuscaCep buscaCepWeb(const QString& texto, const QString& servicoWeb, const messaging::ConfiguracaoHttp& http) {
    ResultadoBuscaCep r;
    const auto cep = cepDeOitoDigitos(texto);
    if (!cep) {
        r.erro = kCepOitoDigitos;
        return r;
    }
    QString base = servicoWeb.trimmed();
    while (base.endsWith(u'/')) base.chop(1);
    const messaging::RespostaHttp resposta =
        messaging::httpGet(QUrl(base + QStringLiteral("/ws/%1/json/?callback=meu_callback").arg(*cep)), http);
    // A reply fails only when it is both not ok and not status 200. Status 400 or 404 is reported
    // as a nonexistent code, and any other failure carries the HTTP layer's message.
    if (!resposta.ok && resposta.status != 200) {
        r.erro = resposta.status == 400 || resposta.status == 404 ? kCepInexistente : resposta.erro;
        return r;
    }
    r.endereco = leRespostaCep(resposta.corpo);
    r.daInternet = r.endereco.has_value();
    if (!r.endereco) r.erro = kCepInexistente;
    return r;
}

ResultadoBuscaCep buscaCep(fb::Attachment* local, const QString& texto, const QString& servicoWeb,
                           const messaging::ConfiguracaoHttp& http) {
    ResultadoBuscaCep r = buscaCepLocal(local, texto);
    // A local hit, or an invalid code, ends the lookup here.
    if (r.endereco || !r.erro.isEmpty()) return r;
    return buscaCepWeb(texto, servicoWeb, http);
}

QString aplicaCep(Usuario& u, const QString& cep, const ResultadoBuscaCep& r, bool incluindo) {
    if (r.endereco) {
        const EnderecoCep& e = *r.endereco;
        if (r.daInternet) {
            u.uf = e.uf.toUpper();
            u.cidade = maiusculaSemAcento(e.cidade, 20);
            u.bairro = maiusculaSemAcento(e.bairro, 20);
            u.endereco = maiusculaSemAcento(e.logradouro, 50);
        } else {
            if (incluindo || u.uf.isEmpty()) u.uf = e.uf;
            if (incluindo || u.cidade.isEmpty()) u.cidade = e.cidade.left(20);
            // A local hit never overwrites a district or street already filled, even when
            // inserting.
            if (u.bairro.isEmpty()) u.bairro = e.bairro.left(20);
            if (u.endereco.isEmpty()) u.endereco = e.logradouro.left(50);
        }
        // Stores the 8-digit form when the code parses, otherwise keeps the previous one.
        u.cep = cepDeOitoDigitos(cep).value_or(u.cep);
    }
    // Runs even when nothing was found, then against the state already on the user.
    return ValidaCEP(cep, u.uf).valido ? QString() : kCepIncompativel;
}

}  // namespace admin
