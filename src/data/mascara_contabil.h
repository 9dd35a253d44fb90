#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace data {

// The structure of account codes (PLANOCONTAS.CONTAS), read from the edit mask of the module
// parameter `mascaracontabil`. Codes are digits only; each level adds a fixed number of digits
// (1, 1, 1, 2 and 3 with the default mask, so codes of 1, 2, 3, 5 or 8 digits) and a code with
// every digit is an analytic account. Codes compare as text, so a prefix selects a subtree.
class MascaraContabil {
public:
    static const QString kPadrao;  // "0\.9\.9\.99\.999;0;_"

    // Reads a mask in the edit-mask syntax ("0" required digit, "9" optional digit, "\." a
    // literal, then ";0;_"). An empty or unusable mask gives the default.
    static MascaraContabil deTexto(const QString& mascara);
    MascaraContabil();

    const QList<int>& larguras() const { return larguras_; }  // digits per level: 1,1,1,2,3
    QList<int> comprimentos() const;                           // code length per level: 1,2,3,5,8
    int totalDigitos() const;                                  // 8
    // The "0" and "9" characters of the whole mask text minus one: 8 with the default (its
    // ";0;" suffix holds one of them). A group's range closes with tamanhomascara() - 1 nines.
    int tamanhomascara() const;
    const QString& texto() const { return texto_; }
    QChar separador() const { return separador_; }

    // The level (1..n) of a code, or 0 when its length is not a level boundary.
    int nivel(const QString& codigo) const;
    bool analitica(const QString& codigo) const { return codigo.size() == totalDigitos(); }
    // The account group: the first digit (1 assets, 2 liabilities and equity, 3 revenue,
    // 4 expenses, 5 closing); 0 for an empty code.
    static int grupo(const QString& codigo);

    // "11101001" → "1.1.1.01.001"; a grouping code shows only its own levels ("111" → "1.1.1").
    QString formata(const QString& codigo) const;
    // Keeps the digits of a typed or masked code.
    static QString somenteDigitos(const QString& texto);
    // The last code of the subtree under `prefixo` ("1" → "19999999").
    QString fimDaFaixa(const QString& prefixo) const;

    // Width of the level below a code of `comprimento` digits; 0 when there is none.
    int larguraDoFilho(int comprimento) const;

    // The next free child code under `pai`, given the codes that start with it (any order).
    // nullopt when `pai` is not a level boundary, is analytic, or the next number would not
    // fit the child level (e.g. "111" with "11199" already used).
    std::optional<QString> propoeSubConta(const QString& pai, const QStringList& codigosDoRamo) const;

    // TIPOCONTA derived from the group: "1" → "01", "2" → "02", "3"/"4" → "04"; otherwise `atual`.
    static QString tipoContaDoGrupo(const QString& codigo, const QString& atual);

private:
    QList<int> larguras_;
    QChar separador_ = u'.';
    QString texto_;
};

}  // namespace data
