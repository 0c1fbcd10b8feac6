// The start-up choice: work online with the registered mixer or offline.
#pragma once

#include "Forms.h"
#include "StdCtrls.h"

class TFmStartupMsg : public TForm {
public:
    explicit TFmStartupMsg(TComponent* owner);

    TLabel* LabelItem;
    TGroupBox* GroupBoxBootSelect;
    TRadioButton* CtrlRadioOnline;
    TRadioButton* CtlRadioOffline;
    TButton* CtlBtnOk;
    TButton* CtlBtnCancel;

    void CtlBtnOkClick(TObject* Sender);
    // 1 online, 0 offline.
    int GetStartMode() const { return startMode_; }

private:
    int startMode_ = 1;
};
