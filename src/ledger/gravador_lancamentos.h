#pragma once

#include <QDate>
#include <QString>
#include <memory>
#include <optional>

#include "ledger/autor_gravacao.h"
#include "ledger/cadastro_contabil.h"
#include "ledger/lancamento.h"

namespace fb { class Attachment; class Transaction; class Statement; }

namespace ledger {

// The one way postings are written, whoever writes them (the entry window, the spreadsheet
// import, the closing, the grouping and the finance, stock and payroll imports). It checks
// the rules every posting obeys, plus those the caller asks for, before anything is written;
// the header takes the number the database assigns (read back with RETURNING, never guessed
// from the generator) and the lines carry that number. Everything happens inside the
// caller's transaction: a generated posting is written whole or not at all. Every write names
// its author, and a write the author's rights row does not allow (the right to include) is
// refused before anything is checked or written.
class GravadorLancamentos {
public:
    GravadorLancamentos(fb::Attachment& contabil, fb::Transaction& tx);
    ~GravadorLancamentos();
    GravadorLancamentos(const GravadorLancamentos&) = delete;
    GravadorLancamentos& operator=(const GravadorLancamentos&) = delete;

    // Checks the whole posting, then writes its header and lines. Returns its NUMERO.
    int grava(const Lancamento& lancamento, const AutorGravacao& autor, const Verificacoes& v);

    // Checks a whole posting without writing it (LancamentoRecusado on the first fault).
    void verifica(const Lancamento& lancamento, const Verificacoes& v);

    // A header alone; `alterador` also fills USER2 (the entry window records the creator as
    // the last changer). Returns the NUMERO the database assigned.
    int gravaCabecalho(const CabecalhoLancamento& cabecalho, const AutorGravacao& autor, const Verificacoes& v,
                       std::optional<int> alterador = std::nullopt);
    // A line of the posting `numero` dated `data`. Returns its SEQUENCIA.
    int gravaLinha(int numero, const QDate& data, const LinhaLancamento& linha, const AutorGravacao& autor,
                   const Verificacoes& v);

    // The posting carrying an origin mark, when there is one (the lowest number).
    std::optional<int> procuraPorMarca(const QString& importado);

    // CALC_SALDOS_LANCA of one posting, CALC_SALDOS_DIA of a range of dates and cost centres
    // (both bounds empty: every line).
    Saldos saldosDoLancamento(int numero);
    Saldos saldosDoDia(const QDate& de, const QDate& ate, std::optional<int> ccustoDe = std::nullopt,
                       std::optional<int> ccustoAte = std::nullopt);

    CadastroContabil& cadastro() { return cadastro_; }

private:
    fb::Attachment& att_;
    fb::Transaction& tx_;
    CadastroContabil cadastro_;
    std::unique_ptr<fb::Statement> insereCabecalho_;
    std::unique_ptr<fb::Statement> insereLinha_;
};

// Writes one posting in a transaction of its own and commits it. Returns its NUMERO.
int gravaLancamento(fb::Attachment& contabil, const Lancamento& lancamento, const AutorGravacao& autor,
                    const Verificacoes& v);

// The columns of a header (:DATA, :HISTORICO, :LOTE, :DOCUMENTO, :REFERENCIA, :TIPO,
// :IMPORTADO, :ENCERRAMENTO, :TRANSFERENCIA, :COMPETENCIA, :IMAGEM) and of a line
// (:CODIGOCONTABIL, :TIPO, :VALOR, :CCUSTO, :HISTORICO), bound alike by the insert here and
// by the change of a posting.
void bindCabecalho(fb::Statement& st, const CabecalhoLancamento& c);
void bindLinha(fb::Statement& st, const LinhaLancamento& l);

// Debit and credit totals of a list of lines.
Saldos somaLinhas(const std::vector<LinhaLancamento>& linhas);

}  // namespace ledger
