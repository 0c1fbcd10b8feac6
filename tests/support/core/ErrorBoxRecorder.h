// The error-box calls themselves, recorded instead of shown: below the
// dialogs no boxes are installed, so a test there checks which call was made
// and with which code ("comm 3"), where a test of a window above checks the
// box's text (BoxRecorder).
#pragma once

#include <string>
#include <vector>

#include "Errorbox.h"

namespace hvtest {

// Each call as "system CATEGORY n", "comm n", "data n", "file n" or "info n".
class ErrorBoxCalls : public IErrorBoxes {
public:
    void ShowSystemError(const UnicodeString& category, int code) override {
        calls.push_back("system " + category.ToUtf8() + " " + std::to_string(code));
    }
    void ShowCommError(int code) override { calls.push_back("comm " + std::to_string(code)); }
    void ShowDataError(int code) override { calls.push_back("data " + std::to_string(code)); }
    void ShowFileError(int code) override { calls.push_back("file " + std::to_string(code)); }
    void ShowFileInfo(int code) override { calls.push_back("info " + std::to_string(code)); }
    std::vector<std::string> calls;
};

// Installed for as long as it lives; what was installed before comes back.
class ErrorBoxRecorder final : public ErrorBoxCalls {
public:
    ErrorBoxRecorder() : previous_(GetErrorBoxes()) { SetErrorBoxes(this); }
    ~ErrorBoxRecorder() { SetErrorBoxes(previous_); }
    ErrorBoxRecorder(const ErrorBoxRecorder&) = delete;
    ErrorBoxRecorder& operator=(const ErrorBoxRecorder&) = delete;

private:
    IErrorBoxes* previous_;
};

}  // namespace hvtest
