// The Tool menu's commands for the registration windows of the operation
// units, the external devices and the external programs, and the start of a
// registered program.
#include <cstdio>

#include "Appregisteditwin.h"
#include "Appregistwin.h"
#include "Dialogs.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Machineregistwin.h"
#include "Main.h"
#include "Maintoolpnl.h"
#include "Mxrunitregistwin.h"
#include "Shell.h"

void TFmMain::UIMenuToolRegFaderUnitClick(TObject*) {
    // The window lists the units as it is made: it takes the factory
    // password it compares with at once.
    auto* window = NewForm<TFmMxrUnitRegistWin>(this, 0, FactoryUnitPassword);
    MxrUnitRegistWindow = window;
    window->OnChangeMixer = [this](TObject* s, int pre, int post, int kind, MIXER_REGIST_INFO* info) {
        return EvtRegistChange(s, pre, post, kind, info);
    };
    window->ShowModal();
    if (ToolBar) ToolBar->RefreshMixerList();
    FreeWindow(MxrUnitRegistWindow);
}

void TFmMain::UIMenuToolRegExternalDeviceClick(TObject*) {
    auto* window = NewForm<TFmMachineRegistWin>(this);
    MachineRegistWindow = window;
    window->ShowModal();
    if (ToolBar) ToolBar->RefreshMixerList();
    FreeWindow(MachineRegistWindow);
}

void TFmMain::UIMenuToolRegappClick(TObject*) {
    auto* window = NewForm<TFmAppRegistWin>(this);
    AppRegistWindow = window;
    window->ShowModal();
    FreeWindow(AppRegistWindow);
}

void TFmMain::UpdateRunAppItems() {
    const APP_CONFIG_DATA* app = GetAppData();
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "UIMenuToolRunApp%d", i + 1);
        TMenuItem* item = Menus.Item(name);
        if (!item) return;
        const EXT_APP_DATA& e = app->ExtApp[i];
        const bool filled = e.Title[0] != 0 && e.App[0] != 0;
        const UnicodeString title = EntryText(e.Title, sizeof e.Title);
        item->SetCaption(filled ? UnicodeString().sprintf("&%d ", i + 1) + title : UnicodeString());
        item->SetVisible(filled);
        item->Tag = i;
    }
}

void TFmMain::RunApp(int index) {
    if (index < 0 || index > 7) return;
    const EXT_APP_DATA& e = GetAppData()->ExtApp[index];
    const UnicodeString program = EntryText(e.App, sizeof e.App);
    const UnicodeString args = EntryText(e.Args, sizeof e.Args);
    const UnicodeString folder = EntryText(e.Dir, sizeof e.Dir);
    // The entries come from a settings file in a folder every user of the PC
    // may write: what runs is shown to the operator before it first runs and
    // again whenever the entry changed, and it runs through no shell.
    const UnicodeString line = args.IsEmpty() ? program : program + " " + args;
    const UnicodeString confirmed = line + UnicodeString(u'\n') + folder;
    if (ConfirmedApp[index] != confirmed) {
        const UnicodeString text = FormatResStr(9101, line.ToUtf8().c_str(), folder.ToUtf8().c_str());
        if (MessageDlg(text, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes) return;
        ConfirmedApp[index] = confirmed;
    }
    StartDetached(program, folder, SplitArgumentText(args));
}
