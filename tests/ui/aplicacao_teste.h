#pragma once

#include <QApplication>

// The widget tests run on Qt's offscreen platform with one application for the whole run.
inline void garanteAplicacao() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char nome[] = "ui_tests";
    static char* argv[] = {nome, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}
