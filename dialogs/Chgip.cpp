/*
 * Shows a fixed message and turns close requests away until Finish sets the flag that HostClose
 * tests.
 */
#include "Chgip.h"

#include <QEvent>

#include "Dialogstyle.h"
#include "Hvcommon.h"

TFmChgIp::TFmChgIp(TComponent* owner) : TForm(owner) {
    Name = "FmChgIp";
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons());
    SetCaption("");
    StyleDialog(*this, {.fontPixels = 11});
    SetClientWidth(215);
    SetClientHeight(59);
    Label1 = new TLabel(this);
    Label1->Name = "Label1";
    Label1->SetParent(this);
    Label1->SetAutoSize(false);
    Label1->SetBounds(24, 8, 169, 33);
    Label1->Font()->SetName("Tahoma");
    Label1->Font()->SetHeight(-13);
    Label1->SetCaption(LoadResStr(7073));
}

void TFmChgIp::Finish() {
    // The flag is set before the modal result, so a close that follows from the result is no
    // longer refused.
    finished_ = true;
    if (Modal()) SetModalResult(mrOk);
}

bool TFmChgIp::HostClose(QEvent* e) {
    if (finished_) return TForm::HostClose(e);
    e->ignore();
    return true;
}
