/*
 * Runs a timer-driven bar that shows the time allowed for the mixer's answer, not real progress of
 * the measurement. The constructor starts the timer and its ticks step the bar. A full bar closes
 * the dialog and reports 2 through OnControlPnotch, while Cancel reports 1. StopOpenTimer halts
 * the countdown without any report.
 */
#include "Dnotchwin.h"

#include "Chnumber.h"
#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"
#include "Log.h"
#include "Logcodes.h"

namespace {

constexpr int STR_CAPTION = 4551;
constexpr int STR_MEASURING = 4552;
constexpr int STR_CANCEL = 5001;
constexpr int STR_FAILED = 7197;
constexpr int kFirstTickMs = 1;
constexpr int kTickMs = 100;

}  // namespace

TFmDnotchWin::TFmDnotchWin(TComponent* owner, int ch) : TForm(owner), channel_(ch) {
    Name = "FmDnotchWin";
    SetBorderStyle(bsDialog);
    SetClientWidth(339);
    SetClientHeight(155);
    SetPosition(poScreenCenter);
    StyleDialog(*this, {.fontPixels = 11});
    SetCaption(LoadResStr(STR_CAPTION));

    Label = new TLabel(this);
    Label->Name = "Label";
    Label->SetParent(this);
    Label->SetLeft(48);
    Label->SetTop(25);
    Label->SetCaption(LoadResStr(STR_MEASURING));
    ProgressBar = new TProgressBar(this);
    ProgressBar->Name = "ProgressBar";
    ProgressBar->SetParent(this);
    ProgressBar->SetBounds(48, 56, 233, 25);
    ProgressBar->SetMax(kProgressMax);
    CtlBtnCancel = new TButton(this);
    CtlBtnCancel->Name = "CtlBtnCancel";
    CtlBtnCancel->SetParent(this);
    CtlBtnCancel->SetBounds(128, 104, 80, 25);
    CtlBtnCancel->SetCaption(LoadResStr(STR_CANCEL));
    CtlBtnCancel->SetCancel(true);
    CtlBtnCancel->SetModalResult(mrCancel);
    CtlBtnCancel->OnClick = [this](TObject* s) { CtlBtnCancelClick(s); };
    OpenTimer = new TTimer(this);
    OpenTimer->SetInterval(kFirstTickMs);
    OpenTimer->OnTimer = [this](TObject* s) { OpenTimerTimer(s); };
    OpenTimer->SetEnabled(true);
}

void TFmDnotchWin::StopOpenTimer() {
    if (OpenTimer->Enabled()) OpenTimer->SetEnabled(false);
}

void TFmDnotchWin::OpenTimerTimer(TObject*) {
    // The first tick comes after 1 ms so that the bar starts at once; from here on the timer runs
    // at its regular pace.
    OpenTimer->SetInterval(kTickMs);
    ProgressBar->SetMax(kProgressMax);
    ProgressBar->StepBy(kProgressStep);
    // The test for equality needs kProgressMax to be a multiple of kProgressStep: 210000 / 100
    // gives 2100 ticks.
    if (ProgressBar->Position() != ProgressBar->Max()) return;
    // No answer from the mixer in time: the measurement is given up.
    WriteLog(EV_PNOTCH_FAILED, LOG_CAT_UI, Hv470Ch::Matrix.IndexOf(channel_) + 1);
    // The timer must stop before the message box, whose modal loop still delivers timer messages;
    // further ticks would find the bar full and report the failure again.
    OpenTimer->SetEnabled(false);
    Close();
    if (OnControlPnotch) OnControlPnotch(2, channel_);
    MessageDlg(LoadResStr(STR_FAILED), mtWarning, TMsgDlgButtons() << mbOK, 0);
}

void TFmDnotchWin::CtlBtnCancelClick(TObject*) {
    OpenTimer->SetEnabled(false);
    if (OnControlPnotch) OnControlPnotch(1, channel_);
}

void RegisterDnotchWindow() {
    SetDnotchWindowMaker([](TComponent* owner, int ch) -> TCustomForm* { return NewForm<TFmDnotchWin>(owner, ch); });
}
