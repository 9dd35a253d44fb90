#pragma once

#include <QChar>
#include <QString>
#include <vector>

// An edit mask in the notation the parameters store ("0\.9\.9\.99\.999;0;_"): "0" a required
// digit, "9" an optional digit, "\" makes the next character a literal, "L"/"l" a letter,
// "A"/"a" a letter or digit, "C"/"c" any character, "#" a digit or sign; after the first
// ";" a "0" stores the value without the literals (a "1" keeps them), after the second the
// character shown in empty positions. Converted here to Qt's input masks, whose digit
// letters mean the opposite ("9" required, "0" optional).
namespace ui {

class MascaraEdicao {
public:
    // The default mask of the account code (parameter mascaracontabil).
    static QString contabilPadrao() { return QStringLiteral("0\\.9\\.9\\.99\\.999;0;_"); }

    explicit MascaraEdicao(const QString& mascara = {});

    bool vazia() const { return posicoes_.empty(); }
    // The same mask for QLineEdit::setInputMask ("9.0.0.00.000;_").
    QString mascaraQt() const;
    QChar branco() const { return branco_; }
    bool gravaLiterais() const { return gravaLiterais_; }
    // Positions that take a typed character (8 for the account mask).
    int posicoesEditaveis() const;

    // The stored value shown through the mask: its characters fill the editable positions
    // from the left, literals in between ("11101001" -> "1.1.1.01.001", "111" -> "1.1.1").
    QString formata(const QString& valor) const;
    // What a masked edit's display text stores: the typed characters without blanks, and
    // without the literals unless the mask keeps them ("1.1.1.01.001" -> "11101001").
    QString valor(const QString& textoExibido) const;

private:
    struct Posicao {
        QChar qt;          // Qt's mask character, or the literal
        bool literal = false;
    };
    std::vector<Posicao> posicoes_;
    bool gravaLiterais_ = true;
    QChar branco_ = u'_';
};

}  // namespace ui
