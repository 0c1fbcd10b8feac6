// A small number chooser: an edit box between a left and a right arrow. The
// arrows step the value within Min to Max, skipping values the owner's
// validator refuses; the edit box takes a typed value on Enter or when it
// loses the focus. All values are signed 16-bit.
#pragma once

#include <functional>

#include "Hvcustomcontrol.h"
#include "StdCtrls.h"
#include "Switchbtn.h"

using TSpinChangeEvent = std::function<void(IHvBase* Sender, int ChNum)>;
using TSpinIsValidEvent = std::function<bool(IHvBase* Sender, int Position)>;
using TSpinNotifyEvent = std::function<void(IHvBase* Sender)>;
using TSpinKeyEvent = std::function<void(IHvBase* Sender, WORD& Key, TShiftState Shift)>;

class TSpinControl : public THvCustomControl {
public:
    explicit TSpinControl(TComponent* owner);
    ~TSpinControl() override;

    short Min() const { return min_; }
    short Max() const { return max_; }
    short Position() const { return position_; }
    int BtnEnabled() const { return btnEnabled_; }
    AnsiString Editstr() const { return editstr_; }
    // None of the setters raises an event.
    void SetMin(short v);
    void SetMax(short v);
    void SetPosition(short v);
    void SetBtnEnabled(int v);
    void SetEditstr(const AnsiString& text);
    void SetLocked(int locked) override;
    void MakeCmpImg() override;

    // After an arrow changed Position; ChNum is the new Position.
    TSpinChangeEvent OnChange;
    TSpinIsValidEvent OnIsValid;
    TSpinNotifyEvent OnEditExit;
    // Every key pressed in the edit box.
    TSpinKeyEvent OnKeyDown;

    TEdit* Edit() const { return edit_; }
    TSwitchBtn* LeftButton() const { return left_; }
    TSwitchBtn* RightButton() const { return right_; }

protected:
    void CreateWnd() override;
    void Paint() override;
    void LeftMouseDown(TObject* sender, bool state);
    void RightMouseDown(TObject* sender, bool state);
    void EditExit(TObject* sender);
    void EditKeyDown(TObject* sender, WORD& key, TShiftState shift);

private:
    void Step(TSwitchBtn* button, int direction);
    // The typed value, or Position when the text is no number or refused.
    int TypedValue();
    bool Valid(int value) { return !OnIsValid || OnIsValid(this, value); }
    void Redraw();

    short min_ = 0;
    short max_ = 100;
    short position_ = 0;
    int btnEnabled_ = 1;
    AnsiString editstr_;
    TEdit* edit_;
    TSwitchBtn* left_;
    TSwitchBtn* right_;
};
