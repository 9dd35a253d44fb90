// The data grid with check-box columns: ticking follows the column's values, a click or the
// space bar writes the toggled value at once; cells are painted with the grid colours.
#include <gtest/gtest.h>

#include <QTest>

#include "data/fb/statement.h"
#include "data/fb/transaction.h"
#include "data/session/gravacao.h"
#include "support/temp_database.h"
#include "ui/grade_check.h"
#include "ui/modelo_dados.h"

using testing_support::TempDatabase;

namespace {

class GradeCheckTeste : public ::testing::Test {
protected:
    TempDatabase contabil{"contabil"};
    void SetUp() override {
        // Accounts with the analytic flag in three spellings.
        int n = 0;
        for (const char* v : {"S", "s", "N"}) {
            fb::Transaction tx(contabil.att());
            fb::Statement st(contabil.att(), tx,
                             "INSERT INTO CENTROCUSTO (CENTROCUSTO, NOME, RESULTADO) VALUES (:C, :N, :R)");
            st.bind("C", ++n);
            st.bind("N", QStringLiteral("Centro %1").arg(n));
            st.bind("R", QString::fromLatin1(v));
            st.execute();
            tx.commit();
        }
    }
    QString resultado(int centro) {
        return data::LeRegistro(contabil.att(), "CENTROCUSTO", "CENTROCUSTO", centro).texto("RESULTADO");
    }
};

}  // namespace

TEST_F(GradeCheckTeste, MarcaPorQualquerValorEGravaOPrimeiro) {
    ui::ModeloDados modelo(contabil.att(), "CENTROCUSTO", "CENTROCUSTO");
    modelo.defineColunas({{"CENTROCUSTO", "Numero"}, {"NOME", "Nome"}, {"RESULTADO", "Resultado"}});
    modelo.carrega("SELECT CENTROCUSTO, NOME, RESULTADO FROM CENTROCUSTO ORDER BY CENTROCUSTO");
    ui::GradeCheck grade(data::CoresInterface{});
    grade.setModelo(&modelo);
    ui::ColunaCheck regra;
    regra.valueChecked = "S;s";
    grade.defineColunaCheck(2, regra);
    grade.resize(400, 200);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));

    EXPECT_TRUE(grade.marcada(0, 2));
    EXPECT_TRUE(grade.marcada(1, 2));
    EXPECT_FALSE(grade.marcada(2, 2));
    EXPECT_FALSE(grade.marcada(0, 1));  // not a check column

    // A click on the ticked "s" writes the first unchecked value.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(modelo.index(1, 2)).center());
    EXPECT_EQ(resultado(2), "N");
    EXPECT_FALSE(grade.marcada(1, 2));
    // The space bar on the unticked row writes the first checked value.
    grade.setCurrentIndex(modelo.index(2, 2));
    QTest::keyClick(&grade, Qt::Key_Space);
    EXPECT_EQ(resultado(3), "S");
    EXPECT_TRUE(grade.marcada(2, 2));
    // A click on another column changes nothing.
    QTest::mouseClick(grade.viewport(), Qt::LeftButton, {}, grade.visualRect(modelo.index(0, 1)).center());
    EXPECT_EQ(resultado(1), "S");

    // A read-only check column keeps its value.
    regra.somenteLeitura = true;
    grade.defineColunaCheck(2, regra);
    grade.alterna(modelo.index(0, 2));
    EXPECT_EQ(resultado(1), "S");
}

TEST_F(GradeCheckTeste, LinhasAlternadasComAsCoresDaEmpresa) {
    ui::ModeloDados modelo(contabil.att(), "CENTROCUSTO", "CENTROCUSTO");
    modelo.defineColunas({{"NOME", "Nome"}});
    modelo.carrega("SELECT CENTROCUSTO, NOME FROM CENTROCUSTO ORDER BY CENTROCUSTO");
    data::CoresInterface cores;
    cores.corDBGrid = {0x00FF00};
    cores.corSelecao = {0xFF0000};
    ui::GradeDados grade(cores);
    grade.setModelo(&modelo);
    grade.resize(300, 200);
    grade.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grade));
    grade.clearSelection();
    grade.setCurrentIndex({});
    const QImage imagem = grade.viewport()->grab().toImage();
    // A point of the cell clear of its text and of the focus frame.
    auto ponto = [&](int linha) {
        const QRect r = grade.visualRect(modelo.index(linha, 0));
        return QPoint(r.right() - 6, r.center().y());
    };
    auto corEm = [&](int linha) { return imagem.pixelColor(ponto(linha)); };
    EXPECT_EQ(corEm(0), QColor(0x00FF00));  // record 1: odd
    EXPECT_EQ(corEm(1), QColor(Qt::white));
    EXPECT_EQ(corEm(2), QColor(0x00FF00));
    grade.selectRow(1);
    const QImage selecionada = grade.viewport()->grab().toImage();
    EXPECT_EQ(selecionada.pixelColor(ponto(1)), QColor(0xFF0000));
}
