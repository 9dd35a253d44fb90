/*
 * Runs the enrolment and identification sequences over a LeitorDigital: open, capture, close, then
 * look up or add the template in the reader's index.
 */
#include "data/session/leitor_digital.h"

namespace data {

namespace {
std::optional<QByteArray> capturaComDispositivo(LeitorDigital& leitor, QString& erro) {
    if (!leitor.abreDispositivo()) {
        erro = kErroDispositivo;
        return std::nullopt;
    }
    auto modelo = leitor.captura();
    // Closed whether or not the capture worked; when opening fails, nothing is closed.
    leitor.fechaDispositivo();
    if (!modelo) erro = kErroCaptura;
    return modelo;
}
}  // namespace

ResultadoDigital ChecaDigital(LeitorDigital& leitor, const QString& usuario) {
    bool ok = false;
    const int codigo = usuario.trimmed().toInt(&ok);
    // E.g. " 12 " gives code 12; empty or non-numeric text stops before the device is touched.
    if (usuario.trimmed().isEmpty() || !ok) return {kInformarUsuario, {}};
    QString erro;
    const auto modelo = capturaComDispositivo(leitor, erro);
    if (!modelo) return {erro, {}};
    // A template matching any user, not only this one, is refused.
    if (leitor.identifica(*modelo)) return {kDigitalCadastrada, {}};
    if (!leitor.adicionaAoIndice(*modelo, codigo)) return {kFalhaRegistroDigital, {}};
    return {{}, *modelo};
}

std::optional<int> IdentificaDigital(LeitorDigital& leitor) {
    QString erro;
    const auto modelo = capturaComDispositivo(leitor, erro);
    if (!modelo) return std::nullopt;
    return leitor.identifica(*modelo);
}

}  // namespace data
