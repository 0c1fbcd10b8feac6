// The View menu's table and its commands, and the rows of the bar buttons
// that run view and file commands: the tab bar's strip tabs and the tool
// bar's view, open, save and online buttons, each switching the screen
// through the view hosting.
#include <string_view>
#include <vector>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Main.h"
#include "Mainfamily.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewid.h"
#include "Mainviews.h"
#include "Mainviewstate.h"
#include "Permission.h"

namespace {

// The BUS tab's active channel on a bus (48) or on a reverb return (64).
constexpr int kBus1 = Hv470Ch::Bus.First;
// The two reverb returns share tab 2 with the buses. The MIX and REV commands differ only in which
// of these channels they accept as the tab's active one.
constexpr int kRev1 = Hv470Ch::Rev1;
constexpr int kRev2 = Hv470Ch::Rev2;

// Whether the command's item is checked: the clicked item, or the command's
// own when it runs from code.
bool IsChecked(const TCommandMenus& menus, TObject* Sender, const char* own) {
    // A null sender or one that is not a menu item, such as a tab button, makes the cast yield
    // null, and the command's own item is looked up by name instead.
    if (auto* item = dynamic_cast<TMenuItem*>(Sender)) return item->Checked();
    const TMenuItem* item = menus.Item(own);
    // If the name is not in the menu the answer is false, so the command goes on and shows its
    // view instead of stopping.
    return item && item->Checked();
}

}  // namespace

// --- the View menu ------------------------------------------------------------------------------

namespace {

// A custom layer is in use when it is switched on and holds a channel.
bool Layer1(TFmMain&) { return GetCustomLayerState() != 0; }
// The state functions return a number; anything but 0 counts as in use.
bool Layer2(TFmMain&) { return GetCustomLayer2State() != 0; }
bool Layer3(TFmMain&) { return GetCustomLayer3State() != 0; }
bool Layer4(TFmMain&) { return GetCustomLayer4State() != 0; }

// Visibility per model kind: HV680, HV180, HV470, any other.
constexpr TShow S = TShow::Show, H = TShow::Hide, K = TShow::Keep;
// The values are positional in the order given above, so {S, H, S, H} covers the HV680 and HV470
// and hides the item for the HV180 and unknown kinds.
constexpr TModelShow kFamily680And470{S, H, S, H};
// Unlike the constant of the same name in the popup menu's file, this one hides the item on the
// HV680 alone and uses Keep, not Hide, for the HV180 and unknown kinds.
constexpr TModelShow kHv470Only{H, K, S, K};
// Hides the item on the HV680 and HV470 and leaves it to Keep on the other two.
constexpr TModelShow kNotOn680Or470{H, K, H, K};
constexpr TMenuMark kView = TMenuMark::View;

// The INPUT2, REV, CUSTOM3 and CUSTOM4 items are hidden for both families
// that have views of their own; their commands still run when the
// console's selection or a tab reaches those pages.
// clang-format off
const TMenuRow kViewMenu[] = {
    {.depth = 0, .name = "UIMenuView", .text = 1818, .run = Command<&TFmMain::UIMenuViewClick>},
    {.depth = 1, .name = "UIMenuViewCh", .text = 1819, .show = kFamily680And470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewChInput", .text = 1820, .run = Command<&TFmMain::UIMenuViewChInputClick>,
     .enable = EnabledBy(kOpSingleInput), .caption = {1820, 0, 1820, 0}, .mark = kView},
    {.depth = 2, .name = "UIMenuViewChInput2", .text = 1974, .run = Command<&TFmMain::UIMenuViewChInput2Click>,
     .show = kNotOn680Or470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewChMix", .text = 1821, .run = Command<&TFmMain::UIMenuViewChMixClick>,
     .enable = EnabledBy(kOpSingleMix), .mark = kView},
    {.depth = 2, .name = "UIMenuViewChMtrx", .text = 1822, .run = Command<&TFmMain::UIMenuViewChMtrxClick>,
     .enable = EnabledBy(kOpSingleMatrix), .mark = kView},
    {.depth = 2, .name = "UIMenuViewChRev", .text = 1975, .run = Command<&TFmMain::UIMenuViewChRevClick>,
     .show = kNotOn680Or470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewChCustom", .text = 1971, .run = Command<&TFmMain::UIMenuViewChCustomClick>,
     .enable = EnabledBy(kOpSingleCustom, Layer1), .caption = {1971, 0, 1976, 0}, .mark = kView},
    {.depth = 2, .name = "UIMenuViewChCustom2", .text = 1977, .run = Command<&TFmMain::UIMenuViewChCustom2Click>,
     .enable = EnabledBy(kOpSingleCustom, Layer2), .show = kHv470Only, .mark = kView},
    {.depth = 2, .name = "UIMenuViewChCustom3", .text = 1978, .run = Command<&TFmMain::UIMenuViewChCustom3Click>,
     .enable = kEnabledNever, .show = kNotOn680Or470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewChCustom4", .text = 1979, .run = Command<&TFmMain::UIMenuViewChCustom4Click>,
     .enable = kEnabledNever, .show = kNotOn680Or470, .mark = kView},
    {.depth = 1, .name = "UIMenuViewMulti", .text = 1823, .show = kFamily680And470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiInput", .text = 1824, .run = Command<&TFmMain::UIMenuViewMultiInputClick>,
     .enable = EnabledBy(kOpMultiInput), .caption = {1824, 0, 1824, 0}, .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiInput2", .text = 1981, .run = Command<&TFmMain::UIMenuViewMultiInput2Click>,
     .show = kNotOn680Or470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiMix", .text = 1825, .run = Command<&TFmMain::UIMenuViewMultiMixClick>,
     .enable = EnabledBy(kOpMultiMix), .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiMtrx", .text = 1826, .run = Command<&TFmMain::UIMenuViewMultiMtrxClick>,
     .enable = EnabledBy(kOpMultiMatrix), .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiRev", .text = 1982, .run = Command<&TFmMain::UIMenuViewMultiRevClick>,
     .show = kNotOn680Or470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiCustom", .text = 1972, .run = Command<&TFmMain::UIMenuViewMultiCustomClick>,
     .enable = EnabledBy(kOpMultiCustom, Layer1), .caption = {1972, 0, 1983, 0}, .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiCustom2", .text = 1984, .run = Command<&TFmMain::UIMenuViewMultiCustom2Click>,
     .enable = EnabledBy(kOpMultiCustom, Layer2), .show = kHv470Only, .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiCustom3", .text = 1985, .run = Command<&TFmMain::UIMenuViewMultiCustom3Click>,
     .enable = EnabledBy(kOpMultiCustom, Layer3), .show = kNotOn680Or470, .mark = kView},
    {.depth = 2, .name = "UIMenuViewMultiCustom4", .text = 1986, .run = Command<&TFmMain::UIMenuViewMultiCustom4Click>,
     .enable = EnabledBy(kOpMultiCustom, Layer4), .show = kNotOn680Or470, .mark = kView},
    // The meter screen exists for the HV470 only; on the older consoles its
    // command would show nothing, so it is not offered there.
    {.depth = 1, .name = "UIMenuViewMeter", .text = 1827, .run = Command<&TFmMain::UIMenuViewMeterClick>,
     .enable = EnabledBy(kOpMeterView), .show = {H, H, S, H}, .mark = kView},
    // The patch and send screens, HV470 only; below each, the items of its
    // pages' rows (GridItems). Their commands do nothing for the other models.
    {.depth = 1, .name = "UIMenuViewPatch", .text = 1987, .show = {H, H, S, H}, .mark = kView},
    {.depth = 1, .name = "UIMenuViewSend", .text = 1992, .show = {H, H, S, K}, .mark = kView},
    {.depth = 1, .name = "UIMenuViewAEC", .text = 1858, .run = Command<&TFmMain::UIMenuViewAecClick>,
     .enable = kEnabledAlways, .show = kHv470Only, .mark = kView},
    {.depth = 1, .name = "UIMenuViewChHv180", .text = 1828, .run = Command<&TFmMain::UIMenuViewChHv180Click>,
     .enable = EnabledBy(kOpSingleHv180), .show = {H, S, H, H}, .mark = kView},
    {.depth = 1, .name = "UIMenuViewMultiHv180", .text = 1829, .run = Command<&TFmMain::UIMenuViewMultiHv180Click>,
     .enable = EnabledBy(kOpMultiHv180), .show = {H, S, H, H}, .mark = kView},
};
// clang-format on

// The bars' buttons that run commands: the tab bar's strip tabs, the tool
// bar's view, file and online buttons and its mute-group masters.
// clang-format off
const TBarButtonRow kTabBarButtons[] = {
    {"ImBtnInput", Command<&TFmMain::MnView_InputClick>},
    {"ImBtnInput2", Command<&TFmMain::MnView_Input2Click>},
    {"ImBtnMix", Command<&TFmMain::MnView_MixClick>},
    {"ImBtnMatrix", Command<&TFmMain::MnView_MatrixClick>},
    {"ImBtnCustom", Command<&TFmMain::MnView_CustomClick>},
    {"ImBtnCustom2", Command<&TFmMain::MnView_Custom2Click>},
    {"ImBtnCustom3", Command<&TFmMain::MnView_Custom3Click>},
    {"ImBtnCustom4", Command<&TFmMain::MnView_Custom4Click>},
};
const TBarButtonRow kToolBarButtons[] = {
    {"ImBtnChCont", Command<&TFmMain::MnView_SingleClick>},
    {"ImBtnMultiView", Command<&TFmMain::MnView_MultiClick>},
    {"ImBtnMeter", Command<&TFmMain::MnView_MeterClick>},
    {"ImBtnPaten", Command<&TFmMain::MnView_PatchClick>},
    {"ImBtnSend", Command<&TFmMain::MnView_SendClick>},
    {"ImBtnOpen", Command<&TFmMain::MnView_OpenClick>},
    {"ImBtnSave", Command<&TFmMain::MnView_SaveClick>},
    {"ImBtnOnline", Command<&TFmMain::MnView_OnlineStateClick>},
    // Each master's Tag is its group.
    {"ImBtnMute1", Command<&TFmMain::MnView_MuteClick>},
    {"ImBtnMute2", Command<&TFmMain::MnView_MuteClick>},
    {"ImBtnMute3", Command<&TFmMain::MnView_MuteClick>},
    {"ImBtnMute4", Command<&TFmMain::MnView_MuteClick>},
    {"ImBtnMute5", Command<&TFmMain::MnView_MuteClick>},
    {"ImBtnMute6", Command<&TFmMain::MnView_MuteClick>},
    {"ImBtnMute7", Command<&TFmMain::MnView_MuteClick>},
    {"ImBtnMute8", Command<&TFmMain::MnView_MuteClick>},
};
// clang-format on

// The View items of the pages of the patch (Patch) or send (Send) screen,
// from their rows, in the order of their tabs; a hidden page's item is
// hidden on the HV470, whose screen it is.
void AddGridItems(std::vector<TMenuRow>& rows, TViewKind kind) {
    for (const TViewRow& page : ViewRows()) {
        // A page without a menu item name gets no row; it can still have a tab button, which
        // TabBarButtonRows adds separately.
        if (page.kind != kind || !page.menuItem) continue;
        // The new rows run one shared command, UIMenuViewGridClick, so the command has to find its
        // page from the sender. The fields not named here, the enable rule among them, take the
        // defaults of TMenuRow.
        rows.push_back({.depth = 2,
                        .name = page.menuItem,
                        .text = page.caption,
                        .run = Command<&TFmMain::UIMenuViewGridClick>,
                        .show = page.hidden ? TModelShow{K, K, H, K} : TModelShow{},
                        .mark = kView});
    }
}

}  // namespace

std::span<const TMenuRow> ViewMenuRows() {
    // Built once, on the first call, and not changed afterwards. The returned span points into
    // this vector, so it stays valid between calls; rebuilding or extending the vector later would
    // leave old spans dangling.
    static const std::vector<TMenuRow> rows = [] {
        std::vector<TMenuRow> all;
        for (const TMenuRow& row : kViewMenu) {
            all.push_back(row);
            // A row of depth 2 belongs to the nearest row of depth 1 above it, so the page items
            // must be added directly after their parent: the patch row, its pages, the send row,
            // its pages, then the AEC row. The name is wrapped in a string_view because comparing
            // two char pointers would compare addresses, not text.
            if (std::string_view(row.name) == "UIMenuViewPatch") AddGridItems(all, TViewKind::Patch);
            if (std::string_view(row.name) == "UIMenuViewSend") AddGridItems(all, TViewKind::Send);
        }
        return all;
    }();
    return rows;
}

std::span<const TBarButtonRow> TabBarButtonRows() {
    // The strip tabs, then each page's tab: a page's button runs its tab command.
    static const std::vector<TBarButtonRow> rows = [] {
        // The eight fixed strip tabs come first and the page tabs are appended in the order of
        // ViewRows; a page without a button name adds nothing. Like the menu rows, the vector is
        // built once, so the span stays valid.
        std::vector<TBarButtonRow> all(std::begin(kTabBarButtons), std::end(kTabBarButtons));
        for (const TViewRow& page : ViewRows())
            if (IsGridKind(page.kind) && page.tabButton)
                all.push_back({page.tabButton, Command<&TFmMain::MnView_GridTabClick>});
        return all;
    }();
    return rows;
}

std::span<const TBarButtonRow> ToolBarButtonRows() { return kToolBarButtons; }

// Opens the complete rows, not kViewMenu, which lacks the items of the patch and send pages.
void TFmMain::UIMenuViewClick(TObject*) { Menus.Open(*this, ViewMenuRows()); }

// --- View menu commands -------------------------------------------------------------------------

void TFmMain::UIMenuViewMultiInputClick(TObject* Sender) {
    // Declared first so that the scope covers the whole command and ends on the early return as
    // well. The other view commands open with it for the same reason.
    TShowScope scope(*this);
    // A click on the item already checked counts as pressing the tab that is showing, so it goes
    // to PressInputTab and the mode stays as it is.
    if (IsChecked(Menus, Sender, "UIMenuViewMultiInput")) return PressInputTab();
    // The mode has to be set before the view is shown: UIMenuViewChInputClick makes the same
    // ShowInputView(0) call, and the mode is what makes one the multi view and the other the
    // single view.
    ViewState.SetViewMode(0);
    ShowInputView(0);
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiInput2Click(TObject* Sender) {
    TShowScope scope(*this);
    // Unlike the INPUT1 item, a checked item ends the command here without pressing the tab.
    if (IsChecked(Menus, Sender, "UIMenuViewMultiInput2")) return;
    // Must run before SetViewMode, because it compares the target with the mode still in force;
    // afterwards the two would be equal and no change would be noted.
    MarkViewModeChange(0);
    ViewState.SetViewMode(0);
    // The tab command decides between pressing and showing. With tab 1 open in single mode, the
    // mark above is 1, so TabCommand shows INPUT2 again in multi mode; without the mark it would
    // take the click as a press on the open tab and the new mode would not be drawn.
    MnView_Input2Click(Sender);
}

void TFmMain::UIMenuViewMultiMixClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewMultiMix")) return PressBusTab();
    ViewState.SetViewMode(0);
    // A reverb return left active on the shared tab would open the page on the wrong channels, so
    // it is replaced by the first bus, 48. An active bus channel is kept.
    if (ViewState.TabActChNum(2) == kRev1 || ViewState.TabActChNum(2) == kRev2) ViewState.SetTabActChNum(2, kBus1);
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiMtrxClick(TObject* Sender) {
    TShowScope scope(*this);
    // As with the INPUT1 and MIX items, a checked item acts as a press on its own tab.
    if (IsChecked(Menus, Sender, "UIMenuViewMultiMtrx")) return PressMatrixTab();
    ViewState.SetViewMode(0);
    ShowMatrixView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiRevClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewMultiRev")) return;
    MarkViewModeChange(0);
    ViewState.SetViewMode(0);
    // The reverse of the MIX command: a bus channel such as 48 is replaced by the first reverb
    // return, while either return is kept, so an operator working on the second one stays there.
    if (ViewState.TabActChNum(2) != kRev1 && ViewState.TabActChNum(2) != kRev2) ViewState.SetTabActChNum(2, kRev1);
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiCustomClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewMultiCustom")) return PressCustomTab();
    ViewState.SetViewMode(0);
    ShowCustomView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiCustom2Click(TObject* Sender) {
    TShowScope scope(*this);
    // The checked item presses its tab, and 5 is the tab number of CUSTOM2, the same one
    // MnView_Custom2Click uses.
    if (IsChecked(Menus, Sender, "UIMenuViewMultiCustom2")) return PressCustomNTab(5);
    MarkViewModeChange(0);
    ViewState.SetViewMode(0);
    // No NotifyActiveChannel follows, because TabCommand does that itself when it shows the view.
    MnView_Custom2Click(Sender);
}

void TFmMain::UIMenuViewMultiCustom3Click(TObject* Sender) {
    TShowScope scope(*this);
    // The CUSTOM3 and CUSTOM4 items just stop when checked, where CUSTOM2 presses its tab.
    if (IsChecked(Menus, Sender, "UIMenuViewMultiCustom3")) return;
    MarkViewModeChange(0);
    ViewState.SetViewMode(0);
    MnView_Custom3Click(Sender);
}

void TFmMain::UIMenuViewMultiCustom4Click(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewMultiCustom4")) return;
    MarkViewModeChange(0);
    ViewState.SetViewMode(0);
    MnView_Custom4Click(Sender);
}

// The single-channel commands from here on follow the multi-channel ones with mode 1 as the
// target. When their item is checked they do nothing, and pressing the open tab is left to the tab
// buttons.
void TFmMain::UIMenuViewChInputClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChInput")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    ShowInputView(0);
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChInput2Click(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChInput2")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    // Goes through the tab command, which picks the page and notifies the active channel. The mode
    // mark set above makes it show the view even if tab 1 is already open.
    MnView_Input2Click(Sender);
}

void TFmMain::UIMenuViewChMixClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChMix")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    // As in the multi-channel MIX command, a reverb return is swapped for the first bus before the
    // shared view is shown.
    if (ViewState.TabActChNum(2) == kRev1 || ViewState.TabActChNum(2) == kRev2) ViewState.SetTabActChNum(2, kBus1);
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChMtrxClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChMtrx")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    ShowMatrixView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChRevClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChRev")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    // Has to precede ShowBusView, which serves both the buses and the returns; the tab's active
    // channel is what separates this command from UIMenuViewChMixClick.
    if (ViewState.TabActChNum(2) != kRev1 && ViewState.TabActChNum(2) != kRev2) ViewState.SetTabActChNum(2, kRev1);
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChCustomClick(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChCustom")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    // With tab 4 already open in multi mode, the mark is 1 and the custom view is shown again in
    // single mode instead of being pressed.
    MnView_CustomClick(Sender);
}

void TFmMain::UIMenuViewChCustom2Click(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChCustom2")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    MnView_Custom2Click(Sender);
}

void TFmMain::UIMenuViewChCustom3Click(TObject* Sender) {
    TShowScope scope(*this);
    // The row in the table is not enabled, so this runs from code. A sender that is not a menu
    // item makes IsChecked look at the command's own item by name.
    if (IsChecked(Menus, Sender, "UIMenuViewChCustom3")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    MnView_Custom3Click(Sender);
}

void TFmMain::UIMenuViewChCustom4Click(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChCustom4")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    MnView_Custom4Click(Sender);
}

void TFmMain::UIMenuViewChHv180Click(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewChHv180")) return;
    MarkViewModeChange(1);
    ViewState.SetViewMode(1);
    // The HV180 has one view routine for both modes, so the mode set just before tells it which to
    // show.
    ShowHv180View();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiHv180Click(TObject* Sender) {
    TShowScope scope(*this);
    if (IsChecked(Menus, Sender, "UIMenuViewMultiHv180")) return;
    ViewState.SetViewMode(0);
    ShowHv180View();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMeterClick(TObject*) {
    TShowScope scope(*this);
    // The mode is tested instead of the item's check: the meter screen has a mode number of its
    // own, 2, so no tab has to be told apart.
    if (ViewState.ViewMode() == 2) return;
    ViewState.SetViewMode(2);
    ShowMeterView();
}

void TFmMain::UIMenuViewAecClick(TObject*) {
    TShowScope scope(*this);
    // Mode 5 is the AEC screen, and as for the meter the number alone shows whether it is already
    // open.
    if (ViewState.ViewMode() == 5) return;
    ViewState.SetViewMode(5);
    ShowAecView();
}

// --- tab buttons --------------------------------------------------------------------------------

void TFmMain::TabCommand(int tab, const std::function<void()>& press, const std::function<void()>& show) {
    TShowScope scope(*this);
    // A click on the open tab is a press, but only while no mode change is pending. Tab 3 open
    // with the mark at 0 runs press; the same tab with the mark at 1 runs show, since the page
    // must be drawn for the new mode. The press path returns without notifying or setting
    // permissions here.
    if (ViewState.ViewTab() == tab && ViewState.ViewModeChanged() == 0) return press();
    // Using up the mark here makes the next click on the same tab a press again.
    ViewState.SetViewModeChanged(0);
    show();
    NotifyActiveChannel();
    SetPermit();
}

void TFmMain::MnView_InputClick(TObject*) {
    // Tab numbers run from 0 for INPUT1 to 7 for CUSTOM4, and the number has to fit the view that
    // the second function shows. Both functions run inside TabCommand, so capturing this is
    // enough.
    TabCommand(
        0, [this] { PressInputTab(); }, [this] { ShowInputView(0); });
}

void TFmMain::MnView_Input2Click(TObject*) {
    // INPUT2 is page 1 of the input view as well as tab 1, so the number appears three times with
    // two meanings.
    TabCommand(
        1, [this] { PressInputNTab(1); }, [this] { ShowInputView(1); });
}

void TFmMain::MnView_MixClick(TObject*) {
    // Shows whichever channel is active on the tab, bus or reverb return; the swap between the two
    // is made in the menu commands only.
    TabCommand(
        2, [this] { PressBusTab(); }, [this] { ShowBusView(); });
}

void TFmMain::MnView_MatrixClick(TObject*) {
    TabCommand(
        3, [this] { PressMatrixTab(); }, [this] { ShowMatrixView(); });
}

void TFmMain::MnView_CustomClick(TObject*) {
    TabCommand(
        4, [this] { PressCustomTab(); }, [this] { ShowCustomView(); });
}

void TFmMain::MnView_Custom2Click(TObject*) {
    // The press function may read the current tab, because TabCommand calls it only when that tab
    // is 5. The show function cannot, since another tab is usually open then, so it names 5
    // itself.
    TabCommand(
        5, [this] { PressCustomNTab(ViewState.ViewTab()); }, [this] { ShowCustomNView(5); });
}

void TFmMain::MnView_Custom3Click(TObject*) {
    TabCommand(
        6, [this] { PressCustomNTab(ViewState.ViewTab()); }, [this] { ShowCustomNView(6); });
}

void TFmMain::MnView_Custom4Click(TObject*) {
    TabCommand(
        7, [this] { PressCustomNTab(ViewState.ViewTab()); }, [this] { ShowCustomNView(7); });
}

// --- tool buttons -------------------------------------------------------------------------------

void TFmMain::RefreshTabBar() {
    // Only from a patch or send screen, of the family that has them.
    const int mode = ViewState.ViewMode();
    // The test is on the mode being left, so a caller has to come here before it sets the new one.
    if (mode != 3 && mode != 4) return;
    // Mode 3 asks for a patch view and mode 4 for a send view; a model without that kind keeps its
    // tab bar and undo records as they are.
    if (!HasViewKind(OpenModels(), mode == 3 ? TViewKind::Patch : TViewKind::Send)) return;
    const BYTE kind = GetAppData()->ModelKind;
    // Going back to the strips this way drops the undo records, so earlier changes can no longer
    // be undone. Without a clipboard object the tab bar is still refreshed.
    if (Clipboard) {
        Clipboard->SetModelKind(kind);
        Clipboard->ClearUndoRecords();
    }
    if (TabBar) {
        // The kind is stored first, then the family's own tab routine is called on the bar through
        // a member pointer. A new family has to supply that routine in its FamilyOf entry.
        TabBar->ModelKind = kind;
        (TabBar->*FamilyOf(kind).stripTabs)();
    }
}

// Sets 1 if m differs from the current mode and 0 if not: from mode 0, a call with 1 marks a
// change and a call with 0 clears an older mark. TabCommand reads the result.
void TFmMain::MarkViewModeChange(int m) { ViewState.SetViewModeChanged(ViewState.ViewMode() != m ? 1 : 0); }

void TFmMain::MultiSingleCommand(int mode) {
    TShowScope scope(*this);
    // Has to run before SetViewMode: it acts only in modes 3 and 4, so after the switch to 0 or 1
    // it would return at once and the strip tabs would not come back.
    RefreshTabBar();
    if (ViewState.ViewMode() != mode) {
        const int from = ViewState.ViewMode();
        ViewState.SetViewMode(mode);
        // Patch and send screens lead back through ReturnToStripView, and so does a family whose
        // strip view is not simply shown again. For the others, going from multi to single calls
        // ReshowStripView(1).
        if (from == 3 || from == 4 || !OpenFamily().stripViewReshown) ReturnToStripView(mode);
        else ReshowStripView(mode);
    }
    // Runs also when the mode was already the one asked for, so a repeated click still refreshes
    // the active channel and the permissions.
    NotifyActiveChannel();
    SetPermit();
}

void TFmMain::MnView_SingleClick(TObject*) { MultiSingleCommand(1); }

void TFmMain::MnView_MultiClick(TObject*) { MultiSingleCommand(0); }

void TFmMain::MnView_MeterClick(TObject*) {
    TShowScope scope(*this);
    // With the meter already showing, the button still refreshes the permissions, whereas the
    // menu's command just returns.
    if (ViewState.ViewMode() == 2) return SetPermit();
    ViewState.SetViewMode(2);
    ShowMeterView();
}

void TFmMain::MnView_OpenClick(TObject* Sender) { UIMenuFileOpenClick(Sender); }

// The Save As command, also when the data already has a file name.
void TFmMain::MnView_SaveClick(TObject* Sender) { UIMenuFileSaveAsClick(Sender); }

void TFmMain::MnView_OnlineStateClick(TObject*) {
    // One button serves both ways: online goes offline, and whatever else the connection mode
    // holds is taken as offline and goes online.
    if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE) SetOffline();
    else SetOnline();
}
