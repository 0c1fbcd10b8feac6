// The start-up choice, the offline start and the view reset that follows a
// link or data change, and the wait behind the communicating notice.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Commmsg.h"
#include "Gdataram.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewstate.h"
#include "Offlinemsg.h"
#include "Startupmsg.h"

// Runs the start-up from the configured automatic link to the start dialogs, and holds the view
// reset those paths end in. With automatic connection set and ConnectNo 1, loaded mixer data and
// any ConnectMixer result but 3 give 3 at once; otherwise the dialog loop runs. There a dismissed
// dialog gives 2, and a 0 from GoOnline or StartOffline shows the same dialog again. Both record
// the connect mode before UpdateModeView, which reads it to set up the tool bar and send grids.
int TFmMain::StartupSelect() {
    APP_CONFIG_DATA* cfg = GetAppData();
    if (cfg->AutoConnect && cfg->ConnectNo == 1) {
        if (!LoadMixerData(false)) {
            WriteLog(EV_STARTUP_DATA_NG, LOG_CAT_UI);
        } else if (ConnectMixer(1, true) != 3) {
            HasData = 1;
            return 3;
        }
    }
    std::unique_ptr<TFmStartupMsg> dialog(new TFmStartupMsg(this));
    int r = 0;
    for (;;) {
        if (dialog->ShowModal() != mrOk) return 2;
        if (dialog->GetStartMode() == 1) {
            HasData = 1;
            NewData();
            if (!LoadMixerData(false)) WriteLog(EV_STARTUP_DATA_NG, LOG_CAT_UI);
            std::memset(cfg->ProjectDate, 0, sizeof cfg->ProjectDate);
            // The whole field is zeroed first, so nothing of a longer old text stays behind the
            // fourteen characters.
            std::memcpy(cfg->ProjectDate, "00000000000000", 14);
            r = GoOnline();
        } else {
            r = StartOffline();
        }
        if (r != 0) return r;
    }
}

// Passes SelectMixer's result back. Only 1 switches the mode and resets the view; the file name is
// cleared whatever the result.
int TFmMain::GoOnline() {
    CurrentFileName = UnicodeString();
    UpdateCaption();
    const int r = SelectMixer(0);
    if (r == 1) {
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        UpdateModeView();
    }
    return r;
}

int TFmMain::StartOffline() {
    std::unique_ptr<TFmOfflineMsg> dialog(new TFmOfflineMsg(this));
    for (;;) {
        if (dialog->ShowModal() != mrOk) return 0;
        HasData = 1;
        const int choice = dialog->GetOfflineChoice();
        if (choice == 2) {
            // A file that was not opened leads back to the offline dialog, not to the start
            // dialog.
            if (!OpenFile(0)) continue;
        } else {
            InitModelData(KindOfOfflineChoice(choice));
        }
        break;
    }
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    UpdateModeView();
    return 1;
}

void TFmMain::UpdateModeView() {
    // The old mode and tab must be saved before the two lines that set them to 0.
    ViewState.SetPrevViewMode(ViewState.ViewMode());
    ViewState.SetPrevViewTab(ViewState.ViewTab());
    ViewState.SetViewMode(0);
    ViewState.SetViewTab(0);
    const BYTE kind = GetAppData()->ModelKind;
    const TModelFamily& family = FamilyOf(kind);
    for (int tab = 0; tab < TMainViewState::kTabs; ++tab)
        if (family.startChannels[tab] != TModelFamily::kKeep) ViewState.SetTabActChNum(tab, family.startChannels[tab]);
    if (ToolBar) {
        ToolBar->SetModelLayout(kind);
        if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) ToolBar->ShowOnline();
        else ToolBar->ShowOffline();
    }
    SetSendGridsMode(GetAppData()->ConnectMode);
    // For a kind without a family the clipboard, tabs and view stay as they are.
    if (FindFamily(kind)) {
        if (Clipboard) {
            Clipboard->SetModelKind(kind);
            Clipboard->ClearUndoRecords();
        }
        if (TabBar) {
            TabBar->ModelKind = kind;
            (TabBar->*family.startTabs)();
        }
        if (kind == MODEL_KIND_HV180) ShowHv180View();
        else ShowInputView(ViewState.ViewTab());
    }
    SetActChNum();
}

void TFmMain::SetCommMsgResult(int result) {
    // A result is only set while the notice is on show.
    if (FmCommMsg && FmCommMsg->Visible()) FmCommMsg->SetModalResult(result);
}
