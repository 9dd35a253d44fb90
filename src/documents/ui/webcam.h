#pragma once

#include <QDialog>
#include <memory>

#include "documents/ui/camera.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace data { class MessageService; }

namespace documents {

inline const QString kWebcamDesligada = QStringLiteral("A Webcam precisa estar ligada!");

// The webcam window ("Fotografar"): a device from the list, remembered in config.ini [WEBCAM]
// Device; "Ligar"/"Desligar" switch it ("Ligada"/"Desligada"); "Capturar/Salvar" takes a frame
// and encodes it as JPEG (quality [Config] JPGQuality, 100 by default) off the window's
// thread; the JPEG comes back on it through `fotografada`, where the panel stores it.
class TWebCam : public QDialog {
    Q_OBJECT
public:
    TWebCam(std::unique_ptr<Camera> camera, data::MessageService& mensagens, QString caminhoConfig,
            QWidget* parent = nullptr);
    ~TWebCam() override;

    QComboBox* dispositivos() const { return dispositivos_; }
    QLabel* situacao() const { return situacao_; }
    QPushButton* botaoLigar() const { return ligar_; }
    QPushButton* botaoDesligar() const { return desligar_; }
    QPushButton* botaoCapturar() const { return capturar_; }

signals:
    void fotografada(const QByteArray& jpeg);

private:
    void liga();
    void desliga();
    void capturar();
    void recebe(const QImage& quadro);
    void atualiza();

    std::unique_ptr<Camera> camera_;
    data::MessageService& mensagens_;
    QString caminhoConfig_;
    int qualidade_ = 100;
    QComboBox* dispositivos_ = nullptr;
    QLabel* situacao_ = nullptr;
    QPushButton* ligar_ = nullptr;
    QPushButton* desligar_ = nullptr;
    QPushButton* capturar_ = nullptr;
    QWidget* visor_ = nullptr;
};

}  // namespace documents
