// The dialog that asks for the file name of a downloaded operation log. The
// main window sets its two events before showing it modally and closes it
// when the download has ended.
#pragma once

#include <functional>

#include "Forms.h"
#include "StdCtrls.h"

using TCancelDownloadEvent = std::function<void(TObject* Sender, TCloseAction* Action)>;

class TFmLogDownloadWin : public TForm {
public:
    explicit TFmLogDownloadWin(TComponent* owner);

    TLabel* LabelItem;
    TLabel* LabelItem2;
    TLabel* LabelItem3;
    TEdit* FileNameEdit;
    TButton* CtlBtnOk;
    TButton* CtlBtnCancel;

    // The name the operator entered, in the system code page.
    AnsiString FileName;

    // OK with a name: the download starts (the dialog stays open).
    TNotifyEvent OnStartDownload;
    // Cancel, or the window closing (then with its close action).
    TCancelDownloadEvent OnCancelDownload;

    // Places the dialog at the main window's corner + (100, 80).
    void PlaceBeside(TCustomForm* main);
    void CtlBtnOkClick(TObject* Sender);
    void CtlBtnCancelClick(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
};
