// The login after the connect request: each answer of the mixer arrives as a
// login event, and the window sets the first password, authenticates with
// the stored password or asks the operator for one, reconnects after a typed
// password, starts the initial synchronisation, confirms password changes,
// and goes offline on every failure.
#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

#include "Apppasswdinputwin.h"
#include "Commmsg.h"
#include "Errorbox.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvcrypt.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Mainlink.h"
#include "Paintmsg.h"
#include "Setdata.h"

namespace {

// Clears a buffer that held a password; the compiler may not drop the writes.
void Wipe(void* p, size_t n) {
    volatile BYTE* b = static_cast<volatile BYTE*>(p);
    while (n--) *b++ = 0;
}

// The stored login password deciphered: its bytes up to the first zero byte
// in a fresh zero-filled buffer. False when none is stored.
bool StoredPlain(BYTE (&plain)[32]) {
    const GST_CMN_SYSTEM_DATA_FMT_HV470* sys = GetSysDataHv470();
    std::memset(plain, 0, sizeof plain);
    if (sys->StoredPassword[0] == 0) return false;
    BYTE deciphered[32];
    if (AesDecrypt(sys->StoredPassword, 32, deciphered, nullptr, 32) != 32) return false;
    BYTE* end = std::find(std::begin(deciphered), std::end(deciphered), BYTE(0));
    std::copy(deciphered, end, plain);
    Wipe(deciphered, sizeof deciphered);
    return true;
}

// Stores a typed password, enciphered, as the login password.
void StoreTypedPassword(const UnicodeString& text) {
    BYTE plain[32], cipher[32];
    PasswordBuffer(text, plain);
    if (AesEncrypt(plain, 32, cipher, nullptr, 32) == 32) SetStoredPassword(SETTER_WRITE, cipher);
    Wipe(plain, sizeof plain);
}

}  // namespace

void PasswordBuffer(const UnicodeString& text, BYTE (&plain)[32]) {
    std::memset(plain, 0, sizeof plain);
    std::string bytes = UnicodeToCp932(text);
    std::memcpy(plain, bytes.data(), std::min(bytes.size(), sizeof plain));
    Wipe(bytes.data(), bytes.size());
}

void BuildPasswordBlock(const BYTE (&plain)[32], BYTE (&block)[68]) {
    std::memset(block, 0, sizeof block);
    // The check word covers bytes 24..63 with the plain password in place.
    std::memcpy(block + kPasswordBlockCipherAt, plain, 32);
    const DWORD crc = Crc32(block + 24, 40);
    BYTE cipher[32] = {};
    AesEncrypt(plain, 32, cipher, nullptr, 32);
    std::memcpy(block + kPasswordBlockCipherAt, cipher, 32);
    std::memcpy(block + kPasswordBlockCrcAt, &crc, sizeof crc);
}

void BuildAuthenticateBlock(const BYTE (&plain)[32], const BYTE (&challenge)[8], BYTE (&block)[88]) {
    std::memset(block, 0, sizeof block);
    BYTE input[41];
    std::memcpy(input, plain, 32);
    input[32] = ':';
    std::memcpy(input + 33, challenge, 8);
    Sha256Hex(input, sizeof input, reinterpret_cast<char*>(block + 24));
    Wipe(input, sizeof input);
}

// --- the password dialog ------------------------------------------------------------------------

bool TFmMain::InputPassword(const UnicodeString& title) {
    TFmAppPasswdInputWin* dialog = FmAppPasswdInputWin;
    if (!dialog) return false;
    if (dialog->Visible()) return true;
    dialog->UpdateShow(0);
    if (title != "0") dialog->SetTitle(title);
    return dialog->ShowModal() == mrOk;
}

bool TFmMain::InputNewPassword() {
    TFmAppPasswdInputWin* dialog = FmAppPasswdInputWin;
    if (!dialog) return false;
    if (dialog->Visible()) return true;
    dialog->UpdateShow(1);
    return dialog->ShowModal() == mrOk;
}

void TFmMain::SetPasswdInputResult(int result) {
    if (FmAppPasswdInputWin && FmAppPasswdInputWin->Visible()) FmAppPasswdInputWin->SetModalResult(result);
}

// --- the login events ---------------------------------------------------------------------------

void TFmMain::LoginFailed() {
    firstPasswordTyped_ = false;
    DisconnectMixer();
    SetPermit();
    SetPaintMsgThread(0);
    if (FmCommMsg) FmCommMsg->ConnectBusy = 0;
    RunningOperation = 0;
    GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    UpdateModeView();
}

// The HV470's records never carry the system data's rights flag, and the
// older family's system record, which has one, never travels (the link
// synchronises the HV470's records whatever the model), so left as it is
// the flag would keep every editing right of an online console refused. The
// mixer's acceptance of the login is what grants the PC its rights; the
// logged-in user's level still decides which.
void TFmMain::GrantLoggedInRights() {
    TDataCriticalSection scope(true);
    OpenFamily().setRightsFlag(1);
}

void TFmMain::WMMSG_ProcConnRes(TMessage& Message) {
    THvMixerComm* link = GetMixerComm();
    link->CommLog("WMMSG_ProcConnRes is excuted \r\n");
    // A first password counts as the operator's only for the answer of the
    // connection it was typed for.
    const bool typed = std::exchange(firstPasswordTyped_, false);
    const auto failed = [&](DWORD code) {
        ShowCommError(static_cast<int>(code));
        LoginFailed();
    };
    // A typed password is stored first, then used from the store by the
    // login of a new connection.
    const auto reconnect = [&] {
        if (ConnectMixer(1, false) != 1) LoginFailed();
    };
    const auto askAndReconnect = [&] {
        if (!InputPassword("0")) {
            LoginFailed();
            return;
        }
        StoreTypedPassword(FmAppPasswdInputWin->GetPasswd());
        reconnect();
    };

    BYTE plain[32];
    switch (static_cast<int>(Message.LParam & 0xFF)) {
        case GE_MIXER_CONN_EVENT_FIRST_PASSWORD:
            link->CommLog("WMMSG_ProcConnRes 初回パスワード設定 \r\n");
            // Only a password the operator has just typed for this mixer
            // becomes its first password, never one stored before.
            if (typed && StoredPlain(plain)) {
                BYTE block[68];
                BuildPasswordBlock(plain, block);
                Wipe(plain, sizeof plain);
                if (const DWORD r = link->SendInitPassword(block)) failed(r);
                return;
            }
            CloseLink();
            if (!InputNewPassword()) {
                LoginFailed();
                return;
            }
            StoreTypedPassword(FmAppPasswdInputWin->GetPasswd());
            firstPasswordTyped_ = true;
            reconnect();
            return;
        case GE_MIXER_CONN_EVENT_INIT_PASSWORD_OK:
            link->CommLog("WMMSG_ProcConnRes 初回パスワード設定成功 \r\n");
            if (const DWORD r = link->SendConnectReq()) failed(r);
            return;
        case GE_MIXER_CONN_EVENT_INIT_PASSWORD_NG: {
            link->CommLog("WMMSG_ProcConnRes 初回パスワード設定失敗 \r\n");
            const BYTE none[32] = {};
            SetStoredPassword(SETTER_WRITE, none);
            if (const DWORD r = link->SendConnectReq()) failed(r);
            return;
        }
        case GE_MIXER_CONN_EVENT_PASSWORD_REQUEST:
            link->CommLog("WMMSG_ProcConnRes パスワード入力 \r\n");
            // The label only: the password itself is never written to a log.
            link->CommLog("パスワード: \r\n");
            if (StoredPlain(plain)) {
                BYTE challenge[8], block[88];
                std::memcpy(challenge, GetSysDataHv470()->ConnectResData, sizeof challenge);
                BuildAuthenticateBlock(plain, challenge, block);
                Wipe(plain, sizeof plain);
                if (const DWORD r = link->SendAuthenticateReq(block)) failed(r);
                return;
            }
            CloseLink();
            askAndReconnect();
            return;
        case GE_MIXER_CONN_EVENT_AUTHENTICATE_NG:
            link->CommLog("WMMSG_ProcConnRes 認証失敗 \r\n");
            MessageDlg(LoadResStr(7173), mtError, TMsgDlgButtons() << mbOK, 0);
            CloseLink();
            askAndReconnect();
            return;
        case GE_MIXER_CONN_EVENT_AUTHENTICATE_OK:
            link->CommLog("WMMSG_ProcConnRes パスワード認証成功 \r\n");
            if (const DWORD r = link->ModeChgConnect()) return failed(r);
            WriteLog(EV_MONITOR_START, LOG_CAT_UI);
            if (const DWORD r = link->MonitorStart()) return failed(r);
            GrantLoggedInRights();
            SetPermit();
            SetPaintMsgThread(0);
            if (FmCommMsg) FmCommMsg->ConnectBusy = 0;
            WaitCommIdle();
            return;
        case GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_OK:
            SetStoredPassword(SETTER_WRITE, PendingPassword);
            Wipe(PendingPassword, sizeof PendingPassword);
            MessageDlg(LoadResStr(7175), mtInformation, TMsgDlgButtons() << mbOK, 0);
            return;
        case GE_MIXER_CONN_EVENT_CHANGE_PASSWORD_NG:
            MessageDlg(LoadResStr(7174), mtError, TMsgDlgButtons() << mbOK, 0);
            // The change is asked for again; the connection stays.
            ChangePassword();
            return;
        case GE_MIXER_CONN_EVENT_CONNECTION_LIMIT:
            MessageDlg(LoadResStr(7005), mtError, TMsgDlgButtons() << mbOK, 0);
            LoginFailed();
            return;
        case GE_MIXER_CONN_EVENT_STATUS1:
            // The mixer refused the connection: without the way out, the
            // window would keep the repaint posting and never go offline.
            MessageDlg(LoadResStr(7001), mtWarning, TMsgDlgButtons() << mbOK, 0);
            LoginFailed();
            return;
        default: return;
    }
}
