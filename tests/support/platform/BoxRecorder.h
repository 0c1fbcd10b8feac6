// Catches the message boxes that would be shown, for as long as it lives.
#pragma once

#include <string>
#include <vector>

#include "Dialogs.h"

namespace hvtest {

class BoxRecorder {
public:
    explicit BoxRecorder(int answer = mrOk) {
        previous_ =
            SetMessageDlgHook([this, answer](const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons buttons) {
                boxes.push_back({msg.ToUtf8(), type, buttons});
                return answer;
            });
    }
    ~BoxRecorder() { SetMessageDlgHook(previous_); }
    BoxRecorder(const BoxRecorder&) = delete;
    BoxRecorder& operator=(const BoxRecorder&) = delete;

    struct Box {
        std::string text;
        TMsgDlgType type;
        TMsgDlgButtons buttons;
    };
    std::vector<Box> boxes;

private:
    TMessageDlgHook previous_;
};

}  // namespace hvtest
