/*
 * Builds the database connection settings. lerConfiguracaoSgbd first fills one entry per kConexoes
 * row with defaults: an .fdb file in the data folder and the default login. When a config.ini is
 * given, its [sgbd] section overrides the credentials, decoded with Decifra when cripto is S or T,
 * and then each location in kOrdemDosLocais order. Location failures are collected as messages
 * rather than thrown, and a failing fatura also sets encerrar. user.ini contributes only the trace
 * flag.
 */
#include "data/connection/configuracao_sgbd.h"

#include <QDir>
#include <stdexcept>

#include "data/ini_file.h"

namespace data {

namespace {

// tag is the connection's number and dialeto the Firebird SQL dialect used for it.
struct Definicao {
    const char* nome;
    const char* chave;
    int tag;
    int dialeto;
};

// Tag order; dialect 1 for the assets database, which predates dialect 3.
const Definicao kConexoes[] = {
    {"Fatura", "fatura", 1, 3},  {"Almoxa", "almoxa", 2, 3},         {"Patrim", "patrim", 3, 1},
    {"CEP", "cep", 4, 3},        {"Imagens", "imagens", 5, 3},       {"Financeiro", "financeiro", 6, 3},
    {"Contabil", "contabil", 7, 3},
};

// The order in which config.ini's locations are read.
const char* const kOrdemDosLocais[] = {"fatura", "almoxa", "patrim", "imagens", "financeiro", "contabil", "cep"};

// Bytes that survive a UTF-8 round trip unchanged are taken as UTF-8, and anything else as
// Latin-1: the lone byte 0xE7 is invalid UTF-8 and becomes 'ç'.
QString textoDe(const QByteArray& bytes) {
    QString utf8 = QString::fromUtf8(bytes);
    if (utf8.toUtf8() == bytes) return utf8;
    return QString::fromLatin1(bytes);
}

// Linear search by key; an unknown key gives null.
ConexaoConfigurada* porChave(ConfiguracaoSgbd& c, const QString& chave) {
    for (auto& x : c.conexoes)
        if (x.chave == chave) return &x;
    return nullptr;
}

int dialetoDoAlmoxa(const IniFile& config, int atual) {
    // An absent SQLDialect entry keeps the table's dialect. A present but non-numeric one throws,
    // and the caller turns that into a message for almoxa.
    if (!config.hasKey(QStringLiteral("SQLDialect"), QStringLiteral("almoxa"))) return atual;
    bool ok = false;
    int d = config.value(QStringLiteral("SQLDialect"), QStringLiteral("almoxa")).trimmed().toInt(&ok);
    if (!ok) throw std::invalid_argument("dialeto");
    return d;
}

}  // namespace

const ConexaoConfigurada* ConfiguracaoSgbd::conexao(const QString& nome) const {
    for (const auto& c : conexoes)
        if (c.nome.compare(nome, Qt::CaseInsensitive) == 0 || c.chave == nome.toLower()) return &c;
    return nullptr;
}

// Recognises "host:path" locations. A colon at index 0 or 1 gives false, which rules out drive
// letters as in "C:\dados". In "srv:C:\db.fdb" the part before the first colon, "srv", has no
// slashes and counts as a host. "srv/3050" counts too, with its one slash not at the start.
bool localEmServidor(const QString& local) {
    const qsizetype doisPontos = local.indexOf(u':');
    if (doisPontos <= 1) return false;  // no host, or a drive letter
    const QString antes = local.left(doisPontos);
    return !antes.contains(u'\\') && !antes.contains(u'/') ? true : antes.count(u'/') == 1 && !antes.startsWith(u'/');
}

ConfiguracaoSgbd lerConfiguracaoSgbd(const IniFile* config, const IniFile* userIni, const PedeChave& pedeChave,
                                     const CipherSettings& cifra, const PadroesDeConexao& padroes) {
    ConfiguracaoSgbd out;
    for (const auto& d : kConexoes) {
        ConexaoConfigurada c;
        c.nome = QString::fromLatin1(d.nome);
        c.chave = QString::fromLatin1(d.chave);
        c.tag = d.tag;
        c.dialeto = d.dialeto;
        // The default location is <pastaDados>/<chave>.fdb, e.g. fatura.fdb in the data folder.
        c.local = QDir(padroes.pastaDados).filePath(c.chave + QStringLiteral(".fdb"));
        c.usuario = padroes.usuario;
        c.senha = padroes.senha;
        out.conexoes.push_back(c);
    }
    if (!config) return out;
    out.configEncontrado = true;

    const QString sgbd = QStringLiteral("sgbd");
    const QByteArray usuario = config->rawValue(sgbd, QStringLiteral("usuario"));
    const QByteArray senha = config->rawValue(sgbd, QStringLiteral("senha"));
    const QString cripto = config->value(sgbd, QStringLiteral("cripto")).trimmed();
    const QByteArray chaveCifrada = config->rawValue(sgbd, QStringLiteral("chave"));
    // Both S and T decode the credentials; only T also decodes the locations.
    const bool cifrado = cripto == QStringLiteral("S") || cripto == QStringLiteral("T");

    QByteArray chave;
    // Credentials are replaced only when usuario is non-empty; otherwise every connection keeps
    // the defaults.
    if (!usuario.isEmpty()) {
        QByteArray user = usuario, pass = senha;
        if (cifrado) {
            // The key comes from the chave entry decoded with the master key, or else from the
            // caller's prompt. A nullopt from the prompt leaves it empty.
            if (!chaveCifrada.isEmpty()) chave = Decifra(chaveCifrada, cifra.masterKey, cifra);
            else if (pedeChave) chave = pedeChave().value_or(QByteArray());
            user = Decifra(usuario, chave, cifra);
            pass = Decifra(senha, chave, cifra);
            if (!chave.isEmpty() && chave == cifra.secondKey) pass = rebuildPassword(pass, cifra);
        }
        // One login is shared by every connection.
        for (auto& c : out.conexoes) {
            c.usuario = textoDe(user);
            c.senha = textoDe(pass);
        }
    }

    const QByteArray usuarioLeitura = config->rawValue(sgbd, QStringLiteral("usuarioleitura"));
    const QByteArray senhaLeitura = config->rawValue(sgbd, QStringLiteral("senhaleitura"));
    if (!usuarioLeitura.isEmpty()) {
        QByteArray user = usuarioLeitura, pass = senhaLeitura;
        if (cifrado) {
            // Reuses the key obtained for the main credentials. When there is none it decodes
            // chave, but never prompts a second time.
            if (chave.isEmpty() && !chaveCifrada.isEmpty()) chave = Decifra(chaveCifrada, cifra.masterKey, cifra);
            user = Decifra(usuarioLeitura, chave, cifra);
            pass = Decifra(senhaLeitura, chave, cifra);
            if (!chave.isEmpty() && chave == cifra.secondKey) pass = rebuildPassword(pass, cifra);
        }
        out.usuarioLeitura = textoDe(user);
        out.senhaLeitura = textoDe(pass);
    }

    // The trace flag is read from user.ini only, and only "1" turns it on.
    if (userIni) out.rastrear = userIni->value(sgbd, QStringLiteral("traceflag")).trimmed() == QStringLiteral("1");

    for (const char* k : kOrdemDosLocais) {
        const QString chaveIni = QString::fromLatin1(k);
        // Every key of kOrdemDosLocais is also in kConexoes, so c is never null.
        ConexaoConfigurada* c = porChave(out, chaveIni);
        const QByteArray valor = config->rawValue(sgbd, chaveIni);
        if (valor.isEmpty()) {
            // An empty entry marks the database absent; its default path stays in local.
            c->presente = false;
            continue;
        }
        try {
            // The dialect is read before the location, so a bad SQLDialect leaves almoxa's
            // location at its default as well as reporting it.
            if (chaveIni == QStringLiteral("almoxa")) c->dialeto = dialetoDoAlmoxa(*config, c->dialeto);
            c->local = textoDe(cripto == QStringLiteral("T") ? Decifra(valor, chave, cifra) : valor);
        } catch (const std::exception&) {
            // A failing CEP database gets its own message; any other names its key.
            out.mensagens << (chaveIni == QStringLiteral("cep")
                                  ? QStringLiteral("Nenhum Banco de CEP foi encontrado")
                                  : QStringLiteral("Não foi possivel a abertura do banco de dados: ") + chaveIni);
            c->presente = false;
            if (chaveIni == QStringLiteral("fatura")) out.encerrar = true;
        }
    }
    return out;
}

}  // namespace data
