// A small windowed toggle whose face is a text: TrueStr while on, FalseStr
// while off, bold yellow on a dark field in a one-pixel raised frame. A left
// release on the text toggles it; with the text hidden it is a plain dark
// field that does not react.
#pragma once

#include "Hvpanel.h"
#include "StdCtrls.h"
#include "Switchbase.h"

class TSwPanel : public THvPanel {
public:
    explicit TSwPanel(TComponent* owner);
    ~TSwPanel() override;

    AnsiString TrueStr() const { return trueStr_; }
    void SetTrueStr(const AnsiString& text);
    AnsiString FalseStr() const { return falseStr_; }
    void SetFalseStr(const AnsiString& text);
    bool BtnState() const { return btnState_; }
    // No event.
    void SetBtnState(bool v);
    bool GetPanelVisible() const { return label_->Visible(); }
    void SetPanelVisible(bool v);
    void MakeCmpImg() override;

    TSwitchChangeEvent OnChange;

    TLabel* Label() const { return label_; }

protected:
    void BtnCaptionMake();
    void LabelMouseUp(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    void Paint() override;

private:
    AnsiString trueStr_;
    AnsiString falseStr_;
    bool btnState_ = false;
    TLabel* label_;
};
