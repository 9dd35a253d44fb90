#pragma once

#include <QString>
#include <functional>

#include "data/regra_violada.h"

namespace testing_support {

// The message with which a rule refused `f`, or empty when `f` went through.
inline QString regraRecusada(const std::function<void()>& f) {
    try {
        f();
    } catch (const data::RegraViolada& e) {
        return e.mensagem();
    }
    return {};
}

}  // namespace testing_support
