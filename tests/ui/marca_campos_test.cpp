// The field marks behind Ctrl+Alt+I: inputs named after a table's columns carry the column,
// the table and whether it is required (read from the database's own definition); a grid
// tells the column under its cursor; the focus inside an input finds the input's mark.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "support/temp_database.h"
#include "ui/grade_dados.h"
#include "ui/marca_campos.h"
#include "ui/modelo_dados.h"

using testing_support::TempDatabase;
namespace campos = ui::campos;

namespace {

template <typename W>
W* novo(QWidget* pai, const char* nome) {
    auto* w = new W(pai);
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QString descreve(const std::optional<campos::Campo>& c) {
    if (!c) return QStringLiteral("nada");
    return c->tabela + u'.' + c->campo + (c->obrigatorio ? QStringLiteral(" obrigatório") : QString()) +
           (c->campoChave.isEmpty() ? QString() : QStringLiteral(" <- ") + c->tabelaLista + u'.' + c->campoChave);
}

}  // namespace

TEST(MarcaCampos, EntradasDaTabelaComObrigatoriedadeDoBanco) {
    TempDatabase contabil("contabil");
    QWidget janela;
    auto* area = new QWidget(&janela);
    auto* nome = novo<QLineEdit>(area, "w_NOME");
    auto* codigo = novo<QLineEdit>(area, "w_CODIGO");
    auto* funcao = novo<QPlainTextEdit>(area, "w_FUNCAO");
    auto* filtro = novo<QLineEdit>(area, "w_Data1");   // the window's own input, not the column DATA1
    auto* avulso = novo<QLineEdit>(area, "pesquisa");
    auto* tipo = new QGroupBox(area);                  // a radio group, not named after its column
    auto* sim = new QRadioButton(QStringLiteral("Sim"), tipo);
    auto* lista = novo<QComboBox>(area, "w_TIPOCONTA");
    lista->setEditable(true);
    campos::marcaLista(lista, "codigo", "tipos");

    EXPECT_EQ(campos::marca(area, contabil.att(), "planocontas", {{tipo, "TIPO"}}), 5);
    EXPECT_EQ(descreve(campos::doFoco(nome, &janela)), QString::fromUtf8("PLANOCONTAS.NOME obrigatório"));
    EXPECT_EQ(descreve(campos::doFoco(codigo, &janela)), "PLANOCONTAS.CODIGO");
    EXPECT_EQ(descreve(campos::doFoco(funcao->viewport(), &janela)), "PLANOCONTAS.FUNCAO");
    EXPECT_EQ(descreve(campos::doFoco(sim, &janela)), "PLANOCONTAS.TIPO");
    EXPECT_EQ(descreve(campos::doFoco(lista->lineEdit(), &janela)), QString::fromUtf8("PLANOCONTAS.TIPOCONTA obrigatório <- TIPOS.CODIGO"));
    EXPECT_EQ(descreve(campos::doFoco(filtro, &janela)), "nada");
    EXPECT_EQ(descreve(campos::doFoco(avulso, &janela)), "nada");
    // The search stops at the window: a mark above it is another window's.
    janela.setProperty(campos::kCampo, "FORA");
    EXPECT_EQ(descreve(campos::doFoco(avulso, &janela)), "nada");
    // A table the database does not hold marks nothing.
    QWidget outra;
    novo<QLineEdit>(&outra, "w_NOME");
    EXPECT_EQ(campos::marca(&outra, contabil.att(), "NAO_EXISTE"), 0);
}

TEST(MarcaCampos, GradeDizAColunaDoCursor) {
    TempDatabase contabil("contabil");
    QWidget janela;
    ui::ModeloDados modelo(contabil.att(), "PLANOCONTAS", "CODIGOCONTABIL");
    modelo.defineColunas({{"CODIGOCONTABIL", "Resumido"}, {"NOME", "Descrição"}, {"TEMLANC", "Lanç."}});
    modelo.carrega("SELECT 1 AS CODIGOCONTABIL, 'Caixa' AS NOME, 0 AS TEMLANC FROM RDB$DATABASE");
    auto* grade = new ui::GradeDados({}, &janela);
    grade->setModelo(&modelo);
    campos::marcaGrade(grade, contabil.att(), "PLANOCONTAS");
    grade->setCurrentIndex(modelo.index(0, 1));
    EXPECT_EQ(descreve(campos::doFoco(grade, &janela)), QString::fromUtf8("PLANOCONTAS.NOME obrigatório"));
    EXPECT_EQ(descreve(campos::doFoco(grade->viewport(), &janela)), QString::fromUtf8("PLANOCONTAS.NOME obrigatório"));
    grade->setCurrentIndex(modelo.index(0, 2));  // computed by the query: no column
    EXPECT_EQ(descreve(campos::doFoco(grade, &janela)), "nada");

    // Columns of other tables of the grid's query.
    campos::marcaGrade(grade, contabil.att(), "LANCACONTABIL2", {"CODIGOCONTABIL", "PLANOCONTAS.NOME", "VALOR"});
    grade->setCurrentIndex(modelo.index(0, 0));
    EXPECT_EQ(descreve(campos::doFoco(grade, &janela)), QString::fromUtf8("LANCACONTABIL2.CODIGOCONTABIL obrigatório"));
    grade->setCurrentIndex(modelo.index(0, 1));
    EXPECT_EQ(descreve(campos::doFoco(grade, &janela)), QString::fromUtf8("PLANOCONTAS.NOME obrigatório"));
}
