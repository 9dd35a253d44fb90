#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace reports {

// The origin mark of a posting generated from the finance module, when it names a finance
// document: "CPR" + digits (a payable/receivable document, by its NUMEROCPR) or "F" + digits
// (a bank movement, by its LANCAMENTO). Every other mark ("FCH31/12/23" closings, "FOLHA01/24"
// payroll, "C..." without "PR" and digits) names none. All the digits are taken.
struct ChaveFinanceira {
    enum class Tipo { Nenhuma, Documento, Movimento };
    Tipo tipo = Tipo::Nenhuma;
    qint64 numero = 0;
};
ChaveFinanceira chaveFinanceira(const QString& importado);

// What the ledger's spreadsheet asks the finance module (table CPR2). The finance database is
// not part of this program yet: SemFinanceiro answers nothing and the columns stay empty.
class DocumentosFinanceiros {
public:
    virtual ~DocumentosFinanceiros() = default;
    // LANCAMENTO of the first document line with that NUMEROCPR that has one.
    virtual std::optional<qint64> movimentoDoDocumento(qint64 numeroCpr) = 0;
    // NUMEROCPR of the first document line paid by that bank movement.
    virtual std::optional<qint64> documentoDoMovimento(qint64 lancamento) = 0;
};

class SemFinanceiro : public DocumentosFinanceiros {
public:
    std::optional<qint64> movimentoDoDocumento(qint64) override { return std::nullopt; }
    std::optional<qint64> documentoDoMovimento(qint64) override { return std::nullopt; }
};

// Columns 8 ("CPR") and 9 ("Mov. Bancário") of the ledger spreadsheet for a line's mark.
std::pair<QString, QString> colunasFinanceiras(const QString& importado, DocumentosFinanceiros& financeiro);

}  // namespace reports
