#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "costs/cost_centre_selection.h"
#include "data/money/money.h"
#include "report_engine/report_source.h"

namespace fb { class Attachment; }

namespace reports {

struct FiltroRazao {
    QDate de, ate;
    costs::CostCentreSelection centros = costs::CostCentreSelection::all();
    std::optional<QString> contaDe, contaAte;  // structured codes (digits); none: "Todo Plano de Contas"
    bool destacarImportados = false;           // "Destacar a Chave dos Lancamentos Importados"
    bool mostrarSemMovimento = true;           // "Mostrar Contas Sem Movimento"
    bool numerar = true;                       // " Numerar Lançamentos "
    int paginaInicial = 1;
};

// The opening-balance line's text.
inline const QString kSaldoAnterior = QStringLiteral("Saldo Anterior");

QString validaFiltroRazao(const FiltroRazao& filtro);

// A ledger line's history: the line's own history, else the posting's; the origin mark in
// parentheses when asked for; then ", protocolo " and the reference.
QString historicoRazao(const QString& historicoLinha, const QString& historico, const QString& importado,
                       const QString& referencia, bool destacarImportados);

// The ledger balance text: unsigned amount and "C" when negative, "D" otherwise (zero "0,00D").
QString saldoRazao(money::Money saldo);

// One account of the ledger (codes of 5 characters or more, in CONTAS order).
struct ContaRazao {
    int codigo = 0;
    QString contas, nome;
    money::Money anterior;  // own lines before the start date, same cost centres as the lines
};

// One posting line of the period, in the order the ledger prints them.
struct LinhaRazao {
    QString contas;  // the account's CONTAS (the lines come ordered by it)
    int codigo = 0;  // the line's CODIGOCONTABIL
    QDate data;
    int numero = 0;
    bool debito = true;
    money::Money valor;
    QString historico, historicoLinha, importado, referencia;
    QVariant ccusto;
};

// Where the lines come from, pulled one at a time in CONTAS, DATA, NUMERO, SEQUENCIA order.
class LinhasRazao {
public:
    virtual ~LinhasRazao() = default;
    virtual bool proxima(LinhaRazao& linha) = 0;
};

// The ledger as a report stream, built while the lines stream in: per account a group header
// (account and opening balance, fields CODIGOCONTABIL, CONTAS, CONTAS_MASC, NOME, HISTORICO =
// "Saldo Anterior", SALDO), one detail per printed line (ORDEM, NUMERO, DATA, HISTORICO,
// HISTORICO_CAB, IMPORTADO, CCUSTO, CODIGO_LINHA, DEBITO or CREDITO, SALDO and the account's
// fields), a footer with TOTAL_DEBITO / TOTAL_CREDITO when either is not zero, and the summary
// with the general totals. An account without lines shows only with mostrarSemMovimento; a
// line of value 0 is not printed but takes its order number. Balances are kept in cents.
class FonteRazao : public report_engine::ReportSource {
public:
    FonteRazao(std::vector<ContaRazao> contas, std::unique_ptr<LinhasRazao> linhas, const FiltroRazao& filtro,
               QString mascara);
    bool next() override;
    const report_engine::Record& current() const override { return current_; }

private:
    bool preencher();
    void abreConta(const ContaRazao& conta);
    void fechaConta();
    bool linhaDaConta(const ContaRazao& conta);
    void detalhe(const ContaRazao& conta, const LinhaRazao& l);

    std::vector<ContaRazao> contas_;
    std::unique_ptr<LinhasRazao> linhas_;
    FiltroRazao filtro_;
    QString mascara_;
    std::size_t conta_ = 0;
    bool contaAberta_ = false;
    bool contaVisivel_ = false;
    std::optional<LinhaRazao> espiada_;
    bool linhasAcabaram_ = false;
    int ordem_ = 0;
    money::Money saldo_, debitoConta_, creditoConta_, debitoGeral_, creditoGeral_;
    std::deque<report_engine::Record> fila_;
    bool resumoFeito_ = false;
    report_engine::Record current_;
};

// The accounts of the filter with their opening balances, read in one grouped pass.
std::vector<ContaRazao> leContasRazao(fb::Attachment& contabil, const FiltroRazao& filtro);

// The period's lines read from the database as the report pulls them (own read-only
// transaction); amounts exact in cents.
std::unique_ptr<LinhasRazao> abreLinhasRazao(fb::Attachment& contabil, const FiltroRazao& filtro);

// Everything a run needs: validates, reads the accounts, and opens a fresh stream per run.
// Throws std::invalid_argument with a Portuguese message for an unusable filter.
std::function<std::unique_ptr<report_engine::ReportSource>()> fonteRazao(fb::Attachment& contabil, const FiltroRazao& filtro,
                                                                   const QString& mascara);

}  // namespace reports
