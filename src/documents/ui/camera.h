#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace documents {

// A camera: its devices, on and off, and one frame captured (delivered by `capturada`).
class Camera : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QStringList dispositivos() const = 0;
    // Starts the device, showing its picture in `visor` (a video widget of the implementation, or
    // none). False when it cannot start.
    virtual bool liga(const QString& dispositivo, QWidget* visor) = 0;
    virtual void desliga() = 0;
    virtual bool ligada() const = 0;
    virtual void captura() = 0;
    // The widget the picture is shown in (owned by the caller's layout).
    virtual QWidget* criaVisor(QWidget* pai) = 0;

signals:
    void capturada(const QImage& quadro);
    void falhou(const QString& mensagem);
};

// No camera: machines without one and tests.
class SemCamera : public Camera {
    Q_OBJECT
public:
    using Camera::Camera;
    QStringList dispositivos() const override { return {}; }
    bool liga(const QString&, QWidget*) override { return false; }
    void desliga() override {}
    bool ligada() const override { return false; }
    void captura() override {}
    QWidget* criaVisor(QWidget* pai) override;
};

// Qt Multimedia's cameras.
std::unique_ptr<Camera> cameraDoSistema();

}  // namespace documents
