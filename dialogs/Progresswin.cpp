/*
 * Builds a small window in code and moves its bar by differences. lastPos_ mirrors the bar's
 * position: it starts at 0 and changes in SetProgressPos alone, so moving the bar any other way
 * would put the two out of step.
 */
#include "Progresswin.h"

#include "Dialogstyle.h"
#include "Hvcommon.h"

TFmProgressWin::TFmProgressWin(TComponent* owner) : TForm(owner) {
    Name = "FmProgressWin";
    SetBorderStyle(bsNone);
    SetBounds(0, 0, 345, 148);
    SetPosition(poScreenCenter);
    StyleDialog(*this, {.fontPixels = 12});
    Label = new TLabel(this);
    Label->Name = "Label";
    Label->SetParent(this);
    Label->SetBounds(24, 20, 300, 40);
    ProgressBar = new TProgressBar(this);
    ProgressBar->Name = "ProgressBar";
    ProgressBar->SetParent(this);
    ProgressBar->SetBounds(24, 72, 297, 22);
    CtlBtnCancel = new TButton(this);
    CtlBtnCancel->Name = "CtlBtnCancel";
    CtlBtnCancel->SetParent(this);
    CtlBtnCancel->SetBounds(135, 108, 75, 25);
    CtlBtnCancel->SetCaption(LoadResStr(5001));
    CtlBtnCancel->SetVisible(false);
}

void TFmProgressWin::SetProgressText(const UnicodeString& text) { Label->SetCaption(text); }

void TFmProgressWin::SetProgressMax(int count) { ProgressBar->SetMax(count); }

void TFmProgressWin::SetProgressPos(int n) {
    if (n == lastPos_) return;
    // The step may be negative: going from 14 back to 10 steps by -4. n is not checked against the
    // maximum here.
    ProgressBar->StepBy(n - lastPos_);
    lastPos_ = n;
}
