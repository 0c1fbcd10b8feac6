/*
 * Assembles a two-sided strip from child modules and feeds them from a left and a right record.
 * Build creates the children, CreateWnd gives them captions, modes and handlers, and RefreshCmp
 * shows or hides the optional ones by their enable flags. Data enters through SetChData, which
 * stores the channel number and passes the records to the matching SetMixSTData; both overloads
 * meet again in ShowSides for the faders. singleAssign_ is fixed at construction and decides
 * whether the right assign block is used.
 */
#include "Mixstmodule.h"

#include "Striprows.h"

namespace {

constexpr int kAssignTop = 107;
constexpr int kAssignLeftL = 0;
constexpr int kAssignLeftSingle = 27;
constexpr int kAssignLeftR = 50;
// Left and right, whatever the layout.
constexpr TModuleFaderRow kFaderRows[2] = {FaderRowAt(0, kFaderPresetB), FaderRowAt(50, kFaderPresetB)};
constexpr TDataBarExAcc kInputRowL = InputBarRow(1, 15);
constexpr TDataBarExAcc kInputRowR = InputBarRow(49, 15);
constexpr TDataBarExAcc kGainRow = GainBarRow(23, 83);
constexpr TModuleSwitchRow kPhantomRowL = SwitchRow(2, 2, 3, "+48");
constexpr TModuleSwitchRow kPhantomRowR = SwitchRow(49, 2, 3, "+48");

}  // namespace

TMixSTModule::TMixSTModule(TComponent* owner, bool singleAssign)
    : TStripModule(owner, 1, 96, 748, "TMixSTModule::Paint") {
    // This must be set before Build, which reads it to choose the left block's place and to hide
    // the right one.
    singleAssign_ = singleAssign;
    Build(false);
}

TMixSTModule::TMixSTModule(TComponent* owner, unsigned char simpleMode, bool singleAssign)
    : TStripModule(owner, simpleMode, 96, 748, "TMixSTModule::Paint") {
    singleAssign_ = singleAssign;
    Build(true);
}

TMixSTModule::~TMixSTModule() = default;

void TMixSTModule::Build(bool withMode) {
    // The base constructor has already stored the mode, so this is 1 in the form without a mode
    // argument.
    const unsigned char m = SimpleMode;
    auto assign = [&](int left) {
        return PlaceChild(this, withMode ? new TAssignSwitchModule(this, m, 5) : new TAssignSwitchModule(this), left,
                          kAssignTop);
    };
    // The left block sits at 27 when it stands alone and at 0 when it shares the strip with the
    // right one at 50.
    AssignModuleL = assign(singleAssign_ ? kAssignLeftSingle : kAssignLeftL);
    AssignModuleR = assign(kAssignLeftR);
    // The right block is created even in the single layout, so its pointer is set there too; it is
    // hidden and gets no caption, mode, colour or data.
    if (singleAssign_) AssignModuleR->SetVisible(false);
    auto fader = [&](const TModuleFaderRow& row) {
        return PlaceChild(this, withMode ? new TMeterModule(this, m) : new TMeterModule(this), row.Place.Left,
                          row.Place.Top);
    };
    MeterModuleL = fader(kFaderRows[0]);
    MeterModuleR = fader(kFaderRows[1]);
    // The bars take the strip's layout in both forms.
    InputBarL = NewRowBar(this, kInputRowL, true, m);
    InputBarR = NewRowBar(this, kInputRowR, true, m);
    GainBar = NewRowBar(this, kGainRow, true, m);
    PhantomSwitchL = NewModuleSwitch(this);
    PhantomSwitchR = NewModuleSwitch(this);
}

void TMixSTModule::CreateWnd() {
    TStripModule::CreateWnd();
    // Mode 3 gives the assign blocks mode 5; every other strip mode, such as 1, gives them 2.
    const int mode = SimpleMode == 3 ? 5 : 2;
    AssignModuleL->SetCaption("MATRIX");
    AssignModuleL->SetMode(mode);
    if (!singleAssign_) {
        AssignModuleR->SetCaption("MATRIX");
        AssignModuleR->SetMode(mode);
    }
    ApplySwitchRow(PhantomSwitchL, kPhantomRowL, [this](TObject* s, bool v) { BtnPhatomLChange(s, v); });
    ApplySwitchRow(PhantomSwitchR, kPhantomRowR, [this](TObject* s, bool v) { BtnPhatomRChange(s, v); });
    // The enable flags start false, so the switches and bars stay hidden until a view turns them
    // on.
    RefreshCmp();
}

// The two phantom switches are left out; they do not take the strip's colour.
void TMixSTModule::ColorChildren(TColor c) {
    AssignModuleL->SetColor(c);
    if (!singleAssign_) AssignModuleR->SetColor(c);
    MeterModuleL->SetColor(c);
    MeterModuleR->SetColor(c);
    InputBarL->SetColor(c);
    InputBarR->SetColor(c);
    GainBar->SetColor(c);
}

void TMixSTModule::SetChNumber(int ch) {
    // The stored number starts at -1, so a first call with channel 0 still goes through to SetCH.
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TMixSTModule::SetChData(int ch, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                             const TMatrixAssign_HV470& al, const TMatrixAssign_HV470& ar, unsigned char kind) {
    // The number is stored first, so chNumber_ equals ch when it is passed on.
    SetChNumber(ch);
    SetMixSTData(chNumber_, l, r, al, ar, kind);
}

void TMixSTModule::SetChData(int ch, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                             const TMatrixAssign& ar, unsigned char kind) {
    SetChNumber(ch);
    SetMixSTData(chNumber_, l, r, al, ar, kind);
}

void TMixSTModule::ShowSides(unsigned short levelL, bool onL, int meterL, unsigned short levelR, bool onR, int meterR) {
    // Each side gets the fader preset of its own row before its level, on state and meter value.
    MeterModuleL->SetFaderExParam(kFaderRows[0].Param);
    MeterModuleR->SetFaderExParam(kFaderRows[1].Param);
    MeterModuleL->SetChData(levelL, onL, meterL);
    MeterModuleR->SetChData(levelR, onR, meterR);
}

void TMixSTModule::SetMixSTData(int, const TModuleCHData_HV470& l, const TModuleCHData_HV470& r,
                                const TMatrixAssign_HV470& al, const TMatrixAssign_HV470& ar, unsigned char) {
    ShowSides(static_cast<unsigned short>(l.DspInfo.FaderLevel), l.DspInfo.ChOn != 0, l.MeterLevel,
              static_cast<unsigned short>(r.DspInfo.FaderLevel), r.DspInfo.ChOn != 0, r.MeterLevel);
    AssignModuleL->SetAssignData(al);
    if (!singleAssign_) AssignModuleR->SetAssignData(ar);
    InputBarL->SetPosition(l.IoInfo.GaIns);
    InputBarR->SetPosition(r.IoInfo.GaIns);
    GainBar->SetPosition(l.DspInfo.GaGain);
    // Only the value 1 lights the switch; 0 or 2 leaves it dark, unlike ChOn, where any nonzero
    // value counts as on.
    PhantomSwitchL->SetBtnState(l.IoInfo.Phantom == 1);
    PhantomSwitchR->SetBtnState(r.IoInfo.Phantom == 1);
}

void TMixSTModule::SetMixSTData(int, const TModuleCHData& l, const TModuleCHData& r, const TMatrixAssign& al,
                                const TMatrixAssign& ar, unsigned char) {
    ShowSides(l.DspInfo.FaderLevel, l.DspInfo.ChOn != 0, l.MeterLevel, r.DspInfo.FaderLevel, r.DspInfo.ChOn != 0,
              r.MeterLevel);
    AssignModuleL->SetAssignData(al);
    if (!singleAssign_) AssignModuleR->SetAssignData(ar);
    RefreshDynGraf(l.DspInfo.Dynamics);
    RefreshEqGraf(l.DspInfo.Eq);
}

void TMixSTModule::RefreshCmp() {
    // Visibility is settled before Redraw because RefreshBack reads the phantom switches'
    // Visible() to decide on the upper rule.
    PhantomSwitchL->SetVisible(phantomLEnable_);
    PhantomSwitchR->SetVisible(phantomREnable_);
    InputBarL->SetVisible(inputLEnable_);
    InputBarR->SetVisible(inputREnable_);
    GainBar->SetVisible(gainEnable_);
    Redraw();
}

void TMixSTModule::RefreshBack() {
    // The canvas is null while there is no buffer; DrawRule then returns without drawing, so no
    // check is needed here.
    TCanvas* c = FillBack();
    // One visible switch is enough for the vertical rule that divides the top of the strip into
    // its two sides.
    if (PhantomSwitchL->Visible() || PhantomSwitchR->Visible()) DrawRule(c, 48, 0, 48, 39, 2);
    DrawRule(c, 0, 375, Width(), 375, 2);
    DrawRule(c, 0, 465, Width(), 465, 2);
    DrawRule(c, 0, 527, Width(), 527, 5);
}
