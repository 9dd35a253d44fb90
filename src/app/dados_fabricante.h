#pragma once

#include <QString>

// The maker's contact data shown in the status panel, the about box and the report footers.
namespace fabricante {

inline const QString kRotulo = QStringLiteral("Orvex");
inline const QString kEnderecoWeb = QStringLiteral("https://example.com/contabil");
inline const QString kEmail = QStringLiteral("suporte@example.com");
inline const QString kAvisoLegal = QStringLiteral("Todos os direitos reservados.");
inline const QString kComentarios = QStringLiteral("Módulo Contábil");

}  // namespace fabricante
