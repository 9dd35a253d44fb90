#include "support/janelas/busca_de_teste.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/consulta/janela_consulta.h"

namespace testing_support {

void digitaEBusca(ui::consulta::JanelaConsulta& janela, const QString& texto) {
    // Typing sends its keys without running the event loop, so the search timer only ticks
    // after Enter: the first list run from here on is the one with the whole text.
    QSignalSpy buscas(&janela, &ui::consulta::JanelaConsulta::buscou);
    QTest::keyClicks(janela.procura(), texto);
    QTest::keyClick(janela.procura(), Qt::Key_Return);
    EXPECT_TRUE(!buscas.isEmpty() || buscas.wait(10000)) << "a busca por \"" << texto.toStdString() << "\" não rodou";
}

}  // namespace testing_support
