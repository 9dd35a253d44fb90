#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "data/money/money.h"

namespace fb { class Attachment; class Transaction; }

namespace imports {

// What a finance import run selects: a period, the kinds of record, whether movements are
// dated by their conciliation, and optionally a range of finance departments and the
// narrower filters of the window. Every value reaches the SQL as a bound parameter.
struct FiltroFinanceiro {
    QDate de;
    QDate ate;
    bool movimentos = true;
    bool transferencias = true;
    bool titulos = true;
    bool baixas = true;
    bool pelaConciliacao = false;
    bool somenteConcluidos = false;  // ImportarMovimentoConcluido
    std::optional<int> deptoDe;
    std::optional<int> deptoAte;
    // "Conta corrente": movements of one bank/cash account (CONTAS.CONTA).
    std::optional<int> contaCorrente;
    // "Portador": movements whose bearer starts with the text (letter case ignored), titles
    // whose register name starts with it.
    QString portador;
    // "Filtrar por Tipo": "S" (Saída: payments, payable titles) or "E" (Entrada: receipts,
    // receivable titles); empty for both.
    QString tipo;
    // "Somente Lançamentos do Usuário": movements entered by this user (MOVIMEN.USER1).
    std::optional<int> usuario;
    // "Buscar por lançamento": only these movement and title numbers (empty: all).
    std::vector<qint64> numeros;
    // "Somente contas de Estoque": titles apportioned to a stock nature (CUSTOS.ESTOQUE).
    bool somenteEstoque = false;
    // "No Historico Emissão/Competência" as the user set it (unset: the company's default).
    std::optional<bool> emissaoNoHistorico;
};

// "89098, 78967, 789987": the numbers of a list separated by commas or blanks; nullopt when
// anything else is in it.
std::optional<std::vector<qint64>> leListaDeNumeros(const QString& texto);

// The withholdings and additions of a title, by the item name the CLASSE table uses.
struct ImpostosTitulo {
    money::Money irrf, cofins, pis, csl, iss, inss, icms, glosa, desconto, taxaJuros;
};

// A payable ("P") or receivable ("R") title with its register's name and accounts.
struct TituloFinanceiro {
    qint64 numero = 0;
    QString tipo;
    qint64 clifor = 0;
    QString nome;
    QString contaCliente;     // CADASTRO.CONTABILX
    QString contaFornecedor;  // CADASTRO.CONTABILX1
    QString documento;
    QString tipoDoc;
    QDate emissao;
    QDate competencia;
    QString historico;
    QString referencia;
    QString tipoDocPrimeiraParcela;
    money::Money valor;
    ImpostosTitulo impostos;

    bool aPagar() const { return tipo == QLatin1String("P"); }
    // The register's account the title is posted against: the customer's for a receivable,
    // the supplier's for any other type.
    QString contrapartida() const { return tipo == QLatin1String("R") ? contaCliente : contaFornecedor; }
};

// One apportionment row of a title (CPR3) with its nature's accounting code.
struct RateioTitulo {
    QString contaNatureza;
    std::optional<int> depto;
    money::Money valor;
};

// A parcel a movement settles, with its title.
struct ParcelaLigada {
    qint64 numero = 0;
    money::Money parcela;
    std::optional<QDate> dataBaixa;
    money::Money descontoParcela;
    money::Money acrescimoParcela;
    std::optional<int> depto;  // of the movement's share that settles it
    TituloFinanceiro titulo;
    // The title's settlements summed by settlement date, in date order.
    std::vector<std::pair<std::optional<QDate>, money::Money>> baixasDoTitulo;
};

// One share of a movement by cost nature (MOVCUSTOS) with the nature's accounting code.
struct NaturezaMovimento {
    QString contaNatureza;
    std::optional<int> depto;
    money::Money valor;
};

// A bank/cash movement with its bank account, its split and the parcels it settles.
struct MovimentoFinanceiro {
    qint64 numero = 0;
    QString tipo;  // "E" receipt, "S" payment
    QDate data1;
    std::optional<QDate> data2;
    QString historico;
    money::Money valor;
    QString portador;
    QString cheque;
    bool adiantamento = false;
    std::optional<qint64> codPortador;
    std::optional<QString> contaAdiantamento;  // none when the bearer has no register row
    QString nomeBanco;
    QString contaBanco;  // CONTAS.CONTAS
    std::optional<int> deptoBanco;
    std::vector<NaturezaMovimento> naturezas;
    std::vector<ParcelaLigada> parcelas;
};

// The two movements of a bank transfer: the payment it starts from and its counterpart.
struct TransferenciaFinanceiro {
    qint64 origem = 0;
    qint64 destino = 0;
    QDate data1;
    std::optional<QDate> data2;
    QString cheque;
    money::Money valorOrigem;
    money::Money valorDestino;
    QString historicoOrigem;
    QString historicoDestino;
    QString contaOrigem;
    QString contaDestino;
    QString bancoOrigem;
    QString bancoDestino;
    int deptoOrigem = 1;
    int deptoDestino = 1;
};

// A settled parcel whose settlement type carries write-off accounts.
struct BaixaFinanceiro {
    qint64 numero = 0;
    qint64 numeroCpr = 0;
    QString tipoTitulo;
    QString tipoDoc;
    QString nome;
    QDate dataBaixa;
    money::Money parcela;
    QString contaCredito;  // already chosen between the settlement type and the register
    QString contaDebito;
};

// The finance records of a period that carry no posting yet, read in a few set-wide
// queries per page (a month may hold a hundred thousand movements).
struct FontesFinanceiro {
    std::vector<MovimentoFinanceiro> movimentos;
    std::vector<TransferenciaFinanceiro> transferencias;
    std::vector<TituloFinanceiro> titulos;
    std::map<qint64, std::vector<RateioTitulo>> rateios;  // by title
    std::vector<BaixaFinanceiro> baixas;
};

// Reads the selection page by page: each call of `pagina` holds at most `tamanhoPagina`
// records of one kind (movements, then transfers, titles and write-offs), in the order of the
// selection, so that a run never holds more than a page of sources.
void percorreFontesFinanceiro(fb::Attachment& financeiro, fb::Transaction& tx, const FiltroFinanceiro& filtro,
                              int tamanhoPagina, const std::function<void(const FontesFinanceiro&)>& pagina);

// The whole selection at once (small periods and tests).
FontesFinanceiro leFontesFinanceiro(fb::Attachment& financeiro, fb::Transaction& tx, const FiltroFinanceiro& filtro);

}  // namespace imports
