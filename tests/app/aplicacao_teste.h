#pragma once

#include <QApplication>

// Window tests need one QApplication for the whole test program, on the offscreen platform.
inline QApplication& aplicacaoDeTeste() {
    static int argc = 1;
    static char nome[] = "app_tests";
    static char* argv[] = {nome, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
