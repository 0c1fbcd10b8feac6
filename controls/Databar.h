// The data bar: a 7-pixel-high black strip on which a coloured run is drawn
// from a reference point to the current value (or a three-pixel pointer),
// with a white tick at the reference and a white dot at a nominal value.
//
// TDataBarEx is the composite the strip modules place: a bar with a small
// on/off switch in front of it (layout 0) or a caption above it (layout 1).
// Switching it off greys the bar. Owners configure it from static layout rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Hvcustomcontrol.h"
#include "Hvgraphiccontrol.h"
#include "StdCtrls.h"

class TSwitchBtnSmall;

// A layout row of a bar: the owner's placement, then the bar's settings.
struct TDataBarAcc {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t Ref;
    std::int32_t Nominal;
    std::int32_t Type;
    TColor UpperColor;
    TColor LowerColor;
};
static_assert(sizeof(TDataBarAcc) == 44);

// A layout row of a composite: the bar's row, the caption and the layout.
struct TDataBarExAcc : TDataBarAcc {
    char Caption[16];
    std::int32_t FontSize;
    bool Bold;
    std::int32_t LayoutType;
};
static_assert(sizeof(TDataBarExAcc) == 72);

class TDataBar : public THvGraphicControl {
public:
    explicit TDataBar(TComponent* owner);
    ~TDataBar() override;

    void MakeCmpImg() override;

    int Min() const { return min_; }
    // Ignored when equal or above Max; pulls Position up to it.
    void SetMin(int v);
    int Max() const { return max_; }
    // Ignored when equal or below Min; pulls Position down to it.
    void SetMax(int v);
    int Ref() const { return ref_; }
    void SetRef(int v);
    int Nominal() const { return nominal_; }
    void SetNominal(int v);
    int Position() const { return position_; }
    // Ignored outside Min..Max.
    void SetPosition(int v);
    // Held for owners.
    int Status = 0;
    // 0 run style, 1 pointer style; other values are refused.
    int Type() const { return type_; }
    void SetType(int v);
    TColor UpperColor() const { return upperColor_; }
    void SetUpperColor(TColor c);
    TColor LowerColor() const { return lowerColor_; }
    void SetLowerColor(TColor c);
    // The channel or send is off: the value is drawn in grey.
    bool OffCtrl() const { return offCtrl_; }
    void SetOffCtrl(bool v);

protected:
    void Paint() override;

private:
    void Redraw();
    template <class T>
    void Store(T& field, T value);
    void DrawRun(TCanvas* c, int w);
    void DrawPointer(TCanvas* c, int w);
    TColor ValueColor(TColor atRef);

    int min_ = 0;
    int max_ = 100;
    int ref_ = 0;
    int nominal_ = -1;
    int position_ = 0;
    int type_ = 0;
    TColor upperColor_ = RGB(152, 94, 15);
    TColor lowerColor_ = clBlue;
    bool offCtrl_ = false;
    int count_ = 101;
};

// Sets a bar's Min, Max, Ref, Nominal, Type and colours from a row, in this
// order, through the bar's own setters; the row's placement is the owner's.
void ApplyDataBarRow(TDataBar* bar, const TDataBarAcc& row);

class TDataBarEx : public THvCustomControl {
public:
    explicit TDataBarEx(TComponent* owner);
    TDataBarEx(TComponent* owner, unsigned char simpleMode);
    ~TDataBarEx() override;

    void MakeCmpImg() override;

    // The bar's settings; the placement is the owner's.
    void SetParam(const TDataBarAcc& row);
    // The bar's settings, the caption and the layout.
    void SetParam(const TDataBarExAcc& row);
    // 0: switch and bar in one row (13 high); otherwise caption above a wide bar (25 high).
    int Type() const { return type_; }
    void SetType(int t);
    void SetColor(TColor c) override;
    AnsiString GetCaption() const;
    void SetCaption(const AnsiString& text);
    AnsiString GetBtnCaption() const;
    void SetBtnCaption(const AnsiString& text);
    int GetPosition() const;
    void SetPosition(int v);
    bool GetBtnState() const;
    // No event; greys the bar when off.
    void SetBtnState(bool v);
    bool GetBtnVisible() const;
    void SetBtnVisible(bool v);
    bool GetDtBarVisible() const;
    // Also shows the switch.
    void SetDtBarVisible(bool v);
    unsigned char SimpleMode() const { return simpleMode_; }

    TDataBar* DataBar() const { return bar_; }
    TSwitchBtnSmall* BtnSwitch() const { return switch_; }
    // Made by the first call.
    TLabel* CaptionLabel();

    std::function<void(TObject* Sender, bool State)> OnSwBtnChange;

protected:
    void CreateWnd() override;
    void Paint() override;

private:
    void Init(unsigned char simpleMode);
    void Redraw();
    void LayOut();

    int type_ = 0;
    unsigned char simpleMode_ = 1;
    TSwitchBtnSmall* switch_ = nullptr;
    TDataBar* bar_ = nullptr;
    TLabel* label_ = nullptr;
};
