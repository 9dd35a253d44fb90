#pragma once

#include <QString>
#include <vector>

// The module parameters that "Recuperar Parametros" creates in EMPRESACONFIG, with their
// groups and defaults, in the order they are created.
namespace admin {

struct ParametroPadrao {
    QString descricao;
    QString nome;
    QString grupo;
    QString padrao;  // kRetirar retires the parameter instead of creating it
};

// The default that retires a parameter from a list: its row is deleted, never created.
inline const QString kRetirar = QStringLiteral("XXX");

// The suite's common list (78 rows), seeded first.
const std::vector<ParametroPadrao>& listaComum();
// The accounting module's list (44 rows); `ufDaEmpresa` is the default of ufcontador.
std::vector<ParametroPadrao> listaContabil(const QString& ufDaEmpresa);

// The default SMS gateway address (a setting of the installation, changed in the grid).
inline const QString kEnderecoSmsPadrao = QStringLiteral("https://sms.exemplo.invalid/envio");

}  // namespace admin
