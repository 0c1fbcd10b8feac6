// The external programs of the Tool menu (Mainrunapp.h).
#include "Mainrunapp.h"

#include <cstdio>

#include "Appregisteditwin.h"
#include "Dialogs.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Mainmenu.h"
#include "Shell.h"

void TExternalPrograms::UpdateItems(const TCommandMenus& menus) const {
    const APP_CONFIG_DATA* app = GetAppData();
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "UIMenuToolRunApp%d", i + 1);
        TMenuItem* item = menus.Item(name);
        if (!item) return;
        const EXT_APP_DATA& e = app->ExtApp[i];
        const bool filled = e.Title[0] != 0 && e.App[0] != 0;
        const UnicodeString title = EntryText(e.Title, sizeof e.Title);
        item->SetCaption(filled ? UnicodeString().sprintf("&%d ", i + 1) + title : UnicodeString());
        item->SetVisible(filled);
        item->Tag = i;
    }
}

void TExternalPrograms::Run(int index) {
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
    if (confirmed_[index] != confirmed) {
        const UnicodeString text = FormatResStr(9101, line.ToUtf8().c_str(), folder.ToUtf8().c_str());
        if (MessageDlg(text, mtConfirmation, TMsgDlgButtons() << mbYes << mbNo, 0) != mrYes) return;
        confirmed_[index] = confirmed;
    }
    StartDetached(program, folder, SplitArgumentText(args));
}
