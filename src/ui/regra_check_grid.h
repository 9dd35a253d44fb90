#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The rule of the data grid's check-box columns (TCheckDBGrid / TCheckColumn), apart from
// drawing: which values tick the box and what a click or the space bar writes.
namespace ui {

struct ColunaCheck {
    // Each may list several values separated by ";"; the first is the one written.
    QString valueChecked = QStringLiteral("S");
    QString valueUnchecked = QStringLiteral("N");
    bool somenteLeitura = false;

    QStringList valoresMarcados() const;
    QString primeiroMarcado() const;
    QString primeiroDesmarcado() const;
};

// True when the field's text is one of the column's checked values.
bool EstaMarcado(const ColunaCheck& coluna, const QString& textoCampo);

// The value a click (or space) writes: a boolean field is negated; another field becomes
// the first unchecked value when its text is one of the checked values (without regard to
// case), else the first checked value. A read-only column keeps its value (nullopt).
std::optional<QVariant> AlternaCheck(const ColunaCheck& coluna, const QVariant& valorAtual);

// With AllowAppend false, the Down key on the last row is swallowed (and a pending insert
// is cancelled by the grid).
bool EngoleSetaParaBaixo(bool allowAppend, bool naUltimaLinha);

}  // namespace ui
