// The Qt message boxes read in Portuguese: translated captions and button texts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "ui/qt_message_service.h"

namespace {

// What the next box showed: its caption, its text and the text of every button, in the order the
// box lists them.
struct Visto {
    QString titulo, texto;
    QStringList botoes;
};

// Reads the box that opens next and presses the button with that text.
void respondeCom(Visto& visto, const QString& botao) {
    // The zero-delay timer fires only once the modal box's event loop runs, so it is queued before
    // show or ask; visto is captured by reference and must outlive that call.
    QTimer::singleShot(0, [&visto, botao] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        visto.titulo = box->windowTitle();
        visto.texto = box->text();
        // Every button text is collected even after the match is clicked, so the full set can be
        // checked.
        for (QAbstractButton* b : box->buttons()) {
            visto.botoes << b->text();
            if (b->text() == botao) b->click();
        }
    });
}

}  // namespace

TEST(QtMessageService, LegendasEBotoesTraduzidos) {
    ui::QtMessageService servico;
    Visto aviso;
    respondeCom(aviso, "&Ok");
    // A "\r" in the message must reach the box as a line break "\n".
    servico.show(data::MessageService::Kind::Warning, "Linha 1\rLinha 2");
    EXPECT_EQ(aviso.titulo, "Atenção");
    EXPECT_EQ(aviso.texto, "Linha 1\nLinha 2");
    EXPECT_EQ(aviso.botoes, QStringList{"&Ok"});

    Visto info, erro;
    respondeCom(info, "&Ok");
    servico.show(data::MessageService::Kind::Information, "x");
    respondeCom(erro, "&Ok");
    servico.show(data::MessageService::Kind::Error, "x");
    EXPECT_EQ(info.titulo, "Informação");
    EXPECT_EQ(erro.titulo, "Erro");

    Visto sim, nao;
    respondeCom(sim, "&Sim");
    // Pressing "&Sim" makes ask return true; the box must offer exactly two buttons.
    EXPECT_TRUE(servico.ask(data::MessageService::Kind::Warning, "Excluir Registro?"));
    EXPECT_EQ(sim.botoes.size(), 2);
    EXPECT_TRUE(sim.botoes.contains("&Sim") && sim.botoes.contains("&Não"));
    respondeCom(nao, "&Não");
    EXPECT_FALSE(servico.ask(data::MessageService::Kind::Warning, "Excluir Registro?"));
}
