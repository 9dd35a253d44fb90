// Report rendering draws with Qt's painter, which needs a GUI application (offscreen here).
#include <gtest/gtest.h>

#include <QGuiApplication>

namespace {

class AplicacaoGui : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        static int argc = 1;
        static char nome[] = "reports_tests";
        static char* argv[] = {nome, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
};

[[maybe_unused]] ::testing::Environment* const aplicacao = ::testing::AddGlobalTestEnvironment(new AplicacaoGui);

}  // namespace
