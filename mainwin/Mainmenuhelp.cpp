// The Help menu's table and its commands: the manual beside the program,
// opened with the desktop's viewer, and the version window.
#include <memory>

#include "Dialogs.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Library.h"
#include "Main.h"
#include "Shell.h"
#include "SysUtils.h"
#include "Versionwin.h"

namespace {

constexpr const char* kManualName = "ZQ-HV470_Manual.pdf";

// clang-format off
const TMenuRow kHelpMenu[] = {
    {.depth = 0, .name = "UIMenuHelp", .text = 1846},
    {.depth = 1, .name = "UIMenuHelpContent", .text = 1847, .run = Command<&TFmMain::UIMenuHelpContentClick>},
    Separator(1, "N11"),
    {.depth = 1, .name = "UIMenuHelpAbout", .text = 1848, .run = Command<&TFmMain::UIMenuHelpAboutClick>},
};
// clang-format on

}  // namespace

std::span<const TMenuRow> HelpMenuRows() { return kHelpMenu; }

void TFmMain::UIMenuHelpContentClick(TObject*) {
    const UnicodeString folder = ExtractFilePath(UnicodeString(GetProgramPath().c_str()));
    const UnicodeString manual = folder + kManualName;
    if (!FileExists(manual)) {
        MessageDlg(LoadResStr(7140), mtWarning, TMsgDlgButtons() << mbOK, 0);
        return;
    }
    OpenWithDesktopViewer(manual, folder);
}

void TFmMain::UIMenuHelpAboutClick(TObject*) {
    std::unique_ptr<TFmVersionWin> window(NewForm<TFmVersionWin>(this));
    VersionWindow = window.get();
    const uint8_t* version = GetConsoleVersion();
    bool unknown = true;
    for (int i = 0; i < 5; ++i) unknown = unknown && version[i] == 0;
    if (unknown) {
        // Offline the link refuses the request and nothing arrives.
        THvMixerComm* link = GetMixerComm();
        const HWND self = Handle();
        link->OnUpgradeResult = [self](GE_MIXER_VERUP_EVENT_TYPE event) {
            PostMessage(self, WM_APP_VERUP_RES, 0, event);
        };
        link->SendFirmVersionReq();
    }
    window->ShowModal();
    VersionWindow = nullptr;
}
