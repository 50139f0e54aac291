#pragma once

#include <functional>
#include <string>
#include <vector>

#include "cards/card_messages.h"

namespace kalvo::test {

// Keeps every warning; `onShow` runs while a warning is "on screen", before the eject goes on.
class MessageRecorder : public CardMessages {
public:
    void ShowWarning(const std::string& text) override {
        warnings.push_back(text);
        if (onShow) onShow();
    }

    std::vector<std::string> warnings;
    std::function<void()> onShow;
};

}  // namespace kalvo::test
