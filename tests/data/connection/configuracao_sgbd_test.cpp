/*
 * Tests how data::lerConfiguracaoSgbd turns a config INI, a user INI, a key prompt, cipher
 * settings and defaults into a ConfiguracaoSgbd, and tests the Cifra/Decifra pair and
 * localEmServidor. The helper ler parses raw INI bytes and counts how many times the key is asked
 * for, so each test can check both the result and how often the prompt ran. The tests cover plain,
 * cripto=S and cripto=T configurations, missing or empty keys, a run with no INI files at all, and
 * a failed block that drops its connection and leaves a message.
 */
#include <gtest/gtest.h>

#include "data/connection/configuracao_sgbd.h"
#include "data/connection/decifra.h"
#include "data/ini_file.h"

namespace {

// Default-constructed cipher settings; the tests use only its masterKey, secondKey and
// terminatorBase fields and never depend on their values.
const data::CipherSettings kCifra;
// The later tests show what these hold: a data folder "/dados" that yields "/dados/contabil.fdb"
// when no config exists, and the user "SYSDBA" with password "padrao" that stay in place when
// usuario is absent.
const data::PadroesDeConexao kPadroes{"/dados", "SYSDBA", "padrao"};

// Builds one CRLF-ended "k=v" line, so ciphered bytes can be joined with the literal INI text
// around them.
QByteArray linha(const QByteArray& k, const QByteArray& v) { return k + "=" + v + "\r\n"; }

// The lambda captures perguntas and chaveDigitada by reference, so it must not outlive this call.
// Each prompt increments *perguntas when a counter was passed and returns chaveDigitada, which is
// empty unless a test supplies it.
data::ConfiguracaoSgbd ler(const QByteArray& config, int* perguntas = nullptr, QByteArray chaveDigitada = {},
                     const QByteArray& user = {}) {
    data::IniFile ini = data::IniFile::fromBytes(config);
    data::IniFile userIni = data::IniFile::fromBytes(user);
    data::PedeChave pede = [&]() -> std::optional<QByteArray> {
        if (perguntas) ++*perguntas;
        return chaveDigitada;
    };
    return data::lerConfiguracaoSgbd(&ini, &userIni, pede, kCifra, kPadroes);
}

}  // namespace

// All seven keys present, so all seven connections are present with the shared credentials. Only
// almoxa has an SQLDialect entry.
TEST(ConfiguracaoSgbd, PlainConfigurationSetsEveryConnection) {
    auto c = ler("[sgbd]\r\nusuario=contab\r\nsenha=s3nha\r\nfatura=srv/3050:/d/fatura.fdb\r\n"
                 "contabil=srv:/d/contabil.fdb\r\nalmoxa=/d/almoxa.fdb\r\npatrim=/d/patrim.fdb\r\n"
                 "financeiro=/d/fin.fdb\r\nimagens=/d/img.fdb\r\ncep=/d/cep.fdb\r\n"
                 "[SQLDialect]\r\nalmoxa=1\r\n");
    ASSERT_EQ(c.conexoes.size(), 7u);
    for (const auto& x : c.conexoes) {
        EXPECT_TRUE(x.presente) << x.nome.toStdString();
        EXPECT_EQ(x.usuario, "contab");
        EXPECT_EQ(x.senha, "s3nha");
    }
    EXPECT_EQ(c.conexao("Fatura")->local, "srv/3050:/d/fatura.fdb");
    // Tag 7 is also the index that TSGBD uses in vBancoAtivo for Contabil.
    EXPECT_EQ(c.conexao("Contabil")->tag, 7);
    EXPECT_EQ(c.conexao("Almoxa")->dialeto, 1);
    // Patrim has no SQLDialect entry and still reads 1, while Financeiro reads 3, so the default
    // dialect depends on the connection.
    EXPECT_EQ(c.conexao("Patrim")->dialeto, 1);
    EXPECT_EQ(c.conexao("Financeiro")->dialeto, 3);
    EXPECT_TRUE(c.mensagens.isEmpty());
    EXPECT_FALSE(c.rastrear);
}

TEST(ConfiguracaoSgbd, AbsentOrEmptyKeysDropTheirConnection) {
    // An almoxa key with an empty value counts the same as an absent key. traceflag comes from the
    // user INI, not config.ini.
    auto c = ler("[sgbd]\r\nfatura=/d/fatura.fdb\r\nalmoxa=\r\ncontabil=/d/c.fdb\r\n", nullptr, {}, "[sgbd]\r\ntraceflag=1\r\n");
    EXPECT_TRUE(c.conexao("Fatura")->presente);
    EXPECT_TRUE(c.conexao("Contabil")->presente);
    for (QString n : {"Almoxa", "Patrim", "Financeiro", "Imagens", "CEP"}) EXPECT_FALSE(c.conexao(n)->presente) << n.toStdString();
    // No usuario: the default credentials stay.
    EXPECT_EQ(c.conexao("Fatura")->usuario, "SYSDBA");
    EXPECT_EQ(c.conexao("Fatura")->senha, "padrao");
    EXPECT_TRUE(c.rastrear);
}

TEST(ConfiguracaoSgbd, WithoutConfigIniEveryDatabaseIsEmbeddedInTheDataFolder) {
    // Both INI pointers are null and no prompt is given, so every location is the data folder plus
    // the lowercase name plus ".fdb".
    auto c = data::lerConfiguracaoSgbd(nullptr, nullptr, {}, kCifra, kPadroes);
    EXPECT_FALSE(c.configEncontrado);
    EXPECT_EQ(c.conexao("Contabil")->local, "/dados/contabil.fdb");
    EXPECT_TRUE(c.conexao("CEP")->presente);
}

// In S mode the chave line carries the key ciphered with masterKey, so no prompt is needed.
// usuario and senha are deciphered with that key, while fatura is used as written.
TEST(ConfiguracaoSgbd, CriptoSDeciphersCredentialsButNotLocations) {
    const QByteArray chave = "trevo";
    int perguntas = 0;
    auto c = ler("[sgbd]\r\ncripto=S\r\n" + linha("chave", data::Cifra(chave, kCifra.masterKey)) +
                     linha("usuario", data::Cifra("contab", chave)) + linha("senha", data::Cifra("s3nha", chave)) +
                     "fatura=srv:/d/fatura.fdb\r\n",
                 &perguntas);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(c.conexao("Fatura")->usuario, "contab");
    EXPECT_EQ(c.conexao("Fatura")->senha, "s3nha");
    EXPECT_EQ(c.conexao("Fatura")->local, "srv:/d/fatura.fdb");
}

// With no chave line the key comes from the prompt, which runs once even though four values need
// it. In T mode the locations are deciphered too.
TEST(ConfiguracaoSgbd, CriptoTDeciphersLocationsWithTheTypedKeyAskedOnce) {
    const QByteArray chave = "trevo";
    int perguntas = 0;
    auto c = ler("[sgbd]\r\ncripto=T\r\n" + linha("usuario", data::Cifra("contab", chave)) + linha("senha", data::Cifra("s3nha", chave)) +
                     linha("fatura", data::Cifra("srv:/d/fatura.fdb", chave)) + linha("contabil", data::Cifra("srv:/d/c.fdb", chave)),
                 &perguntas, chave);
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(c.conexao("Fatura")->local, "srv:/d/fatura.fdb");
    EXPECT_EQ(c.conexao("Contabil")->local, "srv:/d/c.fdb");
    EXPECT_EQ(c.conexao("Contabil")->senha, "s3nha");
}

TEST(ConfiguracaoSgbd, CriptoTWithChaveAndWithoutUsuario) {
    const QByteArray chave = "trevo";
    int perguntas = 0;
    // A ciphered chave line in T mode also avoids the prompt and still deciphers the location.
    auto comChave = ler("[sgbd]\r\ncripto=T\r\n" + linha("chave", data::Cifra(chave, kCifra.masterKey)) +
                            linha("usuario", data::Cifra("u", chave)) + linha("senha", data::Cifra("p", chave)) +
                            linha("fatura", data::Cifra("/d/f.fdb", chave)),
                        &perguntas);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(comChave.conexao("Fatura")->local, "/d/f.fdb");
    // Without usuario nothing is deciphered: the key is empty, locations are used as written.
    auto semUsuario = ler("[sgbd]\r\ncripto=T\r\nfatura=/d/f.fdb\r\n", &perguntas);
    EXPECT_EQ(perguntas, 0);
    EXPECT_EQ(semUsuario.conexao("Fatura")->local, "/d/f.fdb");
    EXPECT_EQ(semUsuario.conexao("Fatura")->usuario, "SYSDBA");
}

TEST(ConfiguracaoSgbd, SecondKeyRebuildsThePasswordFromPieces) {
    const QByteArray chave = kCifra.secondKey;
    const QByteArray decifrada = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Trace with 1-based positions: A at 1 becomes k, D at 4 becomes q, L at 12 becomes z, and the
    // text is cut after S, the 19th letter.
    auto c = ler("[sgbd]\r\ncripto=S\r\n" + linha("chave", data::Cifra(chave, kCifra.masterKey)) + linha("usuario", data::Cifra("u", chave)) +
                 linha("senha", data::Cifra(decifrada, chave)) + "fatura=/d/f.fdb\r\n");
    // 1, 4 and 12 become the fixed letters; the text stops after character 19.
    EXPECT_EQ(c.conexao("Fatura")->senha, "kBCqEFGHIJKzMNOPQRS");
}

TEST(ConfiguracaoSgbd, AFailedBlockDropsTheConnectionWithItsMessage) {
    // "tres" is not a number, so almoxa's dialect fails to read. Only that connection is dropped,
    // and its message uses the lowercase key. A failed block does not set encerrar.
    auto c = ler("[sgbd]\r\nfatura=/d/f.fdb\r\nalmoxa=/d/a.fdb\r\n[SQLDialect]\r\nalmoxa=tres\r\n");
    EXPECT_FALSE(c.conexao("Almoxa")->presente);
    EXPECT_EQ(c.mensagens, QStringList{"Não foi possivel a abertura do banco de dados: almoxa"});
    EXPECT_FALSE(c.encerrar);
}

TEST(Decifra, EmptyKeyTerminatorAndRoundTrip) {
    // An empty key leaves the text unchanged. The three keys show that the round trip holds for
    // text with backslashes and mixed case.
    EXPECT_EQ(data::Decifra("qualquer", ""), "qualquer");
    for (QByteArray key : {QByteArray("ab"), QByteArray("trevo"), QByteArray("zz9")})
        EXPECT_EQ(data::Decifra(data::Cifra("C:\\dados\\FATURA.FDB", key), key), "C:\\dados\\FATURA.FDB") << key.constData();
    // The terminator value ends the text.
    const QByteArray key = "ab";
    // The terminator byte is terminatorBase minus the key's bytes 'a' and 'b', kept to 8 bits.
    // Decifra stops there, so the ciphered "zzz" after it never appears in the result.
    const char terminator = static_cast<char>((kCifra.terminatorBase - 'a' - 'b') & 0xFF);
    EXPECT_EQ(data::Decifra(data::Cifra("xy", key) + terminator + data::Cifra("zzz", key), key), "xy");
}

// The read-only user of the saved SQL reports is deciphered like the others; it is used only
// for a database on a server.
TEST(ConfiguracaoSgbd, ReadOnlyUserOfTheReportsAndWhatCountsAsAServer) {
    const QByteArray chave = "trevo";
    // usuarioleitura and senhaleitura are deciphered with the same key as usuario. When they are
    // absent, usuarioLeitura stays empty.
    auto c = ler("[sgbd]\r\ncripto=S\r\n" + linha("chave", data::Cifra(chave, kCifra.masterKey)) +
                 linha("usuario", data::Cifra("contab", chave)) + linha("senha", data::Cifra("s3nha", chave)) +
                 linha("usuarioleitura", data::Cifra("leitor", chave)) + linha("senhaleitura", data::Cifra("l3itura", chave)) +
                 "fatura=srv:/d/fatura.fdb\r\n");
    EXPECT_EQ(c.usuarioLeitura, "leitor");
    EXPECT_EQ(c.senhaLeitura, "l3itura");
    EXPECT_TRUE(ler("[sgbd]\r\nfatura=srv:/d/f.fdb\r\n").usuarioLeitura.isEmpty());
    // The cases show that a host before the colon, with or without "/port" and including an IP
    // followed by a drive path, counts as a server. A bare drive letter or a colon inside a path
    // after '/' does not.
    EXPECT_TRUE(data::localEmServidor("srv:/d/c.fdb"));
    EXPECT_TRUE(data::localEmServidor("srv/3050:/d/c.fdb"));
    EXPECT_TRUE(data::localEmServidor("10.0.0.5:C:\\dados\\c.fdb"));
    EXPECT_FALSE(data::localEmServidor("/home/u/.local/share/contabil/contabil.fdb"));
    EXPECT_FALSE(data::localEmServidor("C:\\dados\\c.fdb"));
    EXPECT_FALSE(data::localEmServidor("/tmp/a:b/c.fdb"));
}
