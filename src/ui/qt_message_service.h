#pragma once

#include "data/messages/message_service.h"

class QWidget;

namespace ui {

// The message boxes of the program: information, warning, error and Yes/No questions.
class QtMessageService : public data::MessageService {
public:
    explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(Kind kind, const QString& text) override;
    bool ask(Kind kind, const QString& text) override;

private:
    QWidget* parent_;
};

}  // namespace ui
