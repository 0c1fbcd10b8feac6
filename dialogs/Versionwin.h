// The version window of Help > About: the program's version and, online,
// the console's.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TFmVersionWin : public TForm {
public:
    explicit TFmVersionWin(TComponent* owner);

    TPanel* Panel1;
    TImage* Image1;
    TLabel* LabelAppVerTitle;
    TLabel* LabelAppVer;
    TLabel* LabelRemoteVerTitle;
    TLabel* LabelRemoteVer;
    TLabel* LabelCopyright;
    TButton* CtlBtnOK;

    // The program version: major, minor, release, build (0 until read).
    WORD Version[4] = {};

    // Reads the program's own version block; a failure is shown and leaves 0.
    void ShowAppVersion();
    // The console's version from the stored console version record.
    void UpdateConsoleVersion();
    void CtlBtnOKClick(TObject* Sender);
};
