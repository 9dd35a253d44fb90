#pragma once

#include <QString>
#include <deque>
#include <vector>

#include "data/messages/message_service.h"

namespace testing_support {

// Records every message a test's code shows and answers its questions from `answers` (no when
// none is left).
class ScriptedMessageService : public data::MessageService {
public:
    struct Shown {
        data::MessageService::Kind kind;
        QString text;
        bool question;
    };
    void show(data::MessageService::Kind kind, const QString& text) override { shown.push_back({kind, text, false}); }
    bool ask(data::MessageService::Kind kind, const QString& text) override {
        shown.push_back({kind, text, true});
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<Shown> shown;
    std::deque<bool> answers;
};

}  // namespace testing_support
