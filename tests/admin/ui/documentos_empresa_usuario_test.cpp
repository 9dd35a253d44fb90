// The document pages of the company and users' windows: each shows the documents of the shown
// record's key, read when the page is chosen and again when the record changes.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "admin/ui/cad_usuario.h"
#include "admin/ui/empresa.h"
#include "data/session/dados.h"
#include "documents/ui/banco_im_geral.h"
#include "documents/ui/banco_imagens.h"
#include "support/janelas/janela_de_teste.h"

using testing_support::executa;
using testing_support::TempDatabase;

namespace documentos_empresa_usuario_test {

// Adds an "imagens" database. Its TIPO column keys each document to a record: "empresa" and
// "empresa3" for companies 1 and 3, "USUARIO1" and "USUARIO4" for the users. One more row is filed
// under the ARQUIVO "CONTRATOS".
class DocumentosDoCadastro : public testing_support::JanelaDeTeste {
protected:
    TempDatabase imagens{"imagens"};

    void SetUp() override {
        executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'ALFA COMERCIO LTDA')");
        executa(fatura.att(), "INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (3, 'ALFA FILIAL')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (1, 'Administrador')");
        executa(fatura.att(), "INSERT INTO USUARIOS (CODIGO, A_NOME) VALUES (4, 'Bia')");
        for (const char* tipo : {"empresa", "empresa3", "USUARIO1", "USUARIO4"})
            executa(imagens.att(), QStringLiteral("INSERT INTO IMAGENS (TIPO, NOME) VALUES ('%1', 'DOC %2')").arg(QString::fromUtf8(tipo), QString::fromUtf8(tipo).toUpper()));
        executa(imagens.att(), "INSERT INTO IMAGENS (TIPO, NOME, ARQUIVO) VALUES ('A1', 'CONTRATO', 'CONTRATOS')");
        entra(1);
    }
    // The windows get the images database through this function, not as a pointer to the
    // attachment.
    std::function<fb::Attachment*()> banco() {
        return [this] { return &imagens.att(); };
    }
    static QStringList nomes(const documents::TBancoImagens& p) {
        QStringList n;
        for (const documents::Documento& d : p.documentos()) n << d.nome;
        return n;
    }
};

}  // namespace documentos_empresa_usuario_test

using namespace documentos_empresa_usuario_test;

TEST_F(DocumentosDoCadastro, EmpresaImagensEArquivoDigital) {
    admin::TEmpresa j(contexto(), admin::QuemSemeia{0, false, "10.0.0.9", "Contabil-1.0"});
    j.adicionaDocumentos(banco());
    // Nothing is read before the page is chosen.
    EXPECT_TRUE(j.imagens()->documentos().empty());
    j.paginas()->setCurrentWidget(j.imagens());
    // Company 1's key is plain "empresa", while company 3 below uses "empresa3".
    EXPECT_EQ(nomes(*j.imagens()), QStringList{"DOC EMPRESA"});
    j.mostraEmpresa(3);
    EXPECT_EQ(nomes(*j.imagens()), QStringList{"DOC EMPRESA3"});

    j.paginas()->setCurrentWidget(j.arquivoDigital());
    // With the digital-archive page chosen, the images page's list is empty.
    EXPECT_TRUE(j.imagens()->documentos().empty());
    // The archive lists all five IMAGENS rows.
    EXPECT_EQ(j.arquivoDigital()->painel()->documentos().size(), 5u);
    j.arquivoDigital()->categoria()->setCurrentText("CONTRATOS");
    j.arquivoDigital()->buscar();
    // Searching under the category "CONTRATOS" keeps only the row with that ARQUIVO.
    EXPECT_EQ(nomes(*j.arquivoDigital()->painel()), QStringList{"CONTRATO"});
}

TEST_F(DocumentosDoCadastro, UsuarioDocumentos) {
    admin::TCad_Usuario j(contexto(data::DireitoAcesso::total(1, "Usuários")));
    j.adicionaDocumentos(banco());
    j.mostra(4);
    auto* abas = j.findChild<QTabWidget*>();
    ASSERT_NE(abas, nullptr);
    abas->setCurrentWidget(j.documentos());
    // User 4's documents are the ones keyed "USUARIO4".
    EXPECT_EQ(nomes(*j.documentos()), QStringList{"DOC USUARIO4"});
    j.mostra(1);
    // Showing another user while the page is open reads that user's documents again.
    EXPECT_EQ(nomes(*j.documentos()), QStringList{"DOC USUARIO1"});
}
