/*
 * Shows a dialog that lists the camera's devices, lets the user switch one on or off and captures
 * a frame, which it turns into JPEG bytes emitted through `fotografada`. The constructor builds
 * the widgets and restores the remembered device and JPEG quality from the configuration file.
 * liga writes the device back only after the camera has started. Each handler ends in atualiza,
 * which sets the status label and buttons from the camera's own ligada() rather than from a field.
 * A captured frame goes from the camera's signal to recebe, then to a pool thread for encoding,
 * then back to the application thread for the emit.
 */
#include "documents/ui/webcam.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QApplication>

#include "data/ini_file.h"
#include "data/messages/message_service.h"
#include "documents/dispositivos.h"

namespace documents {

TWebCam::TWebCam(std::unique_ptr<Camera> camera, data::MessageService& mensagens, QString caminhoConfig, QWidget* parent)
    : QDialog(parent), camera_(std::move(camera)), mensagens_(mensagens), caminhoConfig_(std::move(caminhoConfig)) {
    setObjectName(QStringLiteral("TWebCam"));
    setWindowTitle(QStringLiteral("Webcam"));
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    dispositivos_ = new QComboBox(this);
    dispositivos_->addItems(camera_->dispositivos());
    linha->addWidget(new QLabel(QStringLiteral("Dispositivo"), this));
    linha->addWidget(dispositivos_, 1);
    layout->addLayout(linha);
    // The camera creates the widget, and liga later passes this same widget back to the camera so
    // the picture appears inside this layout.
    visor_ = camera_->criaVisor(this);
    layout->addWidget(visor_, 1);
    auto* botoes = new QHBoxLayout;
    ligar_ = new QPushButton(QStringLiteral("Ligar"), this);
    desligar_ = new QPushButton(QStringLiteral("Desligar"), this);
    capturar_ = new QPushButton(QStringLiteral("Capturar/Salvar"), this);
    situacao_ = new QLabel(QStringLiteral("Desligada"), this);
    for (QWidget* w : {static_cast<QWidget*>(ligar_), static_cast<QWidget*>(desligar_), static_cast<QWidget*>(capturar_),
                       static_cast<QWidget*>(situacao_)})
        botoes->addWidget(w);
    layout->addLayout(botoes);

    if (auto ini = data::IniFile::load(caminhoConfig_)) {
        const QString lembrado = ini->value(QStringLiteral("WEBCAM"), QStringLiteral("Device"));
        const int i = dispositivos_->findText(lembrado);
        // A remembered device that is no longer listed gives -1, so the combo stays on its first
        // entry.
        if (i >= 0) dispositivos_->setCurrentIndex(i);
        bool ok = false;
        const int q = ini->value(QStringLiteral("Config"), QStringLiteral("JPGQuality")).toInt(&ok);
        // A missing or non-numeric value, or one out of range such as 0 or 150, leaves the default
        // of 100.
        if (ok && q > 0 && q <= 100) qualidade_ = q;
    }
    connect(ligar_, &QPushButton::clicked, this, &TWebCam::liga);
    connect(desligar_, &QPushButton::clicked, this, &TWebCam::desliga);
    connect(capturar_, &QPushButton::clicked, this, &TWebCam::capturar);
    connect(camera_.get(), &Camera::capturada, this, &TWebCam::recebe);
    connect(camera_.get(), &Camera::falhou, this,
            [this](const QString& m) { mensagens_.show(data::MessageService::Kind::Error, m); });
    atualiza();
}

// The camera is stopped before the owning pointer and the child widgets are destroyed.
TWebCam::~TWebCam() { camera_->desliga(); }

void TWebCam::liga() {
    const QString d = dispositivos_->currentText();
    // With no devices the combo's text is empty, so the camera is never asked to start.
    if (d.isEmpty() || !camera_->liga(d, visor_)) {
        mensagens_.show(data::MessageService::Kind::Error, QStringLiteral("Não foi possível ligar a Webcam"));
        atualiza();
        return;
    }
    if (!caminhoConfig_.isEmpty()) {
        // Starts from the loaded file so that its other sections are written back with it; when
        // loading fails, an empty file is used instead.
        data::IniFile ini = data::IniFile::load(caminhoConfig_).value_or(data::IniFile());
        ini.setValue(QStringLiteral("WEBCAM"), QStringLiteral("Device"), d);
        ini.save(caminhoConfig_);
    }
    atualiza();
}

void TWebCam::desliga() {
    camera_->desliga();
    atualiza();
}

void TWebCam::capturar() {
    if (!camera_->ligada()) {
        mensagens_.show(data::MessageService::Kind::Error, kWebcamDesligada);
        return;
    }
    // The frame arrives later, through capturada, which is connected to recebe.
    camera_->captura();
}

// The frame is encoded off the window's thread; the store happens back on it (the database
// connection is the window thread's).
void TWebCam::recebe(const QImage& quadro) {
    // The QPointer becomes null if the dialog is destroyed while the pool thread is still
    // encoding. The quality is copied so the worker never reads the member.
    QPointer<TWebCam> eu(this);
    const int qualidade = qualidade_;
    QThreadPool::globalInstance()->start([eu, quadro, qualidade] {
        const QByteArray jpeg = jpegDe(quadro, qualidade);
        QMetaObject::invokeMethod(
            qApp, [eu, jpeg] {
                if (eu) emit eu->fotografada(jpeg);
            },
            Qt::QueuedConnection);
    });
}

void TWebCam::atualiza() {
    const bool on = camera_->ligada();
    situacao_->setText(on ? QStringLiteral("Ligada") : QStringLiteral("Desligada"));
    // Ligar stays disabled while the camera is on, and also when no device is listed.
    ligar_->setEnabled(!on && dispositivos_->count() > 0);
    desligar_->setEnabled(on);
}

}  // namespace documents
