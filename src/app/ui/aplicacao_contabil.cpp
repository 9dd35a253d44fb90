#include "app/ui/aplicacao_contabil.h"

#include <QtDebug>
#include <stdexcept>

namespace app {

AplicacaoContabil::AplicacaoContabil(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoContabil::notify(QObject* destino, QEvent* evento) {
    try {
        return QApplication::notify(destino, evento);
    } catch (const std::exception& e) {
        trata(e);
    } catch (...) {
        trata(std::runtime_error("Erro inesperado."));
    }
    return false;
}

void AplicacaoContabil::trata(const std::exception& e) {
    // The handler shows a message box whose own events come back through here. A few errors
    // may be reported one inside another (a timer's while a box is open); past that they are
    // only logged, so a handler that fails again and again cannot recurse without end.
    constexpr int kProfundidadeMaxima = 3;
    if (!trataErro_ || profundidade_ >= kProfundidadeMaxima) {
        qWarning("Erro não tratado: %s", e.what());
        return;
    }
    ++profundidade_;
    try {
        trataErro_(e);
    } catch (const std::exception& outro) {
        qWarning("Erro ao relatar um erro: %s", outro.what());
    } catch (...) {
        qWarning("Erro ao relatar um erro.");
    }
    --profundidade_;
}

}  // namespace app
