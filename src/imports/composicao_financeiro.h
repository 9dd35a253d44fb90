#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "imports/fontes_financeiro.h"
#include "ledger/lancamento.h"

namespace fb { class Attachment; class Transaction; }

namespace imports {

// The client companies whose postings take another form ("A", "B", "C"): the current
// company's CNPJ found in the parameter CnpjImportacaoVarianteA, ...B or ...C (lists of CNPJs
// separated by commas).
enum class VarianteEmpresa { Nenhuma, A, B, C };

// The module parameters the finance import reads, taken once per run.
struct ParametrosFinanceiro {
    QString jurosRecebidos;  // reduced codes of the balancing accounts, as stored
    QString jurosPagos;
    QString descConcedidos;
    QString historicoCheque;
    bool limitaHistTrans = false;
    bool historicoContas = false;
    bool historicoContasCpr = false;
    bool composicao = false;
    bool naoImportaDescontoCpr = false;
    bool naoUsarHistoricoCpr = false;
    bool somenteConcluidos = false;
    bool pelaConciliacao = false;
    // The cost centre of a line whose finance department maps to none (1 for variants A and B).
    int centroSemCorrespondencia = 999;
    VarianteEmpresa variante = VarianteEmpresa::Nenhuma;
    // "No Historico Emissão/Competência": issue and competence dates in the histories.
    bool emissaoNoHistorico = false;
    // Variant B: the reduced code of its one line of federal withholdings
    // (ContaImpostosFederaisRetidos, 320 when not set).
    int contaImpostosFederais = 320;
    // Companies that never post write-offs from the finance module (CnpjOcultaGlosaPerda): the
    // window hides its "Glosa/Perda" kind.
    bool ocultaGlosaPerda = false;

    bool varianteBouC() const { return variante == VarianteEmpresa::B || variante == VarianteEmpresa::C; }

    // `cnpjEmpresa`: the current company's CNPJ, which selects the variant.
    static ParametrosFinanceiro de(const std::function<QString(const QString&)>& lerParametro,
                                   const QString& cnpjEmpresa = {});
    // The message that stops a movement import when a balancing account is not configured;
    // empty when all three are.
    QString faltaContasDeJuros() const;
};

struct ContaDoPlano {
    int codigo = 0;
    QString historicoPadrao;
};

struct ContaDaClasse {
    QString contas;
    QString tipo;
};

// The accounting side of the composition, read once per run: the chart by structured code,
// the cost centres by finance department and the tax and other accounts of CLASSE.
class CadastroImportacao {
public:
    static CadastroImportacao le(fb::Attachment& contabil, fb::Transaction& tx, int centroSemCorrespondencia);

    void adicionaConta(const QString& contas, int codigo, const QString& historicoPadrao = {});
    void adicionaCentro(int deptoFinanceiro, int centro);
    void adicionaClasse(const QString& operacao, const QString& item, const QString& contas, const QString& tipo);
    void defineCentroSemCorrespondencia(int centro) { semCorrespondencia_ = centro; }

    const ContaDoPlano* conta(const QString& estruturado) const;
    int centro(std::optional<int> deptoFinanceiro) const;
    const ContaDaClasse* classe(const QString& operacao, const QString& item) const;

private:
    std::unordered_map<QString, ContaDoPlano> contas_;
    std::unordered_map<int, int> centros_;
    std::map<std::pair<QString, QString>, ContaDaClasse> classe_;
    int semCorrespondencia_ = 999;
};

// A posting composed from one finance record, or why the record cannot be posted; the
// notices are items left out on the way (a tax without its account).
struct Composicao {
    std::optional<ledger::Lancamento> lancamento;
    QString recusa;
    QStringList avisos;
};

// Batch number of a date: day, month and year written without leading zeros, read as one
// number (5 March 2024 → 532024).
int lote(const QDate& data);

// Total × the share `rateio` has in `parcial`, rounded to cents.
money::Money pegaRateio(money::Money rateio, money::Money parcial, money::Money total);

QString historicoMovimento(const MovimentoFinanceiro& m, const ParametrosFinanceiro& p);
QString historicoTitulo(const TituloFinanceiro& t, const ParametrosFinanceiro& p);

Composicao compoeMovimento(const MovimentoFinanceiro& m, const ParametrosFinanceiro& p, const CadastroImportacao& c);
Composicao compoeTransferencia(const TransferenciaFinanceiro& t, const ParametrosFinanceiro& p,
                               const CadastroImportacao& c);
Composicao compoeTitulo(const TituloFinanceiro& t, const std::vector<RateioTitulo>& rateio,
                        const ParametrosFinanceiro& p, const CadastroImportacao& c);
Composicao compoeBaixa(const BaixaFinanceiro& b, const ParametrosFinanceiro& p, const CadastroImportacao& c);

}  // namespace imports
