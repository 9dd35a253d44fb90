/*
 * Checks that the INI reader follows Windows profile rules: section and key names compare without
 * case, values are trimmed, the first of duplicate keys wins, semicolon lines are comments and
 * surrounding quotes are removed. It also checks that setValue edits a key in place, appends a new
 * key to its section or a new section at the end, and keeps every other line and the CRLF endings.
 */
#include <gtest/gtest.h>

#include "data/ini_file.h"

TEST(IniFile, ReadsWithWindowsSemantics) {
    auto ini = data::IniFile::fromBytes(
        "[SGBD]\r\n"
        "Usuario = sysdba \r\n"
        "fatura=servidor/3050:C:\\dados\\FATURA.FDB\r\n"
        "; senha=comentario\r\n"
        "senha=\"a;b=c\"\r\n"
        "usuario=segundo\r\n"
        "cifrado=\xE9\x01\xFF\r\n"
        "[main]\n"
        "tela=L");
    EXPECT_EQ(ini.value("sgbd", "USUARIO"), "sysdba");  // first occurrence, blanks trimmed
    EXPECT_EQ(ini.value("Sgbd", "fatura"), "servidor/3050:C:\\dados\\FATURA.FDB");
    EXPECT_EQ(ini.value("sgbd", "senha"), "a;b=c");
    // rawValue returns the stored bytes unchanged, while value decodes them as Latin-1, one
    // character per byte.
    EXPECT_EQ(ini.rawValue("sgbd", "cifrado"), QByteArray("\xE9\x01\xFF"));
    EXPECT_EQ(ini.value("sgbd", "cifrado"), QString::fromLatin1("\xE9\x01\xFF"));
    EXPECT_EQ(ini.value("MAIN", "tela"), "L");
    EXPECT_FALSE(ini.hasKey("sgbd", "chave"));
    EXPECT_EQ(ini.value("sgbd", "chave", "x"), "x");
}

TEST(IniFile, SetValueKeepsTheOtherLines) {
    auto ini = data::IniFile::fromBytes("; topo\r\n[main]\r\ntela=L\r\n[sgbd]\r\ntraceflag=0\r\n");
    ini.setValue("MAIN", "tela", "P");
    ini.setValue("main", "usuario", "12");
    ini.setValue("novo", "k", "v");
    EXPECT_EQ(ini.toBytes(), QByteArray("; topo\r\n[main]\r\ntela=P\r\nusuario=12\r\n[sgbd]\r\ntraceflag=0\r\n[novo]\r\nk=v\r\n"));
}
