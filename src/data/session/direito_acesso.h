#pragma once

#include <QString>

namespace data {

// One row of the rights table ACESSOSCONTABIL: what the user may do inside a module.
struct DireitoAcesso {
    int acesso = 0;
    int operador = 0;
    QString programa;
    QString incluir, alterar, excluir, imprimir, caches;  // "S" = allowed

    bool podeIncluir() const { return incluir == QStringLiteral("S"); }
    bool podeAlterar() const { return alterar == QStringLiteral("S"); }
    bool podeExcluir() const { return excluir == QStringLiteral("S"); }
    bool podeImprimir() const { return imprimir == QStringLiteral("S"); }

    // The administrator's rights: everything.
    static DireitoAcesso total(int operador, const QString& programa) {
        return {0, operador, programa, "S", "S", "S", "S", {}};
    }
};

}  // namespace data
