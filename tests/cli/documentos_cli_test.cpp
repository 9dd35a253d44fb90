/*
 * Attaches a binary PDF to posting 8 through the real CLI, lists the posting's documents, exports
 * the document back and compares the bytes. It then checks that a content that does not match its
 * extension, a name containing a dot and an unknown posting are each refused with code 1. After
 * those refusals the list still holds one document.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "cli_runner.h"
#include "data/fb/attachment.h"
#include "reports/livro_teste.h"

namespace {

// Returns an empty array when the file cannot be opened, so the later comparison fails instead of
// reading nothing silently.
QByteArray leTudo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing ASSERT here only returns from this helper; the calling test keeps running.
void grava(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(ContabilCliDocumentos, AnexaListaEExportaByteAByte) {
    QTemporaryDir home;
    ASSERT_EQ(rodaCliAdm({"init"}, home.path()).codigo, 0);
    {
        fb::ConnectionParams p;
        p.location = home.path() + "/dados/contabil/contabil.fdb";
        p.name = "Contabil";
        auto att = fb::Attachment::open(p);
        livro_teste::planoPadrao(*att);
        livro_teste::lancamento(*att, 8, QDate(2024, 3, 5), "Compra", {{5, 'D', 10}, {18, 'C', 10}});
    }
    QByteArray pdf("%PDF-1.4\n");
    // Appends 100000 bytes of `i * 7 % 256` after the PDF header. The values cover zero and every
    // other byte value, so any text handling on the way in or out would change the export.
    for (int i = 0; i < 100000; ++i) pdf.append(char(i * 7 % 256));
    const QString arquivo = home.filePath("0042.pdf");
    grava(arquivo, pdf);

    const SaidaCli anexa = rodaCliAdm({"documentos", "anexar", "--lancamento", "8", arquivo, "--nome", "nota fiscal"}, home.path());
    ASSERT_EQ(anexa.codigo, 0) << anexa.err.toStdString();
    // `anexar` prints the new document's number on standard output.
    const QString numero = anexa.out.trimmed();

    const SaidaCli lista = rodaCliAdm({"documentos", "listar", "--lancamento", "8"}, home.path());
    ASSERT_EQ(lista.codigo, 0) << lista.err.toStdString();
    const QStringList linhas = lista.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << lista.out.toStdString();
    EXPECT_EQ(linhas[0], "NUMERO;TIPO;NOME;CODIGO;EXTENSAO;DATA;VENCIMENTO;USER1");
    // The name is stored upper-cased. The code is the file's base name "0042" and the extension is
    // PDF. The date is today, and the user is 1, the administrator.
    EXPECT_EQ(linhas[1], numero + ";contabil8;NOTA FISCAL;0042;PDF;" + QDate::currentDate().toString("dd/MM/yyyy") + ";;1");

    const QString volta = home.filePath("volta.pdf");
    const SaidaCli exporta = rodaCliAdm({"documentos", "exportar", "--numero", numero, "--saida", volta}, home.path());
    ASSERT_EQ(exporta.codigo, 0) << exporta.err.toStdString();
    EXPECT_EQ(leTudo(volta), pdf);

    // Refused: a content that is not what its extension says, a name with a dot, an unknown
    // posting. Nothing is stored.
    const QString falso = home.filePath("falso.pdf");
    // This file is named .pdf but holds plain text.
    grava(falso, "apenas texto");
    const SaidaCli recusado = rodaCliAdm({"documentos", "anexar", "--lancamento", "8", falso}, home.path());
    EXPECT_EQ(recusado.codigo, 1);
    EXPECT_TRUE(recusado.err.contains("não corresponde à extensão PDF")) << recusado.err.toStdString();
    // A dot inside `--nome` is refused even though the file itself is valid.
    const SaidaCli ponto = rodaCliAdm({"documentos", "anexar", "--lancamento", "8", arquivo, "--nome", "NF.1"}, home.path());
    EXPECT_EQ(ponto.codigo, 1);
    EXPECT_TRUE(ponto.err.contains("Não é Permitida a utilização de ponto")) << ponto.err.toStdString();
    // Posting 99 does not exist, so the attach is refused.
    EXPECT_EQ(rodaCliAdm({"documentos", "anexar", "--lancamento", "99", arquivo}, home.path()).codigo, 1);
    // Still the header and one document: none of the refused attaches stored anything.
    EXPECT_EQ(rodaCliAdm({"documentos", "listar", "--lancamento", "8"}, home.path()).out.split('\n', Qt::SkipEmptyParts).size(), 2);
}

}  // namespace
