// The posting window's page "Documentos-F9": the documents of the shown posting and of its
// finance source, found again byte for byte, and left in the bank when the posting is deleted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

#include "data/session/dados.h"
#include "documents/ui/banco_imagens.h"
#include "ledger/fixture_lancamentos.h"
#include "ledger/ui/lancamentos.h"
#include "ledger/ui/pagina_documentos_lancamento.h"
#include "ledger/ui/pagina_entrada_lancamentos.h"
#include "support/janelas/janela_de_teste.h"

using namespace fixture_lancamentos;
using testing_support::TempDatabase;

namespace documentos_lancamento_test {

// Sets up the posting window's documents page against an image bank and a finance database next to
// contabil. fotoDoRecibo draws a small receipt and encodes it as JPEG, so a real image can be
// stored and compared byte for byte. SetUp links posting 1 to bank movement 456 and parcel 900 of
// title 77, then stores six document rows, four of them tied to that chain. abre() opens the
// window on posting 1, with the image bank supplied through a function.
QByteArray fotoDoRecibo() {
    QImage img(360, 240, QImage::Format_RGB32);
    img.fill(QColor(250, 248, 235));
    QPainter p(&img);
    p.setPen(QPen(QColor(30, 60, 120), 3));
    p.drawRect(15, 15, 330, 210);
    QFont f = p.font();
    f.setPointSize(14);
    p.setFont(f);
    p.drawText(QRect(15, 15, 330, 210), Qt::AlignCenter, QStringLiteral("RECIBO\nAluguel de março\nR$ 2.300,00"));
    p.end();
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    return out;
}

// Adds the image and finance databases to JanelaDeTeste's, each living as long as one test.
class DocumentosDoLancamento : public testing_support::JanelaDeTeste {
protected:
    TempDatabase imagens{"imagens"};
    TempDatabase financeiro{"financeiro"};

    void SetUp() override {
        preparaCadastro(contabil.att());
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (5, 'Ana')");
        entra(5);
        // Posting 1 came from bank movement 456, which settled a parcel of title 77.
        executa(contabil.att(), "INSERT INTO LANCACONTABIL1 (NUMERO, DATA, HISTORICO, IMPORTADO, IMAGEM, USER1, DATA1) "
                                "VALUES (1, DATE '2024-03-05', 'ALUGUEL', 'F456', 'ABC', 5, CURRENT_TIMESTAMP)");
        executa(financeiro.att(), "INSERT INTO MOVIMEN (NUMERO) VALUES (456)");
        executa(financeiro.att(), "INSERT INTO CPR1 (NUMEROCPR) VALUES (77)");
        executa(financeiro.att(), "INSERT INTO CPR2 (NUMERO, NUMEROCPR) VALUES (900, 77)");
        executa(financeiro.att(), "INSERT INTO MOVCUSTOS (SEQUENCIA, NUMERO, CPR) VALUES (1, 456, 900)");
        // contabil1, ABC (the posting's IMAGEM), CC456 and CPR77 follow posting 1, movement 456
        // and title 77. contabil2 and CC457 must not be listed.
        for (const char* tipo : {"contabil1", "ABC", "CC456", "CPR77", "contabil2", "CC457"})
            executa(imagens.att(), QStringLiteral("INSERT INTO IMAGENS (TIPO, NOME, DATA) VALUES ('%1', 'DOC %2', DATE '2024-03-05')")
                                       .arg(QString::fromUtf8(tipo), QString::fromUtf8(tipo).toUpper()));
    }

    std::unique_ptr<ledger::TLancamentos> abre() {
        auto j = std::make_unique<ledger::TLancamentos>(contexto(data::DireitoAcesso::total(5, "Lançamentos")),
                                                        &financeiro.att());
        // The image bank is passed as a function returning its connection, so the window can ask
        // for it when it needs it.
        j->defineImagens([this] { return &imagens.att(); });
        // mostra(1) loads posting 1 into the entry page before the window is shown.
        j->entrada()->mostra(1);
        j->resize(1100, 700);
        j->show();
        j->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(j.get()));
        return j;
    }
    static QStringList tipos(const documents::TBancoImagens& p) {
        QStringList t;
        for (const documents::Documento& d : p.documentos()) t << d.tipo;
        return t;
    }
    int quantosDocumentos() { return int(conta(imagens.att(), QStringLiteral("SELECT COUNT(*) FROM IMAGENS"))); }
};

}  // namespace documentos_lancamento_test

using namespace documentos_lancamento_test;

TEST_F(DocumentosDoLancamento, F9MostraOsDocumentosDoLancamentoEDoMovimento) {
    auto j = abre();
    documents::TBancoImagens* painel = j->documentos()->painel();
    EXPECT_TRUE(painel->documentos().empty());  // read only when the page is shown
    QTest::keyClick(j.get(), Qt::Key_F9);
    EXPECT_EQ(j->paginas()->currentWidget(), j->documentos());
    // QTRY_COMPARE keeps polling while events run, since the list is filled only after F9 switches
    // the page.
    QTRY_COMPARE(tipos(*painel), (QStringList{"contabil1", "ABC", "CC456", "CPR77"}));

    // A document added here belongs to the posting, and comes back byte for byte.
    const QByteArray foto = fotoDoRecibo();
    painel->incluir();
    painel->campoNome()->setText(QStringLiteral("recibo"));
    // recebeConteudo stores the bytes as a JPG under the typed name, which is saved in upper case,
    // hence the query for 'RECIBO'.
    ASSERT_TRUE(painel->recebeConteudo(foto, QStringLiteral("JPG")));
    // The new document takes the posting's own type, contabil1.
    EXPECT_EQ(painel->documentos().back().tipo, QStringLiteral("contabil1"));
    EXPECT_EQ(valor(imagens.att(), "SELECT IMAGEM FROM IMAGENS WHERE NOME = 'RECIBO'").toByteArray(), foto);
    EXPECT_FALSE(painel->visorImagem()->pixmap().isNull());

    // A picture of the page is saved only when SCREENSHOT_DIR is set.
    const QString destino = qEnvironmentVariable("SCREENSHOT_DIR");
    if (!destino.isEmpty()) {
        QDir().mkpath(destino);
        EXPECT_TRUE(j->grab().save(destino + "/lancamentos_documentos_f9.png"));
    }
}

TEST_F(DocumentosDoLancamento, ExcluirOLancamentoNaoApagaSeusDocumentos) {
    auto j = abre();
    const int antes = quantosDocumentos();
    // One yes answer confirms the delete question.
    mensagens.answers = {true};
    j->entrada()->acao("Excluir")->trigger();
    EXPECT_EQ(conta(contabil.att(), "SELECT COUNT(*) FROM LANCACONTABIL1 WHERE NUMERO = 1"), 0);
    // Every image row survives, the posting's own contabil1 document included.
    EXPECT_EQ(quantosDocumentos(), antes);
    EXPECT_EQ(conta(imagens.att(), "SELECT COUNT(*) FROM IMAGENS WHERE TIPO = 'contabil1'"), 1);
}
