#include "Commwin.h"

#include <algorithm>
#include <atomic>

#include "Appcfg.h"
#include "Dialogstyle.h"
#include "Gdataram.h"
#include "Hvcommon.h"
#include "Hvmixercomm.h"
#include "SysUtils.h"

TFmCommWin* FmCommWin = nullptr;

namespace {

// Lines that report an error (so written) go to the lower area too.
bool IsErrorLine(const UnicodeString& line) { return line.Pos("Error") > 0; }

// The position after the last character of a memo's text.
int TextEnd(TMemo* memo) {
    const int last = static_cast<int>(memo->Perform(EM_GETLINECOUNT, 0, 0)) - 1;
    const int start = static_cast<int>(memo->Perform(EM_LINEINDEX, last, 0));
    return start + static_cast<int>(memo->Perform(EM_LINELENGTH, start, 0));
}

}  // namespace

TFmCommWin::TFmCommWin(TComponent* owner) : TForm(owner), trimList_(std::make_unique<TStringList>()) {
    Name = "FmCommWin";
    SetWidth(414);
    SetHeight(322);
    StyleDialog(*this, {.fontPixels = 11});
    OnCreate = [this](TObject* s) { FormCreate(s); };
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});

    MainMenu = new TMainMenu(this);
    MenuOption = new TMenuItem(this);
    MenuFront = new TMenuItem(this);
    MenuAll = new TMenuItem(this);
    MenuClear = new TMenuItem(this);
    MenuOption->Add(MenuFront);
    MenuOption->Add(MenuAll);
    MenuOption->Add(MenuClear);
    MainMenu->Items()->Add(MenuOption);
    MenuAll->SetShortCut(ShortCut('A', TShiftState() << ssCtrl));
    MenuFront->OnClick = [this](TObject* s) { MenuFrontClick(s); };
    MenuAll->OnClick = [this](TObject* s) { MenuAllClick(s); };
    MenuClear->OnClick = [this](TObject* s) { MenuClearClick(s); };
    SetMenu(MainMenu);

    MemoErr = new TMemo(this);
    MemoErr->Name = "MemoErr";
    MemoErr->SetParent(this);
    MemoErr->SetAlign(alBottom);
    MemoErr->SetHeight(100);
    MemoErr->SetReadOnly(true);
    MemoErr->SetScrollBars(ssBoth);
    MemoErr->Font()->SetColor(clRed);
    MemoLog = new TMemo(this);
    MemoLog->Name = "MemoLog";
    MemoLog->SetParent(this);
    MemoLog->SetAlign(alClient);
    MemoLog->SetReadOnly(true);
    MemoLog->SetScrollBars(ssBoth);

    TimerRefresh = new TTimer(this);
    TimerRefresh->SetEnabled(false);
    TimerRefresh->SetInterval(300);
    TimerRefresh->OnTimer = [this](TObject* s) { TimerRefreshTimer(s); };
    if (!FmCommWin) FmCommWin = this;
}

TFmCommWin::~TFmCommWin() {
    if (FmCommWin == this) FmCommWin = nullptr;
}

void TFmCommWin::FormCreate(TObject* Sender) {
    SetCaption(LoadResStr(3800));
    MenuOption->SetCaption(LoadResStr(3801));
    MenuFront->SetCaption(LoadResStr(3802));
    MenuAll->SetCaption(LoadResStr(3804));
    MenuClear->SetCaption(LoadResStr(3803));
    MenuFront->SetChecked(true);
    SetFormStyle(fsStayOnTop);
    HookCommLog();
}

void TFmCommWin::HookCommLog() {
    // The handler keeps only the window's handle: a line that comes after
    // the window has gone is dropped, never delivered to a dead window.
    const HWND window = Handle();
    GetMixerComm()->OnCommLog = [window](const AnsiString& line) { AddCommLog(window, line); };
    // While the switch is off the window drops every line: the link spares
    // itself their formatting.
    GetMixerComm()->CommLogTaken = &CommLogSwitchOn;
}

bool TFmCommWin::CommLogSwitchOn() {
    return std::atomic_ref<BYTE>(GetAppData()->DebugFlag).load(std::memory_order_relaxed) != 0;
}

void TFmCommWin::AddCommLog(HWND window, const AnsiString& text) {
    if (!CommLogSwitchOn()) return;
    WORD year, month, day, hour, min, sec, msec;
    const TDateTime now = Now();
    DecodeDate(now, year, month, day);
    DecodeTime(now, hour, min, sec, msec);
    auto* line = new UnicodeString();
    line->sprintf("%u:%02u:%02u.%03u ", hour, min, sec, msec);
    *line += UnicodeString(text);
    // The window frees the line; a line it never gets stays the sender's.
    if (!PostMessage(window, WM_COMM_LOG_LINE, 0, reinterpret_cast<LPARAM>(line))) delete line;
}

void TFmCommWin::AppendLine(TMemo* memo, const UnicodeString& line) {
    const int selStart = memo->SelStart(), selLength = memo->SelLength();
    if (selStart >= TextEnd(memo)) {
        // Add leaves the caret after the new line: the area follows it.
        memo->Lines()->Add(line);
        return;
    }
    memo->Perform(WM_SETREDRAW, 0, 0);
    memo->Lines()->Add(line);
    memo->SetSelStart(selStart);
    memo->SetSelLength(selLength);
    memo->Perform(WM_SETREDRAW, 1, 0);
    memo->Invalidate();
}

void TFmCommWin::OnCommLogMessage(TMessage& Message) {
    std::unique_ptr<UnicodeString> line(reinterpret_cast<UnicodeString*>(Message.LParam));
    if (!line) return;
    AppendLine(MemoLog, *line);
    if (IsErrorLine(*line)) AppendLine(MemoErr, *line);
    TimerRefresh->SetEnabled(false);
    TimerRefresh->SetEnabled(true);
}

void TFmCommWin::TimerRefreshTimer(TObject* Sender) {
    TimerRefresh->SetEnabled(false);
    const int selStart = MemoLog->SelStart(), selLength = MemoLog->SelLength();
    const bool atEnd = selStart >= TextEnd(MemoLog);
    int selLine = static_cast<int>(MemoLog->Perform(EM_LINEFROMCHAR, selStart, 0));
    const int offset = selStart - static_cast<int>(MemoLog->Perform(EM_LINEINDEX, selLine, 0));

    MemoLog->Perform(WM_SETREDRAW, 0, 0);
    TMemoStrings* lines = MemoLog->Lines();
    lines->AssignTo(*trimList_);
    int removed = 0;
    while (trimList_->Count() - removed > kMaxLines) ++removed;
    if (removed > 0) {
        for (int i = 0; i < removed; ++i) trimList_->Delete(0);
        selLine -= removed;
        lines->Assign(*trimList_);
    }
    if (atEnd) {
        MemoLog->SetSelStart(TextEnd(MemoLog));
    } else {
        // The same place within the same line; a line that was cut off
        // gives the start of the text.
        const int start = selLine < 0 ? 0 : static_cast<int>(MemoLog->Perform(EM_LINEINDEX, selLine, 0)) + offset;
        MemoLog->SetSelStart(start);
        MemoLog->SetSelLength(selLength);
    }
    // The line holding the selection comes to the top (the end stays in
    // view when the selection was there).
    const int top = static_cast<int>(MemoLog->Perform(EM_GETFIRSTVISIBLELINE, 0, 0));
    MemoLog->Perform(EM_LINESCROLL, 0, std::max(selLine, 0) - top);
    MemoLog->Perform(WM_SETREDRAW, 1, 0);
    MemoLog->Invalidate();
    trimList_->Clear();
}

void TFmCommWin::MenuFrontClick(TObject* Sender) {
    MenuFront->SetChecked(!MenuFront->Checked());
    SetFormStyle(MenuFront->Checked() ? fsStayOnTop : fsNormal);
}

void TFmCommWin::MenuAllClick(TObject* Sender) { MemoLog->SelectAll(); }

void TFmCommWin::MenuClearClick(TObject* Sender) {
    MemoLog->Clear();
    MemoErr->Clear();
}
