// The pattern memory store dialog of the Pattern menu: the operator picks
// one of the 32 pattern memories and stores the current data into it under
// a name (online the mixer stores its own current data), or clears it. A
// successful store closes the dialog; a clear and a refusal leave it open.
//
// The name is ASCII without "~" and double quotes, at most 8 characters: an
// edit that breaks this goes back to the last accepted text.
#pragma once

#include "Ptnlistwin.h"

class TFmPtnWriteWin : public TFmPtnListWin {
public:
    // Make it with NewForm (its OnCreate fills the list).
    explicit TFmPtnWriteWin(TComponent* owner);

    TEdit* CtlEditName;
    TButton* CtlBtnClear;
    TButton* CtlBtnWrite;

    void CtlBtnWriteClick(TObject* Sender);
    void CtlBtnClearClick(TObject* Sender);
    void CtlEditNameChange(TObject* Sender);

    // Whether a typed name keeps to the rule.
    static bool IsPatternName(const UnicodeString& text);

protected:
    void ShowRow(int row) override;

private:
    UnicodeString lastAccepted_;
};
