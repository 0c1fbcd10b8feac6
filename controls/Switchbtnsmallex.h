// A small LED switch with a short caption to its left and a thin data bar
// under both: the input strips' delay switch ("DLY", the bar showing the delay
// time) and a switch of the simple output strips. It is passive: the owner
// sets the state, the bar and the texts, and binds the inner switch's own
// OnChange, since the composite raises no event of its own.
#pragma once

#include "Databar.h"
#include "Hvcustomcontrol.h"
#include "StdCtrls.h"
#include "Switchbtnsmall.h"

class TSwitchBtnSmallEx : public THvCustomControl {
public:
    explicit TSwitchBtnSmallEx(TComponent* owner);
    TSwitchBtnSmallEx(TComponent* owner, unsigned char simpleMode);
    ~TSwitchBtnSmallEx() override;

    void MakeCmpImg() override;

    // The bar's range, reference, nominal dot, style and colours; the row's
    // placement is the owner's.
    void SetParam(const TDataBarAcc& row);
    void SetColor(TColor c) override;
    AnsiString Label() const { return label_; }
    void SetLabel(const AnsiString& text);
    AnsiString BtnCaption() const { return btnCaption_; }
    void SetBtnCaption(const AnsiString& text);
    int Position() const { return position_; }
    void SetPosition(int v);
    // The state last set by the owner (the switch's own clicks are not followed).
    bool BtnState() const { return btnState_; }
    // No event.
    void SetBtnState(bool v);
    bool BtnVisible() const { return btnVisible_; }
    void SetBtnVisible(bool v);
    bool DtBarVisible() const { return dtBarVisible_; }
    // Also shows the switch, whatever BtnVisible says.
    void SetDtBarVisible(bool v);

    // Held for owners; the control does not read it.
    unsigned char SimpleMode = 1;

    // The bar and the caption, for owners and tests.
    TDataBar* DataBar() const { return bar_; }
    TLabel* CaptionLabel() const { return captionLabel_; }
    // The switch; owners bind its OnChange.
    TSwitchBtnSmall* BtnSwitch = nullptr;

protected:
    void CreateWnd() override;
    void Paint() override;

private:
    void Init(unsigned char simpleMode);
    void Redraw();

    AnsiString label_;
    AnsiString btnCaption_;
    int position_ = 0;
    bool btnState_ = true;
    bool btnVisible_ = true;
    bool dtBarVisible_ = true;
    TDataBar* bar_ = nullptr;
    TLabel* captionLabel_ = nullptr;
};
