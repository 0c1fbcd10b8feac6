// The program's one main window: the console's frame.
//
// It owns the client scroll box with the bars, frames and strip views, the
// PC-side image of the registered mixer, and the message map through which the
// link's threads, the event log's writer and the repaint requests reach the UI
// thread. Everything here runs on the UI thread.
#pragma once

#include <memory>
#include <vector>

#include "Appini.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Hvview.h"
#include "Dialogs.h"
#include "Menus.h"
#include "Hvframe.h"
#include "Mixerdata.h"

class THvClipboard;
class TFmMainTabPnl;
class TFmMainToolPnl;
class TFmVersionWin;
class TFmLogDownloadWin;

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

class TFmMain : public TForm {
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
    // The menu items of the View menu and the two lock items, which
    // CheckMenuItem checks (null until the menus are built).
    std::vector<TMenuItem*> ViewMenuItems;
    TMenuItem* UIMenuToolLock = nullptr;
    TMenuItem* UIMenuToolUnlock = nullptr;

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

    // --- dialogs of the menu commands while they are shown (owned by the form) ---
    TCustomForm* AppRegistWindow = nullptr;
    TCustomForm* ClearWindow = nullptr;
    TCustomForm* MtxLabelWindow = nullptr;
    TCustomForm* Hv470MtxLabelWindow = nullptr;
    TCustomForm* MxrRegistWindow = nullptr;
    TCustomForm* MxrUnitRegistWindow = nullptr;
    TCustomForm* MachineRegistWindow = nullptr;
    TCustomForm* PasteWindow = nullptr;
    TCustomForm* PtnReadWindow = nullptr;
    TCustomForm* PtnWriteWindow = nullptr;
    TCustomForm* UpgradeWindow = nullptr;
    TCustomForm* PtnExportWindow = nullptr;
    TCustomForm* PtnImportWindow = nullptr;
    TCustomForm* UtilityWindow = nullptr;
    BYTE UtilityModel = 255;
    TFmVersionWin* VersionWindow = nullptr;
    TCustomForm* DnotchWindow = nullptr;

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
    TCustomForm* GeqWindow = nullptr;
    TFmLogDownloadWin* LogDownloadWindow = nullptr;

    TWindowPlacement WindowPlacement{};
    BYTE PendingPassword[32] = {};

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

    HV_BEGIN_MESSAGE_MAP
    HV_MESSAGE_HANDLER(WM_MOVE, StoreWindowPos)
    HV_MESSAGE_HANDLER(WM_APP_PAINT, WMMSG_Paint)
    HV_MESSAGE_HANDLER(WM_APP_STARTUP, WMMSG_Startup)
    HV_MESSAGE_HANDLER(WM_APP_SYS_MSG, WMMSG_SysMsg)
    HV_END_MESSAGE_MAP(TForm)

protected:

    void StoreWindowPos(TMessage& Message);
    void WMMSG_Paint(TMessage& Message);
    void WMMSG_Startup(TMessage& Message);
    void WMMSG_SysMsg(TMessage& Message);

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
    virtual void SetMenuCaptions();
    // The connection workflow: a chosen mixer's connection and the mixer
    // selection when going online.
    virtual int SelectMixer(int keep);
    virtual int ConnectMixer(int registNo, bool takeImage);

private:
    void SetPermitHv470();
    void SetPermitOld();
    void CloseDialogWithoutRight(TCustomForm* dialog, int op);
    void HideFrames();
    void StampTickTime(DWORD tick);
    bool IsHv470() const;
};

extern TFmMain* FmMain;
