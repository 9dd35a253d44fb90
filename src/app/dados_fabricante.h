#pragma once

#include <QString>

// The maker's contact data shown in the status panel, the about box and the report footers.
namespace fabricante {

inline const QString kRotulo = QStringLiteral("Orvex");
inline const QString kEnderecoWeb = QStringLiteral("https://example.com/contabil");
inline const QString kEmail = QStringLiteral("suporte@example.com");
inline const QString kAvisoLegal = QStringLiteral("Todos os direitos reservados.");
inline const QString kComentarios = QStringLiteral("Módulo Contábil");
inline const QString kEmpresa = QStringLiteral("Orvex Sistemas");
inline const QString kTelefone = QStringLiteral("(00) 0000-0000");
inline const QString kFax = QStringLiteral("(00) 0000-0000");

}  // namespace fabricante
