#include "ui/execucao_longa.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <exception>

namespace ui {

bool ExecutaComProgresso(QWidget* pai, const QString& texto,
                         const std::function<void(const std::atomic_bool& cancelado)>& trabalho) {
    std::atomic_bool cancelado{false};
    std::exception_ptr falha;
    QEventLoop espera;
    QThread* linha = QThread::create([&] {
        try {
            trabalho(cancelado);
        } catch (...) {
            falha = std::current_exception();
        }
    });
    QObject::connect(linha, &QThread::finished, &espera, &QEventLoop::quit);

    QProgressDialog progresso(texto, QStringLiteral("Cancelar"), 0, 0, pai);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(300);
    QObject::connect(&progresso, &QProgressDialog::canceled, [&] {
        cancelado = true;
        progresso.setLabelText(QStringLiteral("Cancelando..."));
    });

    linha->start();
    if (!linha->isFinished()) espera.exec();
    // The wait ended before the work did: the program is being closed (a termination request
    // leaves every event loop). The work is told to stop instead of being waited for in full.
    if (!linha->isFinished()) cancelado = true;
    linha->wait();
    delete linha;
    progresso.reset();
    if (falha) std::rethrow_exception(falha);
    return !cancelado;
}

}  // namespace ui
