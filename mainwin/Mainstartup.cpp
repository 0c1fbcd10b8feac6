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
#include "Main.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Offlinemsg.h"
#include "Startupmsg.h"

namespace {

constexpr DWORD EV_STARTUP_DATA_NG = 0x12020102;

}  // namespace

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
            std::memcpy(cfg->ProjectDate, "00000000000000", 14);
            r = GoOnline();
        } else {
            r = StartOffline();
        }
        if (r != 0) return r;
    }
}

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
            if (!OpenFile(0)) continue;
        } else {
            InitModelData(choice == 3 ? MODEL_KIND_HV470 : choice == 1 ? MODEL_KIND_HV180 : MODEL_KIND_HV680);
        }
        break;
    }
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    UpdateModeView();
    return 1;
}

void TFmMain::UpdateModeView() {
    ViewState.SetPrevViewMode(ViewState.ViewMode());
    ViewState.SetPrevViewTab(ViewState.ViewTab());
    ViewState.SetViewMode(0);
    ViewState.SetViewTab(0);
    const BYTE kind = GetAppData()->ModelKind;
    if (kind == MODEL_KIND_HV470) {
        const int defaults[8] = {0, 32, 48, 67, 256, 256, 256, 256};
        for (int tab = 0; tab < TMainViewState::kTabs; ++tab) ViewState.SetTabActChNum(tab, defaults[tab]);
    } else {
        ViewState.SetTabActChNum(0, 0);
        ViewState.SetTabActChNum(2, 32);
        ViewState.SetTabActChNum(3, 48);
    }
    if (ToolBar) {
        ToolBar->SetModelLayout(kind);
        if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) ToolBar->ShowOnline();
        else ToolBar->ShowOffline();
    }
    SetSendGridsMode(GetAppData()->ConnectMode);
    if (kind == MODEL_KIND_HV680 || kind == MODEL_KIND_HV180 || kind == MODEL_KIND_HV470) {
        if (Clipboard) {
            Clipboard->SetModelKind(kind);
            Clipboard->ClearUndoRecords();
        }
        if (TabBar) {
            TabBar->ModelKind = kind;
            if (kind == MODEL_KIND_HV180) TabBar->HideTabs();
            else if (kind == MODEL_KIND_HV470) TabBar->ShowStripTabs();
            else TabBar->ShowStripTabsOld();
        }
        if (kind == MODEL_KIND_HV180) ShowHv180View();
        else ShowInputView(ViewState.ViewTab());
    }
    SetActChNum();
}

void TFmMain::SetCommMsgResult(int result) {
    if (FmCommMsg && FmCommMsg->Visible()) FmCommMsg->SetModalResult(result);
}
