// The image bank panel and the webcam window on real databases: documents attached from files
// come back byte for byte, names, kinds and rights are checked before anything is stored, a
// folder becomes numbered pages, a document is queued for e-mail.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QPdfView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QBuffer>
#include <QPainter>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/ini_file.h"
#include "data/session/dados.h"
#include "documents/email_documento.h"
#include "documents/importacao_pasta.h"
#include "documents/regras_documento.h"
#include "documents/ui/banco_imagens.h"
#include "documents/ui/camera.h"
#include "documents/ui/webcam.h"
#include "support/janelas/janela_de_teste.h"

using namespace documents;
using testing_support::executa;
using testing_support::TempDatabase;

namespace banco_imagens_test {

// Returns the same bytes on every call, so a test can compare what was stored or exported against
// a fresh call instead of keeping a copy.
QByteArray pdfDeUmaPagina() {
    // A PDF the viewer can open: one empty A4 page.
    const QByteArray corpo =
        "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]>>endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
    return corpo;
}

// Renders a 320 by 200 framed receipt-like picture and encodes it as PNG in memory; only the
// Screenshot test uses it, so that the panel has something visible to show.
QByteArray pngDeTeste() {
    QImage img(320, 200, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 230));
    QPainter p(&img);
    p.setPen(QPen(Qt::darkBlue, 4));
    p.drawRect(20, 20, 280, 160);
    p.drawText(QRect(20, 20, 280, 160), Qt::AlignCenter, QStringLiteral("RECIBO Nº 123\nR$ 1.500,00"));
    // The painter must be ended before the image is saved, otherwise the image would still be in
    // use for drawing.
    p.end();
    QByteArray out;
    // The buffer writes straight into `out`, so the PNG bytes are in `out` once `save` returns.
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return out;
}

// `ASSERT_TRUE` inside a helper only returns from the helper, so a test calling this keeps running
// after a failed open and fails later on its own checks.
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed when `f` goes out of scope, so the bytes are on disk once this helper
    // returns.
    f.write(bytes);
}

// Panel fixture with its own temporary image database and a temporary folder for the files the
// tests attach, import or export.
class PainelImagens : public testing_support::JanelaDeTeste {
protected:
    // Holds the IMAGENS table the panel writes to; the `fatura` database is separate and holds
    // users, companies and the e-mail queue.
    TempDatabase imagens{"imagens"};
    // Removed with everything in it when the test ends.
    QTemporaryDir pasta;

    // User 5 carries the SMTP server that the e-mail test later expects to find on the queued
    // message.
    void SetUp() override {
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME, SMTP, EMAIL, PORTAEMAIL) "
                              "VALUES (5, 'Ana', 'smtp.exemplo', 'ana@exemplo', 587)");
        entra(5);
    }
    // The panel with the host's rights "IAEP" as "S"/"N" letters.
    std::unique_ptr<TBancoImagens> painel(const QString& direitos = QStringLiteral("SSSS")) {
        // Each letter of `direitos` fills one right in order; "SNNS" gives "S", "N", "N", "S". A
        // string shorter than four letters leaves the missing rights empty, because `mid` past the
        // end returns an empty string.
        data::DireitoAcesso d{1, 5, "Lançamentos", direitos.mid(0, 1), direitos.mid(1, 1), direitos.mid(2, 1),
                              direitos.mid(3, 1), {}};
        // The panel reaches the image database through a lambda that captures `this`, so the
        // returned panel must be destroyed before the fixture is.
        auto p = std::make_unique<TBancoImagens>(contexto(d), [this] { return &imagens.att(); });
        // Documents of either key are listed; new documents take the first key, "contabil1", as
        // their type, as the first test checks.
        p->abre(ConsultaDocumentos::deChaves({QStringLiteral("contabil1"), QStringLiteral("CC9")}));
        return p;
    }
    // Gives an empty array when no row has that number or the IMAGEM column is null.
    QByteArray conteudo(int numero) {
        return testing_support::primeiroValor(imagens.att(), "SELECT IMAGEM FROM IMAGENS WHERE NUMERO = :N", {{"N", numero}})
            .value_or(QVariant())
            .toByteArray();
    }
    // Counts every row regardless of type, so it proves that a refused action stored nothing at
    // all; `COUNT(*)` always returns one row, so the unchecked `next` is enough.
    int quantos() {
        fb::Transaction tx(imagens.att(), fb::Transaction::Mode::ReadOnly);
        fb::Statement st(imagens.att(), tx, QStringLiteral("SELECT COUNT(*) FROM IMAGENS"));
        auto rs = st.executeQuery();
        rs.next();
        return rs.getInt(0).value_or(0);
    }
    // Includes a document named `nome` from the file `arquivo` as a user would.
    void incluiArquivo(TBancoImagens& p, const QString& nome, const QString& arquivo) {
        // The order is the one a user follows: start a new record, type the name, then attach. The
        // picker is replaced before `deArquivo` so no dialog opens, and because the lambda holds
        // its own copy of the path, it stays installed for later `deArquivo` calls.
        p.incluir();
        p.campoNome()->setText(nome);
        p.defineEscolheArquivo([arquivo] { return arquivo; });
        p.deArquivo();
    }
};

// Always reports itself installed with one source and hands back a 40 by 60 grey page; that size
// is what the clipboard test checks later.
class ScannerDeTeste : public Scanner {
public:
    bool instalado() const override { return true; }
    QStringList fontes() override { return {QStringLiteral("teste:0")}; }
    PaginaDigitalizada digitaliza(const QString&) override {
        QImage q(40, 60, QImage::Format_Grayscale8);
        q.fill(200);
        return {q, {}};
    }
};

// Offers two devices so the webcam test can switch between them; switching on always succeeds and
// only records the state.
class CameraDeTeste : public Camera {
public:
    QStringList dispositivos() const override { return {QStringLiteral("Câmera A"), QStringLiteral("Câmera B")}; }
    // The assignment sets the flag and yields `true` in one step.
    bool liga(const QString&, QWidget*) override { return ligada_ = true; }
    void desliga() override { ligada_ = false; }
    bool ligada() const override { return ligada_; }
    // Emits the 64 by 48 green frame directly from inside `captura`, without waiting for any
    // event.
    void captura() override {
        QImage q(64, 48, QImage::Format_RGB32);
        q.fill(Qt::green);
        emit capturada(q);
    }
    // The viewer is parented to `pai`, so the window owns it and deletes it.
    QWidget* criaVisor(QWidget* pai) override { return new QLabel(pai); }
    bool ligada_ = false;
};

}  // namespace banco_imagens_test

using namespace banco_imagens_test;

// The file's base name "0123" becomes the document code and its suffix, upper-cased, the
// extension; the typed name is upper-cased as well.
TEST_F(PainelImagens, ArquivoAnexadoVoltaByteAByteEPdfAparece) {
    auto p = painel();
    const QString arquivo = pasta.filePath(QStringLiteral("0123.pdf"));
    grava(arquivo, pdfDeUmaPagina());
    incluiArquivo(*p, QStringLiteral("nota fiscal"), arquivo);
    // No message at all is expected; the last one is printed only to explain a failure.
    EXPECT_TRUE(mostradas().isEmpty()) << ultima().toStdString();
    ASSERT_EQ(p->documentos().size(), 1u);
    const Documento d = p->documentos().front();
    EXPECT_EQ(d.tipo, QStringLiteral("contabil1"));
    EXPECT_EQ(d.nome, QStringLiteral("NOTA FISCAL"));
    EXPECT_EQ(d.codigo, QStringLiteral("0123"));
    EXPECT_EQ(d.extensao, QStringLiteral("PDF"));
    EXPECT_EQ(conteudo(d.numero), pdfDeUmaPagina());
    // After storing, the panel has returned from inclusion to browsing.
    EXPECT_EQ(p->estado(), TBancoImagens::Estado::Navegando);
    EXPECT_EQ(p->visor()->currentWidget(), p->visorPdf());

    // Exported where the user chooses, byte for byte.
    const QString destino = pasta.filePath(QStringLiteral("copia.pdf"));
    // The suggested name is the document name, a dot and the extension, "NOTA FISCAL" plus "PDF".
    p->defineEscolheDestino([destino](const QString& sugestao) {
        EXPECT_EQ(sugestao, QStringLiteral("NOTA FISCAL.PDF"));
        return destino;
    });
    p->exportarArquivo();
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), pdfDeUmaPagina());
}

// A scanned TIFF page is shown as a picture, not as an icon of its kind.
TEST_F(PainelImagens, TiffApareceComoImagem) {
    auto p = painel();
    QImage pagina(30, 20, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    const QString arquivo = pasta.filePath(QStringLiteral("pagina.tif"));
    // `save` returns false when no TIFF writer is available, and the test stops there.
    ASSERT_TRUE(pagina.save(arquivo, "TIFF"));
    incluiArquivo(*p, QStringLiteral("pagina"), arquivo);
    ASSERT_EQ(p->documentos().size(), 1u) << ultima().toStdString();
    EXPECT_EQ(p->documentos().front().extensao, QStringLiteral("TIF"));
    // Page 0 of the viewer stack is the picture page, not the PDF page.
    EXPECT_EQ(p->visor()->currentIndex(), 0);
    EXPECT_FALSE(p->visorImagem()->pixmap().isNull());
}

TEST_F(PainelImagens, NomeFaltandoOuRecusadoETipoFalsoNaoGravamNada) {
    auto p = painel();
    const QString bom = pasta.filePath(QStringLiteral("a.pdf"));
    grava(bom, pdfDeUmaPagina());
    const QString falso = pasta.filePath(QStringLiteral("b.pdf"));
    // Text bytes under a `.pdf` name, so only a content check can refuse them.
    grava(falso, "isto nao e um pdf");
    // With an empty name the attach is refused before the file is read; the picker with the good
    // file stays installed for the loop below.
    incluiArquivo(*p, QString(), bom);
    EXPECT_EQ(ultima(), kDescrevaPrimeiro);
    // Each refused name is paired with the message it must produce.
    const std::vector<std::pair<QString, QString>> nomes = {{"NOTA.FISCAL", kNomeComPonto},
                                                            {"A/B", kNomeComBarra},
                                                            {"A\\B", kNomeComBarraInvertida},
                                                            {"A  B", kNomeComEspacoDuplo}};
    for (const auto& [nome, mensagem] : nomes) {
        p->campoNome()->setText(nome);
        // Both attaching and saving must refuse the name with the same message, so neither path
        // can store it.
        p->deArquivo();
        EXPECT_EQ(ultima(), mensagem) << nome.toStdString();
        p->gravar();
        EXPECT_EQ(ultima(), mensagem) << nome.toStdString();
    }
    p->campoNome()->setText(QStringLiteral("NOTA"));
    p->defineEscolheArquivo([falso] { return falso; });
    // The name is now valid, so the refusal comes from comparing the content with the PDF
    // extension.
    p->deArquivo();
    EXPECT_TRUE(ultima().contains(QStringLiteral("não corresponde à extensão PDF"))) << ultima().toStdString();
    // None of the attempts above stored a row.
    EXPECT_EQ(quantos(), 0);
}

TEST_F(PainelImagens, DireitosDaJanelaHospedeira) {
    // One existing document gives the panel something to try to delete.
    executa(imagens.att(), "INSERT INTO IMAGENS (TIPO, NOME, DATA) VALUES ('contabil1', 'RECIBO', CURRENT_DATE)");
    auto soInclui = painel(QStringLiteral("SNNS"));
    ASSERT_EQ(soInclui->documentos().size(), 1u);
    EXPECT_TRUE(soInclui->botao(QStringLiteral("Incluir Imagem"))->isEnabled());
    EXPECT_FALSE(soInclui->botao(QStringLiteral("Excluir"))->isEnabled());
    EXPECT_FALSE(soInclui->campoNome()->isEnabled());
    // Called directly, bypassing the disabled button: the row count shows the method itself
    // refuses.
    soInclui->excluir();
    EXPECT_EQ(quantos(), 1);

    auto todos = painel();
    EXPECT_TRUE(todos->botao(QStringLiteral("Excluir"))->isEnabled());
    // The queued answer confirms the deletion question, whose text is checked next.
    mensagens.answers = {true};
    todos->excluir();
    EXPECT_EQ(ultima(), kExcluirRegistro);
    EXPECT_EQ(quantos(), 0);
    EXPECT_TRUE(todos->documentos().empty());
}

TEST_F(PainelImagens, ImportarImagensDaPasta) {
    // Three existing documents make the imported pages continue the numbering at 4 and 5.
    for (int i = 0; i < 3; ++i)
        executa(imagens.att(), QStringLiteral("INSERT INTO IMAGENS (TIPO, NOME) VALUES ('contabil1', 'DOC %1')").arg(i));
    auto p = painel();
    ASSERT_EQ(p->documentos().size(), 3u);
    // The length must be given because the literal contains a NUL byte that the `const char*`
    // constructor would stop at; 40 filler bytes follow the four header bytes.
    QByteArray tif("II*\0", 4);
    tif.append(QByteArray(40, 'x'));
    grava(pasta.filePath(QStringLiteral("p1.tif")), tif);
    grava(pasta.filePath(QStringLiteral("p2.tif")), tif);
    p->defineEscolhePasta([this] { return pasta.path(); });
    p->importarImagens();
    EXPECT_EQ(ultima(), kImagensImportadas);
    ASSERT_EQ(p->documentos().size(), 5u);
    EXPECT_EQ(p->documentos()[3].nome, QStringLiteral("PAGINA NÚMERO 4"));
    EXPECT_EQ(p->documentos()[4].nome, QStringLiteral("PAGINA NÚMERO 5"));
    EXPECT_EQ(p->documentos()[4].extensao, QStringLiteral("TIF"));
    // Imported files are removed from the folder.
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    // The folder is now empty, so a second import only reports it, naming the folder.
    p->importarImagens();
    EXPECT_EQ(ultima(), QStringLiteral("Unidade ") + pasta.path() + QStringLiteral(" esta Vazio"));
}

// "Selecionar" on the thumbnails of "Lista de Imagens" and in the grid is one tick per
// document, whichever side the user ticks; "Exportar tudo" writes the ticked ones.
TEST_F(PainelImagens, SelecionarNasMiniaturasENaGradeEUmaSoMarca) {
    // Three small text documents whose content can be exported to files.
    for (int i = 1; i <= 3; ++i)
        executa(imagens.att(), QStringLiteral("INSERT INTO IMAGENS (TIPO, NOME, IMAGEM, EXTENSAO) "
                                              "VALUES ('contabil1', 'DOC %1', 'texto %1', 'TXT')").arg(i));
    auto p = painel();
    ASSERT_EQ(p->documentos().size(), 3u);
    // Column 2 of the grid holds the tick.
    p->grade()->item(0, 2)->setCheckState(Qt::Checked);  // ticked before the thumbnails exist
    // Showing the thumbnail page is what fills the list, hence the count checked next.
    p->paginas()->setCurrentWidget(p->miniaturas());
    ASSERT_EQ(p->miniaturas()->count(), 3);
    // Both lambdas read the current state on every call, so each check sees the effect of the tick
    // just made.
    auto miniatura = [&](int i) { return p->miniaturas()->item(i)->checkState(); };
    auto naGrade = [&](int i) { return p->grade()->item(i, 2)->checkState(); };
    EXPECT_EQ(miniatura(0), Qt::Checked);

    p->miniaturas()->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(naGrade(1), Qt::Checked);
    p->grade()->item(0, 2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(miniatura(0), Qt::Unchecked);
    p->grade()->item(2, 2)->setCheckState(Qt::Checked);
    EXPECT_EQ(miniatura(2), Qt::Checked);
    p->miniaturas()->item(2)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(naGrade(2), Qt::Unchecked);
    // Traced: document 0 was unticked, 1 ticked and 2 ticked then unticked, leaving only "DOC 2".
    ASSERT_EQ(p->selecionados().size(), 1u);
    EXPECT_EQ(p->selecionados().front().nome, QStringLiteral("DOC 2"));

    QTemporaryDir saida;
    // Each ticked document is written into the chosen folder as name, dot and extension.
    p->defineEscolhePasta([&saida] { return saida.path(); });
    p->exportarTudo();
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList{QStringLiteral("DOC 2.TXT")});
}

TEST_F(PainelImagens, EnviarPorEmailEnfileiraNaCaixaDeSaida) {
    // Works whether or not company 1 exists; its name becomes the start of the subject.
    executa(fatura.att(), "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'ALFA COMERCIO LTDA') MATCHING (CODIGO)");
    dados->MudaEmpresa(1);
    executa(imagens.att(), "INSERT INTO IMAGENS (TIPO, NOME, IMAGEM, EXTENSAO) VALUES ('contabil1', 'RECIBO', 'abc', 'TXT')");
    auto p = painel();
    // An address of only spaces counts as none: the message is shown and nothing is queued, as the
    // single row found below shows.
    p->definePedeTexto([](const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("  "); });
    p->enviarEmail();
    EXPECT_EQ(ultima(), kClienteSemEmail);
    p->definePedeTexto([](const QString&, const QString&) -> std::optional<QString> { return QStringLiteral("cli@exemplo"); });
    p->enviarEmail();
    EXPECT_EQ(ultima(), kEnvioConcluido);
    fb::Transaction tx(fatura.att(), fb::Transaction::Mode::ReadOnly);
    // The queued message also carries the SMTP server of user 5, who is logged in.
    fb::Statement st(fatura.att(), tx, QStringLiteral("SELECT ASSUNTO, EMAILDESTINO, ANEXO, SENHA, SMTP FROM SERVIDOREMAIL"));
    auto rs = st.executeQuery();
    ASSERT_TRUE(rs.next());
    EXPECT_EQ(rs.text(0), QStringLiteral("ALFA COMERCIO LTDA - DOCUMENTOS"));
    EXPECT_EQ(rs.text(1), QStringLiteral("cli@exemplo"));
    EXPECT_TRUE(rs.isNull(3));
    EXPECT_EQ(rs.text(4), QStringLiteral("smtp.exemplo"));
    // The attachment column holds a file path whose content is the document's bytes, "abc".
    QFile anexo(rs.text(2));
    ASSERT_TRUE(anexo.open(QIODevice::ReadOnly)) << rs.text(2).toStdString();
    EXPECT_EQ(anexo.readAll(), QByteArray("abc"));
    // The attachment file is written outside the program's own folder.
    EXPECT_FALSE(rs.text(2).startsWith(QCoreApplication::applicationDirPath()));
    // Exactly one message was queued by the two attempts.
    EXPECT_FALSE(rs.next());
}

TEST_F(PainelImagens, WebcamLembraODispositivoEGravaAFoto) {
    const QString config = pasta.filePath(QStringLiteral("config.ini"));
    // The INI names the second device, which the window must select on opening.
    grava(config, "[WEBCAM]\nDevice=Câmera B\n[Config]\nJPGQuality=80\n");
    auto camera = std::make_unique<CameraDeTeste>();
    // The window takes ownership of the camera.
    TWebCam w(std::move(camera), mensagens, config);
    EXPECT_EQ(w.dispositivos()->currentText(), QStringLiteral("Câmera B"));
    EXPECT_EQ(w.situacao()->text(), QStringLiteral("Desligada"));
    // Capturing while the camera is off only shows a message.
    w.botaoCapturar()->click();
    EXPECT_EQ(ultima(), kWebcamDesligada);
    w.dispositivos()->setCurrentIndex(0);
    // Switching on with device 0 selected writes that device back to the INI.
    w.botaoLigar()->click();
    EXPECT_EQ(w.situacao()->text(), QStringLiteral("Ligada"));
    EXPECT_EQ(data::IniFile::load(config)->value("WEBCAM", "Device"), QStringLiteral("Câmera A"));
    // The spy must exist before the click to see the emission.
    QSignalSpy fotos(&w, &TWebCam::fotografada);
    w.botaoCapturar()->click();
    // Polls the event loop until the photo arrives or the timeout ends, in case it is delivered
    // later than the click.
    QTRY_COMPARE(fotos.count(), 1);
    EXPECT_EQ(detectaTipo(fotos.at(0).at(0).toByteArray()), TipoConteudo::Jpeg);
    w.botaoDesligar()->click();
    EXPECT_EQ(w.situacao()->text(), QStringLiteral("Desligada"));

    // The panel stores what the window captured, as a JPEG document.
    auto p = painel();
    // The panel must be in inclusion with a name before it accepts content; `recebeConteudo`
    // returns true once the bytes are stored as a JPG document.
    p->incluir();
    p->campoNome()->setText(QStringLiteral("FOTO"));
    ASSERT_TRUE(p->recebeConteudo(fotos.at(0).at(0).toByteArray(), QStringLiteral("JPG")));
    ASSERT_EQ(p->documentos().size(), 1u);
    EXPECT_FALSE(p->visorImagem()->pixmap().isNull());
}

TEST_F(PainelImagens, ScannerEAreaDeTransferencia) {
    auto p = painel();
    // With no scanner the message is shown and nothing is stored, while the panel stays in
    // inclusion with the name typed.
    p->defineScanner(std::make_unique<SemScanner>());
    p->incluir();
    p->campoNome()->setText(QStringLiteral("PAGINA"));
    p->deScanner();
    EXPECT_EQ(ultima(), kScannerNaoInstalado);
    EXPECT_EQ(quantos(), 0);

    p->defineScanner(std::make_unique<ScannerDeTeste>());
    // No new `incluir` is needed: the refused attempt left the inclusion open, so this scan is
    // stored under "PAGINA".
    p->deScanner();
    ASSERT_EQ(p->documentos().size(), 1u);
    // A grey scanned page is still stored as JPEG.
    EXPECT_EQ(p->documentos()[0].extensao, QStringLiteral("JPG"));
    EXPECT_EQ(detectaTipo(conteudo(p->documentos()[0].numero)), TipoConteudo::Jpeg);

    // "Copiar" puts the shown picture on the clipboard; "Colar" into a new document stores it.
    auto area = std::make_unique<AreaTransferenciaMemoria>();
    // The raw pointer is taken before ownership moves to the panel, so the test can read the
    // clipboard afterwards; it stays valid while the panel holds it.
    AreaTransferenciaMemoria* memoria = area.get();
    p->defineAreaTransferencia(std::move(area));
    p->copiaParaMemoria();
    // 40 by 60 is the scanned page size, so the copied picture is the one on display.
    EXPECT_EQ(memoria->imagem().size(), QSize(40, 60));
    p->incluir();
    p->campoNome()->setText(QStringLiteral("COPIA"));
    // Pasting into the new inclusion stores the clipboard picture as a second document.
    p->daMemoria();
    EXPECT_EQ(p->documentos().size(), 2u);
}

// Saves a picture of the panel showing a picture when SCREENSHOT_DIR is set.
TEST_F(PainelImagens, Screenshot) {
    const QString destino = qEnvironmentVariable("SCREENSHOT_DIR");
    // Skipped unless the environment variable is set.
    if (destino.isEmpty()) GTEST_SKIP() << "SCREENSHOT_DIR not set";
    const QString arquivo = pasta.filePath(QStringLiteral("recibo.png"));
    grava(arquivo, pngDeTeste());
    auto p = painel();
    // Inserted after the panel opened, so `recarrega` is needed for it to appear; type "CC9" is
    // the panel's second key.
    executa(imagens.att(), "INSERT INTO IMAGENS (TIPO, NOME, DATA) VALUES ('CC9', 'COMPROVANTE PAGAMENTO', DATE '2024-03-05')");
    p->recarrega();
    incluiArquivo(*p, QStringLiteral("RECIBO DE ALUGUEL"), arquivo);
    // A fixed size keeps the saved picture the same between runs.
    p->resize(1100, 650);
    p->show();
    // The screenshot folder is created when missing.
    QDir().mkpath(destino);
    EXPECT_TRUE(p->grab().save(destino + "/banco_de_imagens.png"));
}
