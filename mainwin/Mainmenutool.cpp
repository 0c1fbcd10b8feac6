// The Tool menu's table, its opening rule (the lock marks from the mixer's
// lock state, the items of the registered external programs) and the tool
// commands: the registration windows (mixers, operation units, external
// devices, external programs), the panel lock, the PC's network adapter and
// the program items, which start the external programs (Mainrunapp.h). The
// system settings and version-up commands are Mainutility.cpp's.
#include <arpa/inet.h>

#include <memory>

#include "Appregistwin.h"
#include "Dialogs.h"
#include "Getdata.h"
#include "Hv470mtxlabelwin.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "Log.h"
#include "Logcodes.h"
#include "Machineregistwin.h"
#include "Main.h"
#include "Maintoolpnl.h"
#include "Mtxlabelwin.h"
#include "Mxrregistwin.h"
#include "Mxrunitregistwin.h"
#include "Nicselectwin.h"
#include "Permission.h"
#include "Setdata.h"
#include "SysUtils.h"

namespace {

// The form is not used; the parameter is there because an enable rule has this signature.
bool Online(TFmMain&) { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }
// Whatever is not CONNECT_MODE_ONLINE counts as offline, so the lock items and the network adapter
// item are not enabled at the same time.
bool Offline(TFmMain& f) { return !Online(f); }
bool NotHv470(TFmMain&) { return GetAppData()->ModelKind != MODEL_KIND_HV470; }

constexpr TShow S = TShow::Show, H = TShow::Hide;
constexpr TMenuMark kLock = TMenuMark::Lock;

// One row per line. A row whose window is not in the program yet has no
// command and stays hidden.
// clang-format off
const TMenuRow kToolMenu[] = {
    {.depth = 0, .name = "UIMenuTool", .text = 1836, .run = Command<&TFmMain::UIMenuToolClick>},
    {.depth = 1, .name = "UIMenuToolRegDevice", .text = 1837, .enable = EnabledBy(kOpDeviceRegist)},
    {.depth = 2, .name = "UIMenuToolRegMixer", .text = 1855, .run = Command<&TFmMain::UIMenuToolRegMixerClick>},
    {.depth = 2, .name = "UIMenuToolRegFaderUnit", .text = 1856, .run = Command<&TFmMain::UIMenuToolRegFaderUnitClick>},
    {.depth = 2, .name = "UIMenuToolRegExternalDevice", .text = 1857, .run = Command<&TFmMain::UIMenuToolRegExternalDeviceClick>},
    Separator(1, "N6"),
    {.depth = 1, .name = "UIMenuToolUtility", .text = 1838, .run = Command<&TFmMain::UIMenuToolUtilityClick>, .enable = EnabledBy(kOpSystemSettings)},
    Separator(1, "N7"),
    {.depth = 1, .name = "UIMenuToolLockUnit", .text = 1854, .enable = EnabledWhen(Online)},
    {.depth = 2, .name = "UIMenuToolLock", .text = 1865, .run = Command<&TFmMain::UIMenuToolLockClick>, .mark = kLock},
    {.depth = 2, .name = "UIMenuToolUnlock", .text = 1866, .run = Command<&TFmMain::UIMenuToolUnlockClick>, .mark = kLock},
    Separator(1, "N16"),
    {.depth = 1, .name = "UIMenuToolMtrxLabel", .text = 1839, .run = Command<&TFmMain::UIMenuToolMtrxLabelClick>, .enable = EnabledBy(kOpMatrixLabels, NotHv470), .show = {H, H, H, H}},
    Separator(1, "N8"),
    {.depth = 1, .name = "UIMenuToolNic", .text = 1851, .run = Command<&TFmMain::UIMenuToolNicClick>, .enable = EnabledWhen(Offline), .show = {S, H, S, H}},
    Separator(1, "N9"),
    {.depth = 1, .name = "UIMenuToolRegapp", .text = 1844, .run = Command<&TFmMain::UIMenuToolRegappClick>, .enable = EnabledBy(kOpAppRegist)},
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
    {.depth = 1, .name = "UIMenuToolVerup", .text = 1867, .run = Command<&TFmMain::UIMenuToolVerupClick>, .enable = EnabledBy(kOpVersionUp)},
};
// clang-format on

UnicodeString DottedAddress(DWORD address) {
    // The highest byte comes first, so the address is expected in host order: 0x01020304 gives the
    // parts 1, 2, 3 and 4. The shift binds tighter than the mask, so a byte is moved down first
    // and then cut out. The casts make the arguments match %u whatever type DWORD is.
    return UnicodeString().sprintf("%u.%u.%u.%u", unsigned(address >> 24 & 0xFF), unsigned(address >> 16 & 0xFF),
                                   unsigned(address >> 8 & 0xFF), unsigned(address & 0xFF));
}

}  // namespace

std::span<const TMenuRow> ToolMenuRows() { return kToolMenu; }

void TFmMain::UIMenuToolClick(TObject*) {
    // Opening comes first because it applies the table's own rules; the lock mark and the program
    // items are then set on top of that result.
    Menus.Open(*this, kToolMenu);
    const APP_CONFIG_DATA* cfg = GetAppData();
    // The lock state comes from the mixer's data and is used only while online; offline neither
    // item is marked here.
    if (cfg->ConnectMode == CONNECT_MODE_ONLINE) {
        // 0 is unlocked and 1 is locked, the same coding SetToolLock takes. Another value marks
        // neither item.
        switch (GetCurDataHv470()->ToolLock) {
            case 0: CheckNamedItem("UIMenuToolUnlock"); break;
            case 1: CheckNamedItem("UIMenuToolLock"); break;
            default: break;
        }
    }
    // Refreshed at each opening, so programs registered since the last one appear without further
    // notice from the registration window.
    ExternalPrograms.UpdateItems(Menus);
    // Has to come last: which separators are needed depends on the items still visible after the
    // program items were updated.
    Menus.TidySeparators(kToolMenu);
}

void TFmMain::UIMenuToolRegMixerClick(TObject*) {
    // The unique_ptr owns the dialog until the end of the function; MxrRegistWindow is just a
    // borrowed pointer for the time the window is open.
    std::unique_ptr<TFmMxrRegistWin> dialog(NewForm<TFmMxrRegistWin>(this, 0));
    MxrRegistWindow = dialog.get();
    // Connected before the dialog is shown, so that changes made in it reach EvtRegistChange,
    // whose answer goes back to the dialog. Capturing this is enough, as the modal dialog ends
    // before this function does.
    dialog->OnChangeMixer = [this](TObject* s, int pre, int post, int kind, MIXER_REGIST_INFO* e) {
        return EvtRegistChange(s, pre, post, kind, e);
    };
    dialog->SetConnectInfo(RegistContext);
    dialog->ShowModal();
    // Cleared before the dialog is destroyed on return; otherwise the member would point at a
    // deleted window.
    MxrRegistWindow = nullptr;
    // The registered mixers may have changed while the dialog was open, so the tool bar's list is
    // read again, if there is a tool bar. This happens however the dialog was closed.
    if (ToolBar) ToolBar->RefreshMixerList();
}

// The channel label editor of the open family, for one command. Its menu
// item stays hidden on every model; the command is there for whoever shows it.
void TFmMain::UIMenuToolMtrxLabelClick(TObject*) {
    // The two families have separate window classes, each with its own member pointer. Each branch
    // creates, shows and frees through the same member.
    if (GetAppData()->ModelKind == MODEL_KIND_HV470) {
        Hv470MtxLabelWindow = NewForm<TFmHV470MtxLabelWin>(this);
        Hv470MtxLabelWindow->ShowModal();
        FreeWindow(Hv470MtxLabelWindow);
    } else {
        MtxLabelWindow = NewForm<TFmMtxLabelWin>(this);
        MtxLabelWindow->ShowModal();
        FreeWindow(MtxLabelWindow);
    }
}

void TFmMain::UIMenuToolLockClick(TObject*) {
    WriteLog(EV_TOOL_LOCK, LOG_CAT_UI, "LOCK");
    CheckNamedItem("UIMenuToolLock");
    // The mode is tested again at the click, although the parent item is enabled only online:
    // offline the command is logged and marked, but no lock is set. The mark lasts until the next
    // opening of the menu, which sets it from the mixer's state.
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
    // An address of 0 means that no adapter is set, and the dialog then opens without a
    // preselection.
    if (const DWORD now = link->LocalIPAddr) dialog->SetSelIP(DottedAddress(now));
    // Cancelling leaves the link and the settings as they were.
    if (dialog->ShowModal() != mrOk) return;
    // "0" (no adapter chosen) parses to the address 0: none.
    const std::string text = UnicodeToCp932(dialog->GetSelIP());
    // inet_addr returns network byte order, while the link and DottedAddress work in host order,
    // so the value is turned round. A text with the parts 1, 2, 3 and 4 becomes 0x01020304, which
    // DottedAddress would turn back into the same text.
    const DWORD chosen = ntohl(inet_addr(text.c_str()));
    // Set before RefreshNicInfo below, so that the link already has the new address when it
    // refreshes.
    link->LocalIPAddr = chosen;
    // The comparison needs the old setting, so the new one is stored only at the end. Choosing the
    // same adapter again skips the log entry and the refresh.
    if (cfg->LocalIpAddr != chosen) {
        UpdateCaption();
        WriteLog(EV_NIC_CHANGE, LOG_CAT_UI);
        link->RefreshNicInfo();
    }
    cfg->LocalIpAddr = chosen;
}

void TFmMain::UIMenuToolRegFaderUnitClick(TObject*) {
    // The window lists the units as it is made: it takes the factory
    // password it compares with at once.
    auto* window = NewForm<TFmMxrUnitRegistWin>(this, 0, FactoryUnitPassword);
    // The member is the handle FreeWindow releases at the end; the local pointer just saves the
    // longer name while the window is set up.
    MxrUnitRegistWindow = window;
    // Uses the same handler as the mixer registration window, so a change of registration is
    // treated alike from both.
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
    // The tool bar's list is refreshed after this window too, as after the mixer and unit windows.
    if (ToolBar) ToolBar->RefreshMixerList();
    FreeWindow(MachineRegistWindow);
}

void TFmMain::UIMenuToolRegappClick(TObject*) {
    auto* window = NewForm<TFmAppRegistWin>(this);
    AppRegistWindow = window;
    // No refresh follows: the program items are brought up to date by UIMenuToolClick when the
    // Tool menu is next opened.
    window->ShowModal();
    FreeWindow(AppRegistWindow);
}

// The index is passed on as it is, so the numbering of the programs is that of ExternalPrograms.
void TFmMain::RunApp(int index) { ExternalPrograms.Run(index); }
