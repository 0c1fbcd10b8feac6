/*
 * Shows one input channel and decides which of its controls are visible. The constructors build
 * the children, partly through the shared base, and CreateWnd wires the switches and runs the
 * first layout. Data arrives through SetChData and SetInputData, whose overloads for the two
 * record families meet in the ShowInput template. RefreshCmp sets visibility from GetCH,
 * SimpleMode, the enable flags and stereoCh_, so ShowInput calls it when the stereo state changes.
 */
#include "Inputmodule.h"

#include "Chnumber.h"
#include "Modulegraf.h"
#include "Striprows.h"

namespace {

// BuildAssign, BuildGraphsAndDelay and ArmShared all receive this one table, so creation and later
// set-up work from the same positions.
constexpr TInputStripBase::Places kPlaces{{0, 247, 0, 0}, {0, 122, 0, 0}, {0, 164, 0, 0}, {0, 81, 0, 0}};
constexpr TDataBarExAcc kBarRows[3] = {InputBarRow(1, 15), GainBarRow(1, 57), PanBarRow(1, 488, "PAN")};
constexpr TModuleSwitchRow kSwitchRows[4] = {SwitchRow(2, 2, 3, "+48"), SwitchRow(25, 2, 3, "PH"),
                                             SwitchRow(25, 107, 3, ""), SwitchRow(25, 218, 3, "")};
constexpr TModuleLabelRow kCaptionRows[2] = {{4, 107, "HPF", 8, false}, {5, 206, "NOTCH", 8, false}};
constexpr int kNotchLeft[4] = {1, 13, 25, 37};
constexpr int kNotchTop = 232;

// These values index kBarRows and DataBars alike, and the next enum does the same for kSwitchRows
// and Switches. A new entry must take the same place in the enum, the table and the array.
enum { kInput, kGain, kPan };
enum { kPhantom, kPhase, kHpf, kDNotch };

// Build takes the fader's Place from this row and ShowInput its Param, so the two cannot come from
// different modes.
const TModuleFaderRow& FaderRow(unsigned char simpleMode) { return RowOfMode(kMonoFaderRows, simpleMode); }

}  // namespace

TInputModule::TInputModule(TComponent* owner) : TInputStripBase(owner, 1, 47, "TInputModule::Paint") {
    // Written to the field directly and before Build: RefreshCmp uses child pointers that are
    // still null at this point, so nothing here may lead to a layout.
    insEnable_ = false;
    Build(false);
}

TInputModule::TInputModule(TComponent* owner, unsigned char simpleMode)
    : TInputStripBase(owner, simpleMode, 47, "TInputModule::Paint") {
    insEnable_ = true;
    Build(true);
}

TInputModule::~TInputModule() = default;

void TInputModule::Build(bool withMode) {
    BuildAssign(withMode, kPlaces);
    const TModulePlace& fader = FaderRow(SimpleMode).Place;
    MeterModule =
        PlaceChild(this, withMode ? new TMeterModule(this, SimpleMode) : new TMeterModule(this), fader.Left, fader.Top);
    BuildGraphsAndDelay(withMode, kPlaces);
    for (int i = 0; i < 3; ++i) DataBars[i] = NewRowBar(this, kBarRows[i], withMode, SimpleMode);
    // The loop variable is a reference to the pointer, so the assignment fills the array itself; a
    // plain copy would leave Switches null.
    for (TSwitchBtnSmall*& sw : Switches) sw = NewModuleSwitch(this);
    for (int i = 0; i < 2; ++i) CaptionLabels[i] = NewRowLabel(this, kCaptionRows[i], Color());
    static const char* const digits[4] = {"1", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) NotchLabels[i] = NewIndicatorLabel(this, kNotchLeft[i], kNotchTop, digits[i]);
}

void TInputModule::CreateWnd() {
    TStripModule::CreateWnd();
    ArmShared(kPlaces);
    ApplySwitchRow(Switches[kPhantom], kSwitchRows[kPhantom], [this](TObject* s, bool v) { BtnPhatomChange(s, v); });
    ApplySwitchRow(Switches[kPhase], kSwitchRows[kPhase], [this](TObject* s, bool v) { BtnPhaseChange(s, v); });
    ApplySwitchRow(Switches[kHpf], kSwitchRows[kHpf], [this](TObject* s, bool v) { BtnHpfChange(s, v); });
    ApplySwitchRow(Switches[kDNotch], kSwitchRows[kDNotch], [this](TObject* s, bool v) { BtnDNotchChange(s, v); });
    RefreshCmp();
}

// The four NotchLabels are not among the controls recoloured here; RefreshDNotch passes them to
// ShowDNotch instead.
void TInputModule::ColorChildren(TColor c) {
    ColorShared(c);
    MeterModule->SetColor(c);
    for (TLabel* l : CaptionLabels) l->SetColor(c);
    for (TDataBarEx* b : DataBars) b->SetColor(c);
}

// --- Data refresh -------------------------------------------------------------------------

void TInputModule::SetChData(int ch, const TModuleCHData_HV470& rec, const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotch)[4],
                             const TMatrixAssign_HV470& assign, unsigned char kind, bool stereo, bool delay) {
    // RefreshCmp reads GetCH and not chNumber_, so this store does not change which controls show.
    chNumber_ = ch;
    SetInputData(ch, rec, dnotch, assign, kind, stereo, delay);
}

void TInputModule::SetChData(int ch, const TModuleCHData& rec, const GST_CMN_D_NOTCH_DATA_INFO (&dnotch)[4],
                             const TMatrixAssign& assign, unsigned char kind, bool stereo, bool delay) {
    chNumber_ = ch;
    SetInputData(ch, rec, dnotch, assign, kind, stereo, delay);
}

void TInputModule::SetInputData(int, const TModuleCHData_HV470& rec, const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&dnotch)[4],
                                const TMatrixAssign_HV470& assign, unsigned char, bool stereo, bool delay) {
    ShowInput(rec, dnotch, assign, stereo, delay);
}

void TInputModule::SetInputData(int, const TModuleCHData& rec, const GST_CMN_D_NOTCH_DATA_INFO (&dnotch)[4],
                                const TMatrixAssign& assign, unsigned char, bool stereo, bool delay) {
    ShowInput(rec, dnotch, assign, stereo, delay);
}

// Overloads of SetAssignData, RefreshDynGraf, RefreshEqGraf and RefreshDNotch pick the right
// variant for each family. A field read here must therefore exist under the same name in both
// record types.
template <class Rec, class Notch, class Sends>
void TInputModule::ShowInput(const Rec& rec, const Notch& dnotch, const Sends& assign, bool stereo, bool delay) {
    const auto& d = rec.DspInfo;
    // Compared before the new value is stored. The result decides the end of the refresh: a change
    // runs RefreshCmp, which redraws by itself, and otherwise a redraw follows only if some child
    // was shown or hidden.
    const bool stereoChanged = stereo != stereoCh_;
    stereoCh_ = stereo;
    MeterModule->SetFaderExParam(FaderRow(SimpleMode).Param);
    MeterModule->SetChData(static_cast<unsigned short>(d.FaderLevel), d.ChOn != 0, rec.MeterLevel);
    AssignModule->SetAssignData(assign);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    bool shownChanged = ShowDelay(d.Delay.DlyTime, d.Delay.DlySw == 1, delay);
    DataBars[kInput]->SetPosition(rec.IoInfo.GaIns);
    DataBars[kGain]->SetPosition(d.GaGain);
    DataBars[kPan]->SetPosition(d.DlyPanBal);
    // The pan bar gets its position but is hidden again on each refresh. The call stands left of
    // the || so that it also runs when ShowDelay has already reported a change.
    shownChanged = ShowChild(DataBars[kPan], false) || shownChanged;
    Switches[kPhantom]->SetBtnState(rec.IoInfo.Phantom == 1);
    Switches[kPhase]->SetBtnState(d.Phase == 1);
    Switches[kHpf]->SetBtnState(d.Eq.Peq.HpfSw == 1);
    // This must come before RefreshDNotch, which reads the on state back from the switch; in the
    // other order the indicators would follow the previous refresh.
    Switches[kDNotch]->SetBtnState(d.DNotch.DnotchSw == 1);
    RefreshDNotch(dnotch);
    // A channel that turned stereo (or mono) is laid out anew at once.
    if (stereoChanged) RefreshCmp();
    else if (shownChanged) Redraw();
}

// The on state comes from the switch and not from the data, so a call made on its own uses
// whatever the switch holds at that moment.
void TInputModule::RefreshDNotch(const GST_CMN_D_NOTCH_DATA_INFO (&data)[4]) {
    ShowDNotch(this, NotchLabels, Switches[kDNotch]->BtnState(), data);
}

void TInputModule::RefreshDNotch(const GST_CMN_D_NOTCH_DATA_INFO_HV470 (&data)[4]) {
    ShowDNotch(this, NotchLabels, Switches[kDNotch]->BtnState(), data);
}

// --- Layout --------------------------------------------------------------------------------

void TInputModule::RefreshCmp() {
    const int ch = GetCH();
    // Left without a value because each branch below sets both; a further branch would have to do
    // so too, as the end of the method reads them.
    bool notchGroup, notchSwitch;
    if (SimpleMode == 3) {
        const bool input = Hv470Ch::Input1To32.Holds(ch);
        notchGroup = input && !stereoCh_ && notchVisible_;
        // The switch needs the group and notchEnable_ as well. With notchVisible_ true and
        // notchEnable_ false, a mono input shows its four indicators but neither the switch nor
        // the "NOTCH" caption.
        notchSwitch = notchGroup && notchEnable_;
        Switches[kHpf]->SetVisible(true);
        Switches[kPhantom]->SetVisible(phantomEnable_);
        DataBars[kInput]->SetVisible(inputTrimEnable_);
        // The reverb returns have no head amp, phase or input high-pass.
        const bool reverbReturn = IsRevCh(ch);
        Switches[kPhase]->SetVisible(!reverbReturn);
        DataBars[kGain]->SetVisible(!reverbReturn);
        // Comes after the general settings because it overrides two of them: a reverb return hides
        // the input bar even when inputTrimEnable_ is set.
        if (reverbReturn) {
            DataBars[kInput]->SetVisible(false);
            Switches[kHpf]->SetVisible(false);
        }
    } else {
        const bool input = OldCh::MonoInput.Holds(ch);
        notchGroup = input && !stereoCh_;
        notchSwitch = notchGroup;
        // In this layout the channel decides alone; phantomEnable_, inputTrimEnable_,
        // notchVisible_ and notchEnable_ are not read.
        Switches[kPhantom]->SetVisible(input);
        DataBars[kInput]->SetVisible(input);
        Switches[kHpf]->SetVisible(true);
        DataBars[kPan]->SetCaption(stereoCh_ ? "BAL" : "PAN");
        const bool reverbReturn = ReverbReturn(ch);
        Switches[kPhase]->SetVisible(!reverbReturn);
        DataBars[kGain]->SetVisible(!reverbReturn);
        // The same override as in the other layout; here it takes back the HPF switch that was
        // shown for all channels a few steps earlier.
        if (reverbReturn) {
            DataBars[kInput]->SetVisible(false);
            Switches[kHpf]->SetVisible(false);
        }
    }
    Switches[kDNotch]->SetVisible(notchSwitch);
    CaptionLabels[1]->SetVisible(notchSwitch);
    for (TLabel* l : NotchLabels) l->SetVisible(notchGroup);
    Redraw();
}

void TInputModule::RefreshBack() {
    TCanvas* c = FillBack();
    // The rules end at a fixed 47, the width both constructors pass to the base, whereas the bus
    // strip asks Width(). A strip of another width would need these ends changed.
    DrawRule(c, 0, 242, 47, 242, 2);
    DrawRule(c, 0, 527, 47, 527, 5);
}
