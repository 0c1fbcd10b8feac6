// The view commands: the View menu, the tab bar's strip tabs and the tool
// bar's view, open, save and online buttons, each switching the screen
// through the view hosting.
#include "Chtopology.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Main.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Permission.h"

namespace {

// The BUS tab's active channel on a bus (48) or on a reverb return (64).
constexpr int kBus1 = Hv470Ch::Bus.First;
// Both reverb returns are tested wherever slot 2 of TabActChNum is checked, because either one
// puts the BUS tab on its reverb side.
constexpr int kRev1 = Hv470Ch::Rev1;
constexpr int kRev2 = Hv470Ch::Rev2;

// Whether the command's item is checked: the clicked item, or the command's
// own when it runs from code.
bool IsChecked(TObject* Sender, TMenuItem* own) {
    // A Sender that is a menu item decides alone, and own is then ignored. A null Sender, or one
    // of another type such as a button, fails the cast and falls through to own.
    if (auto* item = dynamic_cast<TMenuItem*>(Sender)) return item->Checked();
    // A null own counts as unchecked, so the command goes on to show its view.
    return own && own->Checked();
}

}  // namespace

// --- the View menu ------------------------------------------------------------------------------

void TFmMain::BuildViewMenu() {
    // Makes one item under parent, with its caption taken from the string resources. The parent
    // pointer is used at once, so a submenu's head has to be made before the items below it.
    const auto make = [this](TMenuItem* parent, int text, void (TFmMain::*click)(TObject*)) {
        auto* item = new TMenuItem(this);
        item->SetCaption(LoadResStr(text));
        // The member pointer is captured by value because the handler runs long after make has
        // returned. A null click leaves OnClick unset, as for the heads that only open a submenu.
        if (click) item->OnClick = [this, click](TObject* s) { (this->*click)(s); };
        parent->Add(item);
        return item;
    };
    UIMenuView = make(UIMainMenu->Items(), 1818, &TFmMain::UIMenuViewClick);
    UIMenuViewCh = make(UIMenuView, 1819, nullptr);
    UIMenuViewChInput = make(UIMenuViewCh, 1820, &TFmMain::UIMenuViewChInputClick);
    UIMenuViewChInput2 = make(UIMenuViewCh, 1974, &TFmMain::UIMenuViewChInput2Click);
    UIMenuViewChMix = make(UIMenuViewCh, 1821, &TFmMain::UIMenuViewChMixClick);
    UIMenuViewChMtrx = make(UIMenuViewCh, 1822, &TFmMain::UIMenuViewChMtrxClick);
    UIMenuViewChRev = make(UIMenuViewCh, 1975, &TFmMain::UIMenuViewChRevClick);
    UIMenuViewChCustom = make(UIMenuViewCh, 1971, &TFmMain::UIMenuViewChCustomClick);
    UIMenuViewChCustom2 = make(UIMenuViewCh, 1977, &TFmMain::UIMenuViewChCustom2Click);
    UIMenuViewChCustom3 = make(UIMenuViewCh, 1978, &TFmMain::UIMenuViewChCustom3Click);
    UIMenuViewChCustom4 = make(UIMenuViewCh, 1979, &TFmMain::UIMenuViewChCustom4Click);
    UIMenuViewMulti = make(UIMenuView, 1823, nullptr);
    UIMenuViewMultiInput = make(UIMenuViewMulti, 1824, &TFmMain::UIMenuViewMultiInputClick);
    UIMenuViewMultiInput2 = make(UIMenuViewMulti, 1981, &TFmMain::UIMenuViewMultiInput2Click);
    UIMenuViewMultiMix = make(UIMenuViewMulti, 1825, &TFmMain::UIMenuViewMultiMixClick);
    UIMenuViewMultiMtrx = make(UIMenuViewMulti, 1826, &TFmMain::UIMenuViewMultiMtrxClick);
    UIMenuViewMultiRev = make(UIMenuViewMulti, 1982, &TFmMain::UIMenuViewMultiRevClick);
    UIMenuViewMultiCustom = make(UIMenuViewMulti, 1972, &TFmMain::UIMenuViewMultiCustomClick);
    UIMenuViewMultiCustom2 = make(UIMenuViewMulti, 1984, &TFmMain::UIMenuViewMultiCustom2Click);
    UIMenuViewMultiCustom3 = make(UIMenuViewMulti, 1985, &TFmMain::UIMenuViewMultiCustom3Click);
    UIMenuViewMultiCustom4 = make(UIMenuViewMulti, 1986, &TFmMain::UIMenuViewMultiCustom4Click);
    UIMenuViewMeter = make(UIMenuView, 1827, &TFmMain::UIMenuViewMeterClick);
    // The patch and send screens' items: those screens are not in the
    // program yet, so their items stay hidden rather than do nothing.
    UIMenuViewPatch = make(UIMenuView, 1987, nullptr);
    UIMenuViewPatchIn = make(UIMenuViewPatch, 1988, nullptr);
    UIMenuViewPatchOut = make(UIMenuViewPatch, 1989, nullptr);
    UIMenuViewPatchIns = make(UIMenuViewPatch, 1990, nullptr);
    UIMenuViewSend = make(UIMenuView, 1992, nullptr);
    UIMenuViewSendBus = make(UIMenuViewSend, 1993, nullptr);
    UIMenuViewSendMtx = make(UIMenuViewSend, 1994, nullptr);
    UIMenuViewAEC = make(UIMenuView, 1858, &TFmMain::UIMenuViewAecClick);
    UIMenuViewChHv180 = make(UIMenuView, 1828, &TFmMain::UIMenuViewChHv180Click);
    UIMenuViewMultiHv180 = make(UIMenuView, 1829, &TFmMain::UIMenuViewMultiHv180Click);
    // Hiding the two heads is enough, since their children can only be reached through them.
    // UIMenuViewClick never touches either head, so opening the menu does not bring them back.
    UIMenuViewPatch->SetVisible(false);
    UIMenuViewSend->SetVisible(false);

    // The list copies the pointers as they stand now, so it has to be filled after the items above
    // are made. UIMenuToolLock and UIMenuToolUnlock are not made in this method and must already
    // exist. The entries do not follow the menu's order, so an index here is not a menu position.
    ViewMenuItems = {UIMenuViewCh,           UIMenuViewChInput,     UIMenuViewChMix,        UIMenuViewChMtrx,
                     UIMenuViewChCustom,     UIMenuViewMulti,       UIMenuViewMultiInput,   UIMenuViewMultiMix,
                     UIMenuViewMultiMtrx,    UIMenuViewMultiCustom, UIMenuViewMeter,        UIMenuViewChHv180,
                     UIMenuViewMultiHv180,   UIMenuViewChInput2,    UIMenuViewChCustom2,    UIMenuViewChCustom4,
                     UIMenuViewMultiInput2,  UIMenuViewMultiCustom2, UIMenuViewMultiCustom3, UIMenuViewMultiCustom4,
                     UIMenuViewPatch,        UIMenuViewPatchOut,    UIMenuViewPatchIns,     UIMenuViewChCustom3,
                     UIMenuViewPatchIn,      UIMenuViewMultiRev,    UIMenuViewChRev,        UIMenuViewSend,
                     UIMenuViewSendBus,      UIMenuViewSendMtx,     UIMenuViewAEC,          UIMenuToolLock,
                     UIMenuToolUnlock};
}

// Brings the items up to date with the connected data's model, the permissions and the custom
// layers each time the View item is clicked. Visibility follows the model, while enabling follows
// permissions and layer state. Check marks are not changed here.
void TFmMain::UIMenuViewClick(TObject*) {
    const BYTE kind = GetAppData()->ModelKind;
    const bool hv680 = kind == MODEL_KIND_HV680, hv180 = kind == MODEL_KIND_HV180, hv470 = kind == MODEL_KIND_HV470;
    // The strip and meter items and the two HV180 items exclude each other: one model kind shows
    // the first group, HV180 the second. A kind that is none of the three hides both groups.
    for (TMenuItem* i : {UIMenuViewCh, UIMenuViewMulti, UIMenuViewMeter}) i->SetVisible(hv680 || hv470);
    if (hv680 || hv470) UIMenuViewAEC->SetVisible(hv470);
    for (TMenuItem* i : {UIMenuViewChHv180, UIMenuViewMultiHv180}) i->SetVisible(hv180);
    if (hv680 || hv470)
        for (TMenuItem* i : {UIMenuViewChInput2, UIMenuViewChRev, UIMenuViewMultiInput2, UIMenuViewMultiRev,
                             UIMenuViewChCustom3, UIMenuViewChCustom4, UIMenuViewMultiCustom3, UIMenuViewMultiCustom4})
            i->SetVisible(false);
    // The second custom layer is offered on HV470 only, so this has to be worked out again
    // whenever the model may have changed.
    if (hv680 || hv470)
        for (TMenuItem* i : {UIMenuViewChCustom2, UIMenuViewMultiCustom2}) i->SetVisible(hv470);
    // The captions are set on both branches because the same items serve both models. After an
    // HV470 has put 1976 and 1983 on the custom items, an HV680 needs 1971 and 1972 put back.
    if (hv680) {
        UIMenuViewChInput->SetCaption(LoadResStr(1820));
        UIMenuViewMultiInput->SetCaption(LoadResStr(1824));
        UIMenuViewChCustom->SetCaption(LoadResStr(1971));
        UIMenuViewMultiCustom->SetCaption(LoadResStr(1972));
    } else if (hv470) {
        UIMenuViewChInput->SetCaption(LoadResStr(1820));
        UIMenuViewMultiInput->SetCaption(LoadResStr(1824));
        UIMenuViewChCustom->SetCaption(LoadResStr(1976));
        UIMenuViewMultiCustom->SetCaption(LoadResStr(1983));
    }

    const auto cp = [](int op) { return CheckPermission(op) != 0; };
    // Each layer state is read once and used for both the single and the multi item. A custom item
    // needs the permission and a non-zero layer state: with kOpSingleCustom granted but layer 2 at
    // 0, UIMenuViewChCustom2 stays grey.
    const bool layer1 = GetCustomLayerState() != 0, layer2 = GetCustomLayer2State() != 0;
    UIMenuViewChInput->SetEnabled(cp(kOpSingleInput));
    UIMenuViewChMix->SetEnabled(cp(kOpSingleMix));
    UIMenuViewChMtrx->SetEnabled(cp(kOpSingleMatrix));
    UIMenuViewChCustom->SetEnabled(cp(kOpSingleCustom) && layer1);
    UIMenuViewChCustom2->SetEnabled(cp(kOpSingleCustom) && layer2);
    UIMenuViewChCustom3->SetEnabled(false);
    UIMenuViewChCustom4->SetEnabled(false);
    UIMenuViewChHv180->SetEnabled(cp(kOpSingleHv180));
    UIMenuViewMultiInput->SetEnabled(cp(kOpMultiInput));
    UIMenuViewMultiMix->SetEnabled(cp(kOpMultiMix));
    UIMenuViewMultiMtrx->SetEnabled(cp(kOpMultiMatrix));
    UIMenuViewMultiCustom->SetEnabled(cp(kOpMultiCustom) && layer1);
    UIMenuViewMultiCustom2->SetEnabled(cp(kOpMultiCustom) && layer2);
    // This sets the enabled state only. On HV680 and HV470 the item was hidden above and stays
    // hidden, whatever the result here.
    UIMenuViewMultiCustom3->SetEnabled(cp(kOpMultiCustom) && GetCustomLayer3State() != 0);
    UIMenuViewMultiCustom4->SetEnabled(cp(kOpMultiCustom) && GetCustomLayer4State() != 0);
    UIMenuViewMultiHv180->SetEnabled(cp(kOpMultiHv180));
    UIMenuViewMeter->SetEnabled(cp(kOpMeterView));
    UIMenuViewAEC->SetEnabled(true);
}

// --- View menu commands -------------------------------------------------------------------------

void TFmMain::UIMenuViewMultiInputClick(TObject* Sender) {
    // Choosing the view that is already checked acts like pressing its tab again, instead of
    // showing the view a second time. The single-channel commands further down simply return in
    // this case.
    if (IsChecked(Sender, UIMenuViewMultiInput)) return PressInputTab();
    // The mode is set before the view is shown. UIMenuViewChInputClick makes the same
    // ShowInputView(0) call with ViewMode 1, so the argument does not say which of the two views
    // is wanted.
    ViewMode = 0;
    ShowInputView(0);
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiInput2Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiInput2)) return;
    // Called while ViewMode still holds the old mode, so it has to stay above the assignment.
    MarkViewModeChange(0);
    ViewMode = 0;
    // The tab handler ends in TabCommand, which shows the view, notifies the active channel and
    // sets the permissions, so none of that is repeated here. TabCommand presses the tab instead
    // if tab 1 is current and ViewModeChanged is 0.
    MnView_Input2Click(Sender);
}

void TFmMain::UIMenuViewMultiMixClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiMix)) return PressBusTab();
    ViewMode = 0;
    // Buses and reverb returns share slot 2, and ShowBusView takes no argument, so the slot has to
    // hold a bus before the call. A reverb return such as 64 becomes 48, while a value such as 50
    // is kept, so the last bus used comes back.
    if (TabActChNum[2] == kRev1 || TabActChNum[2] == kRev2) TabActChNum[2] = kBus1;
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiMtrxClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiMtrx)) return PressMatrixTab();
    ViewMode = 0;
    ShowMatrixView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiRevClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiRev)) return;
    MarkViewModeChange(0);
    ViewMode = 0;
    // The reverse of the mix command: a bus such as 48 gives way to the first reverb return, 64.
    // If the slot already holds either return it is left alone, so the second one stays selected.
    if (TabActChNum[2] != kRev1 && TabActChNum[2] != kRev2) TabActChNum[2] = kRev1;
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiCustomClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiCustom)) return PressCustomTab();
    ViewMode = 0;
    ShowCustomView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiCustom2Click(TObject* Sender) {
    // 5 is the tab number that MnView_Custom2Click gives to TabCommand, so the menu and the tab
    // button press the same tab.
    if (IsChecked(Sender, UIMenuViewMultiCustom2)) return PressCustomNTab(5);
    MarkViewModeChange(0);
    ViewMode = 0;
    MnView_Custom2Click(Sender);
}

void TFmMain::UIMenuViewMultiCustom3Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiCustom3)) return;
    MarkViewModeChange(0);
    ViewMode = 0;
    MnView_Custom3Click(Sender);
}

void TFmMain::UIMenuViewMultiCustom4Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiCustom4)) return;
    MarkViewModeChange(0);
    ViewMode = 0;
    MnView_Custom4Click(Sender);
}

void TFmMain::UIMenuViewChInputClick(TObject* Sender) {
    // Nothing happens when the item is already checked. Unlike the multi command, this one does
    // not pass the click on as a tab press.
    if (IsChecked(Sender, UIMenuViewChInput)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    ShowInputView(0);
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChInput2Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChInput2)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    MnView_Input2Click(Sender);
}

void TFmMain::UIMenuViewChMixClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChMix)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    // Same rule as in the multi mix command: slot 2 must not be left on a reverb return, or the
    // shared bus view would be opened for the wrong side.
    if (TabActChNum[2] == kRev1 || TabActChNum[2] == kRev2) TabActChNum[2] = kBus1;
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChMtrxClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChMtrx)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    ShowMatrixView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChRevClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChRev)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    if (TabActChNum[2] != kRev1 && TabActChNum[2] != kRev2) TabActChNum[2] = kRev1;
    ShowBusView();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewChCustomClick(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChCustom)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    // Goes through the tab handler, where UIMenuViewMultiCustomClick calls ShowCustomView itself.
    // TabCommand therefore does the notifying here, and also runs SetPermit.
    MnView_CustomClick(Sender);
}

void TFmMain::UIMenuViewChCustom2Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChCustom2)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    MnView_Custom2Click(Sender);
}

void TFmMain::UIMenuViewChCustom3Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChCustom3)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    MnView_Custom3Click(Sender);
}

void TFmMain::UIMenuViewChCustom4Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChCustom4)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    MnView_Custom4Click(Sender);
}

void TFmMain::UIMenuViewChHv180Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewChHv180)) return;
    MarkViewModeChange(1);
    ViewMode = 1;
    // The single and multi HV180 commands share this call, so ViewMode has to be set before it.
    ShowHv180View();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMultiHv180Click(TObject* Sender) {
    if (IsChecked(Sender, UIMenuViewMultiHv180)) return;
    ViewMode = 0;
    ShowHv180View();
    NotifyActiveChannel();
}

void TFmMain::UIMenuViewMeterClick(TObject*) {
    // The meter view is recognised by its mode number and not by a check mark, so Sender plays no
    // part. The AEC command below works the same way with mode 5.
    if (ViewMode == 2) return;
    ViewMode = 2;
    ShowMeterView();
}

void TFmMain::UIMenuViewAecClick(TObject*) {
    if (ViewMode == 5) return;
    ViewMode = 5;
    ShowAecView();
}

// --- tab buttons --------------------------------------------------------------------------------

void TFmMain::TabCommand(int tab, const std::function<void()>& press, const std::function<void()>& show) {
    // A tab that is already current is pressed, and the press returns without the notify and
    // permission steps below. A non-zero ViewModeChanged overrides this: with ViewTab 5, tab 5 and
    // the flag at 1, the view is shown again because the mode around it has changed.
    if (ViewTab == tab && ViewModeChanged == 0) return press();
    // Cleared as soon as it has been used, so that the next click on the current tab counts as a
    // press again.
    ViewModeChanged = 0;
    show();
    NotifyActiveChannel();
    SetPermit();
}

void TFmMain::MnView_InputClick(TObject*) {
    TabCommand(0, [this] { PressInputTab(); }, [this] { ShowInputView(0); });
}

void TFmMain::MnView_Input2Click(TObject*) {
    // Tab 1 uses the numbered press method, while tab 0 has its own PressInputTab. The number
    // given to TabCommand, the press and the show must stay the same.
    TabCommand(1, [this] { PressInputNTab(1); }, [this] { ShowInputView(1); });
}

void TFmMain::MnView_MixClick(TObject*) {
    TabCommand(2, [this] { PressBusTab(); }, [this] { ShowBusView(); });
}

void TFmMain::MnView_MatrixClick(TObject*) {
    TabCommand(3, [this] { PressMatrixTab(); }, [this] { ShowMatrixView(); });
}

void TFmMain::MnView_CustomClick(TObject*) {
    TabCommand(4, [this] { PressCustomTab(); }, [this] { ShowCustomView(); });
}

void TFmMain::MnView_Custom2Click(TObject*) {
    // TabCommand calls the press only when ViewTab equals the tab it was given, so ViewTab is 5
    // whenever this lambda runs. The two handlers below rely on the same rule for 6 and 7.
    TabCommand(5, [this] { PressCustomNTab(ViewTab); }, [this] { ShowCustomNView(5); });
}

void TFmMain::MnView_Custom3Click(TObject*) {
    TabCommand(6, [this] { PressCustomNTab(ViewTab); }, [this] { ShowCustomNView(6); });
}

void TFmMain::MnView_Custom4Click(TObject*) {
    TabCommand(7, [this] { PressCustomNTab(ViewTab); }, [this] { ShowCustomNView(7); });
}

// --- tool buttons -------------------------------------------------------------------------------

void TFmMain::RefreshTabBar() {
    // Does nothing unless the screen is in mode 3 or 4 on an HV470. The test reads the current
    // ViewMode, so callers have to call this before they change it.
    if ((ViewMode != 3 && ViewMode != 4) || !IsHv470()) return;
    // Clipboard and TabBar are checked separately, so either may be null without stopping the
    // other's update. The clipboard's undo records are dropped here and cannot be used after the
    // switch.
    if (Clipboard) {
        Clipboard->SetModelKind(MODEL_KIND_HV470);
        Clipboard->ClearUndoRecords();
    }
    if (TabBar) {
        // The model kind is set first so that ShowStripTabs runs with it in place.
        TabBar->ModelKind = MODEL_KIND_HV470;
        TabBar->ShowStripTabs();
    }
}

void TFmMain::MultiSingleCommand(int mode) {
    // Has to come before ViewMode is overwritten, because it acts only while the old mode is still
    // 3 or 4.
    RefreshTabBar();
    if (ViewMode != mode) {
        // The old mode is kept because the choice below depends on where the screen came from, and
        // ViewMode already holds the new mode by then.
        const int from = ViewMode;
        ViewMode = mode;
        // HV470 takes the first branch from any mode, the other models only from 3 or 4. On an
        // HV680, going from 1 to 0 reshows the strip view, while going from 3 to 0 returns to it.
        if (from == 3 || from == 4 || IsHv470())
            ReturnToStripView(mode);
        else
            ReshowStripView(mode);
    }
    // These two steps also run when the mode was already right, so a repeated click still
    // refreshes the active channel and the permissions.
    NotifyActiveChannel();
    SetPermit();
}

void TFmMain::MnView_SingleClick(TObject*) { MultiSingleCommand(1); }

void TFmMain::MnView_MultiClick(TObject*) { MultiSingleCommand(0); }

void TFmMain::MnView_MeterClick(TObject*) {
    // A repeated click leaves the view alone but still sets the permissions, which the menu's
    // meter command does not do.
    if (ViewMode == 2) return SetPermit();
    ViewMode = 2;
    ShowMeterView();
}

void TFmMain::MnView_OpenClick(TObject* Sender) { UIMenuFileOpenClick(Sender); }

// The Save As command, also when the data already has a file name.
void TFmMain::MnView_SaveClick(TObject* Sender) { UIMenuFileSaveAsClick(Sender); }

void TFmMain::MnView_OnlineStateClick(TObject*) {
    // Any connect mode other than online counts as offline here, so the button then tries to go
    // online.
    if (GetAppData()->ConnectMode == CONNECT_MODE_ONLINE)
        SetOffline();
    else
        SetOnline();
}
