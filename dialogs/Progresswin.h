// The firmware update's progress: a borderless window centred on the screen
// with a text and a bar of the blocks sent, shown modally by the update
// window, which closes it. UI thread only.
#pragma once

#include "ComCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFmProgressWin : public TForm {
public:
    explicit TFmProgressWin(TComponent* owner);

    void SetProgressText(const UnicodeString& text);
    void SetProgressMax(int count);
    // Moves the bar to n by stepping it the difference from the last
    // position; nothing happens when n is the last position.
    void SetProgressPos(int n);
    int ProgressPos() const { return lastPos_; }

    TLabel* Label;
    TProgressBar* ProgressBar;
    // Kept hidden: an update cannot be cancelled from the PC.
    TButton* CtlBtnCancel;

private:
    int lastPos_ = 0;
};
