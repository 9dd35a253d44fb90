/*
 * Covers the document store. Name, size and content rules are checked before any write.
 * BancoDocumentos keeps file contents in an embedded image database and returns them byte for
 * byte. Key lists tie a document to an accounting entry and to financial records, and the general
 * archive is searched by category and code. Further tests cover importing a folder of scanned
 * pages, exporting without overwriting equal names, queueing an e-mail, and running with no
 * scanner. The helpers build the smallest PDF and TIFF contents that pass the content check.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "documents/arquivos_documento.h"
#include "documents/banco_documentos.h"
#include "documents/chaves_documento.h"
#include "documents/dispositivos.h"
#include "documents/email_documento.h"
#include "documents/importacao_pasta.h"
#include "documents/regras_documento.h"
#include "support/temp_database.h"

using namespace documents;
using testing_support::executa;
using testing_support::TempDatabase;

namespace {

// Bytes that start with the PDF signature, enough for the content check in recusaArquivo and
// leArquivoDocumento.
QByteArray pdfMinimo() { return QByteArray("%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n"); }

// A little-endian TIFF signature followed by 64 bytes of the seed, so pages made with different
// seeds have different contents.
QByteArray tiffMinimo(int semente) {
    QByteArray b("II*\0", 4);
    b.append(QByteArray(64, char(semente)));
    return b;
}

// ASSERT_TRUE here only returns from this helper, so a failed open lets the test go on without the
// file.
void escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

Documento novo(const QString& tipo, const QString& nome) {
    Documento d;
    d.tipo = tipo;
    d.nome = nome;
    return d;
}

class BancoDocumentosTest : public ::testing::Test {
protected:
    TempDatabase imagens{"imagens"};
    // The store is opened for user 7, which is the user1 expected on every inserted row.
    BancoDocumentos banco{imagens.att(), 7};
    QTemporaryDir pasta;
};

}  // namespace

TEST(RegrasDocumento, NomesRecusadosComOsTextosDoPrograma) {
    // validaNomeDocumento returns the program's message for the rule a name breaks, or nothing
    // when the name is accepted; single spaces and digits are accepted.
    const std::vector<std::pair<QString, std::optional<QString>>> casos = {
        {QStringLiteral("NOTA.FISCAL"), kNomeComPonto},
        {QStringLiteral("A/B"), kNomeComBarra},
        {QStringLiteral("A\\B"), kNomeComBarraInvertida},
        {QStringLiteral("A  B"), kNomeComEspacoDuplo},
        {QStringLiteral("NOTA FISCAL 12"), std::nullopt},
    };
    for (const auto& [nome, esperado] : casos) EXPECT_EQ(validaNomeDocumento(nome), esperado) << nome.toStdString();
}

TEST(RegrasDocumento, CodigoEExtensaoDoNomeDoArquivo) {
    EXPECT_EQ(codigoDoArquivo(QStringLiteral("/tmp/0123.pdf")), QStringLiteral("0123"));
    EXPECT_EQ(codigoDoArquivo(QStringLiteral("0123.jpeg")), QStringLiteral("0123"));
    EXPECT_EQ(codigoDoArquivo(QStringLiteral("12345.pdf")), QString());  // CODIGO holds 4 characters
    EXPECT_EQ(codigoDoArquivo(QStringLiteral("nota.pdf")), QString());
    // The extension is returned without its dot and in capitals.
    EXPECT_EQ(extensaoDoArquivo(QStringLiteral("planilha.xlsx")), QStringLiteral("XLSX"));
}

TEST(RegrasDocumento, ArquivosRecusadosPorTamanhoOuTipo) {
    // tamanhomaximo is in megabytes, so 1 gives 1024*1024 bytes; a missing key falls back to
    // kLimitePadraoMb.
    const qint64 limite = limiteDeTamanho(data::IniFile::fromBytes("[documentos]\ntamanhomaximo=1\n"));
    EXPECT_EQ(limite, 1024 * 1024);
    EXPECT_EQ(limiteDeTamanho(data::IniFile()), kLimitePadraoMb * 1024 * 1024);
    const QByteArray elf("\x7F" "ELF\x02\x01\x01", 7);
    struct Caso { const char* nome; qint64 tamanho; QByteArray inicio; bool recusado; };
    // A size equal to the limit passes and one byte more is refused. Contents are judged by their
    // first bytes: a .jpg holding PDF bytes is refused, ELF bytes are refused whatever the name, a
    // shell script is refused and an empty file always is. A .csv whose text begins with the
    // letters MZ is still accepted.
    const std::vector<Caso> casos = {
        {"grande.pdf", limite + 1, pdfMinimo(), true},
        {"cabe.pdf", limite, pdfMinimo(), false},
        {"falso.pdf", 100, QByteArray("texto qualquer"), true},
        {"foto.jpg", 100, QByteArray("\xFF\xD8\xFF\xE0", 4), false},
        {"foto.jpg", 100, pdfMinimo(), true},
        {"programa", 100, elf, true},
        {"nota.txt", 100, elf, true},
        {"instala.sh", 100, QByteArray("echo"), true},
        {"vazio.pdf", 0, {}, true},
        {"tabela.xlsx", 100, QByteArray("PK\x03\x04", 4), false},
        {"MZ-transportes.csv", 100, QByteArray("MZ TRANSPORTES;10,00"), false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(recusaArquivo(QString::fromUtf8(c.nome), c.tamanho, c.inicio, limite).has_value(), c.recusado) << c.nome;
    const auto msg = recusaArquivo(QStringLiteral("grande.pdf"), limite + 1, pdfMinimo(), limite);
    ASSERT_TRUE(msg);
    // The refusal names the INI key, so the user knows which setting limits the size.
    EXPECT_TRUE(msg->contains(QStringLiteral("tamanhomaximo"))) << msg->toStdString();
}

TEST(RegrasDocumento, NomeDeArquivoNuncaSaiDaPasta) {
    // Slashes become underscores, so the result never climbs out of the target folder. An empty
    // extension becomes Jpg, an empty name becomes 'documento', and the extension keeps only its
    // letters.
    EXPECT_EQ(nomeDeArquivo(QStringLiteral("../../etc/passwd"), QStringLiteral("TXT")), QStringLiteral("_.._etc_passwd.TXT"));
    EXPECT_EQ(nomeDeArquivo(QStringLiteral("NOTA"), QString()), QStringLiteral("NOTA.Jpg"));
    EXPECT_EQ(nomeDeArquivo(QString(), QStringLiteral("../PDF")), QStringLiteral("documento.PDF"));
    EXPECT_FALSE(nomeDeArquivo(QStringLiteral("a\\b:c"), QStringLiteral("pdf")).contains(u'\\'));
}

TEST_F(BancoDocumentosTest, ArquivoGuardadoVoltaByteAByte) {
    const QString caminho = pasta.filePath(QStringLiteral("0123.pdf"));
    QByteArray conteudo = pdfMinimo();
    for (int i = 0; i < 70000; ++i) conteudo.append(char(i % 251));  // more than one blob segment
    escreve(caminho, conteudo);
    // leArquivoDocumento takes the code from a four-character file name and the extension from its
    // suffix, along with the bytes.
    const ArquivoLido lido = leArquivoDocumento(caminho, kLimitePadraoMb * 1024 * 1024);
    ASSERT_TRUE(lido.ok()) << lido.erro.toStdString();
    Documento d = novo(QStringLiteral("contabil5"), QStringLiteral("nota fiscal"));
    d.codigo = lido.codigo;
    d.extensao = lido.extensao;
    const int numero = banco.inclui(d, lido.conteudo);
    const auto lidoDoBanco = banco.le(numero);
    ASSERT_TRUE(lidoDoBanco);
    // inclui stores the name in capitals and stamps the store's user and today's date.
    EXPECT_EQ(lidoDoBanco->nome, QStringLiteral("NOTA FISCAL"));
    EXPECT_EQ(lidoDoBanco->codigo, QStringLiteral("0123"));
    EXPECT_EQ(lidoDoBanco->extensao, QStringLiteral("PDF"));
    EXPECT_EQ(lidoDoBanco->user1, 7);
    EXPECT_EQ(lidoDoBanco->data, QDate::currentDate());
    EXPECT_EQ(lidoDoBanco->tamanho, conteudo.size());

    const QString destino = pasta.filePath(QStringLiteral("volta.pdf"));
    EXPECT_EQ(gravaArquivo(destino, banco.conteudo(numero)), QString());
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudo);

    // limpaConteudo empties the content and extension but keeps the row, so le still finds it.
    banco.limpaConteudo(numero);
    EXPECT_EQ(banco.le(numero)->tamanho, 0);
    EXPECT_EQ(banco.le(numero)->extensao, QString());
}

TEST_F(BancoDocumentosTest, NomeRecusadoNadaGravado) {
    // The names break the point rule, the blank-only rule and the double-space rule. inclui throws
    // for each, and no row is left behind.
    for (const QString& nome : {QStringLiteral("A.B"), QStringLiteral("  "), QStringLiteral("A  B")})
        EXPECT_THROW(banco.inclui(novo(QStringLiteral("contabil1"), nome), QByteArray("x")), RegraDocumento);
    EXPECT_EQ(banco.quantos(ConsultaDocumentos::deChaves({QStringLiteral("contabil1")})), 0);
}

TEST_F(BancoDocumentosTest, ChavesDoLancamentoComMarcaDoFinanceiro) {
    TempDatabase financeiro{"financeiro"};
    // Movement 456 settled parcel 900 of title 77 (from stock entry 31) and is one side of the
    // transfer with movement 457.
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, TRANSFBANCARIA) VALUES (456, 457)"));
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVIMEN (NUMERO, TRANSFBANCARIA) VALUES (457, 456)"));
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR1 (NUMEROCPR, LANCAALMOXA) VALUES (77, 31)"));
    executa(financeiro.att(), QStringLiteral("INSERT INTO CPR2 (NUMERO, NUMEROCPR) VALUES (900, 77)"));
    executa(financeiro.att(), QStringLiteral("INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CPR) VALUES (1, 456, 900)"));

    // The mark "F456" names movement 456. From it the keys reach its paired transfer 457 as CC457,
    // title 77, whose parcel 900 it settled, as CPR77, and the title's stock entry as EST131. The
    // free text "X'Y" is kept as given, quote included.
    const ChavesDocumento c = chavesDoLancamento(123, QStringLiteral("X'Y"), QStringLiteral("F456"), &financeiro.att());
    EXPECT_EQ(c.principal(), QStringLiteral("contabil123"));
    EXPECT_EQ(QSet<QString>(c.chaves.begin(), c.chaves.end()),
              (QSet<QString>{"contabil123", "X'Y", "CC456", "CPR77", "EST131", "CC457"}));
    // Asked by title 77 alone, the financial keys are the movement that settled it and its stock
    // entry.
    EXPECT_EQ(chavesDoFinanceiro(financeiro.att(), std::nullopt, 77), (QStringList{"CC456", "EST131"}));

    // contabil124, CC999 and CPR456 match none of the keys, so they stay out of a listing that
    // follows insertion order.
    for (const char* tipo : {"contabil123", "X'Y", "CC456", "CPR77", "contabil124", "CC999", "CPR456"})
        banco.inclui(novo(QString::fromUtf8(tipo), QStringLiteral("DOC ") + QString::fromUtf8(tipo).remove(u'\'')), QByteArray("x"));
    QStringList listados;
    for (const Documento& d : banco.lista(ConsultaDocumentos::deChaves(c.chaves))) listados << d.tipo;
    EXPECT_EQ(listados, (QStringList{"contabil123", "X'Y", "CC456", "CPR77"}));

    // A title's mark; a payroll mark that begins with "F" names no movement.
    EXPECT_EQ(chavesDoLancamento(5, {}, QStringLiteral("CPR77"), &financeiro.att()).chaves,
              (QStringList{"contabil5", "CPR77", "CC456", "EST131"}));
    EXPECT_EQ(chavesDoLancamento(6, {}, QStringLiteral("FOLHA0124"), &financeiro.att()).chaves, QStringList{"contabil6"});
    // Without a financial attachment, "F12" still yields CC12 but nothing that needs the database.
    EXPECT_EQ(chavesDoLancamento(7, {}, QStringLiteral("F12"), nullptr).chaves, (QStringList{"contabil7", "CC12"}));
    // Company 1 gets the bare key; other companies get their number appended.
    EXPECT_EQ(chaveDaEmpresa(1), QStringLiteral("empresa"));
    EXPECT_EQ(chaveDaEmpresa(3), QStringLiteral("empresa3"));
}

TEST_F(BancoDocumentosTest, ArquivoGeralPorCategoriaECodigo) {
    // Each document is filed in a category through arquivo with a one-character code. doArquivo
    // filters by category when one is given and matches the type as a pattern in which % covers
    // A12 and A13; empty arguments match everything.
    auto arquivado = [this](const char* cat, const char* cod) {
        Documento d = novo(QString::fromUtf8(cod), QStringLiteral("D ") + QString::fromUtf8(cod));
        d.arquivo = QString::fromUtf8(cat);
        d.codigo = QString::fromUtf8(cod).right(1);
        banco.inclui(d, {});
    };
    arquivado("CONTRATOS", "A12");
    arquivado("CONTRATOS", "A13");
    arquivado("ALVARAS", "B1");
    // The categories come back distinct and sorted.
    EXPECT_EQ(banco.categorias(), (QStringList{"ALVARAS", "CONTRATOS"}));
    EXPECT_EQ(banco.lista(ConsultaDocumentos::doArquivo(QStringLiteral("CONTRATOS"), QStringLiteral("A%"))).size(), 2u);
    EXPECT_EQ(banco.lista(ConsultaDocumentos::doArquivo(QStringLiteral("CONTRATOS"), QStringLiteral("A12"))).size(), 1u);
    EXPECT_EQ(banco.lista(ConsultaDocumentos::doArquivo({}, QStringLiteral("B1"))).size(), 1u);
    EXPECT_EQ(banco.lista(ConsultaDocumentos::doArquivo({}, {})).size(), 3u);
}

TEST_F(BancoDocumentosTest, ImportacaoDePastaNumeraPaginasEApagaArquivos) {
    for (int i = 0; i < 3; ++i) banco.inclui(novo(QStringLiteral("contabil9"), QStringLiteral("DOC %1").arg(i)), QByteArray("x"));
    escreve(pasta.filePath(QStringLiteral("a.tif")), tiffMinimo(1));
    escreve(pasta.filePath(QStringLiteral("b.TIF")), tiffMinimo(2));
    // With 3 pages already stored, the imported files become pages 4 and 5 in name order, whatever
    // the case of the .tif suffix, and are then deleted from the folder.
    const ResultadoImportacaoPasta r = importaPasta(banco, pasta.path(), QStringLiteral("contabil9"), 3, 1024 * 1024);
    EXPECT_EQ(r.mensagem(pasta.path()), kImagensImportadas);
    EXPECT_EQ(r.importados, 2);
    const auto docs = banco.lista(ConsultaDocumentos::deChaves({QStringLiteral("contabil9")}));
    ASSERT_EQ(docs.size(), 5u);
    EXPECT_EQ(docs[3].nome, QStringLiteral("PAGINA NÚMERO 4"));
    EXPECT_EQ(docs[4].nome, QStringLiteral("PAGINA NÚMERO 5"));
    EXPECT_EQ(docs[3].extensao, QStringLiteral("TIF"));
    EXPECT_EQ(banco.conteudo(docs[4].numero), tiffMinimo(2));
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());

    // A second run finds no files and reports the folder as empty.
    const ResultadoImportacaoPasta vazia = importaPasta(banco, pasta.path(), QStringLiteral("contabil9"), 5, 1024 * 1024);
    EXPECT_EQ(vazia.mensagem(pasta.path()), QStringLiteral("Unidade ") + pasta.path() + QStringLiteral(" esta Vazio"));
}

TEST_F(BancoDocumentosTest, ImportacaoParaNoArquivoRecusadoESemApagalo) {
    escreve(pasta.filePath(QStringLiteral("a.tif")), tiffMinimo(1));
    escreve(pasta.filePath(QStringLiteral("b.tif")), QByteArray("nao e tiff"));
    escreve(pasta.filePath(QStringLiteral("c.jpg")), QByteArray("\xFF\xD8\xFF\xE0", 4));
    // a.tif is stored and deleted. Import stops at the refused b.tif, so it and the c.jpg after it
    // stay on disk.
    const ResultadoImportacaoPasta r = importaPasta(banco, pasta.path(), QStringLiteral("x"), 0, 1024 * 1024);
    EXPECT_EQ(r.importados, 1);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), (QStringList{"b.tif", "c.jpg"}));
    EXPECT_EQ(banco.quantos(ConsultaDocumentos::deChaves({QStringLiteral("x")})), 1);
}

TEST_F(BancoDocumentosTest, ExportarTudoNaoSobrescreveNomesIguais) {
    const int a = banco.inclui(novo(QStringLiteral("k"), QStringLiteral("RECIBO")), QByteArray("um"));
    const int b = banco.inclui(novo(QStringLiteral("k"), QStringLiteral("RECIBO")), QByteArray("dois"));
    const QStringList escritos = exportaTodos(banco, banco.lista(ConsultaDocumentos::deChaves({QStringLiteral("k")})), pasta.path());
    ASSERT_EQ(escritos.size(), 2);
    EXPECT_TRUE(escritos[0].endsWith(QStringLiteral("/RECIBO.Jpg")));
    // Both documents have no extension, so both are written as Jpg. The second RECIBO gets its
    // document number in parentheses and does not overwrite the first.
    EXPECT_TRUE(escritos[1].endsWith(QStringLiteral("/RECIBO (%1).Jpg").arg(b)));
    QFile f(escritos[1]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("dois"));
    (void)a;
}

TEST(EmailDocumento, EnfileiraSemSenhaECorpoEscapado) {
    TempDatabase fatura{"fatura"};
    executa(fatura.att(), QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, SMTP, SMTPSENHA, EMAIL, PORTAEMAIL, "
                                         "EMAILAUTENTIC, EMAILSSL) VALUES (4, 'ANA', 'smtp.exemplo', 'segredo', "
                                         "'ana@exemplo', 465, 'S', 'S')"));
    EmailDocumento e;
    e.usuario = 4;
    e.destinatario = QStringLiteral("cliente@exemplo");
    e.razaoSocial = QStringLiteral("A & B <LTDA>");
    e.descricao = QStringLiteral("<script>x</script>");
    e.anexo = QStringLiteral("/tmp/doc.pdf");
    // enfileiraEmailDocumento writes a row into SERVIDOREMAIL using the user's SMTP settings and
    // returns its INDICE.
    const int indice = enfileiraEmailDocumento(fatura.att(), e);
    fb::Transaction tx(fatura.att(), fb::Transaction::Mode::ReadOnly);
    fb::Statement st(fatura.att(), tx, QStringLiteral("SELECT * FROM SERVIDOREMAIL WHERE INDICE = :I"));
    st.bind("I", indice);
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text("ASSUNTO"), QStringLiteral("A & B <LTDA> - DOCUMENTOS"));
    EXPECT_EQ(rs.text("EMAILDESTINO"), QStringLiteral("cliente@exemplo"));
    EXPECT_EQ(rs.text("SMTP"), QStringLiteral("smtp.exemplo"));
    EXPECT_EQ(rs.getInt("PORTA"), 465);
    EXPECT_EQ(rs.getInt("USUARIO"), 4);
    // The user's SMTP password is not copied into the queued row.
    EXPECT_TRUE(rs.isNull("SENHA"));
    const QString corpo = rs.text("MENSAGEM");
    // The description and company name are HTML-escaped in the body, while the subject keeps them
    // as typed.
    EXPECT_TRUE(corpo.startsWith(QStringLiteral(
        "<html><body><hl><br>Segue(m) em Anexo(s) Documenta&ccedil;&atilde;o Eletr&ocirc;nica. <br><br>&lt;script&gt;")));
    EXPECT_TRUE(corpo.contains(QStringLiteral("autorizadas pela<br>A &amp; B &lt;LTDA&gt; e podem")));
    rs.close();
    // A blank address is refused with RegraDocumento carrying kClienteSemEmail.
    e.destinatario = QStringLiteral("  ");
    try {
        enfileiraEmailDocumento(fatura.att(), e);
        FAIL();
    } catch (const RegraDocumento& r) {
        EXPECT_EQ(r.mensagem(), kClienteSemEmail);
    }
}

TEST(Dispositivos, SemScannerNemCameraNaoQuebra) {
    // SemScanner reports nothing installed and no sources.
    SemScanner s;
    EXPECT_FALSE(s.instalado());
    EXPECT_TRUE(s.fontes().isEmpty());
    // The system's SANE (or its absence) answers without crashing.
    auto sistema = scannerDoSistema();
    (void)sistema->instalado();
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    // jpegDe encodes the image, and detectaTipo recognises the result by its leading bytes.
    EXPECT_EQ(detectaTipo(jpegDe(img)), TipoConteudo::Jpeg);
}
