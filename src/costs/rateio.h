#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace fb { class Attachment; }

namespace costs {

// One row of the apportionment table (RATEIO): the share of an account's values given to a
// cost centre, and the driver behind the rate.
struct LinhaRateio {
    int sequencia = 0;                 // SEQUENCIA, assigned by the server
    int codigoContabil = 0;            // the account's reduced code
    std::optional<int> custos;         // CUSTOS: the cost centre (required)
    std::optional<int> depto;          // DEPTO (required)
    std::optional<double> taxa;        // TAXA
    QString tipo;                      // TIPO: one of tiposDeRateio()
    QString nomeCentro;                // CENTROCUSTO.NOME
    std::optional<int> user1, user2;
    QDateTime dataUser1, dataUser2;
};

// The pick list of TIPO ("" included).
const QStringList& tiposDeRateio();

// The message that refuses a row before it is written ("" accepts it): the centre and the
// department are required, the rate lies between 0 and 100, the driver is one of the list. The
// rates of one account are not checked against any total.
QString confereLinhaRateio(const LinhaRateio& linha);

// The apportionment rows in the accounting database; each write is one transaction.
namespace rateio {

// An account of the chart as the upper grid shows it.
struct ContaDoPlano {
    int codigoContabil = 0;
    QString contas, nome;
    QDate dataInicial, dataFinal;
};
// The whole chart in CONTAS order.
std::vector<ContaDoPlano> plano(fb::Attachment& contabil);

// The rows of an account, the largest rate first (equal rates in the order they were stored),
// with the cost centre's name.
std::vector<LinhaRateio> daConta(fb::Attachment& contabil, int codigoContabil);
// The centre's name; nullopt when it is not registered.
std::optional<QString> nomeDoCentro(fb::Attachment& contabil, int centro);
// Stores a new row under the account (CODIGOCONTABIL = codigoContabil) with the creator's
// stamp; returns the SEQUENCIA the server gave it. Throws data::RegraViolada ("Centro de Custo
// não Cadastrado" and the checks above).
int inclui(fb::Attachment& contabil, int codigoContabil, LinhaRateio linha, int usuario);
// Changes the row's centre, department, rate and driver, with the editor's stamp.
void altera(fb::Attachment& contabil, const LinhaRateio& linha, int usuario);
void exclui(fb::Attachment& contabil, int sequencia);

}  // namespace rateio

}  // namespace costs
