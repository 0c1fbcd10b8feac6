/*
 * Adds a name display and a recall button to the shared pattern list. A click confirms, clears the
 * channel clipboard, requests the recall, waits for the mixer and closes the dialog, in that
 * order; a No or a failed request returns before the wait.
 */
#include "Ptnreadwin.h"

#include "Cngdata.h"
#include "Datadialoghost.h"
#include "Dialogparts.h"
#include "Dialogs.h"
#include "Hvclipboard.h"
#include "Hvcommon.h"
#include "Setdata.h"

TFmPtnReadWin::TFmPtnReadWin(TComponent* owner) : TFmPtnListWin(owner, 2900, "FmPtnReadWin") {
    ViewTxtName = new TStaticText(this);
    ViewTxtName->Name = "ViewTxtName";
    ViewTxtName->SetParent(this);
    ViewTxtName->SetAutoSize(false);
    ViewTxtName->SetBounds(42, 53, 220, 22);
    ViewTxtName->SetTransparent(false);
    StyleValueBox(ViewTxtName);

    CtlBtnRead = MakeDialogButton(this, "CtlBtnRead", 2910, Bounds(96, 307, 80, 25));
    CtlBtnRead->SetDefault(true);
    CtlBtnRead->OnClick = [this](TObject* s) { CtlBtnReadClick(s); };
}

void TFmPtnReadWin::ShowRow(int row) {
    ViewTxtNo->SetCaption(CtlGridPtn->Cells(0, row));
    ViewTxtName->SetCaption(CtlGridPtn->Cells(1, row));
}

void TFmPtnReadWin::CtlBtnReadClick(TObject*) {
    // Read once, so that the memory named in the question is the one recalled.
    const int r = CurrentRow();
    if (!Confirm(7091, r, CtlGridPtn->Cells(1, r))) return;
    // The recall replaces the current data: the last paste can no longer be undone.
    if (host_) ClipboardClear(host_->ChannelClipboard());
    // Row 1 maps to SETTER_TARGET_PATTERN itself and row 32 to that value plus 31.
    if (!ReadPatternFromMixer(GetAppData()->ConnectMode, SETTER_TARGET_PATTERN + r - 1)) {
        MessageDlg(LoadResStr(7093), mtWarning, TMsgDlgButtons() << mbOK, 0);
        return;
    }
    WaitForMixer();
    SetModalResult(mrOk);
}
