/*
 * Builds, lays out and feeds the channel's input stage from constant tables. Construction makes
 * the children; CreateWnd gives them their conversions and handlers. After that, SetChData goes
 * through Feed, which passes the channel and Type to LayoutOnChange, picks the INPUT conversions
 * for a new channel and then has SetGainData show the values. RefreshCmp applies the Type's
 * visibility row, and the switch handlers turn a press into the owner's event. Type 2 changes what
 * the first two switches mean, both when values are shown and when events are raised, so those two
 * places must agree.
 */
#include "Gainpanel.h"

#include <type_traits>

#include "Chnumber.h"
#include "Consolecolor.h"
#include "Hvcommon.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

constexpr TColor kPanelColor = kConsoleColor;
// The background of the Type that shows nothing (6): the dynamics panel's green.
constexpr TColor kEmptyTypeColor = kDynPanelColor;
constexpr TColor kArc = kConsoleAmber;

// Indexed by kPhantom, kPhase and kHpfOn. The same row serves creation, arming and placing, so the
// order must follow the enum.
constexpr TPanelSwitchRow kSwitchRows[3] = {
    {26, 30, 34, 21, 3, "ON"},
    {84, 30, 34, 21, 3, "ON"},
    {51, 402, 34, 21, 3, "ON"},
};

// Indexed by kInput, kDigitalGain and kHpfFreq, like the set-up rows and the first three columns
// of kTypeRows.
constexpr TPanelKnobRow kKnobRows[3] = {
    {30, 92, "INPUT", "dB"},
    {30, 200, "DIGITAL GAIN", "dB"},
    {30, 308, "", "Hz"},
};

constexpr TPanelLabelRow kLabelRows[4] = {
    {11, 56, "+48V", 10, 0},
    {69, 56, "PHASE", 10, 0},
    {69, 72, "INV", 10, 0},
    {36, 424, "HPF", 10, 0},
};

// Fills in the fields that all the set-up rows share, leaving only range, reference level and
// image to differ.
constexpr TPnlTypeIni KnobRow(int min, int max, int ref, TKnobImage image) {
    return {min, max, ref, -1, 1, 3.3f, 0, image, kArc, kArc, kArc};
}

// Set-up rows of the HV470 (SimpleMode 3) and of the older family.
constexpr TPnlTypeIni kSetupHv470[3] = {
    KnobRow(0, 64, 0, TKnobImage::kRedL),
    KnobRow(0, 120, 0, TKnobImage::kGrayL),
    KnobRow(3, 81, 0, TKnobImage::kGrayL),
};
// DIGITAL GAIN differs most between the families: levels 0 to 96 with reference 48 here, against 0
// to 120 with reference 0 on the HV470. A level therefore has to be read with the row of its own
// family.
constexpr TPnlTypeIni kSetupOlder[3] = {
    KnobRow(0, 64, 0, TKnobImage::kRedL),
    KnobRow(0, 96, 48, TKnobImage::kGray),
    KnobRow(3, 81, 3, TKnobImage::kGrayL),
};

// Type rows: knobs INPUT, DIGITAL GAIN, HPF; switches +48V, PHASE, HPF ON;
// labels "+48V", "PHASE", "INV", "HPF".
constexpr unsigned char kTypeRows[TGainPanel::kTypes][10] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // 0
    {0, 1, 1, 0, 1, 1, 0, 1, 1, 1},  // 1
    {0, 1, 1, 1, 1, 1, 0, 0, 0, 1},  // 2: an older pair's two polarity switches
    {1, 1, 1, 0, 1, 1, 0, 1, 1, 1},  // 3
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 4
    {0, 0, 1, 0, 0, 1, 0, 0, 0, 1},  // 5
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 6
    {1, 0, 0, 1, 0, 0, 1, 0, 0, 0},  // 7
    {0, 1, 1, 0, 1, 1, 0, 1, 1, 1},  // 8
    {1, 1, 0, 1, 0, 0, 1, 0, 0, 0},  // 9
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 10
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0},  // 11
};

}  // namespace

TGainPanel::TGainPanel(TComponent* owner) : TParamPanel(owner, "TGainPanel::Paint", 144, 477, kPanelColor, 0, 1) {
    Build(false);
}

TGainPanel::TGainPanel(TComponent* owner, unsigned char simpleMode)
    : TParamPanel(owner, "TGainPanel::Paint", 144, 477, kPanelColor, 0, simpleMode) {
    Build(true);
}

// Only creates the children. Their conversions and handlers wait for CreateWnd.
void TGainPanel::Build(bool withSimpleMode) {
    for (int i = 0; i < 3; ++i) {
        Knobs[i] = NewKnob(0, kKnobRows[i], withSimpleMode);
        // The component type equals the knob's index, so reordering the knob enum would also
        // change the types the knobs carry.
        if (withSimpleMode) Knobs[i]->SetCOMPENTTYPE(i);
    }
    for (int i = 0; i < 4; ++i) {
        Labels[i] = NewCaptionLabel(kLabelRows[i], 65, 16, 10, true);
        Labels[i]->SetAutoSize(kLabelRows[i].Flag != 0);
    }
    for (int i = 0; i < 3; ++i) Switches[i] = NewBigSwitch(kSwitchRows[i], false);
}

// The panel deletes its children itself. The arrays are public, so a pointer taken from them must
// not be used after the panel is gone.
TGainPanel::~TGainPanel() {
    for (auto* k : Knobs) delete k;
    for (auto* l : Labels) delete l;
    for (auto* s : Switches) delete s;
}

void TGainPanel::CreateWnd() {
    TParamPanel::CreateWnd();
    for (auto* k : Knobs) {
        k->SetColor(Color());
        k->SetEnabled(true);
    }
    // No record has arrived yet to name the family, so SimpleMode decides. Feed settles it again
    // by record type when the channel changes.
    SetInputConversion(SimpleMode != 3);
    Knobs[kDigitalGain]->SetStringToLevel([this](const AnsiString& t) { return TransGainStringToLevel(t); });
    Knobs[kDigitalGain]->SetLevelToString([this](int l) { return TransGainLevelToString(l); });
    Knobs[kHpfFreq]->SetStringToLevel([this](const AnsiString& t) { return TransHpfStringToLevel(t); });
    Knobs[kHpfFreq]->SetLevelToString([this](int l) { return TransHpfLevelToString(l); });
    ArmBigSwitch(Switches[kPhantom], kSwitchRows[kPhantom],
                 [this](TObject* s, bool v) { BtnPhantomSwitchChange(s, v); });
    ArmBigSwitch(Switches[kPhase], kSwitchRows[kPhase], [this](TObject* s, bool v) { BtnPhaseSwitchChange(s, v); });
    ArmBigSwitch(Switches[kHpfOn], kSwitchRows[kHpfOn], [this](TObject* s, bool v) { BtnHpfSwitchChange(s, v); });
    RefreshCmpImg(nullptr);
}

void TGainPanel::ColorFollowers(TColor c) {
    for (auto* l : Labels) l->SetColor(c);
}

// Both directions are replaced together, so typed text is read by the same conversion pair that
// writes the display. The choice depends on ChNumber(), so it must run again after the channel
// changes.
void TGainPanel::SetInputConversion(bool olderFamily) {
    TKnobEditEx* k = Knobs[kInput];
    if (olderFamily && OldCh::Air.Holds(ChNumber())) {
        k->SetStringToLevel([this](const AnsiString& t) { return TransInput2StringToLevel(t); });
        k->SetLevelToString([this](int l) { return TransInput2LevelToString(l); });
    } else {
        k->SetStringToLevel([this](const AnsiString& t) { return TransInputStringToLevel(t); });
        k->SetLevelToString([this](int l) { return TransInputLevelToString(l); });
    }
}

// --- data in ------------------------------------------------------------------------------

template <class Peq>
void TGainPanel::Feed(int ch, int type, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                      unsigned char phaseR, const Peq& peq) {
    // Compared before LayoutOnChange receives the new channel; afterwards the difference could no
    // longer be seen.
    const bool newChannel = ch != ChNumber();
    LayoutOnChange(ch, type);
    // The record type is known at compile time and stands for the family. Going from channel 10 to
    // 66 with an older record, for example, switches INPUT to the Input2 pair, while an HV470
    // record for 66 keeps the ordinary one.
    if (newChannel) SetInputConversion(std::is_same_v<Peq, GST_CMN_DSPCTL_PEQ_INFO>);
    SetGainData(ch, io, gain, phase, phaseR, peq);
}

void TGainPanel::SetChData(int ch, int type, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                           unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO_HV470& peq) {
    Feed(ch, type, io, gain, phase, phaseR, peq);
}

void TGainPanel::SetChData(int ch, int type, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                           unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO& peq) {
    Feed(ch, type, io, gain, phase, phaseR, peq);
}

void TGainPanel::SetGainData(int, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                             unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO_HV470& peq) {
    ShowValues(false, io, gain, phase, phaseR, peq.HpfFreq, peq.HpfSw);
}

void TGainPanel::SetGainData(int, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                             unsigned char phaseR, const GST_CMN_DSPCTL_PEQ_INFO& peq) {
    // Reads the Type the panel currently has, so the layout must come first, as it does in Feed.
    ShowValues(Type() == 2, io, gain, phase, phaseR, peq.HpfFreq, peq.HpfSw);
}

// For a pair, phase goes to the first switch, phaseR to the second, and io.Phantom is not shown:
// phase 1 with phaseR 0 lights only the first. A switch shows on only for the value 1; any other
// byte shows as off.
void TGainPanel::ShowValues(bool pairPolarity, const GST_CMN_IOCTL_IO_INFO& io, unsigned char gain, unsigned char phase,
                            unsigned char phaseR, unsigned char hpfFreq, unsigned char hpfOn) {
    if (pairPolarity) {
        Switches[kPhantom]->SetBtnState(phase == 1);
        Switches[kPhase]->SetBtnState(phaseR == 1);
    } else {
        Switches[kPhantom]->SetBtnState(io.Phantom == 1);
        Switches[kPhase]->SetBtnState(phase == 1);
    }
    Switches[kHpfOn]->SetBtnState(hpfOn == 1);
    Knobs[kInput]->SetKnobPos(io.GaIns);
    Knobs[kDigitalGain]->SetKnobPos(gain);
    Knobs[kHpfFreq]->SetKnobPos(hpfFreq);
}

void TGainPanel::RefreshCmp() {
    // A Type outside the rows leaves the layout as it is.
    if (Type() < 0 || Type() >= kTypes) return;
    // Columns 0 to 2 are knobs, 3 to 5 switches, 6 to 9 labels. Type 5, for example, sets columns
    // 2, 5 and 9, leaving just the HPF knob, its ON switch and its label.
    const unsigned char* row = kTypeRows[Type()];
    const TPnlTypeIni* setup = SimpleMode == 3 ? kSetupHv470 : kSetupOlder;
    // Gathers whether anything moved, so an unchanged layout costs no redraw. The |= form matters:
    // unlike ||, it still calls the placing function for the remaining children once a change has
    // been found.
    bool changed = NewLayoutType();
    for (int i = 0; i < 3; ++i) changed |= PlaceKnob(Knobs[i], kKnobRows[i], row[i] != 0, &setup[i]);
    for (int i = 0; i < 3; ++i) changed |= PlaceBigSwitch(Switches[i], kSwitchRows[i], row[3 + i] != 0);
    for (int i = 0; i < 4; ++i) {
        TLabel* l = Labels[i];
        const int width = (i == 0 && Type() == 2) ? 80 : 65;
        // The old size has to be compared before SetBounds overwrites it, or a change of width
        // would go unnoticed.
        changed |= l->Width() != width || l->Height() != 16;
        l->SetAutoSize(kLabelRows[i].Flag != 0);
        l->SetBounds(kLabelRows[i].Left, kLabelRows[i].Top, width, 16);
        changed |= PlaceLabel(l, kLabelRows[i], row[6 + i] != 0);
    }
    if (changed) Redraw();
}

void TGainPanel::SetInsEnable(bool e) {
    // Returning on an equal value lets the owner pass the flag repeatedly without causing a new
    // layout.
    if (e == insEnable_) return;
    insEnable_ = e;
    RefreshModule();
}

void TGainPanel::HideEditBox() {
    for (auto* k : Knobs) k->HideEditBox();
}

// Type 4 also hides every child but keeps the panel's normal colour; only Type 6 changes the
// background.
void TGainPanel::RefreshBack() { FillBack(Type() == 6 ? kEmptyTypeColor : Color()); }

// --- operator input -------------------------------------------------------------------------

void TGainPanel::BtnPhantomSwitchChange(TObject*, bool btnState) {
    // Counterpart of the pair case in ShowValues: in Type 2 this switch stands for the first
    // polarity and the PHASE switch for the second, so each raises the matching polarity event.
    RaiseSwitch(Type() == 2 ? OnPhaseSwitchChange : OnPhantomSwitchChange, btnState);
}

void TGainPanel::BtnPhaseSwitchChange(TObject*, bool btnState) {
    RaiseSwitch(Type() == 2 ? OnPhaseRSwitchChange : OnPhaseSwitchChange, btnState);
}

void TGainPanel::BtnHpfSwitchChange(TObject*, bool btnState) { RaiseSwitch(OnHpfSwitchChange, btnState); }
void TGainPanel::BtnHallSwitchChange(TObject*, bool btnState) { RaiseSwitch(OnHallSwitchChange, btnState); }
void TGainPanel::BtnRoomSwitchChange(TObject*, bool btnState) { RaiseSwitch(OnRoomSwitchChange, btnState); }
void TGainPanel::BtnPlateSwitchChange(TObject*, bool btnState) { RaiseSwitch(OnPlateSwitchChange, btnState); }
void TGainPanel::BtnDelaySwitchChange(TObject*, bool btnState) { RaiseSwitch(OnDelaySwitchChange, btnState); }
void TGainPanel::BtnStereoDelaySwitchChange(TObject*, bool btnState) {
    RaiseSwitch(OnStereoDelaySwitchChange, btnState);
}
void TGainPanel::BtnDelayRevSwitchChange(TObject*, bool btnState) { RaiseSwitch(OnDelayRevSwitchChange, btnState); }
void TGainPanel::BtnStDelayRevSwitchChange(TObject*, bool btnState) { RaiseSwitch(OnStDelayRevSwitchChange, btnState); }

// --- conversions ----------------------------------------------------------------------------

AnsiString TGainPanel::TransInputLevelToString(int level) { return InputLevelToText(level); }
int TGainPanel::TransInputStringToLevel(const AnsiString& text) { return InputTextToLevel(text); }
AnsiString TGainPanel::TransInput2LevelToString(int level) { return Input2LevelToText(level); }
int TGainPanel::TransInput2StringToLevel(const AnsiString& text) { return Input2TextToLevel(text); }

AnsiString TGainPanel::TransGainLevelToString(int level) {
    // Whole decibels come without a point; the knob shows "-36.0".
    return FloatTextWithPoint(InGainLevelToText(level));
}

int TGainPanel::TransGainStringToLevel(const AnsiString& text) { return InGainTextToLevel(text); }
// The filter frequency uses the EQ frequency conversion in both directions, and the set-up rows
// limit the knob to levels 3 to 81 of it.
AnsiString TGainPanel::TransHpfLevelToString(int level) { return EqFLevelToText(level); }
int TGainPanel::TransHpfStringToLevel(const AnsiString& text) { return EqFTextToLevel(text); }
