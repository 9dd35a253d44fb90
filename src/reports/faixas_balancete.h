#pragma once

#include <QColor>
#include <QString>

#include <vector>

#include "report_engine/band.h"
#include "report_engine/record.h"
#include "report_engine/report_layout.h"
#include "reports/balancete.h"
#include "reports/parametros_livros.h"

namespace reports {

// What the trial balance and its variants print alike.

// The signature block: the accountant (caption "Contador(a)", or documentocontador, and the
// CRC), the treasurer (name, caption, document) and the director: the name nomediretor (the
// line reads "Titular da Empresa ou Representante Legal" while no name is set), the caption
// descricaodiretor ("Superintendente" while none is set), "C.P.F. " + cpfdiretor and
// documentodiretor.
report_engine::Band faixaAssinaturas(double largura, const ParametrosLivros& parametros);

// The group summary: "Ativo", "Passivo", "Despesas", "Receitas" and the two "Total" of the
// record fields GRUPO_ATIVO, GRUPO_PASSIVO, GRUPO_DESPESAS, GRUPO_RECEITAS,
// GRUPO_TOTAL_ATIVO and GRUPO_TOTAL_PASSIVO.
report_engine::Band faixaResumoGrupos();

// The detail rows' look: bold for synthetic accounts (record field NEGRITO), background from
// the record field FUNDO.
void aplicaEstiloDaLinha(report_engine::Band& detalhe);
// The background of a row: grey for one-character codes, the stripe colour on zebra rows,
// none otherwise.
QColor fundoDaLinha(const QString& contas, bool listrada, const QColor& listra);

// The CSV columns of a trial balance, named by its fields: CODIGOCONTABIL;CONTAS;NOME;
// ANTERIOR;ANTERIOR_DC;DEBITO;CREDITO, then RESULTADO;RESULTADO_DC when asked, and SALDO;SALDO_DC.
std::vector<report_engine::CsvColumn> colunasCsvDoBalancete(bool comResultado);

// Puts the detail records of an account list in groups by the first digit of the code: a group
// header (GRUPO) before the first account of each digit and a footer after its last.
class GruposPorDigito {
public:
    explicit GruposPorDigito(std::vector<report_engine::Record>& registros) : registros_(registros) {}
    void adiciona(const QString& contas, report_engine::Record detalhe);
    // The footer of the last group, once the list has ended.
    void fecha();

private:
    std::vector<report_engine::Record>& registros_;
    QChar grupo_;
    bool aberto_ = false;
};

// The records of a trial balance's visible rows: a group header and footer around each first
// digit, one detail per account (CODIGOCONTABIL, CONTAS, CONTAS_MASC, NOME, ANTERIOR, DEBITO,
// CREDITO, RESULTADO, SALDO, NEGRITO, FUNDO) and the summary (the simulated closing line FECH_*,
// TOTAL_ANTERIOR, TOTAL_DEBITO, TOTAL_CREDITO, TOTAL_RESULTADO, TOTAL_FINAL and the GRUPO_*
// fields of the group summary).
std::vector<report_engine::Record> registrosDoBalancete(const Balancete& b, const QString& mascara,
                                                        const QColor& listra);

}  // namespace reports
