/*
 * Carries calls from the tests to one main window and hands the results back. The face keeps just
 * a pointer to the window, so what is read or set through it is the window's own state, and the
 * window must outlive the face. Public members are called directly, while protected routines go
 * through member pointers taken in a derived class. Two window subclasses override a virtual
 * method, one to steer rights and one to record a command, and a table of names tells which method
 * an event is bound to.
 */
#include "CommandMain.h"

#include <stdexcept>

#include "EditTestSupport.h"
#include "HostingMainClass.h"
#include "Main.h"

namespace maintest {

namespace {

// The window's protected routines these tests call, named through a class
// that may name them; they run on any window, a subclass too.
class Opened : public TFmMain {
public:
    // The pointer has the type of the class that declares the routine, not of Opened, so it
    // applies to a plain TFmMain pointer without a cast. Redeclaring the routine in Opened would
    // break that.
    static constexpr auto kCheckMenuItem = &Opened::CheckMenuItem;
    static constexpr auto kSetStatusChName = &Opened::SetStatusChName;
    static constexpr auto kPaintFaderUnit = &Opened::PaintFaderUnit;
};

// Answers the rights check from a number the test owns. Because the number is read through the
// pointer at each check, a test can move the right to another operation without building a new
// window.
class OneRightMain : public TestMain {
public:
    OneRightMain(Calls* calls, const int* granted) : TestMain(calls), granted_(granted) {}

protected:
    // With 5 in the number, operation 5 gives 1 and operation 6 gives 0.
    int ViewRight(int op) override { return op == *granted_ ? 1 : 0; }

private:
    const int* granted_;
};

// Derives from TFmMain itself rather than TestMain, so it takes no call list. The override does
// not call the inherited method, so the command's usual work is left out and a test sees just how
// often it ran and with which sender.
class SingleRecordingMain : public TFmMain {
public:
    explicit SingleRecordingMain(std::vector<TObject*>* runs) : TFmMain(nullptr), runs_(runs) {}

protected:
    void MnView_SingleClick(TObject* sender) override { runs_->push_back(sender); }

private:
    std::vector<TObject*>* runs_;
};

// The window's methods a test may ask an event for, by name.
using THolds = bool (*)(const TNotifyEvent& event, const TFmMain* window);
// Turns a method known at compile time into an ordinary function of one signature. Pointers to
// methods can differ in type, but these instantiations all fit THolds and can sit in one table.
template <auto Method>
bool HoldsMethod(const TNotifyEvent& event, const TFmMain* window) {
    return edittest::BoundTo<Method>(event, window);
}
struct THeldMethod {
    std::string_view name;
    THolds holds;
};
// The name is what a test asks for and the function decides which method counts, so the two may
// differ. The first row with an equal name wins.
constexpr THeldMethod kHeldMethods[] = {
    {"UIMenuViewClick", HoldsMethod<&TFmMain::UIMenuViewClick>},
    {"UIMenuViewChMixClick", HoldsMethod<&TFmMain::UIMenuViewChMixClick>},
    {"UIMenuViewMultiHv180Click", HoldsMethod<&TFmMain::UIMenuViewMultiHv180Click>},
    {"MnView_InputClick", HoldsMethod<&TFmMain::MnView_InputClick>},
    {"MnView_OnlineStateClick", HoldsMethod<&TFmMain::MnView_OnlineStateClick>},
    {"MnView_MuteClick", HoldsMethod<&TFmMain::MnView_MuteClick>},
    {"MnView_PatchClick", HoldsMethod<&TFmMain::MnView_PatchClick>},
    {"MnView_SendClick", HoldsMethod<&TFmMain::MnView_SendClick>},
    // A page's tab button runs the pages' tab command, which takes the
    // page of its button's name.
    {"MnView_SendMtxClick", HoldsMethod<&TFmMain::MnView_GridTabClick>},
    {"MnView_MixerChange", HoldsMethod<&TFmMain::MnView_MixerChange>},
    {"MnView_EqLibReadClick", HoldsMethod<&TFmMain::MnView_EqLibReadClick>},
    {"MnView_EqLibWriteClick", HoldsMethod<&TFmMain::MnView_EqLibWriteClick>},
    {"MnView_EqLibClearClick", HoldsMethod<&TFmMain::MnView_EqLibClearClick>},
    {"MnView_DynLibReadClick", HoldsMethod<&TFmMain::MnView_DynLibReadClick>},
    {"MnView_DynLibWriteClick", HoldsMethod<&TFmMain::MnView_DynLibWriteClick>},
    {"MnView_DynLibClearClick", HoldsMethod<&TFmMain::MnView_DynLibClearClick>},
};

}  // namespace

TMainFormPtr NewOneRightMain(Calls* calls, const int* granted) {
    return TMainFormPtr(new OneRightMain(calls, granted));
}
TMainFormPtr NewSingleRecordingMain(std::vector<TObject*>* runs) { return TMainFormPtr(new SingleRecordingMain(runs)); }
// The method is virtual, so calling through this pointer on a window from NewSingleRecordingMain
// reaches the recording override, although TFmMain is named here.
TMenuCommand SingleClickCommand() { return Command<&TFmMain::MnView_SingleClick>; }

// Compares names exactly, case included. For a known name the result is that row's check on the
// event, so asking for MnView_SendMtxClick gives true when the event is bound to
// MnView_GridTabClick of this window.
bool TCommandMain::Holds(const TNotifyEvent& event, std::string_view method) const {
    for (const THeldMethod& m : kHeldMethods)
        if (m.name == method) return m.holds(event, window_);
    throw std::invalid_argument("no method " + std::string(method) + " in the command tests' face");
}

// The action goes by reference all the way, so what the window's handler decides is seen by the
// test.
void TCommandMain::FormClose(TObject* sender, TCloseAction& action) { window_->FormClose(sender, action); }
void TCommandMain::FormResize(TObject* sender) { window_->FormResize(sender); }
void TCommandMain::StatusBarDblClick(TObject* sender) { window_->StatusBarDblClick(sender); }
bool TCommandMain::SetFocusedControl(TWinControl* control) { return window_->SetFocusedControl(control); }
// The brackets around the member access are needed, since a function call binds tighter than ->*.
void TCommandMain::CheckMenuItem(TMenuItem* item) { (window_->*Opened::kCheckMenuItem)(item); }
void TCommandMain::SetStatusChName(int ch) { (window_->*Opened::kSetStatusChName)(ch); }

// Handlers are called directly rather than through a menu item, so they run even when no event is
// wired to them; Holds is what checks the wiring.
void TCommandMain::UIMenuFileNewClick(TObject* sender) { window_->UIMenuFileNewClick(sender); }
void TCommandMain::UIMenuFileOpenClick(TObject* sender) { window_->UIMenuFileOpenClick(sender); }
void TCommandMain::UIMenuFileSaveClick(TObject* sender) { window_->UIMenuFileSaveClick(sender); }
void TCommandMain::UIMenuFileSaveAsClick(TObject* sender) { window_->UIMenuFileSaveAsClick(sender); }
void TCommandMain::UIMenuFileQuitClick(TObject* sender) { window_->UIMenuFileQuitClick(sender); }
void TCommandMain::UIMenuFileExportPatternMemoryClick(TObject* sender) {
    window_->UIMenuFileExportPatternMemoryClick(sender);
}
int TCommandMain::ConfirmSave() { return window_->ConfirmSave(); }
bool TCommandMain::OpenFile(BYTE send) { return window_->OpenFile(send); }
bool TCommandMain::SaveFile() { return window_->SaveFile(); }
int TCommandMain::SaveFileAs() { return window_->SaveFileAs(); }
bool TCommandMain::ExportPattern(int selection) { return window_->ExportPattern(selection); }
bool TCommandMain::ImportPattern(int selection) { return window_->ImportPattern(selection); }
bool TCommandMain::ExportDspLibrary(int eq) { return window_->ExportDspLibrary(eq); }
bool TCommandMain::ImportDspLibrary(int eq) { return window_->ImportDspLibrary(eq); }

bool TCommandMain::EditUndo(BYTE perform) { return window_->EditUndo(perform); }
bool TCommandMain::EditPaste(BYTE perform) { return window_->EditPaste(perform); }
void TCommandMain::UIMenuEditUndoClick(TObject* sender) { window_->UIMenuEditUndoClick(sender); }
void TCommandMain::UIMenuEditCutClick(TObject* sender) { window_->UIMenuEditCutClick(sender); }
void TCommandMain::UIMenuEditCopyClick(TObject* sender) { window_->UIMenuEditCopyClick(sender); }
void TCommandMain::UIMenuEditPasteClick(TObject* sender) { window_->UIMenuEditPasteClick(sender); }
void TCommandMain::UIMenuEditPasteAsClick(TObject* sender) { window_->UIMenuEditPasteAsClick(sender); }
void TCommandMain::UIMenuEditClrClick(TObject* sender) { window_->UIMenuEditClrClick(sender); }
void TCommandMain::UIMenuPatternReadClick(TObject* sender) { window_->UIMenuPatternReadClick(sender); }
void TCommandMain::UIMenuPatternWriteClick(TObject* sender) { window_->UIMenuPatternWriteClick(sender); }

void TCommandMain::RunApp(int index) { window_->RunApp(index); }
void TCommandMain::UIMenuToolRegMixerClick(TObject* sender) { window_->UIMenuToolRegMixerClick(sender); }
void TCommandMain::UIMenuToolRegFaderUnitClick(TObject* sender) { window_->UIMenuToolRegFaderUnitClick(sender); }
void TCommandMain::UIMenuToolMtrxLabelClick(TObject* sender) { window_->UIMenuToolMtrxLabelClick(sender); }
void TCommandMain::UIMenuToolLockClick(TObject* sender) { window_->UIMenuToolLockClick(sender); }
void TCommandMain::UIMenuToolUnlockClick(TObject* sender) { window_->UIMenuToolUnlockClick(sender); }
void TCommandMain::UIMenuToolNicClick(TObject* sender) { window_->UIMenuToolNicClick(sender); }
void TCommandMain::UIMenuHelpContentClick(TObject* sender) { window_->UIMenuHelpContentClick(sender); }
void TCommandMain::UIMenuHelpAboutClick(TObject* sender) { window_->UIMenuHelpAboutClick(sender); }
void TCommandMain::PaintFaderUnit() { (window_->*Opened::kPaintFaderUnit)(); }

void TCommandMain::MnView_MixerChange(TObject* sender) { window_->MnView_MixerChange(sender); }

void TCommandMain::LockViewByRight(IHvView* view, int op) { window_->LockViewByRight(view, op); }
IHvView* TCommandMain::Hv470BusViewBuilt() { return window_->Hv470BusViewBuilt(); }
IHvView* TCommandMain::Hv470MatrixViewBuilt() { return window_->Hv470MatrixViewBuilt(); }
IHvView* TCommandMain::Hv470CustomViewBuilt() { return window_->Hv470CustomViewBuilt(); }
void TCommandMain::ShowAecView() { window_->ShowAecView(); }

int TCommandMain::GeqChChange(IHvBase* sender, int ch) { return window_->GeqChChange(sender, ch); }
void TCommandMain::LoadGeqWindow(int ch, bool names) { window_->LoadGeqWindow(ch, names); }
void TCommandMain::HideOptionFrames() { window_->HideOptionFrames(); }

// A reference to the pointer itself, so a test can put another clipboard in the window. What was
// there before is not freed by the assignment.
THvClipboard*& TCommandMain::Clipboard() { return window_->Clipboard; }
UnicodeString& TCommandMain::CurrentFileName() { return window_->CurrentFileName; }
UnicodeString& TCommandMain::CurrentFileDir() { return window_->CurrentFileDir; }
std::string& TCommandMain::FactoryUnitPassword() { return window_->FactoryUnitPassword; }
TWindowPlacement& TCommandMain::WindowPlacement() { return window_->WindowPlacement; }
TFmMainTabPnl*& TCommandMain::TabBar() { return window_->TabBar; }
TFmMainToolPnl*& TCommandMain::ToolBar() { return window_->ToolBar; }
// Returned by value, unlike the tool bar above: a test can work on the menu but cannot make the
// window's field point elsewhere.
TMainMenu* TCommandMain::UIMainMenu() { return window_->UIMainMenu; }
TPopupMenu* TCommandMain::UIPopupMenu() { return window_->UIPopupMenu; }
TWinControl* TCommandMain::PendingFocus() { return window_->PendingFocus; }
TTimer* TCommandMain::FocusTimer() { return window_->FocusTimer; }

}  // namespace maintest
