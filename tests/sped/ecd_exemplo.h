/*
 * Builds an ECD in memory through registro calls, closing each block in order (0, C, I, J, K) and
 * then calling conclui. The accounts are three synthetic top-level groups, each with one analytic
 * account. The balances, postings, closing result and balance sheet are kept consistent with each
 * other. Worked examples of those figures appear in the comments on the I155, I355 and J100
 * records.
 */
#pragma once

// A small ECD that obeys layout 9, written through the SPED core: two months, three postings
// (the last a closing posting), the chart, balances, the balance sheet and the signatories.

#include "sped/arquivo_sped.h"

namespace ecd_exemplo {

inline sped::ArquivoSped arquivo() {
    using L = QStringList;
    sped::ArquivoSped a;
    // This placeholder goes into I030 and J900 and becomes the file's line count at conclui.
    const QString T = sped::ArquivoSped::kTotalDeLinhas;
    a.registro("0000", L{"LECD", "01012024", "29022024", "EMPRESA EXEMPLO", "11222333000181", "BA", "123", "2927408", "", "",
                         "0", "0", "0", "", "0", "0", "", "N", "N", "0", "0", "1"});
    a.registro("0001", L{"0"});
    a.registro("0007", L{"BA", ""});
    a.encerraBloco(u'0');
    a.registro("C001", L{"1"});
    a.encerraBloco(u'C');
    a.registro("I001", L{"0"});
    a.registro("I010", L{"G", "9.00"});
    a.registro("I030", L{"TERMO DE ABERTURA", "1", "LIVRO DIARIO", T, "EMPRESA EXEMPLO", "", "11222333000181", "", "",
                         "SALVADOR", "29022024"});
    // The arguments are ordered differently from the record. The record is written as date,
    // nature, indicator, level, code, parent and name.
    auto conta = [&](const char* cod, const char* nat, const char* ind, const char* nivel, const char* sup, const char* nome) {
        a.registro("I050", L{"01012024", nat, ind, nivel, cod, sup, nome});
    };
    // A synthetic S group at level 1 has an empty parent. The analytic A account below it is at
    // level 2 and names the group as its parent.
    conta("1", "01", "S", "1", "", "ATIVO");
    conta("11", "01", "A", "2", "1", "CAIXA");
    conta("2", "02", "S", "1", "", "PASSIVO");
    conta("21", "02", "A", "2", "2", "CAPITAL");
    conta("3", "04", "S", "1", "", "RESULTADO DO PERIODO");
    conta("31", "04", "A", "2", "3", "RECEITAS");
    a.registro("I150", L{"01012024", "31012024"});
    // January balances: account 11 moves from 0 to 150 D through the debits of postings 1 and 2
    // (100 + 50). Account 21 closes at 100 C, and account 31 closes at 50 C.
    a.registro("I155", L{"11", "", "0,00", "D", "150,00", "0,00", "150,00", "D", "", "", "", "", "", ""});
    a.registro("I155", L{"21", "", "0,00", "D", "0,00", "100,00", "100,00", "C", "", "", "", "", "", ""});
    a.registro("I155", L{"31", "", "0,00", "D", "0,00", "50,00", "50,00", "C", "", "", "", "", "", ""});
    a.registro("I150", L{"01022024", "29022024"});
    // February opens with January's closing balances. The closing posting debits 31 by 50,
    // bringing it to 0, and credits 21 by 50, bringing it to 150 C.
    a.registro("I155", L{"11", "", "150,00", "D", "0,00", "0,00", "150,00", "D", "", "", "", "", "", ""});
    a.registro("I155", L{"21", "", "100,00", "C", "0,00", "50,00", "150,00", "C", "", "", "", "", "", ""});
    a.registro("I155", L{"31", "", "50,00", "C", "50,00", "0,00", "0,00", "D", "", "", "", "", "", ""});
    // Postings 1 and 2 have indicator N. Posting 3, the closing posting, has E, and its value
    // equals its debit total.
    a.registro("I200", L{"1", "10012024", "100,00", "N", "", ""});
    a.registro("I250", L{"11", "", "100,00", "D", "", "", "APORTE", "", "", ""});
    a.registro("I250", L{"21", "", "100,00", "C", "", "", "APORTE", "", "", ""});
    a.registro("I200", L{"2", "20012024", "50,00", "N", "", ""});
    a.registro("I250", L{"11", "", "50,00", "D", "", "", "VENDA", "", "", ""});
    a.registro("I250", L{"31", "", "50,00", "C", "", "", "VENDA", "", "", ""});
    a.registro("I200", L{"3", "29022024", "50,00", "E", "", ""});
    a.registro("I250", L{"31", "", "50,00", "D", "", "", "ENCERRAMENTO", "", "", ""});
    a.registro("I250", L{"21", "", "50,00", "C", "", "", "ENCERRAMENTO", "", "", ""});
    // I355 holds the result account's balance before the closing posting, which is 50 C.
    a.registro("I350", L{"29022024"});
    a.registro("I355", L{"31", "", "50,00", "C", "", ""});
    a.encerraBloco(u'I');
    a.registro("J001", L{"0"});
    a.registro("J005", L{"01012024", "29022024", "1", ""});
    // The balance sheet balances, with assets of 150 D against liabilities of 150 C, the latter
    // made of the 100 contributed plus the 50 closed in.
    a.registro("J100", L{"1", "T", "1", "", "A", "ATIVO", "0,00", "D", "150,00", "D", ""});
    a.registro("J100", L{"11", "D", "2", "1", "A", "CAIXA", "0,00", "D", "150,00", "D", ""});
    a.registro("J100", L{"2", "T", "1", "", "P", "PASSIVO", "0,00", "C", "150,00", "C", ""});
    a.registro("J100", L{"21", "D", "2", "2", "P", "CAPITAL", "0,00", "C", "150,00", "C", ""});
    a.registro("J150", L{"2", "31", "D", "2", "3", "RECEITAS", "0,00", "D", "50,00", "C", "R", ""});
    a.registro("J900", L{"TERMO DE ENCERRAMENTO", "1", "LIVRO DIARIO", "EMPRESA EXEMPLO", T, "01012024", "29022024"});
    // Two J930 signatories follow, the second with the professional fields filled.
    a.registro("J930", L{"FULANO DE TAL", "52998224725", "Diretor", "203", "", "diretor@exemplo.com", "7133334444", "", "",
                         "", "S"});
    a.registro("J930", L{"CICLANO CONTADOR", "11144477735", "CONTADOR", "900", "BA012345O1", "contador@exemplo.com",
                         "7133335555", "BA", "BA/2024/001", "31122025", "N"});
    a.encerraBloco(u'J');
    a.registro("K001", L{"1"});
    a.encerraBloco(u'K');
    // Block K is the last block before conclui adds block 9.
    a.conclui();
    return a;
}

}  // namespace ecd_exemplo
