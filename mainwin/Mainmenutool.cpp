// The Tool menu's table, its opening rule (the lock marks from the mixer's
// lock state, the items of the registered external programs) and the tool
// commands: mixer registration, the panel lock, the PC's network adapter and
// the external programs. The system settings command is Mainutility.cpp's.
#include <arpa/inet.h>

#include <memory>

#include "Dialogs.h"
#include "Getdata.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Main.h"
#include "Maintoolpnl.h"
#include "Mxrregistwin.h"
#include "Nicselectwin.h"
#include "Permission.h"
#include "Setdata.h"
#include "Shell.h"
#include "SysUtils.h"

namespace {

constexpr DWORD EV_NIC_CHANGE = 0x01010900;
constexpr DWORD EV_TOOL_LOCK = 0x01010908;
constexpr int kProgramItems = 8;

bool Online(TFmMain&) { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }
bool Offline(TFmMain& f) { return !Online(f); }
bool NotHv470(TFmMain&) { return GetAppData()->ModelKind != MODEL_KIND_HV470; }

constexpr TShow S = TShow::Show, H = TShow::Hide;
constexpr TMenuMark kLock = TMenuMark::Lock;

// One row per line. The rows whose windows are not in the program yet have
// no command and stay hidden (the operation unit and external device
// registrations, the channel labels, the program registration, the version-up).
// clang-format off
const TMenuRow kToolMenu[] = {
    {.depth = 0, .name = "UIMenuTool", .text = 1836, .run = Command<&TFmMain::UIMenuToolClick>},
    {.depth = 1, .name = "UIMenuToolRegDevice", .text = 1837, .enable = EnabledBy(kOpDeviceRegist)},
    {.depth = 2, .name = "UIMenuToolRegMixer", .text = 1855, .run = Command<&TFmMain::UIMenuToolRegMixerClick>},
    {.depth = 2, .name = "UIMenuToolRegFaderUnit", .text = 1856},
    {.depth = 2, .name = "UIMenuToolRegExternalDevice", .text = 1857},
    Separator(1, "N6"),
    {.depth = 1, .name = "UIMenuToolUtility", .text = 1838, .run = Command<&TFmMain::UIMenuToolUtilityClick>, .enable = EnabledBy(kOpSystemSettings)},
    Separator(1, "N7"),
    {.depth = 1, .name = "UIMenuToolLockUnit", .text = 1854, .enable = EnabledWhen(Online)},
    {.depth = 2, .name = "UIMenuToolLock", .text = 1865, .run = Command<&TFmMain::UIMenuToolLockClick>, .mark = kLock},
    {.depth = 2, .name = "UIMenuToolUnlock", .text = 1866, .run = Command<&TFmMain::UIMenuToolUnlockClick>, .mark = kLock},
    Separator(1, "N16"),
    {.depth = 1, .name = "UIMenuToolMtrxLabel", .text = 1839, .enable = EnabledBy(kOpMatrixLabels, NotHv470), .show = {H, H, H, H}},
    Separator(1, "N8"),
    {.depth = 1, .name = "UIMenuToolNic", .text = 1851, .run = Command<&TFmMain::UIMenuToolNicClick>, .enable = EnabledWhen(Offline), .show = {S, H, S, H}},
    Separator(1, "N9"),
    {.depth = 1, .name = "UIMenuToolRegapp", .text = 1844, .enable = EnabledBy(kOpAppRegist)},
    Separator(1, "N10"),
    {.depth = 1, .name = "UIMenuToolRunApp1", .design = "app1", .run = Command<&TFmMain::UIMenuToolRunApp1Click>},
    {.depth = 1, .name = "UIMenuToolRunApp2", .design = "app2", .run = Command<&TFmMain::UIMenuToolRunApp2Click>},
    {.depth = 1, .name = "UIMenuToolRunApp3", .design = "app3", .run = Command<&TFmMain::UIMenuToolRunApp3Click>},
    {.depth = 1, .name = "UIMenuToolRunApp4", .design = "app4", .run = Command<&TFmMain::UIMenuToolRunApp4Click>},
    {.depth = 1, .name = "UIMenuToolRunApp5", .design = "app5", .run = Command<&TFmMain::UIMenuToolRunApp5Click>},
    {.depth = 1, .name = "UIMenuToolRunApp6", .design = "app6", .run = Command<&TFmMain::UIMenuToolRunApp6Click>},
    {.depth = 1, .name = "UIMenuToolRunApp7", .design = "app7", .run = Command<&TFmMain::UIMenuToolRunApp7Click>},
    {.depth = 1, .name = "UIMenuToolRunApp8", .design = "app8", .run = Command<&TFmMain::UIMenuToolRunApp8Click>},
    Separator(1, "N20"),
    {.depth = 1, .name = "UIMenuToolVerup", .text = 1867, .enable = EnabledBy(kOpVersionUp)},
};
// clang-format on

// A text field of the settings record, read no further than its size.
UnicodeString FieldText(const char* field, size_t size) { return Cp932ToUnicode(field, size); }

UnicodeString DottedAddress(DWORD address) {
    return UnicodeString().sprintf("%u.%u.%u.%u", unsigned(address >> 24 & 0xFF), unsigned(address >> 16 & 0xFF),
                                   unsigned(address >> 8 & 0xFF), unsigned(address & 0xFF));
}

}  // namespace

std::span<const TMenuRow> ToolMenuRows() { return kToolMenu; }

void TFmMain::UIMenuToolClick(TObject*) {
    Menus.Open(*this, kToolMenu);
    const APP_CONFIG_DATA* cfg = GetAppData();
    if (cfg->ConnectMode == CONNECT_MODE_ONLINE) {
        switch (GetCurDataHv470()->ToolLock) {
            case 0: CheckNamedItem("UIMenuToolUnlock"); break;
            case 1: CheckNamedItem("UIMenuToolLock"); break;
            default: break;
        }
    }
    // The program items: one per registered entry with a title and a program.
    TMenuItem* first = Menus.Item("UIMenuToolRunApp1");
    TMenuItem* tool = Menus.Item("UIMenuTool");
    if (!first || !tool) return;
    const int at = tool->IndexOf(first);
    if (at < 0) return;
    for (int i = 0; i < kProgramItems && at + i < tool->Count(); ++i) {
        TMenuItem* item = tool->Items(at + i);
        const EXT_APP_DATA& app = cfg->ExtApp[i];
        const UnicodeString title = FieldText(app.Title, sizeof app.Title);
        const bool used = !title.IsEmpty() && !FieldText(app.App, sizeof app.App).IsEmpty();
        item->SetCaption(used ? UnicodeString().sprintf("&%d %s", i + 1, title.ToUtf8().c_str()) : UnicodeString());
        item->SetVisible(used);
        item->Tag = i;
    }
    Menus.TidySeparators(kToolMenu);
}

void TFmMain::UIMenuToolRegMixerClick(TObject*) {
    std::unique_ptr<TFmMxrRegistWin> dialog(NewForm<TFmMxrRegistWin>(this, 0));
    MxrRegistWindow = dialog.get();
    dialog->OnChangeMixer = [this](TObject* s, int pre, int post, int kind, MIXER_REGIST_INFO* e) {
        return EvtRegistChange(s, pre, post, kind, e);
    };
    dialog->SetConnectInfo(RegistContext);
    dialog->ShowModal();
    MxrRegistWindow = nullptr;
    if (ToolBar) ToolBar->RefreshMixerList();
}

void TFmMain::UIMenuToolLockClick(TObject*) {
    WriteLog(EV_TOOL_LOCK, LOG_CAT_UI, "LOCK");
    CheckNamedItem("UIMenuToolLock");
    if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) SetToolLock(GetAppData()->ConnectMode, 1);
}

void TFmMain::UIMenuToolUnlockClick(TObject*) {
    WriteLog(EV_TOOL_LOCK, LOG_CAT_UI, "UNLOCK");
    CheckNamedItem("UIMenuToolUnlock");
    if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) SetToolLock(GetAppData()->ConnectMode, 0);
}

void TFmMain::UIMenuToolNicClick(TObject*) {
    APP_CONFIG_DATA* cfg = GetAppData();
    if (cfg->ModelKind != MODEL_KIND_HV470) return;
    THvMixerComm* link = GetMixerComm();
    std::unique_ptr<TFmNicSelectWin> dialog(NewForm<TFmNicSelectWin>(this));
    if (const DWORD now = link->LocalIPAddr) dialog->SetSelIP(DottedAddress(now));
    if (dialog->ShowModal() != mrOk) return;
    // "0" (no adapter chosen) parses to the address 0: none.
    const std::string text = UnicodeToCp932(dialog->GetSelIP());
    const DWORD chosen = ntohl(inet_addr(text.c_str()));
    link->LocalIPAddr = chosen;
    if (cfg->LocalIpAddr != chosen) {
        UpdateCaption();
        WriteLog(EV_NIC_CHANGE, LOG_CAT_UI);
        link->RefreshNicInfo();
    }
    cfg->LocalIpAddr = chosen;
}

void TFmMain::UIMenuToolRunApp1Click(TObject*) { RunApp(0); }
void TFmMain::UIMenuToolRunApp2Click(TObject*) { RunApp(1); }
void TFmMain::UIMenuToolRunApp3Click(TObject*) { RunApp(2); }
void TFmMain::UIMenuToolRunApp4Click(TObject*) { RunApp(3); }
void TFmMain::UIMenuToolRunApp5Click(TObject*) { RunApp(4); }
void TFmMain::UIMenuToolRunApp6Click(TObject*) { RunApp(5); }
void TFmMain::UIMenuToolRunApp7Click(TObject*) { RunApp(6); }
void TFmMain::UIMenuToolRunApp8Click(TObject*) { RunApp(7); }

// The program starts detached in its folder, with its argument text split
// into arguments and no shell in between, so the text is never a command.
// Whether it started is not reported.
void TFmMain::RunApp(int index) {
    if (index < 0 || index >= kProgramItems) return;
    const EXT_APP_DATA& app = GetAppData()->ExtApp[index];
    StartDetached(FieldText(app.App, sizeof app.App), FieldText(app.Dir, sizeof app.Dir),
                  SplitArgumentText(FieldText(app.Args, sizeof app.Args)));
}
