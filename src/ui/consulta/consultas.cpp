/*
 * Offers one function per search. Each builds the matching window object on the stack, seeds any
 * starting text or position, and shows it modally. A result of 1 becomes the chosen key, and any
 * other result becomes nullopt. The accounting and phrase searches read the key through their
 * window's own accessor; the general ones read TConsulta's Resultado, either through inteiro or as
 * trimmed text.
 */
#include "ui/consulta/consultas.h"

#include "ui/consulta/consulta_contabil.h"
#include "ui/consulta/consulta_frases.h"
#include "ui/consulta/consulta_geral.h"

namespace ui::consulta {

std::optional<QString> consultaConta(const ContextoJanela& contexto, QWidget* pai, const QString& textoInicial) {
    TConsultaContabil c(contexto, pai);
    c.textoInicial = textoInicial;
    if (c.ShowModalParts() != 1) return std::nullopt;
    return c.Contas();
}

std::optional<int> consultaResumido(const ContextoJanela& contexto, QWidget* pai, std::optional<int> atual,
                                    const QString& textoInicial) {
    TConsultaContabil c(contexto, pai);
    c.textoInicial = textoInicial;
    // posicao is set only when a current code is given, so otherwise no starting row is sought.
    if (atual) c.posicao = *atual;
    if (c.ShowResumido() != 1) return std::nullopt;
    return c.Resumido();
}

std::optional<int> consultaHistorico(const ContextoJanela& contexto, QWidget* pai) {
    TConsultaContabil c(contexto, pai);
    if (c.ShowHistorico() != 1) return std::nullopt;
    return c.Historico();
}

std::optional<int> consultaCentroCusto(const ContextoJanela& contexto, QWidget* pai) {
    TConsultaContabil c(contexto, pai);
    if (c.ShowCentroCusto() != 1) return std::nullopt;
    return c.CCusto();
}

std::optional<QString> consultaReferencial(const ContextoJanela& contexto, QWidget* pai, const QString& atual) {
    TConsultaContabil c(contexto, pai);
    // A blank current code leaves posicao untouched; otherwise its trimmed text names the row to
    // stand on.
    if (!atual.trimmed().isEmpty()) c.posicao = atual.trimmed();
    if (c.ShowREFERENCIAL() != 1) return std::nullopt;
    return c.Referencial();
}

std::optional<QString> consultaFrase(const ContextoJanela& contexto, QWidget* pai) {
    TConsultaFrases c(contexto, pai);
    if (c.ShowModal() != 1) return std::nullopt;
    return c.Frase();
}

namespace {

// Any result but 1 gives nullopt. A key that is not a number becomes 0 through QVariant::toInt.
std::optional<int> inteiro(TConsulta& c, int resultado) {
    if (resultado != 1) return std::nullopt;
    return c.Resultado().toInt();
}

}  // namespace

std::optional<int> consultaUsuario(const ContextoJanela& contexto, QWidget* pai) {
    TConsulta c(contexto, pai);
    return inteiro(c, c.ShowModalParts());
}

std::optional<int> consultaUnidadeNegocio(const ContextoJanela& contexto, QWidget* pai) {
    TConsulta c(contexto, pai);
    return inteiro(c, c.ShowUnidadeNegocio());
}

std::optional<QString> consultaMunicipio(const ContextoJanela& contexto, QWidget* pai, const QString& uf) {
    TConsulta c(contexto, pai);
    if (c.ShowLocalizarIBGEMun(uf) != 1) return std::nullopt;
    // The municipality code comes back as text with its surrounding blanks trimmed.
    return c.Resultado().toString().trimmed();
}

std::optional<int> consultaCentroCustoGeral(const ContextoJanela& contexto, QWidget* pai) {
    TConsulta c(contexto, pai);
    return inteiro(c, c.ShowCentroCusto());
}

std::optional<int> consultaPatrim(const ContextoJanela& contexto, QWidget* pai, fb::Attachment& patrim) {
    TConsulta c(contexto, pai);
    return inteiro(c, c.ShowPatrim(patrim));
}

std::optional<QString> consultaConvenio(const ContextoJanela& contexto, QWidget* pai) {
    TConsulta c(contexto, pai);
    if (c.ShowConvenio() != 1) return std::nullopt;
    return c.Resultado().toString().trimmed();
}

}  // namespace ui::consulta
