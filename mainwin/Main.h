// The program's one main window: the console's frame.
//
// It owns the client scroll box with the bars, frames and strip views, the
// PC-side image of the registered mixer, and the message map through which the
// link's threads, the event log's writer and the repaint requests reach the UI
// thread. Everything here runs on the UI thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Appini.h"
#include "ComCtrls.h"
#include "Datadialoghost.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Hvcontroller.h"
#include "Hvframe.h"
#include "Hvmixerevents.h"
#include "Hvview.h"
#include "Mainlink.h"
#include "Mainmenu.h"
#include "Mainrunapp.h"
#include "Mainstatustext.h"
#include "Mainviewslots.h"
#include "Mainwindows.h"
#include "Menus.h"
#include "Mixerdata.h"
#include "StdCtrls.h"
#include "SysUtils.h"
#include "Utilitywinbase.h"

class IHvGeqWindow;
class TIdleSteps;
class TPageBlock;
class TStoredImage;
class THvClipboard;
class TMainEditHandlers;
class TMainViewState;
struct TViewRow;
class TFmMainTabPnl;
class TFmMainToolPnl;

// The size of the staging area of the unit data file and of a loaded data
// file: a settings record, the HV470 data body and one spare byte.
constexpr size_t UNIT_STAGING_SIZE = 2472940;

// The stateless edit handlers are the views' (Maineditinput.h, ...), held
// as one TMainEditHandlers (Mainedithandlers.h), the strips' status texts
// TMainStatusTexts' (Mainstatustext.h);
// the command windows (dialogs, settings, graphic EQ...) are the fields of
// TCommandWindows, each with its row in the registry (Mainwindows.h); the
// views are the slots of Views, by id (Mainviewslots.h), each with its rows
// (Mainviews.h).
class TFmMain : public TForm,
                public IHvSettingsHost,
                public IHvDataDialogHost,
                public TMainStatusTexts,
                public TCommandWindows {
public:
    explicit TFmMain(TComponent* owner);
    ~TFmMain() override;

    // --- design ---
    TStatusBar* StatusBar = nullptr;
    TScrollBox* ClientArea = nullptr;
    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TLabel* LabelMixerName = nullptr;
    TMainMenu* UIMainMenu = nullptr;
    TPopupMenu* UIPopupMenu = nullptr;
    TOpenDialog* DataOpenDialog = nullptr;
    TSaveDialog* DataSaveDialog = nullptr;
    TTimer* TimerPaint = nullptr;
    // The items of the menus, built from their tables (Mainmenu.h).
    TCommandMenus Menus;

    // --- views: by id (Views[Hv470BusView]), their rows in Mainviews.h ---
    using enum TViewId;
    TConsoleViews Views;
    // The HV470 views after the input view (which is built with the set), each
    // built and bound on first need; each returns its view, nullptr only when
    // a view it borrows from is missing.
    IHvView* Hv470BusViewBuilt();
    IHvView* Hv470MatrixViewBuilt();
    IHvView* Hv470CustomViewBuilt();
    IHvView* Hv470SingleInputViewBuilt();
    IHvView* Hv470SingleBusViewBuilt();
    IHvView* Hv470SingleMatrixViewBuilt();
    IHvView* Hv470SingleCustomViewBuilt();
    // The open family's view of `kind` (the first row's), built on its first
    // need where the family builds it so (the HV470's views above, the older
    // family's all at once, BuildOlderViews); null when the family has none.
    IHvView* OpenViewBuilt(TViewKind kind);
    // What the first shows of the HV470's BUS and MATRIX screens and of the
    // single INPUT view would make first (the views, hidden, and the bus and
    // matrix views' strips, one a step), for the program to take while it is
    // idle after its start. Each step asks for its view again, so a step
    // after the views were freed or the model changed makes the HV470's view
    // or nothing; none draws.
    std::vector<std::function<void()>> ShowPreparingSteps();
    // The older family's views not built yet, built now (nothing while that
    // family is not open): a show that needs one finds them all.
    void BuildOlderViews();

    // --- the views' edit handlers: stateless, each view's a class of its own
    // (Maineditinput.h, ...), held together; a bind routine writes one with
    // Bound<&TInputEditHandlers::EvtFaderChange>(this) (Mainbind.h) ---
    const std::unique_ptr<TMainEditHandlers> EditHandlers;

    // --- view state: the screen and tab shown, the active channel of each tab ---
    // (Mainviewstate.h; held apart, so that its users alone see its class)
private:
    std::unique_ptr<TMainViewState> viewState_;

public:
    TMainViewState& ViewState;

    BYTE StartupDone = 0;
    TFmMainTabPnl* TabBar = nullptr;
    TFmMainToolPnl* ToolBar = nullptr;
    IHvFrame* ProjectFrame = nullptr;

    BYTE Connected = 0;
    int RunningOperation = 0;
    THvClipboard* Clipboard = nullptr;
    UnicodeString CurrentFileDir, CurrentFileName;
    // The PC-side image of the registered mixer (number 1): the layout of the
    // data area.
    std::unique_ptr<TStoredImage> MixerImage;
    BYTE* RegistContext = nullptr;
    BYTE HasData = 0;
    // Where a unit or file read stages the data it reads (UNIT_STAGING_SIZE
    // bytes; null while no read runs): made by the first read, or by
    // SaveToStaging, and freed when the last read ends, so that its 2.5 MB
    // are not resident for the rest of the run.
    BYTE* UnitStaging = nullptr;

    // --- frames (null while they do not exist) ---
    IHvFrame* DynLibFrame = nullptr;
    IHvFrame* EqLibFrame = nullptr;
    IHvFrame* ChOptionFrame = nullptr;
    IHvFrame* DNotchOptionFrame = nullptr;
    IHvFrame* AuxOptionFrame = nullptr;
    IHvFrame* MixOptionFrame = nullptr;

    TWindowPlacement WindowPlacement{};
    BYTE PendingPassword[32] = {};
    // The password operation units leave the factory with: a unit still on
    // it is reported after each connection (it is compared, never sent).
    std::string FactoryUnitPassword = "Pilot27395";

    // --- shell (form events and start-up) ---
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormResize(TObject* Sender);
    // Shows the communication log window while the communication-log switch is on.
    void StatusBarDblClick(TObject* Sender);

    // --- repaint ---
    void PaintMeterClear();
    void TimerPaintTimer(TObject* Sender);
    // Stops the paint timer without its tick: a request that waited for the
    // tick posts its WM_APP+1 now.
    void StopPaintThrottle();
    // Online, the timer's cycle waits while nothing is requested and every
    // meter rests at the bottom of its scale: its ticks would draw nothing.
    // A request starts it again (its message finds the timer off), and so
    // does this: the operator's input (`stamp`: the views get the time, as
    // from a tick, before what the input shows reads it) and a meter that
    // leaves the floor outside the handler.
    void WakePaintCycle(bool stamp);
    // This window's cycle is the one those wakes reach (its creation takes
    // them, its end leaves them).
    void TakePaintCycleWakes();
    void LeavePaintCycleWakes();

    // --- PC-side mixer image and unit data file ---
    void RestoreMixerImage(int registNo);
    void StoreMixerImage(int registNo);
    // The PC-side image becomes new data (MakeDefaultData).
    void MakeDefaultImage();
    void SaveToStaging();
    void LoadFromStaging();
    // A read that stages its data holds the staging area for its length;
    // reads may nest (a message box of one lets another run), and share it.
    class TStagingRead {
    public:
        explicit TStagingRead(TFmMain& main);
        ~TStagingRead();
        TStagingRead(const TStagingRead&) = delete;
        TStagingRead& operator=(const TStagingRead&) = delete;

    private:
        TFmMain& main_;
    };
    // The staging area, made when there is none.
    BYTE* Staging();
    std::unique_ptr<TPageBlock> stagingBlock_;
    int stagingReads_ = 0;
    bool LoadMixerData(bool report);
    bool SaveMixerData(bool stopAtFirstError);
    void ValidateMixer(int registNo, bool synchronise);

    // --- caption and rights ---
    void UpdateCaption();
    // The rights refresh; within a TShowScope it is applied once, as the
    // outermost scope ends.
    void SetPermit();
    // Opened by a command that shows a screen. The rights are applied once
    // for the whole show, at its end, rather than at each view revealed and
    // again by the command; the views revealed meanwhile keep their images
    // held until then, so that what the rights change in them is still
    // drawn by their first picture.
    class TShowScope {
    public:
        explicit TShowScope(TFmMain& main);
        ~TShowScope();
        TShowScope(const TShowScope&) = delete;
        TShowScope& operator=(const TShowScope&) = delete;

    private:
        TFmMain& main_;
    };
    // Runs `show` on a view's control with its images held, then the rights
    // and the release: at once, or within a TShowScope at the scope's end.
    void RevealHeld(TControl* control, const std::function<void()>& show);
    void LockViewByRight(IHvView* view, int op);

    // --- start-up choice and offline start ---
    int StartupSelect();
    int StartOffline();
    int GoOnline();
    void UpdateModeView();
    // Ends the communicating notice with `result` when it is shown.
    void SetCommMsgResult(int result);

    // --- data commands the shell needs ---
    void NewData();
    void InitModelData(BYTE kind);
    void ChangeModel();
    bool CheckLoadData(const BYTE* staging, bool online);
    int ConfirmSave();
    bool OpenFile(BYTE send);
    bool LoadFile(const UnicodeString& folder, const UnicodeString& name, BYTE send);
    bool SaveFile();
    int SaveFileAs();
    bool StoreFile(const UnicodeString& folder, const UnicodeString& name, int suffix);

    // --- online and offline ---
    // 19 already online; 0 the save offer was cancelled; else GoOnline's result.
    int SetOnline();
    void SetOffline();
    bool DisconnectMixer();
    // The tool bar's mixer choice: the open mixer's data is kept, then the
    // chosen one's is opened (and connected while online).
    void SwitchMixer(int registNo);
    // The registration dialogs' change callback (the kind of the entry: 3 a
    // mixer, 5 the operation units); false when the change failed.
    bool EvtRegistChange(TObject* Sender, int RegNumPre, int RegNumPost, int MxrType, MIXER_REGIST_INFO* regInfo);
    // The link's callbacks. Each runs on the thread that detects its event
    // and only posts the event's message to the window; true when posted.
    bool PostModeStart(USHORT mode, USHORT option, BOOL other);
    bool PostModeStop(USHORT mode, USHORT option);
    bool PostDisconnect();
    bool PostDownloadRes(USHORT kind, USHORT result);
    bool PostConnRes(GE_MIXER_CONN_EVENT_TYPE event);
    bool PostVerupRes(GE_MIXER_VERUP_EVENT_TYPE event);
    bool PostPnotchRes(GE_MIXER_PNOTCH_EVENT_TYPE event);

    // --- login ---
    // The password dialog in its enter mode; `title` "0" keeps its own title.
    // True when the operator confirmed (also when the dialog is up already).
    bool InputPassword(const UnicodeString& title);
    // The password dialog in its first-password mode.
    bool InputNewPassword();
    // Ends the password dialog with `result` when it is shown.
    void SetPasswdInputResult(int result);

    // --- the system settings window and the password commands ---
    // The Tool menu's system settings: the window of the open model kind,
    // made once per kind, loaded afresh at every opening.
    void UIMenuToolUtilityClick(TObject* Sender);
    // Asks for the current and the new login password of the mixer and sends
    // the change; the mixer's answer arrives as a login event.
    void ChangePassword() override;
    // Sets or changes the password of the firmware-update window (its digest
    // goes to global.dat); `fromAuthPage` non-zero from the settings window.
    // The dialog's modal result: 1 when a password was set, 0 when the
    // dialog is in use already.
    int ChangeVerupPassword(int fromAuthPage) override;
    void HideDNotchOption() override;
    // The version-up command (Mainverup), which opens the firmware update
    // window behind its password.
    void UIMenuToolVerupClick(TObject* Sender);
    int WaitModeChangeEnd() override;
    // --- what the data-operation dialogs ask of their owner ---
    THvClipboard* ChannelClipboard() override { return Clipboard; }
    void SetPcOperationKind(int kind) override { RunningOperation = kind; }

    // --- Tool menu: the registration windows and the external programs (Mainmenutool, Mainrunapp) ---
    void UIMenuToolRegFaderUnitClick(TObject* Sender);
    void UIMenuToolRegExternalDeviceClick(TObject* Sender);
    void UIMenuToolRegappClick(TObject* Sender);
    void UIMenuToolRunApp1Click(TObject*) { RunApp(0); }
    void UIMenuToolRunApp2Click(TObject*) { RunApp(1); }
    void UIMenuToolRunApp3Click(TObject*) { RunApp(2); }
    void UIMenuToolRunApp4Click(TObject*) { RunApp(3); }
    void UIMenuToolRunApp5Click(TObject*) { RunApp(4); }
    void UIMenuToolRunApp6Click(TObject*) { RunApp(5); }
    void UIMenuToolRunApp7Click(TObject*) { RunApp(6); }
    void UIMenuToolRunApp8Click(TObject*) { RunApp(7); }
    // Starts external program entry `index` (0 to 7) in its folder with its
    // arguments, detached and through no shell; any other index does nothing.
    // The operator confirms the whole command line the first time an entry
    // runs and whenever it changed since.
    void RunApp(int index);
    // The external program entries, their items and their starts.
    TExternalPrograms ExternalPrograms;

    // --- view hosting: one screen at a time in the client area ---
    // Records the tab (0-7), checks its View item and presses its tab button.
    void SetViewTab(unsigned tab);
    void ShowBusView();
    void ShowMatrixView();
    // CUSTOM1, and CUSTOM2 to CUSTOM4 (tab 5-7, HV470 only).
    void ShowCustomView();
    void ShowCustomNView(int tab);
    // The tab's strip view behind the meter view (only while it is shown).
    void ShowInputViewInMeterMode(int tab);
    void ShowBusViewInMeterMode();
    void ShowMatrixViewInMeterMode();
    void ShowCustomViewInMeterMode(int tab);
    // HV470 only: made on first show, deleted when another screen shows.
    void ShowMeterView();
    void ShowAecView();
    // The strip view of ViewTab again after a change of ViewMode; `single`
    // 1 with the single-channel view of its tab.
    void ReshowStripView(int single);
    void ReturnToStripView(int single);
    // The View menu's check for the tab and mode.
    void CheckInputMenuItem();
    void CheckHv180MenuItem();
    void CheckBusMenuItem();
    void CheckMatrixMenuItem();
    void CheckCustomMenuItem();
    // The tab buttons' states; the bar is hidden in meter and AEC mode.
    void PressInputTab();
    void PressInputNTab(int n);
    void HideTabBar();
    void PressBusTab();
    void PressMatrixTab();
    void PressCustomTab();
    void PressCustomNTab(int tab);
    // A press on a view takes the focus out of any edit box (to a tab or tool button).
    void EvtViewMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // --- the project frame (Mainprojectevent) ---
    // Made in FormCreate, hidden until a view places it; its events are bound
    // at start-up.
    void CreateProjectFrame();
    void BindProjectFrameEvents();
    // A group cell (column index 0.., group index 0..) or a group name edit:
    // the setter of the open family (HV470: MATRIX 1-16, older: INPUT 1-32),
    // then the group switched on when it was off.
    void EventMuteGrpChange(int channel, int group, bool selected);
    void EventFaderGrpChange(int channel, int group, bool selected);
    void EventMuteGrpNameChange(int group, AnsiString name);
    void EventFaderGrpNameChange(int group, AnsiString name);
    // The project fields into the settings record ("YYYYMMDDhhmmss", the
    // name, which the caption shows, and the comment).
    void EvtPrjDateTimeChange(TDateTime dt);
    void EvtPrjNameChange(AnsiString text);
    void EvtPrjNoteChange(AnsiString text);
    // The download button: the file-name dialog, shown modally while the
    // download runs; its start and cancel callbacks.
    void EvtPrjDownloadClick(TObject* Sender);
    void EvtLogDownloadStart(TObject* Sender);
    void EvtLogDownloadCancel(TObject* Sender);

    // --- the active channel and the single-channel views ---
    void ShowSingleInputView(int part);
    void ShowSingleBusView();
    void ShowSingleMatrixView();
    void ShowSingleCustomView();
    void HideSingleViews();
    // Closes every option and library frame and the graphic EQ window, at once.
    void HideOptionFrames();

    // --- view commands: the View menu, the tab bar and the tool bar ---
    void UIMenuViewClick(TObject* Sender);
    void UIMenuViewMultiInputClick(TObject* Sender);
    void UIMenuViewMultiInput2Click(TObject* Sender);
    void UIMenuViewMultiMixClick(TObject* Sender);
    void UIMenuViewMultiMtrxClick(TObject* Sender);
    void UIMenuViewMultiRevClick(TObject* Sender);
    void UIMenuViewMultiCustomClick(TObject* Sender);
    void UIMenuViewMultiCustom2Click(TObject* Sender);
    void UIMenuViewMultiCustom3Click(TObject* Sender);
    void UIMenuViewMultiCustom4Click(TObject* Sender);
    void UIMenuViewChInputClick(TObject* Sender);
    void UIMenuViewChInput2Click(TObject* Sender);
    void UIMenuViewChMixClick(TObject* Sender);
    void UIMenuViewChMtrxClick(TObject* Sender);
    void UIMenuViewChRevClick(TObject* Sender);
    void UIMenuViewChCustomClick(TObject* Sender);
    void UIMenuViewChCustom2Click(TObject* Sender);
    void UIMenuViewChCustom3Click(TObject* Sender);
    void UIMenuViewChCustom4Click(TObject* Sender);
    void UIMenuViewChHv180Click(TObject* Sender);
    void UIMenuViewMultiHv180Click(TObject* Sender);
    void UIMenuViewMeterClick(TObject* Sender);
    void UIMenuViewAecClick(TObject* Sender);
    void MnView_InputClick(TObject* Sender);
    void MnView_Input2Click(TObject* Sender);
    void MnView_MixClick(TObject* Sender);
    void MnView_MatrixClick(TObject* Sender);
    void MnView_CustomClick(TObject* Sender);
    void MnView_Custom2Click(TObject* Sender);
    void MnView_Custom3Click(TObject* Sender);
    void MnView_Custom4Click(TObject* Sender);
    // The single-channel display command; the edit handlers run it too.
    virtual void MnView_SingleClick(TObject* Sender);
    void MnView_MultiClick(TObject* Sender);
    void MnView_MeterClick(TObject* Sender);
    void MnView_OpenClick(TObject* Sender);
    void MnView_SaveClick(TObject* Sender);
    void MnView_OnlineStateClick(TObject* Sender);
    // Back to the strip tabs when a patch or send screen is left.
    void RefreshTabBar();
    // --- the File menu (Mainmenufile) ---
    // The Open and Save As commands, which two tool buttons run too.
    void UIMenuFileClick(TObject* Sender);
    void UIMenuFileNewClick(TObject* Sender);
    void UIMenuFileOpenClick(TObject* Sender);
    void UIMenuFileSaveClick(TObject* Sender);
    void UIMenuFileSaveAsClick(TObject* Sender);
    void UIMenuFileQuitClick(TObject* Sender);
    // Import and export (Mainimport): the EQ and dynamics library files of
    // the active channel, and pattern memories (0-31, or 32 for all).
    // The pattern choice, then the file.
    void UIMenuFileImportPatternMemoryClick(TObject* Sender);
    void UIMenuFileExportPatternMemoryClick(TObject* Sender);
    void UIMenuFileImportEqualizerClick(TObject* Sender);
    void UIMenuFileImportDynamicsClick(TObject* Sender);
    void UIMenuFileExportEqualizerClick(TObject* Sender);
    void UIMenuFileExportDynamicsClick(TObject* Sender);
    // False when the file dialog (or the import's question) was declined;
    // a file that could not be read or written is reported.
    bool ExportPattern(int selection);
    bool ImportPattern(int selection);
    bool ExportDspLibrary(int eq);
    bool ImportDspLibrary(int eq);
    // The readers and writers behind them; true when the file was written,
    // or read and applied.
    bool WritePatternFile(const UnicodeString& folder, const UnicodeString& fileName, int selection);
    bool ReadPatternFile(const UnicodeString& folder, const UnicodeString& fileName, int selection);
    bool ExportDspFile(const UnicodeString& folder, const UnicodeString& fileName);
    bool ImportEqFile(const UnicodeString& folder, const UnicodeString& fileName);
    bool ImportDynFile(const UnicodeString& folder, const UnicodeString& fileName);

    // --- the Edit menu and the popup menu (Mainmenuedit, Mainmenupopup) ---
    // The active channel of the shown tab.
    int ActiveChannel() const;
    // Each routine with `perform` 0 only tests whether it can run now; with 1
    // it runs when it can. True when it can (and, with 1, ran). The focused
    // edit box or memo takes the command; otherwise the active channel does.
    bool EditUndo(BYTE perform);
    bool EditCut(BYTE perform);
    bool EditCopy(BYTE perform);
    bool EditPaste(BYTE perform);
    // One section of the channel clipboard (PASTE_FLT_EQ ... PASTE_MTX_SEND).
    bool EditPasteSection(DWORD section, BYTE perform);
    void UIMenuEditClick(TObject* Sender);
    void UIMenuEditUndoClick(TObject* Sender);
    void UIMenuEditCutClick(TObject* Sender);
    void UIMenuEditCopyClick(TObject* Sender);
    void UIMenuEditPasteClick(TObject* Sender);
    void UIMenuEditPasteFilEqClick(TObject* Sender);
    void UIMenuEditPasteDynClick(TObject* Sender);
    void UIMenuEditPasteMixClick(TObject* Sender);
    void UIMenuEditPasteBusClick(TObject* Sender);
    void UIMenuEditPasteMtrxClick(TObject* Sender);
    void UIMenuEditPasteOutClick(TObject* Sender);
    // The paste-with-parameters and clear dialogs, shown modally.
    void UIMenuEditPasteAsClick(TObject* Sender);
    void UIMenuEditClrClick(TObject* Sender);
    void UIPopupMenuPopup(TObject* Sender);
    void UIPopupCopyClick(TObject* Sender);
    void UIPopupPasteClick(TObject* Sender);
    void UIPopupPasteFltEqClick(TObject* Sender);
    void UIPopupPasteDynClick(TObject* Sender);
    void UIPopupPasteMixClick(TObject* Sender);
    void UIPopupPasteBusClick(TObject* Sender);
    void UIPopupPasteMtrxClick(TObject* Sender);
    void UIPopupPasteOutputClick(TObject* Sender);
    void UIPopupViewChClick(TObject* Sender);
    void UIPopupViewMultiClick(TObject* Sender);
    void UIPopupViewMeterClick(TObject* Sender);
    // The block defaults of the active channel, each after the operator
    // confirmed it; Undo puts the channel back.
    void UIPopupDefaultAllClick(TObject* Sender);
    void UIPopupDefaultFltEqClick(TObject* Sender);
    void UIPopupDefaultDynClick(TObject* Sender);
    void UIPopupDefaultMixClick(TObject* Sender);
    void UIPopupDefaultMtrxClick(TObject* Sender);
    void UIPopupDefaultMtrsClick(TObject* Sender);
    void UIPopupDefaultOutputClick(TObject* Sender);

    // --- the Mode, Pattern, Tool and Help menus (Mainmenumode, Mainmenutool, Mainmenuhelp) ---
    void UIMenuModeClick(TObject* Sender);
    void UIMenuModeOnlineClick(TObject* Sender);
    void UIMenuModeOfflineClick(TObject* Sender);
    void UIMenuPatternClick(TObject* Sender);
    // Pattern memory recall and store, each through its dialog.
    void UIMenuPatternReadClick(TObject* Sender);
    void UIMenuPatternWriteClick(TObject* Sender);
    // The tool bar's PATTERN label: the recall command, while its right allows.
    void MnView_PatternReadClick(TObject* Sender);
    void UIMenuToolClick(TObject* Sender);
    void UIMenuToolRegMixerClick(TObject* Sender);
    void UIMenuToolMtrxLabelClick(TObject* Sender);
    void UIMenuToolLockClick(TObject* Sender);
    void UIMenuToolUnlockClick(TObject* Sender);
    void UIMenuToolNicClick(TObject* Sender);
    void UIMenuHelpContentClick(TObject* Sender);
    void UIMenuHelpAboutClick(TObject* Sender);

    // --- deferred focus ---
    // A focus change waits one tick of FocusTimer, so that the client area
    // keeps its scroll position when a control in it is clicked.
    bool SetFocusedControl(TWinControl* control) override;
    void FocusTimerTick(TObject* Sender);
    TTimer* FocusTimer = nullptr;
    TWinControl* PendingFocus = nullptr;

    // --- the patch and send screens (HV470 only; Mainpatchview) ---
    // Their pages are rows of the views (Mainviews.h: kind Patch or Send,
    // with the page's tab, tab button, View item, maker and bind step).
    // The screen on its last tab: the tab bar's patch or send buttons, the
    // single views and option frames away, then the tab's page.
    void ShowPatchView();
    void ShowSendView();
    void ShowGridScreen(TViewKind kind);
    // One page: made (and bound) on first use, fed and shown; every other
    // patch, send, meter and AEC page deleted.
    void ShowGridPage(const TViewRow& page);
    // Records the tab of the patch or send screen (a tab without a page is
    // ignored), checks its View item and presses its tab button; HV470 only.
    void SetGridTab(TViewKind kind, int tab);
    void SetPatchTab(int tab);
    void SetSendTab(int tab);
    void CheckGridMenuItem(TViewKind kind);
    void CheckPatchMenuItem();
    void CheckSendMenuItem();
    void PressGridTab(TViewKind kind, int tab);
    // The tool bar's patch and send buttons.
    void MnView_PatchClick(TObject* Sender);
    void MnView_SendClick(TObject* Sender);
    // A page's tab command; the current tab only presses its button again.
    void GridTabClick(const TViewRow& page);
    // A page's tab button and its View item (the page whose button or item
    // the sender is, by its name); the item does nothing while checked.
    void MnView_GridTabClick(TObject* Sender);
    void UIMenuViewGridClick(TObject* Sender);
    // A double click on a single view's input or output patch label.
    void MnView_InPatchLblDblClick(TObject* Sender);
    void MnView_OutPatchLblDblClick(TObject* Sender);

    // --- option and library frames (Mainoptionevent) ---
    // The six frames, owned by the client area (made before the views, which
    // set the family's mode on the frames that exist).
    void CreateOptionFrames();
    // The channel option and D-NOTCH frames, and the HV470's PRE/POST frames,
    // fed with console channel ch, or hidden (their OPT switches released)
    // when the channel has no such options.
    void SetChOptionData(int ch);
    void SetAuxOptionData(int ch);
    void SetMixOptionData(int ch);
    // The channel option frame's choices for the active channel of the shown tab.
    void EvtChOptManuSwChange(TObject* Sender, bool State);
    void EvtChOptMonoSTChange(TObject* Sender, int Mono, int FaderLinkStatus);
    void EvtChOptHpfTypeChange(TObject* Sender, int Hpf);
    void EvtChOptLpfTypeChange(TObject* Sender, int Lpf);
    void EvtChOptHpfTypeExChange(TObject* Sender, int Hpf);
    void EvtChOptLpfTypeExChange(TObject* Sender, int Lpf);
    void EvtOptExit(TObject* Sender);
    void EvtDNotchOptExit(TObject* Sender);
    // The library frames' buttons: the picked entry read into the active
    // channel, written from it under the typed name, or cleared, each after
    // the operator confirmed it.
    void MnView_EqLibReadClick(TObject* Sender);
    void MnView_EqLibWriteClick(TObject* Sender);
    void MnView_EqLibClearClick(TObject* Sender);
    void MnView_DynLibReadClick(TObject* Sender);
    void MnView_DynLibWriteClick(TObject* Sender);
    void MnView_DynLibClearClick(TObject* Sender);
    // The tool bar's mixer choice ("n name" items) and mute-group masters.
    void MnView_MixerChange(TObject* Sender);
    void MnView_MuteClick(TObject* Sender);

    // --- edit routing: the views' events and their handlers ---
    // The handlers that need no state of the window are the views' edit
    // handlers (EditHandlers); those below act on the window.
    // Bind routines: each writes the handlers into the events of its view, the
    // view's modules and their parts, once, right after the view is created,
    // then wires the strips' status texts (the multi views).
    void BindInputPanelEvents();
    void BindMatrixPanelEvents();
    void BindBusPanelEvents();
    void BindSimpleInputPanelEvents();
    void BindCustomPanelEvents();
    void BindSingleCustomPanelEvents();
    void BindHv470InputPanelEvents();
    void BindHv470MatrixPanelEvents();
    void BindHv470BusPanelEvents();
    void BindHv470CustomPanelEvents();
    void BindHv470MeterPanelEvents();
    void BindHv470AecPanelEvents();
    void BindHv470SingleCustomPanelEvents();
    void BindSingleInputPanelEvents();
    void BindHv470SingleInputPanelEvents();
    void BindSingleBusPanelEvents();
    void BindHv470SingleBusPanelEvents();
    void BindSingleMatrixPanelEvents();
    void BindHv470SingleMatrixPanelEvents();

    // The OPT switches of the three single views slide their option frames
    // open; they are virtual, as the single custom view hands its own OPT
    // switch on to them.
    virtual void ShowInputChOption(IHvBase* Sender, bool BtnState);
    virtual void ShowMatrixChOption(IHvBase* Sender, bool BtnState);
    virtual void ShowBusChOption(IHvBase* Sender, bool BtnState);
    // The other frames: the single custom view's OPT switch, the send
    // panels' OPT switches (Mainsendevent), the D-NOTCH option frame and the
    // dynamics and EQ libraries (Mainsnginputevent, Mainsngpanelevent).
    void EvtSngCustomOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngAuxOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngBusAuxOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngMtxOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngBusMtxOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDNotchOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynLibSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqLibSwitchChange(TObject* Sender, bool State);
    // The active channel: a strip's selection (Maininputevent), the single
    // views' channel choice, and a graph's double click, which opens the
    // single-channel view.
    void EvtActChChange(IHvBase* Sender);
    void EvtSngInputChNumChange(IHvBase* Sender, int ChNum);
    void EvtSngBusChNumChange(IHvBase* Sender, int ChNum);
    void SelectMatrixActCh(IHvBase* Sender, int ChNum);
    void EvtGrafDblClick(IHvBase* Sender);
    // The graphic EQ window (Mainsngmatrixevent): its switch and press, the
    // P-NOTCH start, and the EQ edits it shows as well (Mainsngpanelevent).
    void EvtSngGeqSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtGeqWinMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void EvtSngPnotchSwitchChange(IHvBase* Sender, bool BtnState);
    // The graphic EQ window's own events (Maingeqevent): a band, Clear, the
    // channel chosen (0 accepted, -1 refused), the ON and LIB switches and
    // its close box. They act on the channel the window shows.
    void GeqFaderChange(TObject* Sender, int Position, int GeqNum);
    void GeqClearFaderChange(TObject* Sender, int Position, int GeqNum);
    int GeqChChange(IHvBase* Sender, int ChNum);
    void GeqOnSwitchChange(TObject* Sender, bool State);
    void GeqLibSwitchChange(TObject* Sender, bool State);
    void GeqWinClose(TObject* Sender, TCloseAction& Action);
    // Frees the graphic EQ window when it exists: the one way the main
    // window frees it.
    void CloseGeqWindow();
    // The rights refresh's step for the window: enabled by the graphic EQ
    // right (its faders by the right's fader bit), freed without it.
    void ApplyGeqRights();
    // Loads channel `ch` (and first the 16 names) into the window, if any.
    void LoadGeqWindow(int ch, bool names);
    // The window follows a new active channel: loaded when the channel's EQ
    // is a graphic EQ, freed otherwise (nothing without a window).
    void FollowGeqWindow(int ch);
    void EvtSngEqSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqQChange(IHvBase* Sender, int Level);
    void EvtSngEqFChange(IHvBase* Sender, int Level);
    void EvtSngEqGainChange(IHvBase* Sender, int Level);

    HV_BEGIN_MESSAGE_MAP
    HV_MESSAGE_HANDLER(WM_MOVE, StoreWindowPos)
    HV_MESSAGE_HANDLER(WM_APP_PAINT, WMMSG_Paint)
    HV_MESSAGE_HANDLER(WM_APP_STARTUP, WMMSG_Startup)
    HV_MESSAGE_HANDLER(WM_APP_MODE_START, WMMSG_ModeStart)
    HV_MESSAGE_HANDLER(WM_APP_MODE_STOP, WMMSG_ModeStop)
    HV_MESSAGE_HANDLER(WM_APP_DISCONNECT, WMMSG_Disconnect)
    HV_MESSAGE_HANDLER(WM_APP_SYS_MSG, WMMSG_SysMsg)
    HV_MESSAGE_HANDLER(WM_APP_CONN_RES, WMMSG_ProcConnRes)
    HV_MESSAGE_HANDLER(WM_APP_DOWNLOAD_RES, WMMSG_DownloadRes)
    HV_MESSAGE_HANDLER(WM_APP_VERUP_RES, WMMSG_VerupRes)
    HV_MESSAGE_HANDLER(WM_APP_PNOTCH_RES, WMMSG_PnotchRes)
    HV_END_MESSAGE_MAP(TForm)

protected:
    // The status bar's texts: the mouse moves that every control passes on,
    // and the grids' hover messages (Mainstatusbar).
    void WndProc(TMessage& Message) override;

    void StoreWindowPos(TMessage& Message);
    void WMMSG_Paint(TMessage& Message);
    void WMMSG_Startup(TMessage& Message);
    void WMMSG_SysMsg(TMessage& Message);
    // The link's messages: a mode change started or ended, the connection
    // was lost, a login step was answered.
    void WMMSG_ModeStart(TMessage& Message);
    void WMMSG_ModeStop(TMessage& Message);
    void WMMSG_Disconnect(TMessage& Message);
    void WMMSG_ProcConnRes(TMessage& Message);
    // The operation log's download has ended (lParam's low 16 bits: 0 failed).
    void WMMSG_DownloadRes(TMessage& Message);
    // The results of the mixer's long operations (Mainoperation): the
    // firmware update's steps and versions, the P-NOTCH measurement.
    void WMMSG_VerupRes(TMessage& Message);
    void WMMSG_PnotchRes(TMessage& Message);

    // The repaint routines.
    void PaintAll();
    void PaintAllHv470();
    void PaintAllOld();
    // The whole repaint of the views of `models` from the family's records;
    // `customAct` the custom view's active channel.
    template <class Records>
    void PaintViewsWhole(Records& records, unsigned char models, int customAct);
    void PaintCh(int ch);
    void PaintFader(int ch);
    void PaintEqGraf(int ch);
    void PaintDynGraf(int ch);
    // The graph routines' common steps: the graphs of the multi views, the
    // panels of the single views (none for a null `panel`).
    void PaintGraf(int ch, void (IHvView::*graph)(int), void (IHvView::*panel)(int));
    void PaintChSw(int ch);
    void PaintPflSw(int ch);
    void PaintDepth(int ch);
    // The routines of one family (the channel reverb, the send, AEC, menu and
    // fader-unit ones the HV470's, the system reverb the older family's) are
    // run by WMMSG_Paint only for their family.
    void PaintReverb(int ch);
    void PaintReverb();
    void PaintFaderPfl();
    void PaintFaderMoni();
    void PaintMeter();
    void PaintPflMoni();
    void PaintSendBus();
    void PaintSendMtx();
    void PaintAec();
    void PaintMenu();
    void PaintFaderUnit();
    void PaintPattern();
    void PaintLibrary();
    void PaintMuteGrp();
    void PaintFaderGrp();
    void PaintPermit();
    void PaintVersion();
    void PaintAccSwSel();

    // View hosting, the active channel and the menus are built with the
    // views; these are the calls the shell and the repaint make into them.
    virtual void ShowInputView(int tab);
    virtual void ShowHv180View();
    virtual void SetSingleChData(int ch);
    virtual void SetActChNum();
    virtual void CreateViews();
    virtual void CreateHv470Views();
    virtual void FreeViews();
    virtual void FreeHv470Views();
    virtual void FreeAllViews();
    virtual void CheckMenuItem(TMenuItem* item);
    // CheckMenuItem with the item that a menu table built under `name`
    // (null when none did).
    void CheckNamedItem(const char* name);
    virtual void SetMenuCaptions();
    // The connection workflow: a chosen mixer's connection and the mixer
    // selection when going online.
    virtual int SelectMixer(int keep);
    virtual int ConnectMixer(int registNo, bool takeImage);
    // The routines the edit handlers hand on to: the status bar's channel name,
    // the console's channel selection and the P-NOTCH control (and the
    // single-channel display command, MnView_SingleClick).
    virtual void SetStatusChName(int ch);
    virtual void NotifyActiveChannel();
    virtual void ControlPnotch(int type, int ch);
    // The rights check the strip views' locks follow (CheckPermission); a
    // test grants one operation at a time through it, as the edit rights
    // of the views share one set of requirements today.
    virtual int ViewRight(int op);

private:
    void BindGeqWindowEvents(IHvGeqWindow& geq);
    // The single matrix view's P-NOTCH switch shown on or off (no event).
    void ShowPnotchSwitch(bool on);
    // The P-NOTCH dialog, when there is one: its timer stopped, closed.
    void CloseDnotchWindow();
    // The channel the graphic EQ window shows and edits; -1 without a window.
    int GeqChannel();
    // Every GEQ switch of the single matrix views up: the window has gone.
    void ReleaseGeqSwitches();
    void RefreshGeqEqPanel(int ch);
    // The way out of every failed step of a connection or login: offline.
    void LoginFailed();
    void GrantLoggedInRights();
    // Closes the link; its result code.
    int CloseLink();
    // The warning of an operation unit that still has its factory password.
    void WarnFactoryPasswords();
    // Whether PendingFocus still exists.
    std::weak_ptr<bool> pendingFocusAlive_;
    // The window the link's callbacks post to (set on the UI thread when they
    // are installed, read on the link's threads).
    std::atomic<HWND> linkTarget_{0};
    // Set when the operator has just typed the mixer's first password; the
    // next login answer of the new connection takes it (and only that one).
    bool firstPasswordTyped_ = false;
    // The channel the status bar's channel panel names (SetStatusChName),
    // -1 before the first; the repaint writes the panel again from the data.
    int statusCh_ = -1;
    void RefreshStatusChName();

    int PlacementState() const;
    // The rights refresh of the views of `models` (ViewModelsOf).
    void LockViews(unsigned char models);
    // The option frames' steps (Mainoptionevent).
    struct ChOptionTabs {
        bool inputs, bus, matrix, custom;
    };
    // The active channel of the shown tab's view, where `tabs` lets that tab
    // serve; -1 when it does not, or the view does not exist.
    int ChOptionChannel(ChOptionTabs tabs) const;
    void ChOptFilterChange(int value, int last, bool matrixOnly, int (*set)(int, int, int, BYTE), const char* errTrace,
                           const char* trace);
    void SetSendOptionData(IHvFrame* frame, int ch, bool matrix);
    enum class LibraryOperation { Read, Write, Clear };
    void LibraryCommand(bool eq, LibraryOperation op);
    void HideFrames();
    void StampTickTime(DWORD tick);
    // Each family's steps of the routines above that differ between the two
    // layouts, picked through the family's descriptor (TByLayout).
    void ShowSingleInputViewHv470(int part);
    void ShowSingleInputViewOld(int part);
    void ShowSingleCustomViewHv470();
    void ShowSingleCustomViewOld();
    void GiveSingleChDataHv470(int ch);
    void GiveSingleChDataOld(int ch);
    void SetChOptionDataHv470(int ch);
    void SetChOptionDataOld(int ch);
    // The views' model set of the open model kind (ViewModelsOf).
    unsigned char OpenModels() const;

    // View hosting's own steps.
    // The HV470 set without the adapter address (the form's creation makes it
    // so): the input view and the frames' family; the other views come on need.
    void MakeHv470Views();
    // One view of the older family, and those it borrows from, unless built.
    void BuildOlderView(TViewId id);
    template <class V, class A, class B, class C>
    V* NewBorrower(TViewId a, TViewId b, TViewId c);
    // BuildOlderView of each older view in turn, one a step, while the older
    // family is open.
    std::vector<std::function<void()>> OlderViewSteps();
    // A change of model's other set: emptied from the rows (borrowers giving
    // back first), hidden, and kept for the steps that free them.
    void SetAsideViewsOf(unsigned char models);
    std::vector<TControl*> setAsideViews_;
    // The steps a change of model leaves for idle time: the set-aside views
    // freed, then the new family's views built.
    std::unique_ptr<TIdleSteps> familySteps_;
    // A new strip view into the client area, hidden, its presses to EvtViewMouseDown.
    void AdoptStripView(IHvView* view);
    // A new single view likewise, placed once (left without a parent when
    // made for the single custom view, which parents it at once).
    void AdoptSingleView(IHvView* view);
    // Places a view at the client area's logical point (10, 63).
    void PlaceView(IHvView* view);
    // The last steps of a strip view's show: visible, rights, custom tab
    // names, the whole image anew.
    void RevealView(IHvView* view);
    // The rights refresh itself (SetPermit outside a show).
    void ApplyPermit();
    // The open TShowScopes, whether one asked for the rights, and the views
    // they revealed, with their holds, in the order revealed.
    struct THeldReveal {
        std::unique_ptr<THvImageHold> hold;
        TControl* control;
        std::weak_ptr<bool> alive;
    };
    int showScopes_ = 0;
    bool permitPending_ = false;
    std::vector<THeldReveal> heldReveals_;
    // While the single custom view has a view it borrows made: that view is
    // parented into the borrower at once, so it skips the client area.
    bool buildingForBorrower_ = false;
    // Shows of the strip views, also as their meter-mode variants.
    void ShowInputTab(int tab, bool behindMeter);
    void ShowBusTab(bool behindMeter);
    void ShowMatrixTab(bool behindMeter);
    // The BUS (2) and MATRIX (3) tabs.
    void ShowOutputTab(int tab, bool behindMeter);
    // The data the BUS (2) or MATRIX (3) tab gives its view: the meters, the
    // system data (the matrix views: its second record) and the tab's active channel.
    void GiveOutputViewData(IHvView& v, int tab);
    void ShowCustomTab(int tab, bool behindMeter);
    // The single views of the open family.
    struct SingleViews {
        IHvView *input, *bus, *matrix, *custom;
    };
    SingleViews FamilySingles();
    // The custom view gives back the modules it borrowed.
    void DetachCustomModules();
    // The last steps of every strip view's show.
    void EndStripShow(bool behindMeter);
    // The single BUS or MATRIX view.
    void ShowSingleOutputView(bool bus);
    // The console's selection of channel b (on tab d) followed, linked or not.
    void FollowSelection(int b, int d, bool linked);
    // The project frame beside a view (matrix, HV180), in its layout for `mode`.
    void PlaceProjectFrame(IHvView* beside, int mode);
    void HideProjectFrame();
    // Hides the multi views of the family but `keep`; deletes the patch,
    // send, AEC and (unless behind it) meter views of the HV470.
    void HideOtherStripViews(IHvView* keep, bool keepMeter);
    // Deletes the HV470's rare views: the patch and send views, the AEC view
    // and, with `meter`, the meter view.
    void DeleteRareViews(bool meter, bool aec);
    // Runs the show of tab d (the console's selection on another tab).
    void ShowTab(int d, bool behindMeter);
    // The changed flag of the View commands: 1 when ViewMode was not m.
    void MarkViewModeChange(int m);
    // The tab commands: the current tab only presses its button again;
    // another one (or a changed mode) shows the tab.
    void TabCommand(int tab, const std::function<void()>& press, const std::function<void()>& show);
    // The multi and single buttons.
    void MultiSingleCommand(int mode);
    // The shown send grid takes the link state (1 offline, 19 online).
    void SetSendGridsMode(BYTE linkState);
    // The grid pages take the user's rights anew.
    void UpdateGridPermits();
    // The tool bar's patch and send buttons down while their screen shows.
    void PressGridToolButton();
};

extern TFmMain* FmMain;
