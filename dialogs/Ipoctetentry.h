// The IPv4 address entry of the network settings dialogs: four octet edits
// (at most three characters, input method off) separated by "." texts.
//
// The arrow keys cross from one octet to the next at the text's ends, the
// period (or the keypad's decimal key) jumps to the next octet, Backspace in
// an empty octet goes back and deletes there, and a full octet moves on by
// itself. Every change cleans the text: an octet that starts with "0" is "0",
// anything but digits goes, and a value outside the octet's range is
// reported (message 7076) and replaced by the bound it crossed. An empty
// octet reads as 0.
#pragma once

#include <functional>

#include "StdCtrls.h"

// Right or Down at the end of the text moves to `next` with the caret at its
// start; the period or decimal key after at least one character moves to
// `next` and selects its first three characters. Either swallows the key.
void OctetKeyDownNext(TEdit* edit, TEdit* next, WORD& Key);
// Left or Up at the start moves to `prev` with the caret at its end;
// Backspace in an empty edit moves to `prev` and deletes its last character.
// Either swallows the key.
void OctetKeyDownPrev(TEdit* edit, TEdit* prev, WORD& Key);
// A typed "." never enters the text.
void OctetKeyPress(char16_t& Key);
// The clean-up of a changed octet (see above); `next` (or null) is where a
// third digit moves the focus.
void CheckOctet(TEdit* edit, TEdit* next, int max, int min);
// The octet's value; an empty or unreadable text is 0.
int OctetValue(const TEdit* edit);

// Four octet edits and their three dots, placed from (left, top) on the
// parent, with the handlers above bound. The first octet takes firstMin to
// 255 only when firstMax says so (an IP address: 1-223); the others 0-255.
class TIpOctetEntry {
public:
    TIpOctetEntry(TWinControl* parent, const char* namePrefix, int left, int top, int firstMin, int firstMax);

    TEdit* Edits[4];
    TLabel* Dots[3];
    // After the clean-up of every change.
    std::function<void()> OnChanged;
    // False: a change is taken as typed (no clean-up, range check or move
    // on); only OnChanged runs.
    bool CleanUp = true;

    // First octet most significant. Setting shows the value as it is: the
    // clean-up and the range check are for what the operator types.
    DWORD Address() const;
    void SetAddress(DWORD address);
    // Enabled with the window colour, or disabled and greyed (dots too).
    void SetEditable(bool editable);

    static constexpr int kEditWidth = 34;
    static constexpr int kPitch = 46;

private:
    int firstMin_;
    int firstMax_;
    bool filling_ = false;
};
