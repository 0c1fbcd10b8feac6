/*
 * Builds a small panel of eight captions and four switches from two row tables. Build makes the
 * children during construction, and CreateWnd later connects each switch to its event. Values come
 * in through SetChData, which lights one switch of each pair; clicks go out through the four
 * events. The row table, the handler table and SetChData all rely on the same order of
 * PointSwitches, so they must change together.
 */
#include "Meterposimodule.h"

#include "Compositeparts.h"

namespace {

// The rows hold a font size and a bold flag too; the labels are all "Tahoma" 8.
constexpr TModuleLabelRow kLabelRows[8] = {
    {0, 0, "METER", 8, false},  {0, 22, "POSITION", 8, false}, {3, 45, "INPUT", 8, false}, {10, 64, "PRE", 8, false},
    {10, 92, "POST", 8, false}, {3, 125, "OUTPUT", 8, false},  {10, 150, "PRE", 8, false}, {10, 180, "POST", 8, false},
};
constexpr bool kLabelVisible[8] = {true, true, true, true, true, true, true, true};

constexpr TModuleBigSwitchRow kSwitchRows[4] = {
    {{55, 60, 30, 20}, 3, "ON"},
    {{55, 90, 30, 20}, 3, "ON"},
    {{55, 150, 30, 20}, 3, "ON"},
    {{55, 180, 30, 20}, 3, "ON"},
};

}  // namespace

// Types 1 and 2 have their own colour; any other number falls back to orange, so the rows' type 3
// gives csLOrange.
TEnumBigImage BigSwitchCodeOfType(int type) {
    switch (type) {
        case 1: return csLGreen;
        case 2: return csLRed;
        default: return csLOrange;
    }
}

TMeterPOSIModule::TMeterPOSIModule(TComponent* owner) : TStripModule(owner, 0, 95, 219, "TMeterPOSIModule::Paint") {
    Build();
}

TMeterPOSIModule::TMeterPOSIModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 95, 219, "TMeterPOSIModule::Paint") {
    Build();
}

void TMeterPOSIModule::Build() {
    for (int i = 0; i < 8; ++i) {
        Labels[i] =
            NewSilverLabel(this, Bounds(kLabelRows[i].Left, kLabelRows[i].Top, 50, 16), Color(), taLeftJustify, 8);
        Labels[i]->SetCaption(UnicodeString(RowText(kLabelRows[i].Text)));
    }
    for (int i = 0; i < 4; ++i) {
        const TModuleBigSwitchRow& row = kSwitchRows[i];
        auto* sw = new TSwitchBtnBig(this);
        sw->SetParent(this);
        sw->SetBounds(row.Place.Left, row.Place.Top, row.Place.Width, row.Place.Height);
        sw->SetCaption(RowText(row.Caption));
        sw->SetBtnCode(BigSwitchCodeOfType(row.Type));
        sw->SetBtnEnabled(true);
        sw->SetBtnState(true);
        PointSwitches[i] = sw;
    }
}

void TMeterPOSIModule::CreateWnd() {
    TStripModule::CreateWnd();
    using Handler = void (TMeterPOSIModule::*)(TObject*, bool);
    // Entry i belongs to PointSwitches[i]: entry 2, for example, sends a click on the OUTPUT PRE
    // switch to OnOutputPreChange.
    static constexpr Handler kHandlers[4] = {
        &TMeterPOSIModule::BtnInputPreChange, &TMeterPOSIModule::BtnInputPostChange,
        &TMeterPOSIModule::BtnOutputPreChange, &TMeterPOSIModule::BtnOutputPostChange};
    for (int i = 0; i < 4; ++i) {
        TSwitchBtnBig* sw = PointSwitches[i];
        Handler h = kHandlers[i];
        sw->SetAutoSize(false);
        sw->SetBtnCode(csLOrange);
        sw->SetBtnEnabled(true);
        // The handler is captured by value because h ends with this pass of the loop.
        sw->OnChange = [this, h](TObject* s, bool state) { (this->*h)(s, state); };
    }
    RefreshCmpImg(nullptr);
}

void TMeterPOSIModule::SetChData(unsigned char input, unsigned char output) {
    // Each pair is set from a test and its opposite, so one of the two is lit: input 2 lights
    // INPUT POST and leaves INPUT PRE dark.
    PointSwitches[0]->SetBtnState(input == 0);
    PointSwitches[1]->SetBtnState(input != 0);
    PointSwitches[2]->SetBtnState(output == 0);
    PointSwitches[3]->SetBtnState(output != 0);
}

// The argument is ignored: the labels take Color(), which is also what RefreshBack fills with, so
// they match the background.
void TMeterPOSIModule::ColorChildren(TColor) {
    for (TLabel* l : Labels) l->SetColor(Color());
}

void TMeterPOSIModule::SetColor(TColor c) {
    if (c == Color()) return;
    // Color() must hold the new value before ColorChildren reads it, or the labels would keep the
    // old colour.
    TControl::SetColor(c);
    ColorChildren(c);
    Redraw();
}

void TMeterPOSIModule::RefreshBack() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    TCanvas* c = image->Canvas();
    c->Brush()->SetColor(Color());
    c->FillRect(Rect(0, 0, Width(), Height()));
    // The rule runs between the title, whose second label covers 22 to 38, and the INPUT label at
    // 45.
    DrawRule(c, 0, 40, 95, 40, 2);
}

void TMeterPOSIModule::RefreshCmp() {
    for (int i = 0; i < 8; ++i) {
        TLabel* l = Labels[i];
        l->SetHeight(16);
        l->SetTop(kLabelRows[i].Top);
        l->SetLeft(kLabelRows[i].Left);
        l->SetCaption(UnicodeString(RowText(kLabelRows[i].Text)));
        l->SetVisible(kLabelVisible[i]);
    }
    for (int i = 0; i < 4; ++i) {
        const TModulePlace& p = kSwitchRows[i].Place;
        PointSwitches[i]->SetBounds(p.Left, p.Top, p.Width, p.Height);
        PointSwitches[i]->SetVisible(true);
    }
    Redraw();
}
