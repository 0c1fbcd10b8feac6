/*
 * Builds the start-up choice from the shared choice dialog parts and turns the checked radio into
 * a number. The OK handler stores it before it sets the modal result, so the caller can read
 * GetStartMode once the dialog has returned.
 */
#include "Startupmsg.h"

#include "Choicedesign.h"
#include "Hvcommon.h"

TFmStartupMsg::TFmStartupMsg(TComponent* owner) : TForm(owner) {
    DesignChoiceDialog(this, "FmStartupMsg");
    LabelItem = MakeChoiceHeading(this, 2100);
    GroupBoxBootSelect = new TGroupBox(this);
    GroupBoxBootSelect->Name = "GroupBoxBootSelect";
    GroupBoxBootSelect->SetParent(this);
    // The radios sit in the group box, at the places of the choice dialog's.
    constexpr int kGroupLeft = 16, kGroupTop = 32;
    GroupBoxBootSelect->SetBounds(kGroupLeft, kGroupTop, 291, 84);
    GroupBoxBootSelect->SetCaption(LoadResStr(2103));
    // A child's position counts from its parent, so the group's origin is subtracted: a dialog x
    // of 40 becomes 24.
    CtrlRadioOnline = MakeChoiceRadio(this, GroupBoxBootSelect, "CtrlRadioOnline", 2101, kChoiceRadioLeft - kGroupLeft,
                                      kChoiceRadioTop[0] - kGroupTop, true);
    CtlRadioOffline = MakeChoiceRadio(this, GroupBoxBootSelect, "CtlRadioOffline", 2102, kChoiceRadioLeft - kGroupLeft,
                                      kChoiceRadioTop[1] - kGroupTop, false);
    CtlBtnOk = MakeChoiceButton(this, "CtlBtnOk", 5000, true);
    CtlBtnOk->OnClick = [this](TObject* s) { CtlBtnOkClick(s); };
    CtlBtnCancel = MakeChoiceButton(this, "CtlBtnCancel", 5001, false);
}

void TFmStartupMsg::CtlBtnOkClick(TObject* Sender) {
    // Written by OK alone; a dialog left otherwise still reports 1, so the modal result must be
    // looked at first.
    startMode_ = CtlRadioOffline->Checked() ? 0 : 1;
    SetModalResult(mrOk);
}
