#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <utility>

namespace fb { class Attachment; class Statement; class Transaction; }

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

// What the ledger's spreadsheet asks the finance module (table CPR2): DocumentosDoFinanceiro
// reads the finance database; without one (SemFinanceiro) the columns stay empty.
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

// CPR2 of the finance database, read with the numbers bound. Lines are taken in parcel order.
class DocumentosDoFinanceiro : public DocumentosFinanceiros {
public:
    explicit DocumentosDoFinanceiro(fb::Attachment& financeiro);
    ~DocumentosDoFinanceiro() override;
    std::optional<qint64> movimentoDoDocumento(qint64 numeroCpr) override;
    std::optional<qint64> documentoDoMovimento(qint64 lancamento) override;

private:
    std::optional<qint64> primeiro(std::unique_ptr<fb::Statement>& st, const QString& sql, qint64 numero);
    fb::Attachment& financeiro_;
    // One read-only transaction and two prepared statements for the whole spreadsheet.
    std::unique_ptr<fb::Transaction> tx_;
    std::unique_ptr<fb::Statement> porDocumento_, porMovimento_;
};

// Columns 8 ("CPR") and 9 ("Mov. Bancário") of the ledger spreadsheet for a line's mark.
std::pair<QString, QString> colunasFinanceiras(const QString& importado, DocumentosFinanceiros& financeiro);

}  // namespace reports
