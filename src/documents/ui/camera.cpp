/*
 * Provides the camera implementations behind the Camera interface: a placeholder for when the
 * system lists no video inputs, and one built on Qt Multimedia. cameraDoSistema chooses between
 * them at call time. CameraQt keeps one capture session and image capture for its lifetime and
 * holds a QCamera only between liga and desliga. Captured images and capture errors come out as
 * capturada and falhou, and captura does nothing until liga has succeeded.
 */
#include "documents/ui/camera.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QLabel>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoWidget>

namespace documents {

QWidget* SemCamera::criaVisor(QWidget* pai) {
    auto* l = new QLabel(QStringLiteral("Nenhuma câmera"), pai);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumSize(320, 240);
    return l;
}

namespace camera_qt_detalhe {

class CameraQt : public Camera {
public:
    CameraQt() {
        sessao_.setImageCapture(&captura_);
        connect(&captura_, &QImageCapture::imageCaptured, this, [this](int, const QImage& q) { emit capturada(q); });
        connect(&captura_, &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString& texto) { emit falhou(texto); });
    }
    QStringList dispositivos() const override {
        QStringList out;
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) out << d.description();
        return out;
    }
    // Picks the first input whose description equals the given text. Any camera already on is
    // switched off first.
    bool liga(const QString& dispositivo, QWidget* visor) override {
        desliga();
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
            if (d.description() != dispositivo) continue;
            camera_ = std::make_unique<QCamera>(d);
            sessao_.setCamera(camera_.get());
            // Only a QVideoWidget gets the live preview; any other viewer gets none.
            if (auto* v = qobject_cast<QVideoWidget*>(visor)) sessao_.setVideoOutput(v);
            camera_->start();
            // Success means the camera is active or has reported no error so far.
            return camera_->isActive() || camera_->error() == QCamera::NoError;
        }
        return false;
    }
    void desliga() override {
        if (!camera_) return;
        camera_->stop();
        // Detached before the reset so the session never points at a destroyed camera.
        sessao_.setCamera(nullptr);
        camera_.reset();
    }
    bool ligada() const override { return camera_ != nullptr; }
    void captura() override {
        if (ligada()) captura_.capture();
    }
    QWidget* criaVisor(QWidget* pai) override {
        auto* v = new QVideoWidget(pai);
        v->setMinimumSize(320, 240);
        return v;
    }

private:
    QMediaCaptureSession sessao_;
    QImageCapture captura_;
    std::unique_ptr<QCamera> camera_;
};

}  // namespace camera_qt_detalhe

std::unique_ptr<Camera> cameraDoSistema() {
    // Checked only here, so an input that appears later leaves the placeholder in place.
    if (QMediaDevices::videoInputs().isEmpty()) return std::make_unique<SemCamera>();
    return std::make_unique<camera_qt_detalhe::CameraQt>();
}

}  // namespace documents
