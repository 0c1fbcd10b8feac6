// The main window's own commands, handlers and fields that the tests of its
// menus, command windows, shell, caption, rights, graphic EQ window and
// status wiring drive, reached without its class: one forwarding line each
// in CommandMain.cpp, which alone includes Main.h (a new one is a line in
// each). The window's parts come through Mainform.h; what the screen tests'
// face (ScreenMain.h), the frames' (FrameMain.h) and the binding tests'
// (BindingMain.h) forward already is taken from there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Appini.h"
#include "Classes.h"
#include "Forms.h"
#include "Hvview.h"
#include "MainTestSupport.h"
#include "Mainform.h"
#include "Mainmenu.h"
#include "Windows.h"

class IHvBase;
class THvClipboard;
class TFmMainTabPnl;
class TFmMainToolPnl;
class TMainMenu;
class TPopupMenu;
class TTimer;
class TWinControl;

namespace maintest {

// A window whose views' rights check grants exactly the operation in
// `*granted` (and no other), view hosting recorded as NewHostingMain records it.
TMainFormPtr NewOneRightMain(Calls* calls, const int* granted);
// A window whose single-channel command (MnView_SingleClick) only records its
// sender into `runs`.
TMainFormPtr NewSingleRecordingMain(std::vector<TObject*>* runs);
// The menu row command that runs the single-channel command.
TMenuCommand SingleClickCommand();

class TCommandMain {
public:
    explicit TCommandMain(TFmMain& window) : window_(&window) {}

    TFmMain& Window() const { return *window_; }

    // Whether `event` holds the window's own method `method` (its name, as
    // "MnView_MuteClick") bound to this window. A name this face does not
    // know throws std::invalid_argument, so that a misspelt one cannot pass.
    bool Holds(const TNotifyEvent& event, std::string_view method) const;

    // The shell.
    void FormClose(TObject* sender, TCloseAction& action);
    void FormResize(TObject* sender);
    void StatusBarDblClick(TObject* sender);
    bool SetFocusedControl(TWinControl* control);
    void CheckMenuItem(TMenuItem* item);
    void SetStatusChName(int ch);

    // The File menu and the data files.
    void UIMenuFileNewClick(TObject* sender);
    void UIMenuFileOpenClick(TObject* sender);
    void UIMenuFileSaveClick(TObject* sender);
    void UIMenuFileSaveAsClick(TObject* sender);
    void UIMenuFileQuitClick(TObject* sender);
    void UIMenuFileExportPatternMemoryClick(TObject* sender);
    int ConfirmSave();
    bool OpenFile(BYTE send);
    bool SaveFile();
    int SaveFileAs();
    bool ExportPattern(int selection);
    bool ImportPattern(int selection);
    bool ExportDspLibrary(int eq);
    bool ImportDspLibrary(int eq);

    // The Edit and Pattern menus.
    bool EditUndo(BYTE perform);
    bool EditPaste(BYTE perform);
    void UIMenuEditUndoClick(TObject* sender);
    void UIMenuEditCutClick(TObject* sender);
    void UIMenuEditCopyClick(TObject* sender);
    void UIMenuEditPasteClick(TObject* sender);
    void UIMenuEditPasteAsClick(TObject* sender);
    void UIMenuEditClrClick(TObject* sender);
    void UIMenuPatternReadClick(TObject* sender);
    void UIMenuPatternWriteClick(TObject* sender);

    // The Tool and Help menus.
    void RunApp(int index);
    void UIMenuToolRegMixerClick(TObject* sender);
    void UIMenuToolRegFaderUnitClick(TObject* sender);
    void UIMenuToolMtrxLabelClick(TObject* sender);
    void UIMenuToolLockClick(TObject* sender);
    void UIMenuToolUnlockClick(TObject* sender);
    void UIMenuToolNicClick(TObject* sender);
    void UIMenuHelpContentClick(TObject* sender);
    void UIMenuHelpAboutClick(TObject* sender);
    void PaintFaderUnit();

    // The tool bar's mixer choice.
    void MnView_MixerChange(TObject* sender);

    // The rights and the views.
    void LockViewByRight(IHvView* view, int op);
    IHvView* Hv470BusViewBuilt();
    IHvView* Hv470MatrixViewBuilt();
    IHvView* Hv470CustomViewBuilt();
    void ShowAecView();

    // The graphic EQ window.
    int GeqChChange(IHvBase* sender, int ch);
    void LoadGeqWindow(int ch, bool names);
    void HideOptionFrames();

    // The window's own fields, to read or set.
    THvClipboard*& Clipboard();
    UnicodeString& CurrentFileName();
    UnicodeString& CurrentFileDir();
    std::string& FactoryUnitPassword();
    TWindowPlacement& WindowPlacement();
    TFmMainTabPnl*& TabBar();
    TFmMainToolPnl*& ToolBar();
    TMainMenu* UIMainMenu();
    TPopupMenu* UIPopupMenu();
    TWinControl* PendingFocus();
    TTimer* FocusTimer();

private:
    TFmMain* window_;
};

}  // namespace maintest
