// The communication log window: the link's English lines, each stamped with
// the time of day, in one scrolling area, with the lines that report an
// error repeated in a second area below. Lines come from any thread as
// posted messages; the window alone touches its controls.
#pragma once

#include <memory>

#include "Classes.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"

constexpr UINT WM_COMM_LOG_LINE = WM_APP + 1;

class TFmCommWin : public TForm {
public:
    explicit TFmCommWin(TComponent* owner);
    ~TFmCommWin() override;

    TMemo* MemoLog;
    TMemo* MemoErr;
    TTimer* TimerRefresh;
    TMainMenu* MainMenu;
    TMenuItem* MenuOption;
    TMenuItem* MenuFront;
    TMenuItem* MenuAll;
    TMenuItem* MenuClear;

    // The upper area keeps at most this many lines.
    static constexpr int kMaxLines = 2000;

    void FormCreate(TObject* Sender);
    // Installs the line handler as the link object's OnCommLog (again before
    // every connection).
    void HookCommLog();
    // The line handler: any thread. Stamps the line and posts it to the
    // window, while the communication-log switch is on.
    static void AddCommLog(HWND window, const AnsiString& text);
    // The communication-log switch: lines are taken only while it is on.
    static bool CommLogSwitchOn();
    void TimerRefreshTimer(TObject* Sender);
    void MenuFrontClick(TObject* Sender);
    void MenuAllClick(TObject* Sender);
    void MenuClearClick(TObject* Sender);

    HV_BEGIN_MESSAGE_MAP
    HV_MESSAGE_HANDLER(WM_COMM_LOG_LINE, OnCommLogMessage)
    HV_END_MESSAGE_MAP(TForm)

protected:
    void OnCommLogMessage(TMessage& Message);

private:
    // Adds a line without moving a reader's selection.
    static void AppendLine(TMemo* memo, const UnicodeString& line);
    std::unique_ptr<TStringList> trimList_;
};

extern TFmCommWin* FmCommWin;
