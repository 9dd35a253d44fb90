#include "ui/qt_message_service.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "data/common/traduz_mensagens.h"

namespace {

QMessageBox::Icon iconFor(MessageService::Kind kind) {
    switch (kind) {
    case MessageService::Kind::Information: return QMessageBox::Information;
    case MessageService::Kind::Warning: return QMessageBox::Warning;
    case MessageService::Kind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

// The translated captions of the standard dialogs ("Informação", "Atenção", "Erro").
QString captionFor(MessageService::Kind kind) {
    switch (kind) {
    case MessageService::Kind::Information: return comum::TraduzTexto(QStringLiteral("Information"));
    case MessageService::Kind::Warning: return comum::TraduzTexto(QStringLiteral("Warning"));
    case MessageService::Kind::Error: return comum::TraduzTexto(QStringLiteral("Error"));
    }
    return {};
}

// Messages use a lone carriage return as a line break.
QString lines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'); }

}  // namespace

void QtMessageService::show(Kind kind, const QString& text) {
    QMessageBox box(iconFor(kind), captionFor(kind), lines(text), QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(comum::TraduzTexto(QStringLiteral("OK")));
    box.exec();
}

bool QtMessageService::ask(Kind kind, const QString& text) {
    QMessageBox box(iconFor(kind), captionFor(kind), lines(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(comum::TraduzTexto(QStringLiteral("&Yes")));
    box.button(QMessageBox::No)->setText(comum::TraduzTexto(QStringLiteral("&No")));
    return box.exec() == QMessageBox::Yes;
}
