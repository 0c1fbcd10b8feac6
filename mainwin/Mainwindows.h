// The windows that the main window's commands open (dialogs, the system
// settings window, the graphic EQ, P-NOTCH and update windows), and the
// registry that looks after them.
//
// Each window is a field below, set while the window exists and null
// otherwise, and a row of the registry (Mainwindows.cpp) that says what
// keeps it open: the right it needs, the model kinds whose rights refresh
// looks at it, and whether a lost connection closes it. The main window's
// destructor, its rights refresh and its handling of a lost connection loop
// over the rows; the command that opens a window sets its field and, when
// it is done with the window, frees it with FreeWindow.
#pragma once

#include <span>

#include "Forms.h"
#include "Permission.h"
#include "Windows.h"

class TFmVersionWin;
class TFmLogDownloadWin;

class TCommandWindows {
public:
    // The dialogs of the menu commands while they are shown.
    TCustomForm* AppRegistWindow = nullptr;
    TCustomForm* ClearWindow = nullptr;
    TCustomForm* MtxLabelWindow = nullptr;
    TCustomForm* Hv470MtxLabelWindow = nullptr;
    TCustomForm* MxrRegistWindow = nullptr;
    TCustomForm* MxrUnitRegistWindow = nullptr;
    TCustomForm* MachineRegistWindow = nullptr;
    TCustomForm* PasteWindow = nullptr;
    TCustomForm* PtnReadWindow = nullptr;
    TCustomForm* PtnWriteWindow = nullptr;
    // The firmware update window while it is shown.
    TCustomForm* UpgradeWindow = nullptr;
    TCustomForm* PtnExportWindow = nullptr;
    TCustomForm* PtnImportWindow = nullptr;
    // The system settings window, kept once made, and the model kind it was
    // made for (255 none).
    TCustomForm* UtilityWindow = nullptr;
    BYTE UtilityModel = 255;
    TFmVersionWin* VersionWindow = nullptr;
    // The P-NOTCH measurement progress while it is shown.
    TCustomForm* DnotchWindow = nullptr;
    // The graphic EQ window while it exists.
    TCustomForm* GeqWindow = nullptr;
    // The operation-log download dialog while a download runs.
    TFmLogDownloadWin* LogDownloadWindow = nullptr;

    // Frees every window that exists, in the order of the rows.
    void FreeCommandWindows();
    // The rights refresh: each window of the model kind's rows whose right
    // is gone is closed, or freed where its row says so.
    void CloseWindowsWithoutRight(BYTE modelKind);
    // The connection is lost: the rows that say so close their windows.
    void CloseWindowsOnLinkLoss();
};

// Frees a window and forgets it.
template <class W>
void FreeWindow(W*& window) {
    delete window;
    window = nullptr;
}

// The model kinds whose rights refresh looks at a window.
enum class TWindowModels : unsigned char { Any, Hv470, NotHv470 };
// What the loss of a right does to a window: closes it (a modal dialog ends
// and its command frees it) or frees it at once.
enum class TRightLoss : unsigned char { Close, Free };

// What keeps a window open.
struct TWindowKeep {
    int right = kNoRight;
    TWindowModels models = TWindowModels::Any;
    TRightLoss rightLoss = TRightLoss::Close;
    // What a lost connection does to the window; null leaves it.
    void (*linkLoss)(TCustomForm& window) = nullptr;
};

// The usual answer to a lost connection: a shown window is closed.
void CloseWhenShown(TCustomForm& window);

struct TCommandWindowRow {
    TCustomForm* (*window)(TCommandWindows& windows);
    void (*forget)(TCommandWindows& windows);
    TWindowKeep keep;
};

// The row of a field: CommandWindow<&TCommandWindows::PasteWindow>({.right = ...}).
template <auto Field>
TCustomForm* CommandWindowOf(TCommandWindows& w) {
    return w.*Field;
}
template <auto Field>
void ForgetCommandWindow(TCommandWindows& w) {
    w.*Field = nullptr;
}
template <auto Field>
constexpr TCommandWindowRow CommandWindow(TWindowKeep keep = {}) {
    return {&CommandWindowOf<Field>, &ForgetCommandWindow<Field>, keep};
}

// The registry's rows.
std::span<const TCommandWindowRow> CommandWindowRows();
