#pragma once

#include <QString>
#include <QTranslator>
#include <memory>

class QCoreApplication;

// The Portuguese captions of the standard dialogs and of two data-access messages.
namespace data {

// The replacement of a standard text ("&Yes" -> "&Sim"); the text itself when it has none.
QString TraduzTexto(const QString& textoPadrao);

// A translator that answers the standard texts above for every context, so Qt's own
// dialog buttons ("&Yes", "Cancel"...) read in Portuguese.
class TradutorDialogos : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
};

// Installs the translator on the application for the rest of the run (called once, when the
// main window is created). The application owns it afterwards.
void TraduzMensagens(QCoreApplication& app);

}  // namespace data
