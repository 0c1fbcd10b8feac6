// The main window's shell: design, construction, the console built at
// creation, the start-up message, the window placement and closing.
#include "Main.h"

#include <cstdlib>
#include <cstring>

#include "Appini.h"
#include "Bitmaps.h"
#include "Commwin.h"
#include "Datafolder.h"
#include "Dialogstyle.h"
#include "Errorbox.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "IdleSteps.h"
#include "Log.h"
#include "Logcodes.h"
#include "Mainedithandlers.h"
#include "Mainoptionevent.h"
#include "Mainstatusbar.h"
#include "Maintabpnl.h"
#include "Maintoolpnl.h"
#include "Mainviewstate.h"
#include "Pageblock.h"
#include "Paintmsg.h"
#include "Storedimage.h"

// Brings the main window up in stages and takes it down again. The constructor makes only
// components and menus; FormCreate, which needs a window handle, loads the settings and adds bars,
// frames and views. FormShow then posts a message whose handler asks for the start-up choice
// before it binds the bars' commands. Moves and resizes keep WindowPlacement current until
// FormClose writes it out. Focus changes pass through a short timer, and the status bar sees each
// window message before the form does.
TFmMain* FmMain = nullptr;

namespace {

// Scroll ranges of the client area: the console's logical size.
constexpr int kClientRangeV = 841;
// The right side image fixes this width: it starts at 1578 and is 6 wide, so it ends at 1584.
constexpr int kClientRangeH = 1584;

}  // namespace

// ViewState is a reference into viewState_. The class declares viewState_ first, so the object
// exists when the reference is bound; swapping the two declarations would bind it to a null
// pointer.
TFmMain::TFmMain(TComponent* owner)
    : TForm(owner),
      EditHandlers(std::make_unique<TMainEditHandlers>()),
      viewState_(std::make_unique<TMainViewState>()),
      ViewState(*viewState_) {
    familySteps_ = std::make_unique<TIdleSteps>();
    Name = "FmMain";
    SetClientWidth(1097);
    SetClientHeight(575);
    SetColor(clBlack);
    DoubleBuffered = true;
    StyleFont(*this, 11, clGray);
    SetPosition(poDefault);
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };
    OnCreate = [this](TObject* s) { FormCreate(s); };
    OnResize = [this](TObject* s) { FormResize(s); };
    OnShow = [this](TObject* s) { FormShow(s); };

    StatusBar = new TStatusBar(this);
    StatusBar->Name = "StatusBar";
    StatusBar->SetParent(this);
    StatusBar->Panels()->Add()->SetWidth(200);
    StatusBar->Panels()->Add()->SetWidth(300);
    StatusBar->OnDblClick = [this](TObject* s) { StatusBarDblClick(s); };

    ClientArea = new TScrollBox(this);
    ClientArea->Name = "ClientArea";
    ClientArea->SetParent(this);
    ClientArea->SetAlign(alClient);
    // The scroll ranges are set by hand in FormCreate, so the box must not work them out from its
    // children.
    ClientArea->SetAutoScroll(false);
    ClientArea->SetBorderStyle(bsNone);
    ClientArea->SetColor(clBlack);

    Image1 = new TImage(this);
    Image1->Name = "Image1";
    Image1->SetParent(ClientArea);
    Image1->SetBounds(0, 0, 1097, 105);
    Image1->SetAlign(alTop);
    Image1->Picture()->Bitmap()->LoadFromResourceName(HInstance, "MainBanner");
    // The loop runs over the addresses of the two members, so assigning through side sets Image2
    // and Image3 themselves.
    for (TImage** side : {&Image2, &Image3}) {
        *side = new TImage(this);
        (*side)->Name = side == &Image2 ? "Image2" : "Image3";
        (*side)->SetParent(ClientArea);
        (*side)->SetBounds(side == &Image2 ? 1 : 1578, 58, 6, 753);
        (*side)->Picture()->Bitmap()->LoadFromResourceName(HInstance, "MainSide");
    }

    LabelMixerName = new TLabel(this);
    LabelMixerName->Name = "LabelMixerName";
    LabelMixerName->SetParent(ClientArea);
    LabelMixerName->SetBounds(9, 3, 200, 25);
    LabelMixerName->SetAutoSize(true);
    LabelMixerName->SetTransparent(true);
    LabelMixerName->Font()->SetName("Tahoma");
    LabelMixerName->Font()->SetSize(16);
    LabelMixerName->Font()->SetColor(clWhite);
    LabelMixerName->SetCaption("ZQ-HV470/HV470VOK");

    UIMainMenu = new TMainMenu(this);
    UIMainMenu->Name = "UIMainMenu";
    SetMenu(UIMainMenu);
    UIPopupMenu = new TPopupMenu(this);
    UIPopupMenu->Name = "UIPopupMenu";
    SetPopupMenu(UIPopupMenu);

    DataOpenDialog = new TOpenDialog(this);
    DataSaveDialog = new TSaveDialog(this);
    for (TOpenDialog* d : {DataOpenDialog, static_cast<TOpenDialog*>(DataSaveDialog)}) {
        d->Filter = "システムデータ(*.prj)|*.prj|ミキサーデータ(*.hmx)|*.hmx";
    }
    DataSaveDialog->Options = TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofEnableSizing};

    TimerPaint = new TTimer(this);
    // Stays off until a repaint needs it; at 50 ms it ticks at most about 20 times a second.
    TimerPaint->SetEnabled(false);
    TimerPaint->SetInterval(50);
    TimerPaint->OnTimer = [this](TObject* s) { TimerPaintTimer(s); };

    MixerImage = std::make_unique<TStoredImage>();
    // The empty parentheses zero all 1800 bytes. The array is a raw pointer, released with
    // delete[] in the destructor.
    RegistContext = new BYTE[1800]();
    for (std::span<const TMenuRow> menu : MenuBarRows()) Menus.Build(*this, UIMainMenu->Items(), menu);
    Menus.Build(*this, UIPopupMenu->Items(), PopupMenuRows());
    UIPopupMenu->OnPopup = [this](TObject* s) { UIPopupMenuPopup(s); };
}

TFmMain::~TFmMain() {
    // The log writer and the repaint requests must not reach a window that is going.
    SetLogNotify(nullptr);
    // HandleAllocated comes first because asking for Handle() could create a window during
    // teardown. The comparison leaves the setting alone when another window has taken over the
    // repaint messages.
    if (HandleAllocated() && GetPaintMsgWindow() == Handle()) SetPaintMsgWindow(0);
    LeavePaintCycleWakes();

    FreeAllViews();
    delete TabBar;
    // Pointers are cleared right after their delete, so that code run by the later steps finds
    // null and not a freed object.
    TabBar = nullptr;
    delete ToolBar;
    ToolBar = nullptr;
    FreeCommandWindows();
    delete Clipboard;
    Clipboard = nullptr;
    MixerImage.reset();
    delete[] RegistContext;
    RegistContext = nullptr;
    stagingBlock_.reset();
    UnitStaging = nullptr;
    if (FmMain == this) FmMain = nullptr;
}

void TFmMain::FormCreate(TObject* Sender) {
    // The log writer sends (and waits); it only ever needs the handle.
    const HWND self = Handle();
    SetLogNotify([self] { SendMessage(self, WM_APP_SYS_MSG, 0, 0); });
    SetPaintMsgWindow(self);
    TakePaintCycleWakes();

    Clipboard = new THvClipboard();
    WriteLog(EV_GUI_START, LOG_CAT_UI);
    NewData();

    // A non-zero result is shown to the operator, but creation goes on.
    if (int r = LoadAppIni(GetAppData(), &WindowPlacement)) ShowFileError(r);
    LoadGlobalDat(GetAppData3());
    // The normal bounds are set before the window state below, so that a window started maximised
    // has a size to return to.
    SetBounds(WindowPlacement.Left, WindowPlacement.Top, WindowPlacement.Width, WindowPlacement.Height);
    // The status bar takes its height from the client area: with a bar 19 pixels high the range
    // would be 841 - 19 = 822.
    ClientArea->VertScrollBar()->SetRange(kClientRangeV - StatusBar->Height());
    ClientArea->HorzScrollBar()->SetRange(kClientRangeH);
    SetMenuCaptions();
    DataSaveDialog->InitialDir = GetDataFolder();
    DataOpenDialog->InitialDir = GetDataFolder();
    SetWindowState(WindowPlacement.State == WINDOW_STATE_MAXIMIZED ? wsMaximized : wsNormal);

    ToolBar = new TFmMainToolPnl(ClientArea);
    ToolBar->Attach(330, 0, ClientArea);
    ToolBar->ShowBar();
    TabBar = new TFmMainTabPnl(ClientArea);
    TabBar->Attach(5, 35, ClientArea);
    TabBar->ShowStripTabs();
    CreateProjectFrame();

    // The library and option frames, then the HV470 strip views, each bound
    // to its handlers right after it is made.
    CreateOptionFrames();
    MakeHv470Views();

    GetMixerComm();
}

// Posted, not called, so that OnShow returns first and the start-up choice runs from the message
// loop.
void TFmMain::FormShow(TObject* Sender) { PostMessage(Handle(), WM_APP_STARTUP, 0, 0); }

void TFmMain::WMMSG_Startup(TMessage& Message) {
    // Result 2 gives up the start: the window closes, the commands below stay unbound and
    // StartupDone stays 0.
    if (StartupSelect() == 2) {
        Close();
        return;
    }
    // The bars' buttons that run commands, as their rows say.
    BindBarButtons(*this, TabBar, TabBarButtonRows());
    BindBarButtons(*this, ToolBar, ToolBarButtonRows());
    BindToolBarOptionCommands(*this);
    BindLibraryButtons(*this);
    BindProjectFrameEvents();
    SetPermit();
    UpdateCaption();
    StartupDone = 1;
}

void TFmMain::FormClose(TObject* Sender, TCloseAction& Action) {
    // Result 1 keeps the window open, with neither the settings written nor the end logged.
    if (ConfirmSave() == 1) {
        Action = caNone;
        return;
    }
    // A failed write is reported but does not stop the closing.
    if (int r = SaveAppIni(GetAppData(), &WindowPlacement)) ShowFileError(r);
    WriteLog(EV_GUI_END, LOG_CAT_UI);
}

// The window state as the settings file keeps it: 0 normal, 1 minimised
// (read back as normal at the next start), 2 maximised.
int TFmMain::PlacementState() const {
    switch (WindowState()) {
        case wsMaximized: return WINDOW_STATE_MAXIMIZED;
        case wsMinimized: return WINDOW_STATE_MINIMIZED;
        default: return 0;
    }
}

void TFmMain::FormResize(TObject* Sender) {
    // FormCreate's own SetBounds can raise this event before the window shows; without the test it
    // could overwrite the placement just loaded.
    if (!Showing()) return;
    WindowPlacement.State = PlacementState();
    // Width and Height keep their last normal values while maximised. A 1200 x 800 window at (100,
    // 50) is then kept as 1200 x 800 at (0, 0) with the maximised state.
    if (WindowPlacement.State == WINDOW_STATE_MAXIMIZED) {
        WindowPlacement.Left = 0;
        WindowPlacement.Top = 0;
    } else {
        WindowPlacement.Width = Width();
        WindowPlacement.Height = Height();
    }
    UpdateCaption();
}

void TFmMain::StoreWindowPos(TMessage& Message) {
    if (Showing()) {
        WindowPlacement.State = PlacementState();
        if (WindowPlacement.State != WINDOW_STATE_MAXIMIZED) {
            WindowPlacement.Left = Left();
            WindowPlacement.Top = Top();
        }
    }
    // The inherited handling of WM_MOVE must still run; calling the base class's Dispatch directly
    // avoids coming back into this handler.
    TForm::Dispatch(Message);
}

void TFmMain::WMMSG_SysMsg(TMessage& Message) {
    // Takes every waiting line, so one message can serve several lines and a later one may find
    // none. Lines taken while there is no project frame are dropped.
    while (std::optional<UnicodeString> line = TakeLogNotifyLine())
        if (ProjectFrame) ProjectFrame->AddSysMsg(AnsiString(*line));
}

// --- the calls into view hosting, active channel and menus ------------------------------------------

void TFmMain::SetMenuCaptions() { Menus.SetCaptions(); }

void TFmMain::CheckMenuItem(TMenuItem* item) { Menus.Check(item); }

void TFmMain::CheckNamedItem(const char* name) { CheckMenuItem(name ? Menus.Item(name) : nullptr); }

void TFmMain::StatusBarDblClick(TObject* Sender) {
    if (GetAppData()->DebugFlag && FmCommWin) FmCommWin->Show();
}

// --- deferred focus -----------------------------------------------------------------------------

bool TFmMain::SetFocusedControl(TWinControl* control) {
    // PendingFocus is not cleared after the tick, so asking again for the same control is carried
    // out at once.
    if (control == PendingFocus) return TForm::SetFocusedControl(control);
    if (!FocusTimer) {
        FocusTimer = new TTimer(this);
        FocusTimer->SetInterval(50);
        FocusTimer->OnTimer = [this](TObject* s) { FocusTimerTick(s); };
    }
    PendingFocus = control;
    // PendingFocus is a plain pointer and the control may be destroyed before the tick; the token
    // lets the tick find that out. A null control leaves the token empty, and the tick then does
    // nothing.
    pendingFocusAlive_ = control ? control->AliveToken() : std::weak_ptr<bool>();
    // Off and on again restarts the interval. Requests at 0 and 30 ms give one tick at about 80
    // ms, for the later control only.
    FocusTimer->SetEnabled(false);
    FocusTimer->SetEnabled(true);
    // Reports success although the focus has not moved yet.
    return true;
}

// The focus change that waited: the scroll box would bring the focused
// control into view, so its positions are put back as they were.
void TFmMain::FocusTimerTick(TObject*) {
    FocusTimer->SetEnabled(false);
    const std::shared_ptr<bool> alive = pendingFocusAlive_.lock();
    if (!PendingFocus || !alive || !*alive) return;
    // Holds back drawing, so that the jump of the scroll box and its return are not seen; the call
    // with 0 at the end must be reached to release it.
    LockWindowUpdate(Handle());
    const int horz = ClientArea->HorzScrollBar()->Position();
    const int vert = ClientArea->VertScrollBar()->Position();
    TForm::SetFocusedControl(PendingFocus);
    if (ClientArea->VertScrollBar()->Position() != vert) ClientArea->VertScrollBar()->SetPosition(vert);
    if (ClientArea->HorzScrollBar()->Position() != horz) ClientArea->HorzScrollBar()->SetPosition(horz);
    LockWindowUpdate(0);
}

void TFmMain::SetStatusChName(int ch) {
    // Remembered so that RefreshStatusChName can write the same channel's name again after the
    // data changed.
    statusCh_ = ch;
    TStatusBarPanels(StatusBar, Views).ShowChannelName(ch);
}

void TFmMain::RefreshStatusChName() {
    if (statusCh_ >= 0) TStatusBarPanels(StatusBar, Views).ShowChannelName(statusCh_);
}

// The status bar's texts come with the mouse moves every control passes on
// and with the grids' hover messages.
void TFmMain::WndProc(TMessage& Message) {
    // A message that Take reports as handled goes no further. The callback goes through
    // SetStatusChName, not straight to the panel, so that the channel is remembered too.
    if (TStatusBarPanels(StatusBar, Views).Take(Message, [this](int ch) { SetStatusChName(ch); })) return;
    TForm::WndProc(Message);
}
