#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>
#include <vector>

#include "data/money/money.h"

namespace ledger {

// A posting refused by one of the posting rules; the text is the message the user sees.
class LancamentoRecusado : public std::runtime_error {
public:
    explicit LancamentoRecusado(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), mensagem_(mensagem) {}
    const QString& mensagem() const { return mensagem_; }

private:
    QString mensagem_;
};

// One line ("partida") of a posting. The amount is unsigned; the side is TIPO "D" or "C".
struct LinhaLancamento {
    int codigoContabil = 0;
    QString tipo;
    money::Money valor;
    std::optional<int> ccusto;
    QString historico;
};

// The header of a posting (LANCACONTABIL1 without its key and audit columns).
struct CabecalhoLancamento {
    QDate data;
    QString historico;
    std::optional<int> lote;
    QString documento;
    QString referencia;
    QString tipo;
    QString importado;  // origin mark of a generated posting; empty for manual postings
    bool encerramento = false;
    bool transferencia = false;
    std::optional<QDate> competencia;
    QString imagem;
};

struct Lancamento {
    CabecalhoLancamento cabecalho;
    std::vector<LinhaLancamento> linhas;
};

// Which of the posting rules a writer applies beyond the ones every posting obeys (header
// with date and history, lines on existing accounts with side "D"/"C" and an existing or
// empty cost centre).
struct Verificacoes {
    // The company's lock date (EMPRESAS.TRAVACONTABIL): the posting date must be later.
    std::optional<QDate> travaContabil;
    bool verificaTrava = false;
    // The account must accept postings (TIPO not "N").
    bool contaAceitaLancamento = false;
    // The account's DATAFINAL and the cost centre's DATAMIN against the posting date.
    bool vigencia = false;
    // Debits must equal credits.
    bool equilibrio = false;

    // What the entry window checks.
    static Verificacoes daEntrada(std::optional<QDate> trava) {
        return {trava, true, true, true, false};
    }
};

// Debit and credit totals; DIFERENCA = debits − credits.
struct Saldos {
    money::Money debitos;
    money::Money creditos;
    money::Money diferenca;
};

}  // namespace ledger
