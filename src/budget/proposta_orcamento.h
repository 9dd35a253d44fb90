#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "data/money/money.h"
#include "report_engine/page_frame.h"
#include "report_engine/report.h"

namespace fb { class Attachment; }

namespace budget {

// The figures of a nature in a year, from the finance module: committed ("Empenhado":
// commitments in status 1 or 2 not yet a payable), payable ("à Pagar": open instalments of the
// year's payables) and executed ("Executado": exits of the year that are not bank transfers).
struct FigurasNatureza {
    money::Money empenhado, aPagar, executado;
};

// One budget row of the proposal ("Proposta Orçamentária", form ListaOrcamento).
struct LinhaProposta {
    int indice = 0, custos = 0;
    QString nome, contas, contabilx;
    money::Money orcamento, proposto;
    FigurasNatureza figuras;
    money::Money saldo() const;  // ORCAMENTO − committed − payable − executed
    // The sums of the row's subtree (by CONTABILX prefix): "Orçado" of the proposals,
    // "Executado" of the balances, "Saldo" = Orçado − Executado.
    money::Money orcado, executadoSubarvore;
    money::Money saldoSubarvore() const { return orcado - executadoSubarvore; }
    bool visivel = true;
};

struct PropostaOrcamento {
    int ano = 0;
    std::vector<LinhaProposta> linhas;  // by CONTABILX
};

// The dotted accounting code of a nature by its length: 1 → d1, 2 → d1.d2, 3 → d1.d2.d3,
// 5 → d1.d2.d3.d4d5, 7 → ….d6d7, 9 → ….d8d9; other lengths are cut at the digits they have.
QString codigoDaNatureza(const QString& contabilx);
// The font of the code column: size and weight by the code's length.
struct FonteDaNatureza {
    double tamanho = 8;
    bool negrito = false;
};
FonteDaNatureza fonteDaNatureza(int tamanho);

// The proposal of a year: the year's budget rows joined to their natures (optionally only the
// natures whose name or code contains `busca`), the three figures read in three grouped queries,
// then each row's subtree sums; rows of more than one character whose two sums are zero are
// not printed.
PropostaOrcamento montaPropostaOrcamento(fb::Attachment& financeiro, int ano, const QString& busca = {});
// The figures of every nature in a year, three grouped queries.
QHash<int, FigurasNatureza> figurasDoAno(fb::Attachment& financeiro, int ano);

// The report: "Descrição", "Cod. Cont.", "Saldo", "Executado", "Orçado"; CSV
// INDICE;CUSTOS;CONTABILX;A_NOME;SALDO;EXECUTADO;ORCADO.
report_engine::Report relatorioPropostaOrcamento(const PropostaOrcamento& p, const report_engine::PageFrameInfo& quadro);

}  // namespace budget
