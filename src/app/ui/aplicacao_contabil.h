#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace app {

// The program's application object. Every event passes through it, so it is the one place
// where an error that no window handled is caught: a database error raised from a slot, a
// timer or a key handler goes to the error handler (the error table's translation, and the
// ending of the program when the error is fatal) instead of ending the program untranslated.
class AplicacaoContabil : public QApplication {
    Q_OBJECT
public:
    using TrataErro = std::function<void(const std::exception&)>;

    AplicacaoContabil(int& argc, char** argv);

    // Where uncaught errors go (TSGBD::ControleDeErroException in the program). Without a
    // handler they are written to the log and the event is dropped.
    void defineTrataErro(TrataErro trata) { trataErro_ = std::move(trata); }

    bool notify(QObject* destino, QEvent* evento) override;

private:
    void trata(const std::exception& e);

    TrataErro trataErro_;
    int profundidade_ = 0;
};

}  // namespace app
