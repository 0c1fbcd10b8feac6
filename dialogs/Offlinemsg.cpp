/*
 * Asks the user to pick one of two radio buttons and keeps the answer as a number in choice_.
 */
#include "Offlinemsg.h"

#include "Choicedesign.h"

TFmOfflineMsg::TFmOfflineMsg(TComponent* owner) : TForm(owner) {
    DesignChoiceDialog(this, "FmOfflineMsg");
    LabelItem = MakeChoiceHeading(this, 2300);
    CtlRadioNewHv470 =
        MakeChoiceRadio(this, this, "CtlRadioNewHv470", 2304, kChoiceRadioLeft, kChoiceRadioTop[0], true);
    CtlRadioUser = MakeChoiceRadio(this, this, "CtlRadioUser", 2303, kChoiceRadioLeft, kChoiceRadioTop[1], false);
    CtlBtnOk = MakeChoiceButton(this, "CtlBtnOk", 5000, true);
    CtlBtnOk->OnClick = [this](TObject* s) { CtlBtnOkClick(s); };
    CtlBtnCancel = MakeChoiceButton(this, "CtlBtnCancel", 5001, false);
}

// Stores 3 or 2 before the modal result closes the dialog. Cancel does not come through here, so
// choice_ then keeps its earlier value.
void TFmOfflineMsg::CtlBtnOkClick(TObject* Sender) {
    if (CtlRadioNewHv470->Checked()) choice_ = 3;
    else if (CtlRadioUser->Checked()) choice_ = 2;
    SetModalResult(mrOk);
}
