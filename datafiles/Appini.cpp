#include "Appini.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cstring>
#include <string>

#include "Datapath.h"
#include "Fileiocommon.h"
#include "Hvcrypt.h"
#include "IniFiles.h"
#include "Logcodes.h"
#include "SysUtils.h"

namespace {

const char kUtility[] = "Utility";
const char kMainWnd[] = "MainWnd";
const char kCipher[] = "Cipher";
const char kIniFileText[] = "INIファイル";

// The external program entry's fields, their keys and their sizes.
struct TExtAppField {
    const char* key;
    size_t offset;
    size_t size;  // the field; the text takes at most size - 1 bytes
};
constexpr TExtAppField kExtAppFields[] = {
    {"Title", offsetof(EXT_APP_DATA, Title), sizeof(EXT_APP_DATA::Title)},
    {"App", offsetof(EXT_APP_DATA, App), sizeof(EXT_APP_DATA::App)},
    {"Dir", offsetof(EXT_APP_DATA, Dir), sizeof(EXT_APP_DATA::Dir)},
    {"Args", offsetof(EXT_APP_DATA, Args), sizeof(EXT_APP_DATA::Args)},
};

UnicodeString ExtAppSection(unsigned n) { return Format("ExtApp%u", n); }

UnicodeString LoadCp932(const char* field, size_t size) { return Cp932ToUnicode(field, strnlen(field, size)); }

// Stores a text of the file as the file will give it back after a save: up
// to its first NUL, cut to the field, and without the spaces and control
// characters at either end that the reader trims (a cut can leave some).
void StoreSettingText(char* field, size_t size, UnicodeString text) {
    if (const int nul = text.Pos(UnicodeString(QString(QChar(0))))) text = text.SubString(1, nul - 1);
    StoreCp932(field, size, text.Trim());
    for (size_t n = strnlen(field, size); n > 0 && static_cast<unsigned char>(field[n - 1]) <= ' ';) field[--n] = 0;
}

// The size of the whole desktop (all screens); false without screens.
bool DesktopSize(int& width, int& height) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QRect all;
    for (QScreen* s : QGuiApplication::screens()) all = all.united(s->geometry());
    if (all.isEmpty()) return false;
    width = all.width();
    height = all.height();
    return true;
}

}  // namespace

int LoadAppIni(APP_CONFIG_DATA* cfg, TWindowPlacement* wp) {
    *wp = {0, 0, DEFAULT_WINDOW_WIDTH, DEFAULT_WINDOW_HEIGHT, 0};
    cfg->AutoConnect = 0;
    cfg->DebugFlag = 0;

    const UnicodeString path = GetIniFilePath();
    if (path.IsEmpty()) {
        FileLog(EV_FILE_READ_NG);
        return FILE_RES_ALLOC;
    }
    const bool existed = FileExists(path);
    try {
        TMemIniFile ini(path);
        const int autoConnect = ini.ReadInteger(kUtility, "AutoConnect", 0);
        const int debugFlag = ini.ReadInteger(kUtility, "DebugFlag", 0);
        cfg->AutoConnect = autoConnect == 1 ? 1 : 0;  // anything but 0 or 1 reads as 0
        cfg->DebugFlag = debugFlag >= 0 && debugFlag <= 0xFF ? static_cast<BYTE>(debugFlag) : 0;
        for (unsigned n = 1; n <= 8; ++n) {
            auto* entry = reinterpret_cast<char*>(&cfg->ExtApp[n - 1]);
            for (const TExtAppField& f : kExtAppFields)
                StoreSettingText(entry + f.offset, f.size, ini.ReadString(ExtAppSection(n), f.key, ""));
        }
        // The cipher keys are settings; a site that changes them sets all three
        // in the section "Cipher". Absent keys keep the values files and
        // devices were written with; a set of the wrong lengths is ignored.
        TCipherKeys keys = GetCipherKeys();
        keys.Key16 = ini.ReadString(kCipher, "DataFileKey", UnicodeString(keys.Key16)).ToUtf8();
        keys.Key32 = ini.ReadString(kCipher, "PasswordKey", UnicodeString(keys.Key32)).ToUtf8();
        keys.Iv32 = ini.ReadString(kCipher, "PasswordIv", UnicodeString(keys.Iv32)).ToUtf8();
        if (!SetCipherKeys(keys)) FileLog(EV_FILE_READ_NG);
        wp->Left = ini.ReadInteger(kMainWnd, "Left", 0);
        wp->Top = ini.ReadInteger(kMainWnd, "Top", 0);
        wp->Width = ini.ReadInteger(kMainWnd, "Width", DEFAULT_WINDOW_WIDTH);
        wp->Height = ini.ReadInteger(kMainWnd, "Height", DEFAULT_WINDOW_HEIGHT);
        const int state = ini.ReadInteger(kMainWnd, "State", 0);
        wp->State = state == WINDOW_STATE_MAXIMIZED ? WINDOW_STATE_MAXIMIZED : 0;
    } catch (const std::exception&) {
        FileLog(EV_FILE_READ_NG);
        return FILE_RES_OPEN;
    }
    FileLog(EV_FILE_READ_OK, kIniFileText);

    // A window that would open off the desktop opens at its top left corner.
    int desktopWidth = 0, desktopHeight = 0;
    const long long right = static_cast<long long>(wp->Left) + wp->Width;
    const long long bottom = static_cast<long long>(wp->Top) + wp->Height;
    if (right < 1 || bottom < 1 ||
        (DesktopSize(desktopWidth, desktopHeight) && (wp->Left >= desktopWidth || wp->Top >= desktopHeight))) {
        wp->Left = 0;
        wp->Top = 0;
    }
    // No size (or a negative one) opens with the default size.
    if (wp->Width < 1) wp->Width = DEFAULT_WINDOW_WIDTH;
    if (wp->Height < 1) wp->Height = DEFAULT_WINDOW_HEIGHT;

    if (!existed) SaveAppIni(cfg, wp);
    return FILE_RES_OK;
}

int SaveAppIni(const APP_CONFIG_DATA* cfg, const TWindowPlacement* wp) {
    const UnicodeString path = GetIniFilePath();
    if (const int rc = PrepareSavePath(path)) return rc;
    LogWriteTarget(path);
    if (IsReadOnlyFile(path)) {  // the operator protected it
        FileLog(EV_FILE_WRITE_NG);
        return FILE_RES_CREATE;
    }
    try {
        TMemIniFile ini(path);
        ini.WriteInteger(kUtility, "AutoConnect", cfg->AutoConnect);
        ini.WriteInteger(kUtility, "ConnectMode", cfg->ConnectMode);
        ini.WriteInteger(kUtility, "ConnectNo", cfg->ConnectNo);
        for (unsigned n = 1; n <= 8; ++n) {
            const auto* entry = reinterpret_cast<const char*>(&cfg->ExtApp[n - 1]);
            for (const TExtAppField& f : kExtAppFields)
                ini.WriteString(ExtAppSection(n), f.key, LoadCp932(entry + f.offset, f.size));
        }
        ini.WriteInteger(kMainWnd, "Left", wp->Left);
        ini.WriteInteger(kMainWnd, "Top", wp->Top);
        ini.WriteInteger(kMainWnd, "Width", wp->Width);
        ini.WriteInteger(kMainWnd, "Height", wp->Height);
        ini.WriteInteger(kMainWnd, "State", wp->State);
        try {
            ini.UpdateFile();
        } catch (const std::exception&) {
            FileLog(EV_FILE_WRITE_NG);
            return FILE_RES_WRITE;
        }
    } catch (const std::exception&) {
        FileLog(EV_FILE_WRITE_NG);
        return FILE_RES_OPEN;
    }
    FileLog(EV_FILE_WRITE_OK, kIniFileText);
    return FILE_RES_OK;
}
