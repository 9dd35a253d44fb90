#pragma once

#include <QString>
#include <optional>

namespace ledger {

// The origin mark of a generated posting (LANCACONTABIL1.IMPORTADO), read in one place.
// Only a mark that is its prefix followed by digits alone carries a finance record number:
// "F" + digits is a bank movement, "CPR" + digits a title, "P" + digits a parcel's write-off.
// "FOLHA…"/"FLH_…" (payroll), "FCH…" (year-end closing), stock consumption marks and
// billing marks are recognised by their prefix and carry no finance link.
class MarcaOrigem {
public:
    enum class Tipo { Nenhuma, Movimento, Titulo, Baixa, Folha, Fechamento, Faturamento, Outra };

    static MarcaOrigem analisa(const QString& importado);
    static QString deMovimento(qint64 numero) { return QStringLiteral("F%1").arg(numero); }
    static QString deTitulo(qint64 numero) { return QStringLiteral("CPR%1").arg(numero); }
    static QString deBaixa(qint64 numero) { return QStringLiteral("P%1").arg(numero); }

    Tipo tipo() const { return tipo_; }
    // The finance record number of a movement, title or write-off mark.
    std::optional<qint64> numero() const { return numero_; }
    const QString& texto() const { return texto_; }

private:
    Tipo tipo_ = Tipo::Nenhuma;
    std::optional<qint64> numero_;
    QString texto_;
};

}  // namespace ledger
