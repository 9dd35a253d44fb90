/*
 * Interprets the checked and unchecked values of a grid check column. Each list is split on ';',
 * and its first value is the one written.
 */
#include "ui/regra_check_grid.h"

namespace ui {

QStringList ColunaCheck::valoresMarcados() const { return valueChecked.split(u';'); }
QString ColunaCheck::primeiroMarcado() const { return valueChecked.section(u';', 0, 0); }
QString ColunaCheck::primeiroDesmarcado() const { return valueUnchecked.section(u';', 0, 0); }

bool EstaMarcado(const ColunaCheck& coluna, const QString& textoCampo) {
    // This is an exact, case-sensitive match. With "S;1", the text "s" is not checked here,
    // although AlternaCheck treats it as checked and writes "N".
    return coluna.valoresMarcados().contains(textoCampo);
}

std::optional<QVariant> AlternaCheck(const ColunaCheck& coluna, const QVariant& valorAtual) {
    if (coluna.somenteLeitura) return std::nullopt;
    if (valorAtual.typeId() == QMetaType::Bool) return QVariant(!valorAtual.toBool());
    const QString texto = valorAtual.toString();
    const bool marcado = coluna.valoresMarcados().contains(texto, Qt::CaseInsensitive);
    return QVariant(marcado ? coluna.primeiroDesmarcado() : coluna.primeiroMarcado());
}

bool EngoleSetaParaBaixo(bool allowAppend, bool naUltimaLinha) { return !allowAppend && naUltimaLinha; }

}  // namespace ui
