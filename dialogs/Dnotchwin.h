// The P-NOTCH measurement progress dialog: shown modally while the mixer
// measures one matrix channel for howling, it fills its bar within about
// 210 seconds and offers Cancel. The measurement is started, stopped and
// aborted by the main window's P-NOTCH control, which the dialog reaches
// through OnControlPnotch; the main window closes it when the result comes.
// UI thread only.
#pragma once

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Windowmakers.h"

class TFmDnotchWin : public TForm, public IHvDnotchWindow {
public:
    // The bar's end and its step per tick (100 ms after the first tick).
    static constexpr int kProgressMax = 210000;
    static constexpr int kProgressStep = 100;

    // `ch`: the console channel of the matrix measured (67-82).
    TFmDnotchWin(TComponent* owner, int ch);

    void StopOpenTimer() override;
    int Channel() const { return channel_; }

    TLabel* Label;
    TProgressBar* ProgressBar;
    TButton* CtlBtnCancel;
    TTimer* OpenTimer;

    void OpenTimerTimer(TObject* Sender);
    void CtlBtnCancelClick(TObject* Sender);

private:
    int channel_;
};

// Makes the dialog the main window's P-NOTCH switch opens; the program calls
// it once at start-up.
void RegisterDnotchWindow();
