/*
 * Shows the program's messages as modal QMessageBox dialogs. The icon, caption and button texts
 * are chosen by kind and passed through the translation table. show waits for OK, and ask returns
 * the answer to a Yes/No question.
 */
#include "ui/qt_message_service.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "data/messages/traduz_mensagens.h"

namespace ui {

namespace {

QMessageBox::Icon iconFor(data::MessageService::Kind kind) {
    switch (kind) {
    case data::MessageService::Kind::Information: return QMessageBox::Information;
    case data::MessageService::Kind::Warning: return QMessageBox::Warning;
    case data::MessageService::Kind::Error: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumeration; the dialog then has no icon.
    return QMessageBox::NoIcon;
}

// The translated captions of the standard dialogs ("Informação", "Atenção", "Erro").
QString captionFor(data::MessageService::Kind kind) {
    switch (kind) {
    case data::MessageService::Kind::Information: return data::TraduzTexto(QStringLiteral("Information"));
    case data::MessageService::Kind::Warning: return data::TraduzTexto(QStringLiteral("Warning"));
    case data::MessageService::Kind::Error: return data::TraduzTexto(QStringLiteral("Error"));
    }
    return {};
}

// Messages use a lone carriage return as a line break.
QString lines(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n'); }

}  // namespace

void QtMessageService::show(Kind kind, const QString& text) {
    QMessageBox box(iconFor(kind), captionFor(kind), lines(text), QMessageBox::Ok, parent_);
    box.button(QMessageBox::Ok)->setText(data::TraduzTexto(QStringLiteral("OK")));
    box.exec();
}

bool QtMessageService::ask(Kind kind, const QString& text) {
    QMessageBox box(iconFor(kind), captionFor(kind), lines(text), QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(data::TraduzTexto(QStringLiteral("&Yes")));
    box.button(QMessageBox::No)->setText(data::TraduzTexto(QStringLiteral("&No")));
    // Any result other than the Yes button, such as No, counts as a refusal.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace ui
