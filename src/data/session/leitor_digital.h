#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The fingerprint reader as the program needs it. A real device driver implements this
// interface; SemLeitor stands in on workstations without one.
namespace data {

class LeitorDigital {
public:
    virtual ~LeitorDigital() = default;
    virtual bool abreDispositivo() = 0;
    virtual void fechaDispositivo() = 0;
    // Captures a finger and returns its template (the reader's text encoding); nullopt on failure.
    virtual std::optional<QByteArray> captura() = 0;
    // The user code whose template in the in-memory index matches; nullopt when none does.
    virtual std::optional<int> identifica(const QByteArray& modelo) = 0;
    // Adds a template to the in-memory index under a user code.
    virtual bool adicionaAoIndice(const QByteArray& modelo, int usuario) = 0;
};

// No reader attached: the device never opens, so nothing is enrolled or identified.
class SemLeitor : public LeitorDigital {
public:
    bool abreDispositivo() override { return false; }
    void fechaDispositivo() override {}
    std::optional<QByteArray> captura() override { return std::nullopt; }
    std::optional<int> identifica(const QByteArray&) override { return std::nullopt; }
    bool adicionaAoIndice(const QByteArray&, int) override { return false; }
};

inline const QString kInformarUsuario = QStringLiteral("Informar usuario");
inline const QString kErroDispositivo = QStringLiteral("Erro ao Tentar Acessar Dispositivo");
inline const QString kErroCaptura = QStringLiteral("Erro de captura da impressão Digital");
inline const QString kDigitalCadastrada = QStringLiteral("Digital cadastrada");
inline const QString kFalhaRegistroDigital = QStringLiteral("Falha no Registro da Digital");

struct ResultadoDigital {
    QString erro;             // the message to show; empty on success
    QByteArray modelo;        // the enrolled template, to be stored by the caller
    bool ok() const { return erro.isEmpty(); }
};

// Enrols a finger for a user: captures it, refuses a finger already in the index, and adds
// it to the index under the user's code.
ResultadoDigital ChecaDigital(LeitorDigital& leitor, const QString& usuario);

// Reads a finger and answers the code of the user it belongs to (nullopt when the device
// fails or the finger is unknown).
std::optional<int> IdentificaDigital(LeitorDigital& leitor);

}  // namespace data
