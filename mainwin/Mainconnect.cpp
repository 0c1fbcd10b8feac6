// Online and offline: the mixer selection, the connection sequence as far as
// the main window drives it, leaving the online state, the link's callbacks
// and the handlers of the messages they post.
#include <algorithm>
#include <cstring>
#include <memory>

#include "Applydata.h"
#include "Clrdata.h"
#include "Commmsg.h"
#include "Commwin.h"
#include "Errorbox.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "Initdata.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainshared.h"
#include "Maintoolpnl.h"
#include "Mxrregistwin.h"
#include "Paintmsg.h"

namespace {

// The mode identifier of the connection's initial synchronisation.
constexpr WORD kConnectMode = 1;
// RunningOperation: a pattern memory transfer, an EQ or a dynamics library operation.
constexpr int kOpPattern = 1;
constexpr int kOpEqLibrary = 2;
constexpr int kOpDynLibrary = 3;

// The registration entry's address as the link takes it: its first octet
// in the lowest byte.
DWORD ConnectAddress(const MIXER_REGIST_INFO& e) {
    return DWORD(e.IpAddr[0]) | DWORD(e.IpAddr[1]) << 8 | DWORD(e.IpAddr[2]) << 16 | DWORD(e.IpAddr[3]) << 24;
}

bool Online() { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }

// The messages of the link's callbacks: the mode identifier (or the log
// kind) in the high word of wParam, the option (or the result) in the low.
bool PostModeStartTo(HWND w, USHORT mode, USHORT option, BOOL other) {
    return PostMessage(w, WM_APP_MODE_START, WPARAM(mode) << 16 | option, other);
}
bool PostModeStopTo(HWND w, USHORT mode, USHORT option) {
    return PostMessage(w, WM_APP_MODE_STOP, WPARAM(mode) << 16 | option, 0);
}
bool PostDisconnectTo(HWND w) { return PostMessage(w, WM_APP_DISCONNECT, 0, 0); }
bool PostDownloadResTo(HWND w, USHORT kind, USHORT result) {
    return PostMessage(w, WM_APP_DOWNLOAD_RES, WPARAM(kind) << 16 | result, result);
}
bool PostConnResTo(HWND w, GE_MIXER_CONN_EVENT_TYPE event) { return PostMessage(w, WM_APP_CONN_RES, 0, event); }

}  // namespace

// --- start-up choices that reach the link -------------------------------------------------------

int TFmMain::SelectMixer(int keep) {
    APP_CONFIG_DATA* cfg = GetAppData();
    for (;;) {
        std::unique_ptr<TFmMxrRegistWin> dialog(NewForm<TFmMxrRegistWin>(this, 1));
        dialog->OnChangeMixer = [this](TObject* s, int pre, int post, int kind, MIXER_REGIST_INFO* e) {
            return EvtRegistChange(s, pre, post, kind, e);
        };
        dialog->SetConnectInfo(RegistContext);
        dialog->ShowModal();
        int number = 0;
        if (!dialog->GetSelectedMixer(number)) return 0;
        if (keep == 0) {
            if (const BYTE kind = cfg->MixerRegist.ModelKind) {
                InitMixerData(kind, 1);
                MakeDefaultImage();
            }
            InitMixerData(cfg->ModelKind, 1);
        }
        const int r = ConnectMixer(number, true);
        if (r == 3) {
            if (StartupDone) UpdateModeView();
            if (MessageDlg(LoadResStr(7002), mtWarning, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes) return 2;
            continue;
        }
        if (r == 2) return 0;
        return cfg->MixerRegist.ModelKind == MODEL_KIND_HV470 ? 3 : 1;
    }
}

int TFmMain::SetOnline() {
    if (Online()) return CONNECT_MODE_ONLINE;
    if (ConfirmSave() == 1) return 0;
    if (Clipboard) Clipboard->ClearUndoRecords();
    return GoOnline();
}

void TFmMain::SetOffline() {
    APP_CONFIG_DATA* cfg = GetAppData();
    if (cfg->ConnectMode == CONNECT_MODE_OFFLINE) {
        bool shown = false;
        for (IHvView* v : {Views[Hv470InputView], Views[Hv470BusView], Views[Hv470MatrixView], Views[Hv470CustomView],
                           Views[Hv470SingleInputView], Views[Hv470SingleBusView], Views[Hv470SingleMatrixView],
                           Views[Hv470SingleCustomView]})
            shown = shown || (v && v->IsViewShown());
        if (!shown) UpdateModeView();
        return;
    }
    if (Clipboard) Clipboard->ClearUndoRecords();
    if (cfg->ConnectNo != 0) DisconnectMixer();
    SetMeterActive(0);
    ResetMeterData();
    PaintMeterClear();
    cfg->ConnectMode = CONNECT_MODE_OFFLINE;
    if (ToolBar) ToolBar->ShowOffline();
    SetSendGridsMode(CONNECT_MODE_OFFLINE);
    if (FmCommMsg && FmCommMsg->Visible()) SetCommMsgResult(3);
    SetPermit();
}

// --- the connection -----------------------------------------------------------------------------

int TFmMain::ConnectMixer(int registNo, bool takeImage) {
    APP_CONFIG_DATA* cfg = GetAppData();
    THvMixerComm* link = GetMixerComm();
    // The way out of a failed sequence: the link closed, the repaint posting
    // and the wait window free again.
    const auto fail = [&] {
        if (Connected) DisconnectMixer();
        SetPaintMsgThread(0);
        if (FmCommMsg) FmCommMsg->ConnectBusy = 0;
    };
    try {
        if (FmCommWin) FmCommWin->HookCommLog();
        WriteLog(EV_MIXER_CONNECT, LOG_CAT_UI);
        StopPaintThrottle();
        SetPaintMsgThread(GetCurrentThreadId());
        if (FmCommMsg) FmCommMsg->ConnectBusy = 1;

        // A silent address keeps the connection attempt waiting for seconds:
        // the window goes on painting meanwhile.
        const MIXER_REGIST_INFO entry = cfg->MixerRegist;
        int r = 0;
        RunBesideUi([&] { r = link->Connect(ConnectAddress(entry), static_cast<WORD>(entry.TcpPort)); });
        if (r != 0) {
            fail();
            return 3;
        }

        Connected = 1;
        // The callbacks hold the window's handle, not the window: a message
        // to a window that has gone is dropped.
        const HWND self = Handle();
        linkTarget_ = self;
        link->OnModeStart = [self](USHORT mode, USHORT option, BOOL other) {
            PostModeStartTo(self, mode, option, other);
        };
        link->OnModeStop = [self](USHORT mode, USHORT option) { PostModeStopTo(self, mode, option); };
        link->OnMixerDisconnect = [self] { PostDisconnectTo(self); };
        link->OnLogDownloadEnd = [self](USHORT kind, USHORT result) { PostDownloadResTo(self, kind, result); };

        if (takeImage) {
            WriteLog(EV_UNIT_READ_OK, LOG_CAT_UI);
            RestoreMixerImage(registNo);
            const BYTE kind = cfg->MixerRegist.ModelKind;
            InitMixerData(kind, 1);
            cfg->ConnectNo = static_cast<BYTE>(registNo);
            {
                TDataCriticalSection scope(true);
                reinterpret_cast<BYTE*>(GetAppData2())[0] = kind;
            }
            cfg->ModelKind = kind;
            ChangeModel();
            if (Clipboard) {
                Clipboard->SetModelKind(cfg->ModelKind);
                Clipboard->ClearUndoRecords();
            }
        }

        link->OnConnectResult = [self](GE_MIXER_CONN_EVENT_TYPE event) { PostConnResTo(self, event); };
        // The answer comes as a login event; the repaint posting and the
        // wait window stay with the login until it ends.
        if (const DWORD sent = link->SendConnectReq(); sent == 0) return 1;
        else ShowCommError(static_cast<int>(sent));
        fail();
        return 3;
    } catch (...) {
        fail();
        return 2;
    }
}

int TFmMain::CloseLink() {
    // Closing waits for the link's threads to end, up to one of their read
    // timeouts: the window goes on painting meanwhile.
    int r = 0;
    RunBesideUi([&] { r = GetMixerComm()->Disconnect(true); });
    return r;
}

bool TFmMain::DisconnectMixer() {
    if (!Connected) return true;
    THvMixerComm* link = GetMixerComm();
    WriteLog(EV_MIXER_DISCONNECT, LOG_CAT_UI);
    WriteLog(EV_METER_STOP, LOG_CAT_UI);
    link->LevelMeterStop();
    WriteLog(EV_MONITOR_STOP, LOG_CAT_UI);
    link->MonitorStop();
    Connected = 0;
    if (const int r = CloseLink()) ShowCommError(r);
    SaveMixerData(false);
    link->OnModeStart = nullptr;
    link->OnModeStop = nullptr;
    link->OnMixerDisconnect = nullptr;
    link->OnLogDownloadEnd = nullptr;
    SetPermit();
    return true;
}

void TFmMain::SwitchMixer(int registNo) {
    APP_CONFIG_DATA* cfg = GetAppData();
    if (cfg->ConnectNo > 0) StoreMixerImage(cfg->ConnectNo);
    if (Online()) {
        if (cfg->ConnectNo != 0) DisconnectMixer();
        const int r = ConnectMixer(registNo, true);
        UpdateModeView();
        if (r != 1) {
            MessageDlg(LoadResStr(7001), mtWarning, TMsgDlgButtons() << mbOK, 0);
            SetOffline();
        }
        return;
    }
    ValidateMixer(registNo, false);
    UpdateModeView();
}

bool TFmMain::EvtRegistChange(TObject*, int, int, int kind, MIXER_REGIST_INFO* entry) {
    APP_CONFIG_DATA* cfg = GetAppData();
    if (cfg->ModelKind != MODEL_KIND_HV470 || !entry) return true;
    switch (kind) {
        case 3:
            cfg->MixerRegist = *entry;
            InitMixerData(cfg->ModelKind, 0);
            MakeDefaultImage();
            InitMixerData(cfg->ModelKind, 0);
            return true;
        case 5: {
            if (!Online()) return true;
            WriteLog(EV_UNIT_REGIST, LOG_CAT_UI);
            if (const DWORD r = GetMixerComm()->ModeChgSystemData(0)) {
                WriteLog(EV_UNIT_REGIST_NG, LOG_CAT_UI);
                ShowCommError(static_cast<int>(r));
                return false;
            }
            WriteLog(EV_UNIT_REGIST_OK, LOG_CAT_UI);
            WaitCommIdle();
            return true;
        }
        default: return kind != 0;
    }
}

// --- the link's callbacks -----------------------------------------------------------------------

bool TFmMain::PostModeStart(USHORT mode, USHORT option, BOOL other) {
    return PostModeStartTo(linkTarget_, mode, option, other);
}
bool TFmMain::PostModeStop(USHORT mode, USHORT option) { return PostModeStopTo(linkTarget_, mode, option); }
bool TFmMain::PostDisconnect() { return PostDisconnectTo(linkTarget_); }
bool TFmMain::PostDownloadRes(USHORT kind, USHORT result) { return PostDownloadResTo(linkTarget_, kind, result); }
bool TFmMain::PostConnRes(GE_MIXER_CONN_EVENT_TYPE event) { return PostConnResTo(linkTarget_, event); }
bool TFmMain::PostVerupRes(GE_MIXER_VERUP_EVENT_TYPE event) {
    return PostMessage(linkTarget_, WM_APP_VERUP_RES, 0, event);
}
bool TFmMain::PostPnotchRes(GE_MIXER_PNOTCH_EVENT_TYPE event) {
    return PostMessage(linkTarget_, WM_APP_PNOTCH_RES, 0, event);
}

// --- the link's messages ------------------------------------------------------------------------

void TFmMain::WMMSG_ModeStart(TMessage& Message) {
    const WORD mode = static_cast<WORD>(Message.WParam >> 16);
    const bool other = Message.LParam != 0;
    // What the PC was doing when the other party started: the end of the
    // mode change, which closes the wait window, clears it.
    const int interrupted = RunningOperation;
    // Another party's connection runs beside ours without the wait window.
    if (!(other && mode == kConnectMode)) {
        if (WaitCommIdle() == 0) return;
    }
    if (!other) return;
    if (interrupted == kOpPattern) MessageDlg(LoadResStr(7093), mtWarning, TMsgDlgButtons() << mbOK, 0);
    else if (interrupted == kOpEqLibrary || interrupted == kOpDynLibrary)
        MessageDlg(LoadResStr(7103), mtWarning, TMsgDlgButtons() << mbOK, 0);
}

void TFmMain::WMMSG_ModeStop(TMessage& Message) {
    RunningOperation = 0;
    SetCommMsgResult(1);
    if (static_cast<WORD>(Message.WParam >> 16) != kConnectMode) return;
    WriteLog(EV_METER_START, LOG_CAT_UI);
    if (const DWORD r = GetMixerComm()->LevelMeterStart()) ShowCommError(static_cast<int>(r));
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    UpdateModeView();
    WarnFactoryPasswords();
}

void TFmMain::WarnFactoryPasswords() {
    BYTE plain[32] = {};
    std::memcpy(plain, FactoryUnitPassword.data(), std::min(FactoryUnitPassword.size(), sizeof plain));
    BYTE factory[32] = {};
    if (AesEncrypt(plain, sizeof plain, factory, nullptr, 32) != 32) return;
    const GST_CMN_CURRENT_DATA_FMT_HV470* cur = GetCurDataHv470();
    for (int i = 0; i < 8; ++i) {
        const UNIT_INFO_HV470& unit = cur->PatchUnit.UnitInfo[i];
        if (unit.UnitNo == 0 || std::memcmp(unit.Password, factory, sizeof factory) != 0) continue;
        MessageDlg(FormatResStr(1997, i + 1), mtWarning, TMsgDlgButtons() << mbOK, 0);
        return;
    }
}

void TFmMain::WMMSG_Disconnect(TMessage& Message) {
    if (!Connected) return;
    if (FmCommMsg && FmCommMsg->Visible()) {
        // The loss is handled once the wait window has closed.
        if ((Message.WParam & 0xFFFF) == 0) SetCommMsgResult(3);
        PostMessage(Handle(), WM_APP_DISCONNECT, 1, 0);
        return;
    }
    WriteLog(EV_TCP_LOST, LOG_CAT_UI);
    SaveMixerData(false);
    CloseWindowsOnLinkLoss();
    if (FmCommMsg && FmCommMsg->ConnectBusy) {
        // A login in progress: a password dialog ends as cancelled, and the
        // login's own failure path takes the window offline.
        SetPasswdInputResult(mrCancel);
        return;
    }
    Connected = 0;
    if (const int r = CloseLink()) ShowCommError(r);
    MessageDlg(LoadResStr(7001), mtWarning, TMsgDlgButtons() << mbOK, 0);
    SetOffline();
}
