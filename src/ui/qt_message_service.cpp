#include "ui/qt_message_service.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon iconFor(MessageService::Kind kind) {
    switch (kind) {
    case MessageService::Kind::Information: return QMessageBox::Information;
    case MessageService::Kind::Warning: return QMessageBox::Warning;
    case MessageService::Kind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString captionFor(MessageService::Kind kind) {
    switch (kind) {
    case MessageService::Kind::Information: return QStringLiteral("Informação");
    case MessageService::Kind::Warning: return QStringLiteral("Aviso");
    case MessageService::Kind::Error: return QStringLiteral("Erro");
    }
    return {};
}

// Messages use a lone carriage return as a line break.
QString lines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'); }

}  // namespace

void QtMessageService::show(Kind kind, const QString& text) {
    QMessageBox box(iconFor(kind), captionFor(kind), lines(text), QMessageBox::Ok, parent_);
    box.setButtonText(QMessageBox::Ok, QStringLiteral("OK"));
    box.exec();
}

bool QtMessageService::ask(Kind kind, const QString& text) {
    QMessageBox box(iconFor(kind), captionFor(kind), lines(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.setButtonText(QMessageBox::Yes, QStringLiteral("&Sim"));
    box.setButtonText(QMessageBox::No, QStringLiteral("&Não"));
    return box.exec() == QMessageBox::Yes;
}
