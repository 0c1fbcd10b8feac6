/*
 * Adds an editable name and the store and clear buttons to the shared pattern list. Each change of
 * the name is checked against IsPatternName, and lastAccepted_ holds the text to return to when
 * the check fails. Storing closes the dialog on success, while clearing refreshes the list and
 * keeps the same row shown.
 */
#include "Ptnwritewin.h"

#include "Clrdata.h"
#include "Cngdata.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Errorbox.h"
#include "Hvcommon.h"
#include "Setdata.h"

namespace {

constexpr int kNameLength = 8;

}  // namespace

bool TFmPtnWriteWin::IsPatternName(const UnicodeString& text) {
    return text.Length() <= kNameLength && IsAsciiText(text, true);
}

TFmPtnWriteWin::TFmPtnWriteWin(TComponent* owner) : TFmPtnListWin(owner, 3000, "FmPtnWriteWin") {
    CtlEditName = new TEdit(this);
    CtlEditName->Name = "CtlEditName";
    CtlEditName->SetParent(this);
    CtlEditName->SetBounds(42, 53, 220, 22);
    // Limits typing; CtlEditNameChange checks the characters and also texts set by code.
    CtlEditName->SetMaxLength(kNameLength);
    CtlEditName->SetImeMode(imDisable);
    CtlEditName->SetTabStop(true);
    StyleValueBox(CtlEditName);
    CtlEditName->OnChange = [this](TObject* s) { CtlEditNameChange(s); };

    CtlBtnClear = MakeDialogButton(this, "CtlBtnClear", 3011, Bounds(8, 307, 80, 25));
    CtlBtnClear->OnClick = [this](TObject* s) { CtlBtnClearClick(s); };
    CtlBtnWrite = MakeDialogButton(this, "CtlBtnWrite", 3012, Bounds(94, 307, 80, 25));
    CtlBtnWrite->SetDefault(true);
    CtlBtnWrite->OnClick = [this](TObject* s) { CtlBtnWriteClick(s); };
    // Moves the inherited button from 182 to 180, so the three 80-pixel buttons at 8, 94 and 180
    // stand 6 pixels apart.
    CtlBtnClose->SetLeft(180);
}

void TFmPtnWriteWin::ShowRow(int row) {
    ViewTxtNo->SetCaption(CtlGridPtn->Cells(0, row));
    // A stored name that breaks the rule leaves the last accepted one.
    CtlEditName->SetText(CtlGridPtn->Cells(1, row));
    // Reads the box back instead of the cell, since the change handler may have replaced a stored
    // name that breaks the rule.
    lastAccepted_ = CtlEditName->Text();
}

void TFmPtnWriteWin::CtlEditNameChange(TObject*) {
    const UnicodeString text = CtlEditName->Text();
    // Putting the old text back can raise this event again, but with a text accepted before, so it
    // ends there.
    if (IsPatternName(text)) lastAccepted_ = text;
    else CtlEditName->SetText(lastAccepted_);
}

void TFmPtnWriteWin::CtlBtnWriteClick(TObject*) {
    const int r = CurrentRow();
    const UnicodeString name = CtlEditName->Text();
    if (!Confirm(7092, r, name)) return;
    // The local keeps the converted bytes alive while the call below uses their pointer.
    const AnsiString bytes(name);
    if (!WritePatternToMixer(GetAppData()->ConnectMode, SETTER_TARGET_PATTERN + r - 1, bytes.c_str())) {
        MessageDlg(LoadResStr(7093), mtWarning, TMsgDlgButtons() << mbOK, 0);
        return;
    }
    WaitForMixer();
    SetModalResult(mrOk);
}

void TFmPtnWriteWin::CtlBtnClearClick(TObject*) {
    const int r = CurrentRow();
    if (!Confirm(7090, r, CtlGridPtn->Cells(1, r))) return;
    // Takes the slot index, so row 5 is passed as 4, without the SETTER_TARGET_PATTERN offset the
    // store uses.
    const int result = ClearPattern(GetAppData()->ConnectMode, r - 1, 1);
    if (result == CLEAR_BAD_REQUEST) {
        ShowDataError(result);
        return;
    }
    if (result == CLEAR_SEND_FAILED) {
        // The memory is cleared here but the mixer refused the transfer:
        // say so, and show the list as the data now holds it.
        MessageDlg(LoadResStr(7093), mtWarning, TMsgDlgButtons() << mbOK, 0);
    } else {
        WaitForMixer();
    }
    // Reached after a clear and also after a failed transfer, as the names may have changed in
    // both cases.
    FillNames();
    CtlGridPtn->SetRow(r);
    // Also replaces a name typed but not stored with the one the list now holds.
    ShowRow(r);
}
