/*
 * Shows a talkback channel together with the oscillator, in one of two layouts: SimpleMode 3 is
 * the HV470 form, any other value the older one. Build creates the children and hides those its
 * layout does not use, and CreateWnd places and wires the switches. SetChData binds the channel
 * and passes two records to the SetTbData of their type: the first is the channel, the second
 * gives the oscillator's meter level and, on the HV470, the bus sends. Clicks leave through the On
 * events, with the oscillator source reported as one number from 0 to 4.
 */
#include "Tbmodule.h"

#include <array>

#include "Consolecolor.h"
#include "Modulegraf.h"
#include "Striprows.h"

namespace {

// Starting value of sqColor_, the colour given to the labels and the PAN bar; SetSqColor can
// replace it later.
constexpr TColor kSqColor = kMeterWellColor;

constexpr TModulePlace kAssignAt{48, 102, 0, 0};
constexpr TModulePlace kDynAt{0, 378, 0, 0};
constexpr TModulePlace kEqAt{0, 420, 0, 0};

// The talkback and the oscillator fader by SimpleMode: [0] 1 and 2 (preset
// A), [1] 3 (levels 0..1023; the reference stays at 205).
constexpr TFaderExParam kFaderParams[2] = {kFaderPresetA, {0, 1023, 205, true, kFaderBarColor, 0.118f, true, false}};
constexpr int kTbFaderLeft = 0;
constexpr int kOscFaderLeft = 50;

// INPUT, GAIN and PAN by label set; only PAN moves.
constexpr TDataBarExAcc kBarRows[2][3] = {
    {InputBarRow(1, 20), OldGainBarRow(1, 48), PanBarRow(40, 288, "PAN")},
    {InputBarRow(1, 20), OldGainBarRow(1, 48), PanBarRow(40, 306, "PAN")},
};

// The position in this table is the switch number used throughout the strip: 0 phase, 1 to 14 the
// buses, 15 main L/R, 16 matrix, 17 HPF, 18 to 21 the oscillator sources. CreateWnd and SetTbData
// address the switches by these numbers.
constexpr std::array<TModuleSwitchRow, 22> OlderSwitchRows() {
    std::array<TModuleSwitchRow, 22> rows = {SwitchRow(25, 4, 3, "PH")};
    const char* const captions[14] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14"};
    for (int n = 1; n <= 14; ++n) {
        // Odd buses on the left, each pair on one row.
        TModuleSwitchRow& row = rows[n];
        // Integer division puts two buses on a row: buses 1 and 2 both get top 169, at left 40 and
        // 63, while buses 13 and 14 get 169 + 15 * 6 = 259, which ends above the LR switch at 277.
        row = SwitchRow(n % 2 ? 40 : 63, 169 + 15 * ((n - 1) / 2), 3, "");
        // SwitchRow takes its caption as an array of known size, which a pointer from the list is
        // not, so the characters are copied here. The row was built with an empty caption, so the
        // rest of the field is already zero and ends the text.
        for (int c = 0; captions[n - 1][c]; ++c) row.Caption[c] = captions[n - 1][c];
    }
    rows[15] = SwitchRow(51, 277, 3, "LR");
    rows[16] = SwitchRow(51, 320, 3, "");
    rows[17] = SwitchRow(25, 362, 3, "");
    rows[18] = SwitchRow(76, 383, 3, "");
    rows[19] = SwitchRow(76, 402, 3, "");
    // The 1 kHz and 100 Hz switches exist without a size in this layout.
    rows[20] = {{0, 0, 0, 0}, 0, ""};
    rows[21] = {{0, 0, 0, 0}, 0, ""};
    return rows;
}
constexpr std::array<TModuleSwitchRow, 22> kOlderSwitchRows = OlderSwitchRows();
// The HV470 layout uses its rows 20 and 21 only.
constexpr TModuleSwitchRow kHv470FreqRows[2] = {SwitchRow(76, 383, 3, ""), SwitchRow(76, 402, 3, "")};

constexpr TModuleLabelRow kLabelRows[3] = {
    {52, 362, "FREQ", 8, false}, {52, 381, "PINK", 8, false}, {52, 400, "SIN", 8, false}};

// These four numbers must stay consecutive, because SetTbData loops from kPinkSwitch to
// k100Switch. Their order is not that of the reported selection, where 1 kHz is 2 and 10 kHz is 3.
constexpr int kPinkSwitch = 18;
constexpr int k10kSwitch = 19;
constexpr int k1kSwitch = 20;
constexpr int k100Switch = 21;

}  // namespace

TTbModule::TTbModule(TComponent* owner) : TStripModule(owner, 1, 96, 748, "TTbModule::Paint"), sqColor_(kSqColor) {
    Build(false);
}

TTbModule::TTbModule(TComponent* owner, unsigned char simpleMode)
    : TStripModule(owner, simpleMode, 96, 748, "TTbModule::Paint"), sqColor_(kSqColor) {
    Build(true);
}

// withMode tells whether the meters and the EQ curve are created with the SimpleMode or with their
// plain constructors. LabelSet, derived here, later selects the bar rows and the fader parameters.
void TTbModule::Build(bool withMode) {
    LabelSet = SimpleMode == 3 ? 1 : 0;
    const bool hv470 = SimpleMode == 3;
    auto fader = [&](int left) {
        auto* m = withMode ? new TMeterModule(this, SimpleMode) : new TMeterModule(this);
        return PlaceChild(this, m, left, 532);
    };
    // The HV470 layout has no talkback fader, which is why the other methods test TbMeterModule
    // before they use it.
    if (!hv470) TbMeterModule = fader(kTbFaderLeft);
    OscMeterModule = fader(kOscFaderLeft);
    AssignModule = PlaceChild(this, new TAssignSwitchModule(this), kAssignAt);
    // The older layout never gives the block data, and where it stands it
    // would cover the strip's own bus, MAIN L/R and matrix switches.
    if (!hv470) AssignModule->SetVisible(false);
    DynGrafEx = PlaceChild(this, new TDynGrafEx(this), kDynAt);
    EqGrafEx = PlaceChild(this, withMode ? new TEqGrafEx(this, SimpleMode) : new TEqGrafEx(this), kEqAt);
    for (int i = 0; i < 3; ++i) DataBars[i] = NewRowBar(this, kBarRows[LabelSet][i], false, SimpleMode);
    for (TSwitchBtnSmall*& sw : Switches) sw = NewModuleSwitch(this);
    for (int i = 0; i < 3; ++i) Labels[i] = NewRowLabel(this, kLabelRows[i], sqColor_);
    if (hv470) {
        // These children are hidden rather than left out, so ColorChildren and the data refreshes
        // can use them in both layouts without a test.
        DynGrafEx->SetVisible(false);
        EqGrafEx->SetVisible(false);
        DataBars[1]->SetVisible(false);
        // Leaves only switches 20 and 21 visible, the two that CreateWnd wires in this layout.
        for (int i = 0; i < 20; ++i) Switches[i]->SetVisible(false);
    }
}

void TTbModule::CreateWnd() {
    TStripModule::CreateWnd();
    // The oscillator has no on switch of its own here; SetTbData passes it as on in every refresh.
    OscMeterModule->SetBtnVisible(false);
    DataBars[2]->SetColor(sqColor_);
    if (SimpleMode == 3) {
        AssignModule->SetCaption("BUS");
        AssignModule->SetMode(3);
        // The two rows sit where the older layout has switches 18 and 19, so the PINK and SIN
        // labels fit both layouts.
        ApplySwitchRow(Switches[k1kSwitch], kHv470FreqRows[0], [this](TObject* s, bool v) { BtnFreqPinkChange(s, v); });
        ApplySwitchRow(Switches[k100Switch], kHv470FreqRows[1], [this](TObject* s, bool v) { BtnFreq10kChange(s, v); });
    } else {
        using Handler = void (TTbModule::*)(TObject*, bool);
        const std::pair<int, Handler> fixed[] = {{0, &TTbModule::BtnPhaseChange},
                                                 {15, &TTbModule::BtnMasterLRSelChange},
                                                 {16, &TTbModule::BtnMatrixSelChange},
                                                 {17, &TTbModule::BtnHpfChange},
                                                 {kPinkSwitch, &TTbModule::BtnFreqPinkChange},
                                                 {k10kSwitch, &TTbModule::BtnFreq10kChange},
                                                 {k1kSwitch, &TTbModule::BtnFreq1kChange},
                                                 {k100Switch, &TTbModule::BtnFreq100Change}};
        for (auto [i, h] : fixed)
            ApplySwitchRow(Switches[i], kOlderSwitchRows[i], [this, h = h](TObject* s, bool v) { (this->*h)(s, v); });
        // The bus switches share one handler, so each closure carries its bus number n, which
        // BtnMixSelChange turns into the matching event.
        for (int n = 1; n <= 14; ++n)
            ApplySwitchRow(Switches[n], kOlderSwitchRows[n], [this, n](TObject*, bool v) { BtnMixSelChange(n, v); });
        ShowReverbCaptions();
    }
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
    RefreshCmpImg(nullptr);
}

// The PAN bar, DataBars[2], is left out on purpose of this list: CreateWnd gave it sqColor_
// instead of the strip colour.
void TTbModule::ColorChildren(TColor c) {
    if (TbMeterModule) TbMeterModule->SetColor(c);
    AssignModule->SetColor(c);
    OscMeterModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    for (TLabel* l : Labels) l->SetColor(c);
    DataBars[0]->SetColor(c);
    DataBars[1]->SetColor(c);
}

void TTbModule::SetChNumber(int ch) {
    if (ch == chNumber_) return;
    chNumber_ = ch;
    SetCH(ch);
}

void TTbModule::SetSqColor(TColor c) {
    if (c == sqColor_) return;
    sqColor_ = c;
    for (TLabel* l : Labels) l->SetColor(c);
    Redraw();
}

// Switches 13 and 14 read R1 and R2 while their flags are set and otherwise go back to the 13 and
// 14 of the row table. The flags are independent, so one switch can show a reverb while the other
// shows its bus. Only the older layout calls this.
void TTbModule::ShowReverbCaptions() {
    Switches[13]->SetCaption(reverb1_ ? AnsiString("R1") : RowText(kOlderSwitchRows[13].Caption));
    Switches[14]->SetCaption(reverb2_ ? AnsiString("R2") : RowText(kOlderSwitchRows[14].Caption));
    Switches[13]->RefreshCmpImg(nullptr);
    Switches[14]->RefreshCmpImg(nullptr);
}

void TTbModule::SetChData(int ch, const TModuleCHData& first, const TModuleCHData& second, unsigned char kind) {
    SetChNumber(ch);
    SetTbData(chNumber_, first, second, kind);
}

// The type of the records, not SimpleMode, decides which SetTbData runs, so the caller has to pass
// the records that belong to the layout.
void TTbModule::SetChData(int ch, const TModuleCHData_HV470& first, const TModuleCHData_HV470& second,
                          unsigned char kind) {
    SetChNumber(ch);
    SetTbData(chNumber_, first, second, kind);
}

// Everything shown comes from the first record, the oscillator's level included; the second
// supplies only the oscillator's meter level.
void TTbModule::SetTbData(int, const TModuleCHData& r, const TModuleCHData& s, unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO& d = r.DspInfo;
    const TFaderExParam& param = kFaderParams[LabelSet];
    if (TbMeterModule) TbMeterModule->SetFaderExParam(param);
    OscMeterModule->SetFaderExParam(param);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    DataBars[0]->SetPosition(r.IoInfo.GaIns);
    DataBars[1]->SetPosition(d.GaGain);
    DataBars[2]->SetPosition(d.DlyPanBal);

    Switches[0]->SetBtnState(d.Phase == 1);
    // Bit n - 1 of the mask stands for bus n: a mask of 0x2001 has bits 0 and 13 set and lights
    // buses 1 and 14.
    for (int n = 1; n <= 14; ++n) Switches[n]->SetBtnState((d.Assign.MixSwMask >> (n - 1)) & 1);
    ShowReverbCaptions();
    Switches[15]->SetBtnState(d.Assign.MainLAssign == 1);
    Switches[16]->SetBtnState(d.Assign.TbMtxSw == 1);
    Switches[17]->SetBtnState(d.Eq.Peq.HpfSw == 1);

    // The oscillator and the channel lock each other.
    TSwitchBtnBig* chSwitch = TbMeterModule ? TbMeterModule->CHSwitch : nullptr;
    // Indexed by OscSel: 2 gives switch 20, the 1 kHz one, and 0 gives -1, which matches no switch
    // and so turns all four off.
    static constexpr int kSwitchOfSelection[5] = {-1, kPinkSwitch, k1kSwitch, k10kSwitch, k100Switch};
    // A larger value would read past the end of the table; it leaves the four switches and the
    // channel switch as they were.
    if (d.OscSel <= 4) {
        for (int i = kPinkSwitch; i <= k100Switch; ++i) Switches[i]->SetBtnState(i == kSwitchOfSelection[d.OscSel]);
        if (chSwitch) chSwitch->SetEnabled(d.OscSel == 0);
    }
    // The other half of the lock: while the channel is on no oscillator source can be chosen, just
    // as a chosen source disables the channel switch above.
    for (int i = kPinkSwitch; i <= k100Switch; ++i) Switches[i]->SetEnabled(d.ChOn != 1);

    if (TbMeterModule) TbMeterModule->SetChData(d.FaderLevel, d.ChOn != 0, r.MeterLevel);
    OscMeterModule->SetChData(d.OscLevel, true, s.MeterLevel);
}

void TTbModule::SetTbData(int, const TModuleCHData_HV470& r, const TModuleCHData_HV470& s, unsigned char) {
    const GST_CMN_DSPCTL_DSP_INFO_HV470& d = r.DspInfo;
    OscMeterModule->SetFaderExParam(kFaderParams[LabelSet]);
    TMatrixAssign_HV470 sends{};
    // The sends come from the second record, not from the channel's own: bit i of its mask and
    // entry i of its levels make up bus i + 1.
    for (int i = 0; i < 16; ++i) {
        sends.IsOn[i] = (s.DspInfo.Assign.MixSwMask >> i) & 1;
        sends.Level[i] = static_cast<std::uint16_t>(s.DspInfo.Assign.AuxSendLevel[i]);
    }
    AssignModule->SetAssignData(sends);
    RefreshDynGraf(d.Dynamics);
    RefreshEqGraf(d.Eq);
    DataBars[0]->SetPosition(r.IoInfo.GaIns);
    DataBars[1]->SetPosition(d.GaGain);
    DataBars[2]->SetPosition(d.DlyPanBal);
    // The single | makes both calls run; with || a true result from the first would skip the
    // second and leave the PAN bar visible.
    const bool hid = ShowChild(DataBars[0], false) | ShowChild(DataBars[2], false);
    // The two switches show what they report: pink noise and 10 kHz.
    if (d.OscSel <= 4) {
        // Selections 2 and 4 have no switch in this layout, so both switches go off for them as
        // they do for 0.
        Switches[k1kSwitch]->SetBtnState(d.OscSel == 1);
        Switches[k100Switch]->SetBtnState(d.OscSel == 3);
    }
    // The lock works in one direction here, since without a talkback fader there is no channel
    // switch to disable.
    Switches[k1kSwitch]->SetEnabled(d.ChOn != 1);
    Switches[k100Switch]->SetEnabled(d.ChOn != 1);
    OscMeterModule->SetChData(static_cast<unsigned short>(d.OscLevel), true, s.MeterLevel);
    // A bar hidden here leaves the picture only when it is built again.
    if (hid) Redraw();
}

void TTbModule::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) { ShowGateDynGraf(DynGrafEx, info); }

void TTbModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq) { ShowEqGraf(EqGrafEx, eq); }

void TTbModule::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) {
    // The HV470 record is first turned into an on flag and a four-band curve, while the older
    // record goes to ShowEqGraf as it is.
    ShowEqGraf(EqGrafEx, StripEqOn(eq.EqSw), FourBandEqGrafAcc(eq));
}

// Bus numbers start at 1, so bus 1 uses entry 0, and a number outside 1 to 16 is ignored. The
// table holds addresses of the event members, so a handler assigned after the switches were wired
// is still found.
void TTbModule::BtnMixSelChange(int n, bool BtnState) {
    TModuleSwitchEvent* const events[16] = {&OnBus1SelChange,  &OnBus2SelChange,  &OnBus3SelChange,  &OnBus4SelChange,
                                            &OnBus5SelChange,  &OnBus6SelChange,  &OnBus7SelChange,  &OnBus8SelChange,
                                            &OnBus9SelChange,  &OnBus10SelChange, &OnBus11SelChange, &OnBus12SelChange,
                                            &OnBus13SelChange, &OnBus14SelChange, &OnBus15SelChange, &OnBus16SelChange};
    if (n >= 1 && n <= 16) Raise(*events[n - 1], BtnState);
}

// Keeps the sources exclusive and reports the result. Switching 1 kHz on while pink noise is lit
// turns the other three switches off and reports 2; switching it off again clears nothing else and
// reports 0, no source.
void TTbModule::FreqChange(int selection, bool on, std::initializer_list<int> others) {
    if (on)
        for (int i : others) Switches[i]->SetBtnState(false);
    if (OnFreqSelChange) OnFreqSelChange(this, on ? selection : 0);
}

// Under the HV470 layout switches 20 and 21 stand for pink noise and 10 kHz
// and exclude each other; 1 kHz and 100 Hz have no switch there.
void TTbModule::BtnFreqPinkChange(TObject*, bool BtnState) {
    if (SimpleMode == 3) FreqChange(1, BtnState, {k100Switch});
    else FreqChange(1, BtnState, {k10kSwitch, k1kSwitch, k100Switch});
}

void TTbModule::BtnFreq10kChange(TObject*, bool BtnState) {
    if (SimpleMode == 3) FreqChange(3, BtnState, {k1kSwitch});
    else FreqChange(3, BtnState, {kPinkSwitch, k1kSwitch, k100Switch});
}

void TTbModule::BtnFreq1kChange(TObject*, bool BtnState) {
    // CreateWnd wires no switch to this handler in the HV470 layout; if it is called there, it
    // turns off both visible switches, since neither of them stands for 1 kHz.
    if (SimpleMode == 3) FreqChange(2, BtnState, {k1kSwitch, k100Switch});
    else FreqChange(2, BtnState, {kPinkSwitch, k10kSwitch, k100Switch});
}

void TTbModule::BtnFreq100Change(TObject*, bool BtnState) {
    if (SimpleMode == 3) FreqChange(4, BtnState, {k1kSwitch, k100Switch});
    else FreqChange(4, BtnState, {kPinkSwitch, k10kSwitch, k1kSwitch});
}

// The vertical rule at 48 stops between 76 and 360, where the older bus switches and the HV470
// assign block stand. The rule at 470 crosses only the left half, below the curves, and the one at
// 527 spans both faders.
void TTbModule::RefreshBack() {
    TCanvas* c = FillBack();
    DrawRule(c, 48, 0, 48, 76, 2);
    DrawRule(c, 48, 360, 48, 748, 2);
    DrawRule(c, 0, 470, 47, 470, 2);
    DrawRule(c, 0, 527, 96, 527, 5);
}
