#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

namespace documents {

inline const QString kScannerNaoInstalado = QStringLiteral("Scanner (SANE) não esta instalado corretamente");
inline const QString kNenhumScanner = QStringLiteral("Nenhum scanner encontrado");
inline const QString kCancelado = QStringLiteral("Cancelado");

struct PaginaDigitalizada {
    QImage imagem;
    QString erro;  // not empty: nothing acquired
};

// A scanner driver: its sources, and one page acquired from one of them. A machine without the
// driver or without a scanner answers with no source, never a crash.
class Scanner {
public:
    virtual ~Scanner() = default;
    virtual bool instalado() const = 0;
    virtual QStringList fontes() = 0;
    virtual PaginaDigitalizada digitaliza(const QString& fonte) = 0;
};

// No scanner: what tests and machines without one use.
class SemScanner : public Scanner {
public:
    bool instalado() const override { return false; }
    QStringList fontes() override { return {}; }
    PaginaDigitalizada digitaliza(const QString&) override { return {{}, kScannerNaoInstalado}; }
};

// SANE, loaded when first asked (libsane.so.1): without the library the scanner is simply
// not installed.
std::unique_ptr<Scanner> scannerDoSistema();

// The clipboard's picture, behind an interface so that the panel can be driven without the
// system clipboard.
class AreaTransferencia {
public:
    virtual ~AreaTransferencia() = default;
    virtual QImage imagem() const = 0;
    virtual void defineImagem(const QImage& imagem) = 0;
};

class AreaTransferenciaMemoria : public AreaTransferencia {
public:
    QImage imagem() const override { return imagem_; }
    void defineImagem(const QImage& imagem) override { imagem_ = imagem; }

private:
    QImage imagem_;
};

// A picture as a JPEG document's bytes (quality 0..100).
QByteArray jpegDe(const QImage& imagem, int qualidade = 90);

}  // namespace documents
