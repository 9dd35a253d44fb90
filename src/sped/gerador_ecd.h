#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "data/session/parametros.h"
#include "data/session/registro.h"
#include "sped/arquivo_sped.h"
#include "sped/validador_ecd.h"

namespace fb { class Attachment; }

namespace sped {

// The book types of I010, with the captions of the window.
const QStringList& tiposDeLivroEcd();
// The signatory qualifications, "203 - Diretor" … "999 - Outros".
const QStringList& qualificacoesSignatario();
// The layout version written to I010 for the year of the period's start.
QString versaoLeiauteEcd(int ano);
// The code as the file writes it: accounts of group 3 and above take a leading "3" and sit
// under the synthetic account "3" (RESULTADO DO PERIODO).
QString codigoComPrefixo(const QString& contas);

// What the user chooses for one ECD.
struct ParametrosEcd {
    QDate de, ate;
    QChar tipo = u'G';  // G, R, A, B or Z
    QString finalidade = QStringLiteral("ARQUIVAMENTO NA RECEITA FEDERAL");
    QString nomeSignatario;
    QString cpfSignatario;
    QString qualificacao = QStringLiteral("203 - Diretor");
    QString termoEncerramento;  // the text of J800; none when blank
};

// The signatory defaults of the window: `nomediretor` and `cpfdiretor` (without its points
// and dash).
ParametrosEcd parametrosPadrao(const data::ParametrosModulo& parametros);

// A generation stopped by a missing or wrong value, with the message and its kind.
class GeracaoInterrompida : public std::runtime_error {
public:
    enum class Tipo { Erro, Aviso, Informacao };
    GeracaoInterrompida(Tipo tipo, const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), tipo_(tipo), mensagem_(mensagem) {}
    Tipo tipo() const { return tipo_; }
    const QString& mensagem() const { return mensagem_; }

private:
    Tipo tipo_;
    QString mensagem_;
};

// The user (or a termination request) cancelled the generation.
class GeracaoCancelada : public std::runtime_error {
public:
    GeracaoCancelada() : std::runtime_error("Geração cancelada.") {}
};

// The seven steps reported while the file is built.
enum class PassoEcd { Plano = 1, SaldosMensais, Lancamentos, SaldosDiarios, SaldosResultado, Balanco, Resultado };
inline constexpr int kPassosEcd = 7;
// Called at each step and now and then inside one; false cancels.
using AndamentoEcd = std::function<bool(PassoEcd passo, const QString& texto)>;

struct ResultadoEcd {
    ArquivoSped arquivo;
    std::vector<ErroSped> erros;  // the layout validator's findings; empty: the file is good
    QStringList avisos;           // what the user should know though the file is complete
};

// "Termino da Geração do Sped-Contábil"
QString mensagemTermino();

// Builds the ECD of the period from the chart, postings and balances of `contabil`, the
// company's registry row and the module parameters, and checks it with the layout validator.
// Reads only: the stored postings are never changed (their histories are cleaned in the file).
// GeracaoInterrompida for the missing values the file cannot go without, GeracaoCancelada when
// `andamento` says so, fb::FbError on database errors.
ResultadoEcd geraEcd(fb::Attachment& contabil, const data::Registro& empresa, const data::ParametrosModulo& parametros,
                     const ParametrosEcd& p, const AndamentoEcd& andamento = {});

}  // namespace sped
