#include <gtest/gtest.h>

#include "messaging/rtf_texto.h"
#include "support/qt_print.h"

using messaging::rtfParaTexto;

TEST(RtfTexto, TextoDeUmCorpoRico) {
    const QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
        "\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs20 Ol\\'e1 Jo\\'e3o,\\par\r\nSegue o balan\\'e7o \\{anexo\\} \\\\ ok.\\par\r\n"
        "\\tab Valor: {\\b R$ 10}\\par {\\*\\generator Riched20 10.0;}\\u8364? fim\\line x\\par\r\n}";
    EXPECT_EQ(rtfParaTexto(rtf), QString::fromUtf8("Olá João,\nSegue o balanço {anexo} \\ ok.\n\tValor: R$ 10\n€ fim\nx"));
}

TEST(RtfTexto, CorpoSemRtfVoltaComoEsta) {
    EXPECT_EQ(rtfParaTexto(QString::fromUtf8("Mensagem simples\ncom ação").toUtf8()), QString::fromUtf8("Mensagem simples\ncom ação"));
    // Bytes that are not valid UTF-8 are read as single-byte characters, here e7 and e3 as ç and
    // ã.
    EXPECT_EQ(rtfParaTexto(QByteArray("a\xe7\xe3o")), QString::fromUtf8("ação"));
    // The picture's data is dropped, and a \' with no hex digits at the end produces nothing.
    EXPECT_EQ(rtfParaTexto("{\\rtf1 {\\pict\\pngblip 89504e47}texto\\'}"), "texto");
}
