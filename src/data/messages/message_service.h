#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

namespace data {

// Every message box of the program goes through this service. The windows install the Qt
// form; tests and the command line install their own (scripted, or printing to stderr).
class MessageService {
public:
    enum class Kind { Information, Warning, Error };
    virtual ~MessageService() = default;
    // A box with an OK button.
    virtual void show(Kind kind, const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool ask(Kind kind, const QString& text) = 0;
};

// Records what was shown and answers questions from a queue (No when the queue is empty).
class ScriptedMessageService : public MessageService {
public:
    struct Shown {
        Kind kind;
        QString text;
        bool question;
    };
    void show(Kind kind, const QString& text) override { shown.push_back({kind, text, false}); }
    bool ask(Kind kind, const QString& text) override {
        shown.push_back({kind, text, true});
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    std::vector<Shown> shown;
    std::deque<bool> answers;
};

}  // namespace data
