// Message dialogs of the class library.
//
// MessageDlg shows a modal box on the UI thread (a nested event loop, so
// posted and sent messages keep flowing while it is open) and returns the
// modal result of the button pressed. Tests install a hook that receives the
// box instead of a person, with the exact text and buttons.
#pragma once

#include <functional>
#include <initializer_list>

#include "System.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose };

// A set of buttons: TMsgDlgButtons() << mbYes << mbNo.
class TMsgDlgButtons {
public:
    TMsgDlgButtons() = default;
    TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
        for (TMsgDlgBtn b : buttons) *this << b;
    }
    TMsgDlgButtons& operator<<(TMsgDlgBtn b) {
        bits_ |= 1u << b;
        return *this;
    }
    bool Contains(TMsgDlgBtn b) const { return (bits_ >> b) & 1u; }
    friend bool operator==(const TMsgDlgButtons&, const TMsgDlgButtons&) = default;

private:
    unsigned bits_ = 0;
};

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;
constexpr int mrClose = 8;
constexpr int mrHelp = 9;
constexpr int mrAll = 12;
constexpr int mrNoToAll = 13;
constexpr int mrYesToAll = 14;

int MessageDlg(const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx);
// A box as MessageDlg shows it, under the given caption.
int ShowMessageBox(const UnicodeString& msg, const UnicodeString& caption, TMsgDlgType type, TMsgDlgButtons buttons);

// When a hook is installed, MessageDlg hands the box to it and returns its
// result; nothing is shown. Returns the previous hook.
using TMessageDlgHook = std::function<int(const UnicodeString& msg, TMsgDlgType type, TMsgDlgButtons buttons)>;
TMessageDlgHook SetMessageDlgHook(TMessageDlgHook hook);
