// The long operations that run on the mixer and report back through the
// link: the P-NOTCH (howling detection) of a matrix channel, started and
// stopped here, and the results of the P-NOTCH and of the firmware update.
#include "Assignpanel.h"
#include "Chnumber.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Hv470singlematrixpanel.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainbind.h"
#include "Setdata.h"
#include "Switchbtnbig.h"
#include "Upgradewin.h"
#include "Versionwin.h"
#include "Windowmakers.h"

namespace {

// The control kinds of the P-NOTCH request.
constexpr WORD kPnotchStart = 0;
// Sent when type 1 cancels a running P-NOTCH. The kinds are protocol values, not an index: abort
// is 16, so they cannot be renumbered as a plain sequence.
constexpr WORD kPnotchCancel = 1;
constexpr WORD kPnotchAbort = 16;

}  // namespace

// Sets only the button on the single matrix view and sends nothing to the mixer. Each pointer on
// the way is checked, so the call does nothing while that view or its panel does not exist.
void TFmMain::ShowPnotchSwitch(bool on) {
    if (auto* v = EditViewAs<TFmHV470SingleMatrixPanel>(Views[Hv470SingleMatrixView]))
        if (v->AssignPanel && v->AssignPanel->MainSwitch) v->AssignPanel->MainSwitch->SetBtnState(on);
}

// The open timer is stopped before the window closes, so that it cannot run on for a window that
// is gone.
void TFmMain::CloseDnotchWindow() {
    if (!DnotchWindow) return;
    if (IHvDnotchWindow* d = DnotchWindowOf(DnotchWindow)) d->StopOpenTimer();
    DnotchWindow->Close();
}

// Type 0 starts, 1 cancels, 2 aborts and 3 only turns the switch off. Other types are ignored.
// Nothing is sent while offline, though type 2 still resets the switch and closes the window
// first.
void TFmMain::ControlPnotch(int type, int ch) {
    // The request carries the matrix number (1-16) in its low 16 bits.
    const WORD matrix = static_cast<WORD>(Hv470Ch::Matrix.IndexOf(ch) + 1);
    THvMixerComm* link = GetMixerComm();
    switch (type) {
        case 0:
            if (!Connected) return;
            // Set before the request goes out, so that an early result finds its receiver. The
            // callback captures just the window handle and posts the event, which leaves all
            // window work to WMMSG_PnotchRes in the message loop.
            link->OnPnotchResult = [self = Handle()](GE_MIXER_PNOTCH_EVENT_TYPE event) {
                PostMessage(self, WM_APP_PNOTCH_RES, 0, event);
            };
            link->SendPNotchCtlReq(kPnotchStart, matrix);
            SetPnotchSw(1, ch, 1);
            ShowPnotchSwitch(true);
            break;
        case 1:
            // Logged before the connection test, so a cancel pressed while offline is on record
            // too.
            WriteLog(EV_PNOTCH_CANCEL, LOG_CAT_UI, Hv470Ch::Matrix.IndexOf(ch) + 1);
            if (!Connected) return;
            link->SendPNotchCtlReq(kPnotchCancel, matrix);
            // The button and the window stay as they are here; the result message that answers the
            // request resets them.
            SetPnotchSw(1, ch, 0);
            break;
        case 2:
            ShowPnotchSwitch(false);
            CloseDnotchWindow();
            if (!Connected) return;
            link->SendPNotchCtlReq(kPnotchAbort, matrix);
            SetPnotchSw(1, ch, 0);
            break;
        case 3: ShowPnotchSwitch(false); break;
        default: break;
    }
}

void TFmMain::WMMSG_PnotchRes(TMessage& Message) {
    const int event = static_cast<int>(Message.LParam);
    CloseDnotchWindow();
    // The window is closed for whatever event arrives, but a value outside the known range ends
    // here, without touching the switch or showing a text. The test relies on SUCCESS and
    // CANCELLED being the ends of the enum.
    if (event < GE_MIXER_PNOTCH_EVENT_SUCCESS || event > GE_MIXER_PNOTCH_EVENT_CANCELLED) return;
    ShowPnotchSwitch(false);
    switch (event) {
        case GE_MIXER_PNOTCH_EVENT_SUCCESS: ShowTextBox(7196, mtInformation); break;
        case GE_MIXER_PNOTCH_EVENT_FAILED: ShowTextBox(7197, mtWarning); break;
        case GE_MIXER_PNOTCH_EVENT_OUT_OF_RANGE: ShowTextBox(7198, mtWarning); break;
        // After the range test this takes what the three cases above leave, the cancelled event
        // included.
        default: ShowTextBox(7195, mtInformation); break;
    }
}

// The upgrade window may not exist when an event arrives, so each case tests the pointer before
// using it.
void TFmMain::WMMSG_VerupRes(TMessage& Message) {
    auto* upgrade = static_cast<TFmUpgradeWin*>(UpgradeWindow);
    switch (static_cast<int>(Message.LParam)) {
        case GE_MIXER_VERUP_EVENT_NEXT:
            if (upgrade) upgrade->SendNextBlock();
            break;
        case GE_MIXER_VERUP_EVENT_START_FAILED:
        case GE_MIXER_VERUP_EVENT_FAILED:
            if (upgrade) upgrade->AbortUpgrade();
            break;
        case GE_MIXER_VERUP_EVENT_VERSION_STORED:
            try {
                // One window at most is refreshed, and a visible upgrade window comes before the
                // version window.
                if (upgrade && upgrade->Visible()) upgrade->UpdateVersionView();
                else if (VersionWindow && VersionWindow->Visible()) VersionWindow->UpdateConsoleVersion();
            } catch (...) {
                // A version shown late is not worth an error.
            }
            break;
        case GE_MIXER_VERUP_EVENT_FINISHED:
            // The mixer restarts with its new firmware.
            SetOffline();
            // The member is read again instead of using the pointer taken at the top, so a change
            // made to it during SetOffline is seen.
            if (auto* w = static_cast<TFmUpgradeWin*>(UpgradeWindow)) {
                w->FinishUpgrade();
                w->Close();
            }
            break;
        default: break;
    }
}
