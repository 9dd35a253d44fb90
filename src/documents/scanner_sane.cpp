/*
 * Gives the document screens a Scanner backed by SANE. The SANE library is opened at run time with
 * dlopen, so the program starts and runs without SANE installed. ScannerSane loads the entry
 * points and initialises SANE in its constructor, lists local devices, and reads one frame per
 * call into a QImage. It calls sane_exit and closes the library when destroyed. jpegDe encodes any
 * QImage into JPEG bytes for storage.
 */
#include <dlfcn.h>
#include <sane/sane.h>

#include <QBuffer>
#include <QImageWriter>

#include "documents/dispositivos.h"

namespace documents {

namespace scanner_sane_detalhe {

// The few SANE entry points used, looked up in the library at run time.
struct ApiSane {
    // The dlopen handle; it stays null when neither library name loads, and the destructor closes
    // it when set.
    void* biblioteca = nullptr;
    decltype(&sane_init) init = nullptr;
    decltype(&sane_exit) exit = nullptr;
    decltype(&sane_get_devices) getDevices = nullptr;
    decltype(&sane_open) open = nullptr;
    decltype(&sane_close) close = nullptr;
    decltype(&sane_start) start = nullptr;
    decltype(&sane_get_parameters) getParameters = nullptr;
    decltype(&sane_read) read = nullptr;
    decltype(&sane_cancel) cancel = nullptr;

    bool carrega() {
        // The versioned name is tried first, then the unversioned one; the first that loads is
        // kept.
        for (const char* nome : {"libsane.so.1", "libsane.so"}) {
            biblioteca = dlopen(nome, RTLD_NOW | RTLD_LOCAL);
            if (biblioteca) break;
        }
        if (!biblioteca) return false;
        auto liga = [this](auto& f, const char* simbolo) {
            // Each symbol is cast to the exact pointer type of the matching SANE function, taken
            // from the member's own declared type.
            f = reinterpret_cast<std::remove_reference_t<decltype(f)>>(dlsym(biblioteca, simbolo));
            return f != nullptr;
        };
        // The && chain stops at the first missing symbol. carrega then returns false, leaving the
        // later pointers null and the library still open for the destructor.
        return liga(init, "sane_init") && liga(exit, "sane_exit") && liga(getDevices, "sane_get_devices") &&
               liga(open, "sane_open") && liga(close, "sane_close") && liga(start, "sane_start") &&
               liga(getParameters, "sane_get_parameters") && liga(read, "sane_read") && liga(cancel, "sane_cancel");
    }
};

class ScannerSane : public Scanner {
public:
    ScannerSane() {
        // If loading fails, iniciado_ stays false and every operation reports the scanner as not
        // installed.
        if (!api_.carrega()) return;
        SANE_Int versao = 0;
        // No authorisation callback is given, and the reported version is not used.
        iniciado_ = api_.init(&versao, nullptr) == SANE_STATUS_GOOD;
    }
    ~ScannerSane() override {
        // sane_exit runs only after a successful init, and before dlclose, because the function
        // lives in the library being closed.
        if (iniciado_) api_.exit();
        if (api_.biblioteca) dlclose(api_.biblioteca);
    }
    bool instalado() const override { return iniciado_; }

    QStringList fontes() override {
        QStringList out;
        if (!iniciado_) return out;
        const SANE_Device** lista = nullptr;
        // SANE_TRUE asks for local devices only. The list is null-terminated, and a failure yields
        // an empty list.
        if (api_.getDevices(&lista, SANE_TRUE) != SANE_STATUS_GOOD || !lista) return out;
        // The device names are the identifiers later passed to digitaliza.
        for (int i = 0; lista[i]; ++i) out << QString::fromUtf8(lista[i]->name);
        return out;
    }

    PaginaDigitalizada digitaliza(const QString& fonte) override {
        if (!iniciado_) return {{}, kScannerNaoInstalado};
        SANE_Handle h = nullptr;
        if (api_.open(fonte.toUtf8().constData(), &h) != SANE_STATUS_GOOD)
            return {{}, QStringLiteral("Não foi possível abrir o scanner ") + fonte};
        PaginaDigitalizada r = le(h);
        // The device is closed whether reading succeeded or not.
        api_.close(h);
        return r;
    }

private:
    PaginaDigitalizada le(SANE_Handle h) {
        if (api_.start(h) != SANE_STATUS_GOOD) return {{}, QStringLiteral("O scanner não iniciou a leitura")};
        SANE_Parameters p{};
        // The parameters are read after start. The struct is zero-initialised, so unset fields
        // read as 0 and fail the format check below.
        api_.getParameters(h, &p);
        QByteArray dados;
        SANE_Byte bloco[32768];
        SANE_Int lidos = 0;
        SANE_Status s;
        while ((s = api_.read(h, bloco, sizeof bloco, &lidos)) == SANE_STATUS_GOOD) dados.append(reinterpret_cast<char*>(bloco), lidos);
        // The scan is cancelled on both paths before the result is judged.
        api_.cancel(h);
        if (s != SANE_STATUS_EOF) return {{}, QStringLiteral("A leitura do scanner falhou")};
        // Only 8 bits per sample are handled; 1-bit or 16-bit frames are refused.
        if (p.bytes_per_line <= 0 || p.depth != 8) return {{}, QStringLiteral("Formato de imagem do scanner não suportado")};
        // When the line count is not given, it is derived from the data: 2400000 bytes at 2400
        // bytes per line give 1000 lines.
        const int linhas = p.lines > 0 ? p.lines : static_cast<int>(dados.size() / p.bytes_per_line);
        // An RGB frame becomes RGB888; any other frame format is read as 8-bit grey.
        const bool cor = p.format == SANE_FRAME_RGB;
        QImage img(p.pixels_per_line, linhas, cor ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
        // Rows are copied only while whole scanner lines remain. Each copy takes the shorter of
        // the scanner line and the QImage line, which is padded to 4 bytes: a 1001-pixel grey line
        // copies 1001 of 1004 bytes.
        for (int y = 0; y < linhas && (y + 1) * qint64(p.bytes_per_line) <= dados.size(); ++y)
            memcpy(img.scanLine(y), dados.constData() + y * qint64(p.bytes_per_line),
                   std::min<qint64>(p.bytes_per_line, img.bytesPerLine()));
        return {img, {}};
    }

    ApiSane api_;
    bool iniciado_ = false;
};

}  // namespace scanner_sane_detalhe

// Each call builds a new instance, which opens the library and initialises SANE again.
std::unique_ptr<Scanner> scannerDoSistema() { return std::make_unique<scanner_sane_detalhe::ScannerSane>(); }

QByteArray jpegDe(const QImage& imagem, int qualidade) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter w(&buffer, "JPEG");
    w.setQuality(qualidade);
    // An image with alpha is converted to RGB888 first, since JPEG stores no alpha channel.
    w.write(imagem.hasAlphaChannel() ? imagem.convertToFormat(QImage::Format_RGB888) : imagem);
    return out;
}

}  // namespace documents
