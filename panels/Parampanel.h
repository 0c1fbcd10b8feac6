// What every parameter panel shares: the frame on which the gain, EQ,
// dynamics, delay, D-NOTCH, oscillator, AEC, send, monitor and switch panels
// stand.
//
// A panel shows one processing block of one channel. Its owner (a view)
// hands it the channel, a layout selector (the panel's Type) and the block's
// record on every repaint of the channel; the panel shows what it is given
// without raising anything and reports only the operator's clicks on its own
// switches, through its events, with the panel's own IHvBase as Sender. It
// never reads or writes the data store, and keeps no copy of the record.
//
// Layouts are static constant tables in each panel's unit, in the row forms
// below, indexed by child number and, where the layout differs by Type, by
// Type; a type row holds one visibility byte per child.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>

#include "Combocontrol.h"
#include "Consolecolor.h"
#include "Hvcustomcontrol.h"
#include "Knobeditex.h"
#include "StdCtrls.h"
#include "Switchbtnbig.h"
#include "Swpanel.h"

// A panel switch event: the panel's own interface and the state the switch
// reported (also when it turned off).
using TPanelSwitchEvent = std::function<void(IHvBase* Sender, bool BtnState)>;
// The same with one more number (a band, a Type, a send).
using TPanelSwitchNumEvent = std::function<void(IHvBase* Sender, bool BtnState, int chnum)>;

// Layout rows. Texts are fixed fields, zero-terminated within their size.
struct TPanelSwitchRow {
    std::int32_t Left, Top, Width, Height;
    std::int32_t Kind;  // 1 green, 2 red, any other orange
    char Caption[8];
};
struct TPanelKnobRow {
    std::int32_t Left, Top;
    char Caption[16];
    char Unit[8];
};
struct TPanelLabelRow {
    std::int32_t Left, Top;
    char Text[24];
    std::int32_t FontSize;
    std::int32_t Flag;  // the label's AutoSize, where a panel applies it
};
struct TPanelSwPanelRow {
    std::int32_t Left, Top, Width, Height;
    TColor FontColor;
    char OnText[8];
    char OffText[8];
};
struct TPanelRectRow {
    std::int32_t Left, Top, Width, Height;
};

// The big switch look of a row's image kind.
TEnumBigImage BigImageOfKind(int kind);

// Caption texts and switch-panel texts are silver; switch panels sit on a
// dark brown face.
inline constexpr TColor kPanelTextColor = static_cast<TColor>(0xC0C0C0);
inline constexpr TColor kSwPanelColor = kSlateColor;

class TParamPanel : public THvCustomControl {
public:
    ~TParamPanel() override;

    // Console channel of the block shown; 255 until the first SetChData.
    int ChNumber() const { return chNumber_; }
    // Stores the channel when it differs.
    virtual void SetChNumber(int ch);
    // The layout selector, set only through SetChData.
    int Type() const { return type_; }
    // A new colour goes to the panel and to the children that follow it,
    // and the panel is redrawn; the current colour changes nothing.
    void SetColor(TColor c) override;
    // Stored as the class library's panels do; with no bevel kind it draws nothing.
    TBevelCut BevelOuter() const { return bevelOuter_; }

    // Re-applies the layout of the current Type.
    void RefreshModule() { RefreshCmp(); }
    virtual void RefreshCmp() = 0;
    // Closes any open value input box of the panel's knobs.
    virtual void HideEditBox() = 0;
    // Draws the panel's own background (the fill in Color, then the panel's
    // decoration for its Type) into its image.
    virtual void RefreshBack();
    void MakeCmpImg() override { RefreshBack(); }

    // 3: the HV470 family's value tables and layouts; any other value the
    // older family's. Not the IsSimpleMode of IHvBase.
    unsigned char SimpleMode = 1;

protected:
    // Sizes the panel and sets its colour, Type and SimpleMode; the channel
    // starts as none (255). The trace names the panel's Paint.
    TParamPanel(TComponent* owner, const char* paintTrace, int width, int height, TColor colour, int type,
                unsigned char simpleMode);

    void CreateWnd() override;
    void Paint() override;
    // Gives a new panel colour to the children that follow it.
    virtual void ColorFollowers(TColor) {}

    void SetTypeValue(int type) { type_ = type; }
    // Refresh on change: a new channel stores the Type and the channel and
    // lays the panel out; the same channel with a new Type only stores the
    // Type and lays it out; the same channel and Type change nothing.
    void LayoutOnChange(int ch, int type);
    // Fills the whole image with a colour and returns its canvas.
    TCanvas* FillBack(TColor colour);
    // Draws a vertical black rule 2 pixels wide (end pixel excluded).
    static void Rule(TCanvas* c, int x, int top, int bottom);
    void Redraw();
    void RaiseSwitch(const TPanelSwitchEvent& event, bool state) {
        if (event) event(this, state);
    }
    void RaiseSwitch(const TPanelSwitchNumEvent& event, bool state, int number) {
        if (event) event(this, state, number);
    }

    // --- children from their rows ---
    // A big switch at the row's place; with size, also the row's width and height.
    TSwitchBtnBig* NewBigSwitch(const TPanelSwitchRow& row, bool withSize);
    // Once the window exists: automatic size off, caption and look from the
    // row, enabled, and its clicks to the handler.
    void ArmBigSwitch(TSwitchBtnBig* sw, const TPanelSwitchRow& row, TSwitchChangeEvent handler);
    // The layout steps below apply a row and answer whether anything of the
    // child changed, so that an unchanged layout costs no redraw.
    // Place, caption and look from the row, and the visibility.
    static bool PlaceBigSwitch(TSwitchBtnBig* sw, const TPanelSwitchRow& row, bool visible);
    // A knob with value text (form 0 edit box, 1 list) at the row's place;
    // the SimpleMode form hands the knob the panel's SimpleMode.
    TKnobEditEx* NewKnob(int form, const TPanelKnobRow& row, bool withSimpleMode);
    // Place, visibility, caption, unit and (when given) the set-up row.
    static bool PlaceKnob(TKnobEditEx* knob, const TPanelKnobRow& row, bool visible, const TPnlTypeIni* setup);
    // A caption label: no automatic size, text centred both ways, "Tahoma"
    // of the given size in silver with the ANSI character set, not
    // parent-coloured, its background the panel colour.
    TLabel* NewCaptionLabel(const TPanelLabelRow& row, int width, int height, int fontSize, bool transparent);
    static bool PlaceLabel(TLabel* label, const TPanelLabelRow& row, bool visible);
    static bool ShowChild(TControl* child, bool visible);
    // Whether the Type differs from that of the last layout (the background
    // follows the Type), and notes the Type as laid out.
    bool NewLayoutType();
    TSwPanel* NewSwPanel(const TPanelRectRow& rect);
    // Once the window exists: font colour and texts from the row, state off,
    // the dark face, and its clicks to the handler.
    static void ArmSwPanel(TSwPanel* sw, const TPanelSwPanelRow& row, TSwitchChangeEvent handler);
    // A radio group of switches: the chosen one on and disabled (so that it
    // cannot be clicked off), the others off and enabled.
    static void SelectOne(TSwitchBtnBig* chosen, std::initializer_list<TSwitchBtnBig*> others);
    // Selects a combo item by its code from the record; a code outside the
    // list (damaged data) selects nothing and shows no text, rather than the
    // item shown before.
    static void ShowItem(TComboControl* combo, int index);

private:
    const char* paintTrace_;
    int chNumber_ = 255;
    int type_ = 0;
    TBevelCut bevelOuter_ = bvNone;
    int layoutType_ = -1;
};
