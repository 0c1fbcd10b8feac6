// The offline choice: new data or a saved data file.
#pragma once

#include "Forms.h"
#include "StdCtrls.h"

class TFmOfflineMsg : public TForm {
public:
    explicit TFmOfflineMsg(TComponent* owner);

    TLabel* LabelItem;
    TRadioButton* CtlRadioNewHv470;
    TRadioButton* CtlRadioUser;
    TButton* CtlBtnOk;
    TButton* CtlBtnCancel;

    void CtlBtnOkClick(TObject* Sender);
    // 3 new data, 2 load saved data; 0 until OK is pressed.
    int GetOfflineChoice() const { return choice_; }

private:
    int choice_ = 0;
};
