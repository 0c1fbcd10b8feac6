#include "Startupmsg.h"

#include "Choicedesign.h"
#include "Hvcommon.h"

TFmStartupMsg::TFmStartupMsg(TComponent* owner) : TForm(owner) {
    DesignChoiceDialog(this, "FmStartupMsg");
    LabelItem = MakeChoiceHeading(this, 2100);
    GroupBoxBootSelect = new TGroupBox(this);
    GroupBoxBootSelect->Name = "GroupBoxBootSelect";
    GroupBoxBootSelect->SetParent(this);
    GroupBoxBootSelect->SetBounds(16, 32, 291, 84);
    GroupBoxBootSelect->SetCaption(LoadResStr(2103));
    CtrlRadioOnline = MakeChoiceRadio(this, GroupBoxBootSelect, "CtrlRadioOnline", 2101, kChoiceRadioLeft - 16,
                                      kChoiceRadioTop[0] - 32, true);
    CtlRadioOffline = MakeChoiceRadio(this, GroupBoxBootSelect, "CtlRadioOffline", 2102, kChoiceRadioLeft - 16,
                                      kChoiceRadioTop[1] - 32, false);
    CtlBtnOk = MakeChoiceButton(this, "CtlBtnOk", 5000, true);
    CtlBtnOk->OnClick = [this](TObject* s) { CtlBtnOkClick(s); };
    CtlBtnCancel = MakeChoiceButton(this, "CtlBtnCancel", 5001, false);
}

void TFmStartupMsg::CtlBtnOkClick(TObject* Sender) {
    startMode_ = CtlRadioOffline->Checked() ? 0 : 1;
    SetModalResult(mrOk);
}
