// The main of the test programs whose code paints or shows windows: one application object for
// the whole run, made before the first test, on Qt's offscreen platform unless one is chosen.
#include <gtest/gtest.h>

#ifdef TESTES_COM_JANELAS
#include <QApplication>
using Aplicacao = QApplication;
#else
#include <QGuiApplication>
using Aplicacao = QGuiApplication;
#endif

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Aplicacao aplicacao(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
