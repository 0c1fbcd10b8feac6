// What every strip module shares: the layout-table row records, the event
// closure types, and the frame class TStripModule.
//
// A strip module is one vertical block of a console page (a channel strip, a
// fader block, an assign block, a selector block). A view creates it hidden,
// colours, numbers, parents and places it, and from then on feeds it strip
// records through SetChData on every repaint request; the module copies what
// it shows into its children and keeps nothing else. It never reads the data
// image and never sends anything: every operator action leaves through a
// published event whose Sender is the module itself, never the child that
// was clicked. A data refresh raises no event.
//
// SimpleMode is fixed at construction: 1 the older family's layout (every
// owner-only constructor), 3 the HV470's; layout rows are indexed by it and
// start at 1 (the tables keep a row 2 that repeats row 1).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "Consolecolor.h"
#include "Controlevents.h"
#include "Faderex.h"
#include "Hvcustomcontrol.h"
#include "Panelparts.h"
#include "StdCtrls.h"
#include "Switchbtnsmall.h"

class TDataBarEx;
struct TDataBarExAcc;

// --- Layout rows ----------------------------------------------------------------------

// Where a child goes. Some users read only Left and Top and keep the child's size.
struct TModulePlace {
    std::int32_t Left;
    std::int32_t Top;
    std::int32_t Width;
    std::int32_t Height;
};

// The fader submodule of a strip: its place, then the fader set-up handed to
// it on every data refresh.
struct TModuleFaderRow {
    TModulePlace Place;
    TFaderExParam Param;
};

// A small switch: its place, its colour code and its caption.
struct TModuleSwitchRow {
    TModulePlace Place;
    std::int32_t Type;  // 1 green, 2 red, 3 orange, 4 blue, other orange
    char Caption[8];
};

// A caption label.
struct TModuleLabelRow {
    std::int32_t Left;
    std::int32_t Top;
    char Text[24];
    std::int32_t FontSize;
    bool Bold;
};

// The LED colour of a switch row's Type.
TEnumImage SwitchCodeOfType(int type);

// The text of a fixed-size row field: up to its first NUL or its end (the
// field form is the panels' RowText, so that a unit may use both layers).
AnsiString RowText(const char* field, std::size_t size);

// --- Events ------------------------------------------------------------------------------

// A switch-like child was clicked; BtnState is its new state.
using TModuleSwitchEvent = std::function<void(IHvBase* Sender, bool BtnState)>;
// A selector module chose a channel or value.
using TModuleChEvent = std::function<void(IHvBase* Sender, int ChNum)>;
// The name edit of a fader submodule accepted a new name.
using TModuleNameEvent = std::function<void(IHvBase* Sender, AnsiString ChName)>;

// --- Colours -----------------------------------------------------------------------------

inline constexpr TColor kStripColor = kConsoleColor;
inline constexpr TColor kIndicatorColor = kConsoleOrange;

// --- The frame ---------------------------------------------------------------------------

class TStripModule : public THvCustomControl {
public:
    ~TStripModule() override;

    // 1 older family, 3 HV470; set by the constructors only.
    unsigned char SimpleMode = 1;
    // Children ask their module for the layout, not the module's parent.
    BYTE IsSimpleMode() override { return SimpleMode; }

    // The strip colour: stored; shown (given to the coloured children and the
    // background) while the strip is not active.
    void SetColor(TColor c) override;
    // The active strip's colour: stored; shown while active.
    TColor ActColor() const { return actColor_; }
    void SetActColor(TColor c);
    // Marks the view's active strip; only the colours change.
    bool Active() const { return active_; }
    void SetActive(bool v);

    // The background: the shown colour, then the module's rules.
    virtual void RefreshBack();
    void MakeCmpImg() override { RefreshBack(); }
    // Re-layout: shows and hides children from the module's state.
    virtual void RefreshCmp() { Redraw(); }

protected:
    // traceName names the Paint trace lines ("TInputModule::Paint").
    TStripModule(TComponent* owner, unsigned char simpleMode, int width, int height, const char* traceName);

    void Paint() override;
    void CreateWnd() override;

    // The colour the strip shows now.
    TColor ShownColor() const { return active_ ? actColor_ : Color(); }
    // Gives the shown colour to the children that take the strip colour.
    virtual void ColorChildren(TColor c) {}
    // Rebuilds the image and repaints.
    void Redraw();

    // Fills the image with the shown colour; then DrawRule draws black
    // solid rules of a pen width on it.
    TCanvas* FillBack();
    static void DrawRule(TCanvas* c, int x1, int y1, int x2, int y2, int width);

    // Stores a flag and re-lays out, when it changed.
    template <class T>
    void StoreRelayout(T& field, T value) {
        if (field == value) return;
        field = value;
        RefreshCmp();
    }
    // Raises a module event with the module as Sender.
    void Raise(const TModuleSwitchEvent& event, bool state) {
        if (event) event(this, state);
    }

private:
    const char* traceName_;
    TColor actColor_ = kStripColor;
    bool active_ = false;
};

// --- Children made from rows --------------------------------------------------------

// Parents a child made by the module at a place, keeping its own size.
template <class T>
T* PlaceChild(TWinControl* parent, T* child, int left, int top) {
    child->SetLeft(left);
    child->SetTop(top);
    child->SetParent(parent);
    return child;
}

// A caption label from its row: automatic size, centred both ways, "Tahoma"
// of the row's size in clSilver, ANSI character set, opaque in `colour`.
TLabel* NewRowLabel(TWinControl* parent, const TModuleLabelRow& row, TColor colour);

// A small switch, parented; it is placed and armed later from its row.
TSwitchBtnSmall* NewModuleSwitch(TWinControl* parent);

// The CreateWnd step of a switch: place and size from the row, caption in
// font size 6, colour from Type, enabled, reporting to onChange.
void ApplySwitchRow(TSwitchBtnSmall* sw, const TModuleSwitchRow& row, TSwitchChangeEvent onChange);

// A D-NOTCH filter indicator: 9 x 10, the digit centred in "Tahoma" 7, orange
// until the first refresh, on black.
TLabel* NewIndicatorLabel(TWinControl* parent, int left, int top, const char* text);

// Shows or hides a child; true when that changed something (the module's
// image then needs a rebuild).
bool ShowChild(TControl* c, bool visible);

// A data bar composite at its row's place, set up from the row. withMode:
// built with the module's SimpleMode, otherwise owner-only.
TDataBarEx* NewRowBar(TWinControl* parent, const TDataBarExAcc& row, bool withMode, unsigned char simpleMode);

// Parents a child at a row's Left and Top; the child keeps its own size.
template <class T>
T* PlaceChild(TWinControl* parent, T* child, const TModulePlace& at) {
    return PlaceChild(parent, child, at.Left, at.Top);
}

// Moves a placed child to a row's Left and Top, keeping its size.
void MoveChild(TControl* child, const TModulePlace& at);

// A caption label takes a row of another layout: font size, bold, place and text.
void ApplyLabelRow(TLabel* label, const TModuleLabelRow& row);
