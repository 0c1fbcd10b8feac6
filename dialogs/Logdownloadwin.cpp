/*
 * Builds the file name dialog by hand and turns its buttons into two events for its owner. OK
 * stores the name in FileName and then raises OnStartDownload; Cancel and closing the window raise
 * OnCancelDownload. No handler here closes the window itself, so that is left to the code behind
 * the events.
 */
#include "Logdownloadwin.h"

#include "Dialogs.h"
#include "Dialogstyle.h"
#include "Hvcommon.h"

TFmLogDownloadWin::TFmLogDownloadWin(TComponent* owner) : TForm(owner) {
    Name = "FmLogDownloadWin";
    SetWidth(324);
    SetHeight(163);
    StyleDialog(*this, {.fontPixels = 12});
    SetCaption(LoadResStr(4105));
    SetBorderStyle(bsSizeable);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    OnClose = [this](TObject* s, TCloseAction& a) { FormClose(s, a); };

    const auto label = [this](const char* name, int top, int id) {
        auto* l = new TLabel(this);
        l->Name = name;
        l->SetParent(this);
        l->SetBounds(16, top, 276, 16);
        l->SetCaption(LoadResStr(id));
        return l;
    };
    LabelItem = label("LabelItem", 8, 4106);
    LabelItem2 = label("LabelItem2", 26, 4107);
    LabelItem3 = label("LabelItem3", 56, 4108);
    // Narrowed to end at 86, before the edit that starts at 90.
    LabelItem3->SetWidth(70);
    FileNameEdit = new TEdit(this);
    FileNameEdit->Name = "FileNameEdit";
    FileNameEdit->SetParent(this);
    FileNameEdit->SetBounds(90, 52, 202, 22);
    CtlBtnOk = new TButton(this);
    CtlBtnOk->Name = "CtlBtnOk";
    CtlBtnOk->SetParent(this);
    CtlBtnOk->SetBounds(136, 89, 75, 25);
    CtlBtnOk->SetCaption(LoadResStr(5000));
    CtlBtnOk->SetDefault(true);
    CtlBtnOk->OnClick = [this](TObject* s) { CtlBtnOkClick(s); };
    CtlBtnCancel = new TButton(this);
    CtlBtnCancel->Name = "CtlBtnCancel";
    CtlBtnCancel->SetParent(this);
    CtlBtnCancel->SetBounds(217, 89, 75, 25);
    CtlBtnCancel->SetCaption(LoadResStr(5001));
    CtlBtnCancel->SetCancel(true);
    CtlBtnCancel->OnClick = [this](TObject* s) { CtlBtnCancelClick(s); };
}

void TFmLogDownloadWin::PlaceBeside(TCustomForm* main) {
    SetBounds(main->Left() + 100, main->Top() + 80, Width(), Height());
}

void TFmLogDownloadWin::CtlBtnOkClick(TObject* Sender) {
    const UnicodeString name = FileNameEdit->Text();
    if (name.IsEmpty()) {
        MessageDlg(LoadResStr(4107), mtWarning, {mbOK}, 0);
        return;
    }
    // Stored before the event, so its handler can read the name from the dialog.
    FileName = AnsiString(name);
    if (OnStartDownload) OnStartDownload(this);
}

void TFmLogDownloadWin::CtlBtnCancelClick(TObject* Sender) {
    // The null action tells the handler that Cancel was pressed and no close is under way.
    if (OnCancelDownload) OnCancelDownload(this, nullptr);
}

void TFmLogDownloadWin::FormClose(TObject* Sender, TCloseAction& Action) {
    // Passing the action's address lets the handler change how the close ends.
    if (OnCancelDownload) OnCancelDownload(this, &Action);
}
