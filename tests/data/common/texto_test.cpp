/*
 * Checks the text, document, date-range and translation helpers with fixed inputs and no database.
 * Accent and shortcut removal, padding and zero filling are compared with literal strings, and the
 * CPF and CNPJ cases cover check digits, punctuation, length and repeated digits. Date ranges are
 * computed from a given day, not from the clock, so the expected dates stay fixed. Translation is
 * checked both as a table lookup and through a Qt translator, and RTF is reduced to plain text in
 * two modes.
 */
#include <gtest/gtest.h>

#include "data/common/documentos.h"
#include "data/common/intervalo.h"
#include "data/common/texto.h"
#include "data/common/texto_plano.h"
#include "data/messages/traduz_mensagens.h"
#include "support/qt_print.h"

using namespace data;

TEST(Texto, RotinasDeTexto) {
    // Besides accents, the ordinal marks become o and a, and the apostrophe becomes a space.
    EXPECT_EQ(TiraAcentos("Ação Função ÁÉÍÓÚ àèìòù ÂÊÎÔÛ ãõ ÄËÏÖÜ ñÑ çÇ nº 1ª d'água"),
              "Acao Funcao AEIOU aeiou AEIOU ao AEIOU nN cC no 1a d agua");
    EXPECT_EQ(TiraAcentos(QString::fromUtf8("a\xCC\x83")), "a");  // decomposed ã
    EXPECT_EQ(TiraAcentos("€ ß ø"), "€ ß ø");                     // other characters unchanged
    EXPECT_EQ(TiraAtalho("Importação Sistema &Financeiro"), "Importação Sistema Financeiro");
    EXPECT_EQ(TiraAtalho("P&&D &Livro"), "P&&D Livro");  // only the last "&"
    EXPECT_EQ(TiraAtalho("Sem atalho"), "Sem atalho");
    // Unlike TiraAtalho, this removes every ampersand.
    EXPECT_EQ(TiraEComercial("&A&B&"), "AB");
    EXPECT_EQ(TiraCaractere("1.234.567", u'.'), "1234567");
    // Only the first slash is replaced; with no match, the text comes back unchanged.
    EXPECT_EQ(TrocaPrimeiro("12/03/2024", "/", "-"), "12-03/2024");
    EXPECT_EQ(TrocaPrimeiro("abc", "x", "-"), "abc");
    EXPECT_EQ(TiraQuebras("a\r\nb\nc\r"), "abc");
    // PadDireita cuts to the width or fills with spaces on the right.
    EXPECT_EQ(PadDireita("abcdef", 3), "abc");
    EXPECT_EQ(PadDireita("ab", 4), "ab  ");
    EXPECT_EQ(PadEsquerda("  ab ", 4), "  ab");
    EXPECT_EQ(Replica("-=", 3), "-=-=-=");
    EXPECT_EQ(Replica("x", 0), "");
    EXPECT_TRUE(SoNumeros("0123"));
    EXPECT_FALSE(SoNumeros(""));
    EXPECT_FALSE(SoNumeros("12a"));
    EXPECT_FALSE(SoNumeros("١٢"));  // other scripts' digits are not digits here
}

TEST(Texto, ZerosEsquerdaEFormato) {
    struct Caso { int n; double numero; const char* esperado; };
    // The number is rounded to the nearest integer before zero filling, so 12.96 gives 0013 and
    // 7.95 gives 008; a result wider than n is not cut.
    for (const Caso& c : {Caso{4, 12.96, "0013"}, Caso{4, 12.94, "0012"}, Caso{4, 12.0, "0012"},
                          Caso{2, 123.4, "123"}, Caso{5, 0.04, "00000"}, Caso{3, 7.95, "008"}})
        EXPECT_EQ(ZerosEsquerda(c.n, c.numero), c.esperado) << c.numero;
    EXPECT_EQ(ZerosFormato(42, 5), "00042");
    EXPECT_EQ(ZerosFormato(123456, 3), "123456");
    // The minus sign stays outside the width: -5 at width 3 gives -005.
    EXPECT_EQ(ZerosFormato(-5, 3), "-005");
}

TEST(Documentos, DigitosDeCpfECnpj) {
    struct Caso { const char* numero; bool cpf; bool valido; };
    // Punctuated numbers validate like bare ones; repeated digits, a wrong length or a letter
    // fail.
    for (const Caso& c : {Caso{"52998224725", true, true}, Caso{"529.982.247-25", true, true},
                          Caso{"52998224724", true, false}, Caso{"11111111111", true, false},
                          Caso{"00000000000", true, false}, Caso{"5299822472", true, false},
                          Caso{"529982247251", true, false}, Caso{"52998x24725", true, false},
                          Caso{"11222333000181", false, true}, Caso{"11.222.333/0001-81", false, true},
                          Caso{"11222333000182", false, false}, Caso{"00000000000000", false, false},
                          Caso{"11444777000161", false, true}, Caso{"1122233300018", false, false}})
        EXPECT_EQ(c.cpf ? ValidaCPF(c.numero) : ValidaCNPJ(c.numero), c.valido) << c.numero;
}

TEST(Documentos, ImpressosComPontuacao) {
    EXPECT_EQ(FormataCNPJ("11222333000181"), "11.222.333/0001-81");
    EXPECT_EQ(FormataCNPJ("11.222.333/0001-81"), "11.222.333/0001-81");  // already punctuated
    EXPECT_EQ(FormataCNPJ("1122233300018"), "1122233300018");            // not a CNPJ: as stored
    EXPECT_EQ(FormataCNPJ(""), "");
    EXPECT_EQ(FormataCEP("40060001"), "40060-001");
}

TEST(Intervalo, DatasFixas) {
    const QDate hoje(2024, 3, 15);
    struct Caso { int indice; QDate inicio; QDate fim; };
    // From 15/03/2024: 0 is today, 1 yesterday, 2 from the 8th, 3 from the first of the month, 4
    // all of February with its 29 days in this leap year, and 5 from 14 February; ranges 2, 3 and
    // 5 end today.
    for (const Caso& c : {Caso{0, hoje, hoje}, Caso{1, QDate(2024, 3, 14), QDate(2024, 3, 14)},
                          Caso{2, QDate(2024, 3, 8), hoje}, Caso{3, QDate(2024, 3, 1), hoje},
                          Caso{4, QDate(2024, 2, 1), QDate(2024, 2, 29)},
                          Caso{5, QDate(2024, 2, 14), hoje}}) {
        EXPECT_EQ(InicioIntervalo(c.indice, hoje), c.inicio) << c.indice;
        EXPECT_EQ(FimIntervalo(c.indice, hoje), c.fim) << c.indice;
    }
    // January: the previous month is December of the year before.
    EXPECT_EQ(InicioIntervalo(4, QDate(2024, 1, 31)), QDate(2023, 12, 1));
    EXPECT_EQ(FimIntervalo(4, QDate(2024, 1, 31)), QDate(2023, 12, 31));
    EXPECT_EQ(ItensIntervalo().at(3), "Mês atual");
}

TEST(TraduzMensagens, TabelaDeLegendas) {
    // A caption with or without its ampersand finds the same entry; unknown text comes back
    // unchanged.
    EXPECT_EQ(TraduzTexto("&Yes"), "&Sim");
    EXPECT_EQ(TraduzTexto("Help"), "&Ajuda");
    EXPECT_EQ(TraduzTexto("&Help"), "&Ajuda");
    EXPECT_EQ(TraduzTexto("N&o to All"), "N&ão para Tudo");
    EXPECT_EQ(TraduzTexto("Field '%s' must have a value"), "Campo '%s' deve possuir um valor");
    EXPECT_EQ(TraduzTexto("Outro texto"), "Outro texto");
    TradutorDialogos t;
    // The translator answers only for captions in its table and gives an empty string otherwise.
    EXPECT_EQ(t.translate("QPlatformTheme", "Cancel"), "&Cancelar");
    EXPECT_EQ(t.translate("QPlatformTheme", "Save"), "");  // untouched: Qt keeps its own
}

TEST(TextoPlano, RtfParaTexto) {
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
        "{\\*\\generator Riched20;}\\viewkind4\\uc1\\pard\\lang1046\\f0\\fs20 Lan\\'e7amento  \\b \"urgente\"\\b0\\par\n"
        "Segunda\\tab linha \\{x\\} \\\\ fim\\par\n"
        "Unicode \\u8364?uro\\par\n}");
    EXPECT_EQ(TextoPlano(rtf, false), "Lançamento  \"urgente\"\rSegunda\tlinha {x} \\ fim\rUnicode €uro");
    // With the flag set, quotes are removed, and line breaks and doubled spaces become single
    // spaces.
    EXPECT_EQ(TextoPlano(rtf, true), "Lançamento urgente Segunda\tlinha {x} \\ fim Unicode €uro");
    // In text that is not RTF, only CRLF is turned into \r.
    EXPECT_EQ(TextoPlano("texto simples\r\nduas linhas", false), "texto simples\rduas linhas");
    EXPECT_EQ(TextoPlano("", false), "");
}
