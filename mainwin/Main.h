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
#include "Forms.h"
#include "StdCtrls.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Hvcontroller.h"
#include "Hvview.h"
#include "Dialogs.h"
#include "Menus.h"
#include "Mainmenu.h"
#include "Mainwindows.h"
#include "Hvframe.h"
#include "Mainhandler.h"
#include "Mixerdata.h"
#include "Hvmixercomm.h"
#include "Utilitywinbase.h"

class THvClipboard;
class TFmMainTabPnl;
class TFmMainToolPnl;

// Messages of the main window.
constexpr UINT WM_APP_PAINT = WM_APP + 1;
constexpr UINT WM_APP_STARTUP = WM_APP + 101;
constexpr UINT WM_APP_MODE_START = WM_APP + 102;
constexpr UINT WM_APP_MODE_STOP = WM_APP + 103;
constexpr UINT WM_APP_DISCONNECT = WM_APP + 104;
constexpr UINT WM_APP_SYS_MSG = WM_APP + 105;
constexpr UINT WM_APP_CONN_RES = WM_APP + 106;
constexpr UINT WM_APP_VERUP_RES = WM_APP + 109;
constexpr UINT WM_APP_PNOTCH_RES = WM_APP + 110;
constexpr UINT WM_APP_DOWNLOAD_RES = WM_APP + 111;

// The size of the staging area of the unit data file and of a loaded data
// file: a settings record, the HV470 data body and one spare byte.
constexpr size_t UNIT_STAGING_SIZE = 2472940;

// The password material of the login, in the mixer's layouts.
// A password as the mixer takes it: its 8-bit text (system code page) at the
// start of 32 zero bytes, at most 32 bytes taken.
void PasswordBuffer(const UnicodeString& text, BYTE (&plain)[32]);
// The 68-byte body of the first-password and password-change requests: 32
// zero bytes, the enciphered password, and the CRC-32 of bytes 24..63 taken
// while they held the plain password (a host-order word; the link sends it
// big-endian).
void BuildPasswordBlock(const BYTE (&plain)[32], BYTE (&block)[68]);
// The 88-byte body of the authentication request: 24 zero bytes, then the
// lower-case hexadecimal SHA-256 of the plain password, ":" and the connect
// challenge.
void BuildAuthenticateBlock(const BYTE (&plain)[32], const BYTE (&challenge)[8], BYTE (&block)[88]);

// The command windows (dialogs, settings, graphic EQ...) are the fields of
// TCommandWindows, each with its row in the registry (Mainwindows.h).
class TFmMain : public TForm, public IHvSettingsHost, public TCommandWindows {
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

    // --- views (null while they do not exist; owned by the form) ---
    IHvView* InputView = nullptr;
    IHvView* SimpleInputView = nullptr;
    IHvView* BusView = nullptr;
    IHvView* MatrixView = nullptr;
    IHvView* CustomView = nullptr;
    IHvView* SingleInputView = nullptr;
    IHvView* SingleBusView = nullptr;
    IHvView* SingleMatrixView = nullptr;
    IHvView* SingleCustomView = nullptr;
    IHvView* Hv470InputView = nullptr;
    IHvView* Hv470BusView = nullptr;
    IHvView* Hv470MatrixView = nullptr;
    IHvView* Hv470CustomView = nullptr;
    IHvView* Hv470SingleInputView = nullptr;
    IHvView* Hv470SingleBusView = nullptr;
    IHvView* Hv470SingleMatrixView = nullptr;
    IHvView* Hv470SingleCustomView = nullptr;
    IHvView* Hv470MeterView = nullptr;
    IHvView* Hv470AecView = nullptr;
    IHvView* Hv470InPatchView = nullptr;
    IHvView* Hv470OutPatchView = nullptr;
    IHvView* Hv470InsPatchView = nullptr;
    IHvView* Hv470SendBusView = nullptr;
    IHvView* Hv470SendMtxView = nullptr;

    // --- view state ---
    int ViewTab = 0, PrevViewTab = 0;
    int PatchTab = 0, PrevPatchTab = 0;
    int SendTab = 0, PrevSendTab = 0;
    int ViewMode = 1, PrevViewMode = 1;
    BYTE NotifiedChNum = 0;
    BYTE ViewModeChanged = 0;
    int TabActChNum[8] = {0, 0, 32, 48, 256, 0, 0, 0};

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
    BYTE* MixerImage = nullptr;
    BYTE* RegistContext = nullptr;
    BYTE HasData = 0;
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

    // --- PC-side mixer image and unit data file ---
    void RestoreMixerImage(int registNo);
    void StoreMixerImage(int registNo);
    void SaveToStaging();
    void LoadFromStaging();
    bool LoadMixerData(bool report);
    bool SaveMixerData(bool stopAtFirstError);
    void ValidateMixer(int registNo, bool synchronise);

    // --- caption and rights ---
    void UpdateCaption();
    void SetPermit();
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
    int WaitModeChangeEnd() override;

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
    // The File menu's Open and Save As commands, which two tool buttons run too.
    void UIMenuFileOpenClick(TObject* Sender);
    void UIMenuFileSaveAsClick(TObject* Sender);

    // --- edit routing of the single-channel views and the send views ---
    // Each bind routine runs once, right after its view is created, and
    // writes the handlers below into the view's and its panels' events.
    void BindSingleInputPanelEvents();
    void BindHv470SingleInputPanelEvents();
    void BindSingleBusPanelEvents();
    void BindHv470SingleBusPanelEvents();
    void BindSingleMatrixPanelEvents();
    void BindHv470SingleMatrixPanelEvents();

    // Single input view: channel choice, OPT switch, pointer over the send
    // panels, dynamics library, insert, gain and dynamics (Mainsnginputevent).
    // The OPT switches of the three single views are virtual, as the single
    // custom view hands its own OPT switch on to them.
    void EvtSngInputChNumChange(IHvBase* Sender, int ChNum);
    virtual void ShowInputChOption(IHvBase* Sender, bool BtnState);
    void EvtSngAuxMouseMove(IHvBase* Sender);
    void EvtSngMtxMouseMove(IHvBase* Sender);
    void EvtSngDynLibSwitchChange(IHvBase* Sender, bool BtnState);
    void EvInsChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngGaPhaseSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaPhaseRSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaPhantomSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaHpfSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngGaInsChange(IHvBase* Sender, int Level);
    void EvtSngGaGainChange(IHvBase* Sender, int Level);
    void EvtSngGaHpfChange(IHvBase* Sender, int Level);
    void EvtSngHallSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngRoomSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngPlateSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDelaySwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngStereoDelaySwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDelayRevSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngStDelayRevSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynSWOnOffSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngDynOnOffSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynGateSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynCompSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDynGateThChange(IHvBase* Sender, int Level);
    void EvtSngDynGateAttChange(IHvBase* Sender, int Level);
    void EvtSngDynGateRlsChange(IHvBase* Sender, int Level);
    void EvtSngDynCompThChange(IHvBase* Sender, int Level);
    void EvtSngDynCompRatioChange(IHvBase* Sender, int Level);
    void EvtSngDynCompAttChange(IHvBase* Sender, int Level);
    void EvtSngDynCompRlsChange(IHvBase* Sender, int Level);
    void EvtSngDynCompDepthChange(IHvBase* Sender, int Level);
    void EvtSngDynCompGainChange(IHvBase* Sender, int Level);

    // EQ, delay, oscillator, D-NOTCH, output and main assigns of the single
    // views, and the knob drag (Mainsngpanelevent).
    void EvtSngEqSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqBANDSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngEqTypeSlopeChange(IHvBase* Sender, int catagory, int type, int slope);
    void EvtSngEqLibSwitchChange(TObject* Sender, bool State);
    void EvtSngEqBand1SwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqBand5SwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqBand9SwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqBandXoverSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngEqQChange(IHvBase* Sender, int Level);
    void EvtSngEqFChange(IHvBase* Sender, int Level);
    void EvtSngEqGainChange(IHvBase* Sender, int Level);
    void EvtSngDlySwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDlyChange(IHvBase* Sender, int Level);
    void EvtSngDlyPanBalChange(IHvBase* Sender, int Level);
    void EvtSngPinkSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngOneKSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngInputDNotchSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngDNotchOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngInputOutSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngAssMainSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtKnobMouseDown(IHvBase* Sender);
    void EvtKnobMouseUp(IHvBase* Sender);

    // Single matrix view: channel choice, OPT switch, sources, graphic EQ
    // window and P-NOTCH start (Mainsngmatrixevent).
    void SelectMatrixActCh(IHvBase* Sender, int ChNum);
    virtual void ShowMatrixChOption(IHvBase* Sender, bool BtnState);
    void EvtSngGeqSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtGeqWinMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void EvtSngPnotchSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngMatrixAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMatrixAuxMainLSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxMainLChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMatrixAuxMainRSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMatrixAuxMainRChange(IHvBase* Sender, int Level, int MixNum);
    void EvtGeqMatrixChNameChange(TObject* Sender, int ChNum, AnsiString ChName);

    // Sends of the single views and of the bus and matrix send grids, and
    // the OPT switches of the send panels (Mainsendevent).
    void EvtSngAuxSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngMtxSwitchChange(IHvBase* Sender, bool BtnState, int chnum);
    void EvtSngAuxChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMtxChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngAuxPanChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMtxPanChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSngMixPanChange(IHvBase* Sender, int Level, int MixNum);
    void EvtSendAuxSwitchChange(int ch, int send, bool state);
    void EvtSendAuxChange(int ch, int send, int level);
    void EvtSendAuxPanChange(int ch, int send, int level);
    void EvtSendMtxSwitchChange(int ch, int send, bool state);
    void EvtSendMtxChange(int ch, int send, int level);
    void EvtSendMtxPanChange(int ch, int send, int level);
    void EvtSngAuxOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngBusAuxOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngMtxOptSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngBusMtxOptSwitchChange(IHvBase* Sender, bool BtnState);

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
    // A send point of the PRE/POST frames: bit mixnum - 1 of the word, POST
    // when PrePost is not 0.
    void EvtAuxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost);
    void EvtMtxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost);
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

    // Single bus view: channel choice, OPT switch and the older family's
    // talkback-to-matrix switch (Mainsngbusevent).
    void EvtSngBusChNumChange(IHvBase* Sender, int ChNum);
    virtual void ShowBusChOption(IHvBase* Sender, bool BtnState);
    void EvtSngBusAuxTbMatrixSwitchChange(IHvBase* Sender, bool BtnState, int chnum);

    // --- edit routing: the views' events and their handlers ---
    // Bind routines: each writes the handlers into the events of its view, the
    // view's modules and their parts, once, right after the view is created,
    // then wires the strips' status texts.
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

    // Strip switches, faders, names and patches (Maininputevent). The R
    // handlers serve the right side of a stereo strip: the pair's second channel.
    void EvtActChChange(IHvBase* Sender);
    void EvtPhaseChange(IHvBase* Sender, bool BtnState);
    void EvtPhaseRChange(IHvBase* Sender, bool BtnState);
    void EvtPhantomChange(IHvBase* Sender, bool BtnState);
    void EvtPhantomRChange(IHvBase* Sender, bool BtnState);
    void EvtHpfChange(IHvBase* Sender, bool BtnState);
    void EvtDnotchChange(IHvBase* Sender, bool BtnState);
    void EvtDnotchRChange(IHvBase* Sender, bool BtnState);
    void EvtPflChange(IHvBase* Sender, bool BtnState);
    void EvtDlyChange(IHvBase* Sender, bool BtnState);
    void EvtDynChange(IHvBase* Sender, bool BtnState);
    void EvtEqChange(IHvBase* Sender, bool BtnState);
    void EvtCHOnOffChange(IHvBase* Sender, bool BtnState);
    void EvtCHROnOffChange(IHvBase* Sender, bool BtnState);
    // The fader's event carries the new level in its second argument.
    void EvtFaderChange(IHvBase* Sender, int ChNum);
    void EvtFaderRChange(IHvBase* Sender, int ChNum);
    void EvtFaderMouseDown(IHvBase* Sender);
    void EvtFaderMouseUp(IHvBase* Sender);
    // Assign switch N routes the strip's channel to BUS N; 17 and 18 set the
    // HV470's second assign word.
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtMix, ChChange)
    void EvtMix17ChChange(IHvBase* Sender, bool BtnState);
    void EvtMix18ChChange(IHvBase* Sender, bool BtnState);
    void EvtMixLRChChange(IHvBase* Sender, bool BtnState);
    void EvtChNameChange(IHvBase* Sender, AnsiString ChName);
    void EvtChNameRChange(IHvBase* Sender, AnsiString ChName);
    void EvtCheditNameChange(IHvBase* Sender, AnsiString ChName);
    void EvtGrafDblClick(IHvBase* Sender);
    // The patch grids' cell events (channel of the grid row, no Sender).
    void EvtInputPatchChange(WORD channel, WORD item, bool selected);
    void EvtOutputPatchChange(WORD channel, WORD item, bool selected);
    void EvtInsPatchChange(WORD channel, WORD inputnum, WORD col, bool selected);
    void EvtParamPatchChange(WORD channel, WORD inputnum, DWORD col, bool selected);

    // Matrix strips (Mainmatrixevent): switch N of an HV470 matrix strip feeds
    // it from BUS N; the source switches.
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtMix, ToMtxChange)
    void EvtMatrixAflChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixMasterLChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixMasterRChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAnnChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixTbChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAirLChange(IHvBase* Sender, bool BtnState);
    void EvtMatrixAirRChange(IHvBase* Sender, bool BtnState);

    // The AEC view and the single custom views' OPT switch (Mainmeterevent).
    void EvtAecThruChange(IHvBase* Sender, bool BtnState);
    void EvtAecAutoChange(IHvBase* Sender, bool BtnState);
    void EvtAecLowChange(IHvBase* Sender, bool BtnState);
    void EvtAecMidChange(IHvBase* Sender, bool BtnState);
    void EvtAecHighChange(IHvBase* Sender, bool BtnState);
    void EvtAecSwChange(IHvBase* Sender, bool BtnState);
    void EvtDnrSwChange(IHvBase* Sender, bool BtnState);
    void EvtAgcSwChange(IHvBase* Sender, bool BtnState);
    void EvtAecInChange(IHvBase* Sender, int ChNum);
    void EvtAecRefChange(IHvBase* Sender, int ChNum);
    void EvtAecReduChange(IHvBase* Sender, int ChNum);
    void EvtAecResetSwitchChange(IHvBase* Sender, bool BtnState);
    void EvtSngCustomOptSwitchChange(IHvBase* Sender, bool BtnState);

    // The HV180's simple input view (Mainsimpleinputevent).
    void EvtSimpleInputMain1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputMono1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputMain2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputMono2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputRevChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputSubChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMain1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMono1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMain2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleOutputMono2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputEcho1Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputEcho2Change(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputHallChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputRoomChange(IHvBase* Sender, bool BtnState);
    void EvtSimpleInputPlateChange(IHvBase* Sender, bool BtnState);

    // Bus strips (Mainbusevent): a bus feeds matrix N; MAIN L or R feeds matrix N.
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusMxt, AssChange)
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusRMxt, AssChange)
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusMxtMainLR, AssChange)
    HV_EDIT_NUMBERED_1_TO_16(HV_EDIT_SWITCH_DECL, EvtBusRMxtMainLR, AssChange)
    // Talkback and oscillator; the selector's event carries the selection
    // (0 off, 1 pink noise, 2 1 kHz, 3 10 kHz, 4 100 Hz), the fader's the level.
    void EvtBusTbMatrixChange(IHvBase* Sender, bool BtnState);
    void EvtBusTbFreqSelChange(IHvBase* Sender, int ChNum);
    void EvtBusOscFaderChange(IHvBase* Sender, int ChNum);
    // The older bus view's monitor section.
    void EvtBusMoniAirSelChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniExt1AssChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniExt2AssChange(IHvBase* Sender, bool BtnState);
    HV_EDIT_NUMBERED_1_TO_14(HV_EDIT_SWITCH_DECL, EvtBusMoniMix, AssChange)
    void EvtBusMoniMasterLRChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniPflClearChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniModeSoloChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniModeMixChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniModeMonoChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniMonoChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniSafeChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniMuteChange(IHvBase* Sender, bool BtnState);
    void EvtBusMoniFaderChange(IHvBase* Sender, int ChNum);
    void EvtBusPflFaderChange(IHvBase* Sender, int ChNum);
    // The older bus view's reverb type selectors.
    void EvtBusRev1Echo1Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev1Echo2Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev1HallChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev1RoomChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev1PlateChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev2Echo1Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev2Echo2Change(IHvBase* Sender, bool BtnState);
    void EvtBusRev2HallChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev2RoomChange(IHvBase* Sender, bool BtnState);
    void EvtBusRev2PlateChange(IHvBase* Sender, bool BtnState);

    // Status texts of the strips (Mainstatusevent): each wires the status
    // texts of one view's strips; the bind routines call them last.
    void SetInputStatusEvent();
    void SetInputStatusEvent2();
    void SetMatrixStatusEvent();
    void SetMatrixStatusEvent2();
    void SetMeterStatusEvent();
    void SetCustomStatusEvent();
    void SetCustomStatusEvent2();
    void SetSimpleInputStatusEvent();
    void SetBusStatusEvent();
    void SetBusStatusEvent2();

    HV_BEGIN_MESSAGE_MAP
    HV_MESSAGE_HANDLER(WM_MOVE, StoreWindowPos)
    HV_MESSAGE_HANDLER(WM_APP_PAINT, WMMSG_Paint)
    HV_MESSAGE_HANDLER(WM_APP_STARTUP, WMMSG_Startup)
    HV_MESSAGE_HANDLER(WM_APP_MODE_START, WMMSG_ModeStart)
    HV_MESSAGE_HANDLER(WM_APP_MODE_STOP, WMMSG_ModeStop)
    HV_MESSAGE_HANDLER(WM_APP_DISCONNECT, WMMSG_Disconnect)
    HV_MESSAGE_HANDLER(WM_APP_SYS_MSG, WMMSG_SysMsg)
    HV_MESSAGE_HANDLER(WM_APP_CONN_RES, WMMSG_ProcConnRes)
    HV_END_MESSAGE_MAP(TForm)

protected:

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

    // The repaint routines.
    void PaintAll();
    void PaintAllHv470();
    void PaintAllOld();
    void PaintCh(int ch);
    void PaintFader(int ch);
    void PaintEqGraf(int ch);
    void PaintDynGraf(int ch);
    // The graph routines' common steps: the graphs of the multi views, the
    // panels of the single views.
    void PaintGraf(int ch, void (IHvView::*graph)(int), void (IHvView::*panel)(int));
    void PaintChSw(int ch);
    void PaintPflSw(int ch);
    void PaintDepth(int ch);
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

private:
    // The way out of every failed step of a connection or login: offline.
    void LoginFailed();
    void GrantLoggedInRights();
    // Closes the link; its result code.
    int CloseLink();
    // The warning of an operation unit that still has its factory password.
    void WarnFactoryPasswords();
    // The window the link's callbacks post to (set on the UI thread when they
    // are installed, read on the link's threads).
    std::atomic<HWND> linkTarget_{0};
    // Set when the operator has just typed the mixer's first password; the
    // next login answer of the new connection takes it (and only that one).
    bool firstPasswordTyped_ = false;

    int PlacementState() const;
    void SetPermitHv470();
    void SetPermitOld();
    // The option frames' steps (Mainoptionevent).
    struct ChOptionTabs {
        bool inputs, bus, matrix, custom;
    };
    // The active channel of the shown tab's view, where `tabs` lets that tab
    // serve; -1 when it does not, or the view does not exist.
    int ChOptionChannel(ChOptionTabs tabs) const;
    void ChOptFilterChange(int value, int last, bool matrixOnly, int (*set)(int, int, int, BYTE),
                           const char* errTrace, const char* trace);
    void SendPointChange(int ch, int mixnum, int PrePost, bool matrix);
    void SetSendOptionData(IHvFrame* frame, int ch, bool matrix);
    enum class LibraryOperation { Read, Write, Clear };
    void LibraryCommand(bool eq, LibraryOperation op);
    void HideFrames();
    void StampTickTime(DWORD tick);
    bool IsHv470() const;

    // View hosting's own steps.
    // The HV470 set without the adapter address (the form's creation makes it so).
    void MakeHv470Views();
    // A new strip view into the client area, hidden, its presses to EvtViewMouseDown.
    void AdoptStripView(IHvView* view);
    // A new single view likewise, placed once.
    void AdoptSingleView(IHvView* view);
    // Places a view at the client area's logical point (10, 63).
    void PlaceView(IHvView* view);
    // The last steps of a strip view's show: visible, rights, custom tab
    // names, the whole image anew.
    void RevealView(IHvView* view);
    // Shows of the strip views, also as their meter-mode variants.
    void ShowInputTab(int tab, bool behindMeter);
    void ShowBusTab(bool behindMeter);
    void ShowMatrixTab(bool behindMeter);
    // The BUS (2) and MATRIX (3) tabs.
    void ShowOutputTab(int tab, bool behindMeter);
    void ShowCustomTab(int tab, bool behindMeter);
    // The single views of the open family.
    struct SingleViews {
        IHvView *input, *bus, *matrix, *custom;
    };
    SingleViews FamilySingles() const;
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
    void MarkViewModeChange(int m) { ViewModeChanged = ViewMode != m ? 1 : 0; }
    // The tab commands: the current tab only presses its button again;
    // another one (or a changed mode) shows the tab.
    void TabCommand(int tab, const std::function<void()>& press, const std::function<void()>& show);
    // The multi and single buttons.
    void MultiSingleCommand(int mode);
};

extern TFmMain* FmMain;
