/*
 * Shows fourteen input and six output strips, placed by one of two layouts. The strip index ties
 * the tables together: kIndexCh gives its channel, kLayouts its place and visibility, Module and
 * MeterOf its controls. RefreshInput and the channel form of DrawModule first let RefreshExtMode
 * switch the layout, then build records from CurData and push them into the modules. The narrower
 * fader, graph and meter refreshes change one part of a strip and also need MeterData. SetActChNum
 * moves the highlight and keeps ActCmpNum in step with the active channel.
 */
#include "Fmsimpleinputpanel.h"

#include <cstring>

#include "Chnumber.h"
#include "Oldviewdata.h"

namespace {

// The first channel of each strip index.
constexpr int kIndexCh[20] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 14, 15, 68, 70, 72, 74, 75, 71};
// The last strip of the wider layout starts at 980 and is 47 pixels wide, which ends at 1027.
constexpr int kWidth = 1027;

// The reverb's DSP number: the DSP channel of console channel 76.
const GST_CMN_DSPCTL_DSP_INFO& ReverbRecord(const GST_CMN_CURRENT_DATA_FMT& cd) { return OldDspRecord(cd, 76); }

// Index 10 gives "Ext" with StripNumber(1) and index 14 gives "MAIN1". There is no range check, so
// idx must be 0-19.
AnsiString ButtonOf(int idx) {
    static const char* const kOutputs[6] = {"MAIN1", "MONO1", "MAIN2", "MONO2", "REV", "SUB"};
    if (idx <= 7) return StripNumber(idx + 1);
    if (idx == 8) return "ST1";
    if (idx == 9) return "ST2";
    if (idx <= 13) return AnsiString("Ext") + StripNumber(idx - 9);
    return kOutputs[idx - 14];
}

// Mode 0 is for the eight mono inputs, 1 for ST1 and ST2, 2 for the external inputs.
int ModuleModeOf(int idx) { return idx <= 7 ? 0 : idx <= 9 ? 1 : 2; }

// Static, so that Meter() can return a reference to it.
const GST_PKT_METER_DISTRIBUTION_FMT kNoMeter{};

}  // namespace

// Strips stand 49 pixels apart, with one empty place before the outputs: at 490 in the first
// layout and 686 in the second. Four external strips of 49 pixels make the shift of 196, so MAIN1
// moves from 539 to 735. RefreshBack paints the empty places with its own numbers, so a change
// here must be carried over there.
const TFmSimpleInputPanel::LayoutRow TFmSimpleInputPanel::kLayouts[2][20] = {
    {{0, true},   {49, true},  {98, true},  {147, true}, {196, true}, {245, true}, {294, true},
     {343, true}, {392, true}, {441, true}, {0, false},  {0, false},  {0, false},  {0, false},
     {539, true}, {588, true}, {637, true}, {686, true}, {735, true}, {784, true}},
    {{0, true},   {49, true},  {98, true},  {147, true}, {196, true}, {245, true}, {294, true},
     {343, true}, {392, true}, {441, true}, {490, true}, {539, true}, {588, true}, {637, true},
     {735, true}, {784, true}, {833, true}, {882, true}, {931, true}, {980, true}},
};

// The modules are created hidden and without a channel; LayOut gives them channel, place and
// visibility when the window is created.
TFmSimpleInputPanel::TFmSimpleInputPanel(TComponent* owner)
    : TOldStripView(owner, kWidth, kViewHeight, "TFmSimpleInputPanel::Paint") {
    for (int i = 0; i < 14; ++i) {
        auto* m = new TSimpleInputModule(this);
        m->SetParent(this);
        m->SetVisible(false);
        m->SetModuleMode(ModuleModeOf(i));
        InputModules[i] = m;
    }
    for (int i = 0; i < 6; ++i) {
        auto* m = new TSimpleOutputModule(this);
        m->SetParent(this);
        m->SetVisible(false);
        // Only the REV strip carries the reverb type and the four assigns.
        m->SetRevEnable(i == 4);
        OutputModules[i] = m;
    }
}

TFmSimpleInputPanel::~TFmSimpleInputPanel() = default;

// Returns null for an index without a strip. The highlight methods depend on this, since ActCmpNum
// is -1 when the active channel is not on this page.
TStripModule* TFmSimpleInputPanel::Module(int idx) const {
    if (idx >= 0 && idx <= 13) return InputModules[idx];
    if (idx >= 14 && idx <= 19) return OutputModules[idx - 14];
    return nullptr;
}

TMeterModule* TFmSimpleInputPanel::MeterOf(int idx) const {
    if (idx >= 0 && idx <= 13) return InputModules[idx]->MeterModule;
    if (idx >= 14 && idx <= 19) return OutputModules[idx - 14]->MeterModule;
    return nullptr;
}

// Lets whole strips be drawn from CurData before any meter record is set.
const GST_PKT_METER_DISTRIBUTION_FMT& TFmSimpleInputPanel::Meter() const { return MeterData ? *MeterData : kNoMeter; }

void TFmSimpleInputPanel::LayOut() {
    for (int idx = 0; idx < 20; ++idx) {
        const LayoutRow& row = kLayouts[type_][idx];
        const int ch = kIndexCh[idx];
        if (idx < 14) {
            TSimpleInputModule* m = InputModules[idx];
            m->SetChNumber(ch);
            m->SetModuleMode(ModuleModeOf(idx));
        } else {
            TSimpleOutputModule* m = OutputModules[idx - 14];
            m->SetChNumber(ch);
            // Index 18 is OutputModules[4], the REV strip chosen in the constructor.
            m->SetRevEnable(idx == 18);
        }
        TStripModule* m = Module(idx);
        m->SetTop(0);
        m->SetLeft(row.Left);
        m->SetCH(ch);
        m->SetVisible(row.Visible);
        m->SetColor(kStripColor);
        m->SetActColor(kActiveStripColor);
    }
}

void TFmSimpleInputPanel::CreateWnd() {
    TOldStripView::CreateWnd();
    LayOut();
    RefreshCmpImg(nullptr);
}

// Paints strip colour where the layout has no strip. Type 0 has the gap at 490 and the free space
// from 833, just after the last strip at 784, to the right edge; Type 1 has only the gap at 686.
void TFmSimpleInputPanel::RefreshBack() {
    FillBack();
    if (type_ == 0) {
        FillBackRect(TRect(490, 0, 537, 768), kStripColor);
        FillBackRect(TRect(833, 0, kWidth, 768), kStripColor);
    } else {
        FillBackRect(TRect(686, 0, 733, 768), kStripColor);
    }
}

int TFmSimpleInputPanel::DeftoinCmpNum(int ch) {
    // The right sides of the stereo pairs are not in kIndexCh, so they are sent to the strip of
    // their left side first.
    if (ch == 9) return 8;
    if (ch == 11) return 9;
    if (ch == 69) return 14;
    if (ch == 73) return 16;
    // A search is needed because the table is not in channel order: 75 is at index 18 and 71 at
    // index 19.
    for (int idx = 0; idx < 20; ++idx)
        if (kIndexCh[idx] == ch) return idx;
    return -1;
}

// An index out of range gives 0, which is also the channel of index 0, so callers check the index
// themselves.
int TFmSimpleInputPanel::InCmptoDefNum(int idx) { return idx >= 0 && idx < 20 ? kIndexCh[idx] : 0; }

void TFmSimpleInputPanel::MakeChData(int ch, const GST_CMN_CURRENT_DATA_FMT& cd,
                                     const GST_PKT_METER_DISTRIBUTION_FMT& meter, TModuleCHData* out) {
    ::MakeChData(ch, cd, meter, out, ch >= 0 && ch <= 15 ? kMeterPointInputs : kMeterPointMatrices);
}

void TFmSimpleInputPanel::MakeAssing(int ch, const GST_CMN_CURRENT_DATA_FMT& cd, TMatrixAssign* out) {
    // Clears the rest of the record, as only the IsOn flags are filled below.
    std::memset(out, 0, sizeof *out);
    // REV has its sends in the reverb's record, read as channel 76, and not in that of its own
    // channel.
    const GST_CMN_DSPCTL_DSP_INFO& source = ch == OldCh::Rev ? ReverbRecord(cd) : OldDspRecord(cd, ch);
    // Bit i of the mask becomes flag i: a mask of 5 turns on sends 0 and 2.
    for (int i = 0; i < 8; ++i) out->IsOn[i] = (source.Assign.MixSwMask >> i) & 1;
}

// --- Layout --------------------------------------------------------------------------------------

void TFmSimpleInputPanel::RefreshExtMode() {
    if (!SysData || !CurData) return;
    // Both conditions must hold: the network-audio card in slot 0 and that slot's function set to
    // 2. Any other combination falls back to Type 0.
    const int type = CardKind(*SysData, 0) == kNetworkAudioCard && SlotFunction(*CurData, 0) == 2 ? 1 : 0;
    // This runs before each channel redraw, so an unchanged layout must cost nothing.
    if (type == type_) return;
    // Must be stored before LayOut, which picks its table row by type_.
    type_ = type;
    LayOut();
    RefreshCmpImg(nullptr);
}

// --- Drawing --------------------------------------------------------------------------------------

void TFmSimpleInputPanel::RefreshInput() {
    // A drag must not go on while the strips may be moved by RefreshExtMode.
    ExitMouseDrag();
    if (!CurData) return;
    RefreshExtMode();
    for (int idx = 0; idx < 20; ++idx)
        if (idx != ActCmpNum) DrawModule(idx, false);
    // Draws nothing when ActCmpNum is -1, because neither index range matches.
    DrawModule(ActCmpNum, true);
    Invalidate();
}

void TFmSimpleInputPanel::DrawModule(int ch) {
    if (!CurData) return;
    RefreshExtMode();
    // Either side of a stereo pair redraws the whole strip: channel 69 gives index 14, which is
    // then drawn from 68 and 69.
    const int idx = DeftoinCmpNum(ch);
    if (idx >= 0) DrawModule(idx, idx == ActCmpNum);
}

void TFmSimpleInputPanel::DrawModule(int idx, bool active) {
    if (idx >= 0 && idx <= 13) DrawInputModule(idx, active);
    else if (idx >= 14 && idx <= 19) DrawOutputModule(idx, active);
}

void TFmSimpleInputPanel::DrawInputModule(int idx, bool active) {
    if (!CurData || idx < 0 || idx > 13) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    const int ch = InCmptoDefNum(idx);
    TSimpleInputModule* m = InputModules[idx];
    m->SetActive(active);
    m->MeterModule->SetBtnCaption(ButtonOf(idx));
    m->MeterModule->SetCaption(OldChName(cd, ch));
    TModuleCHData first, second;
    // Meter() stands in when no meter record is set, so the settings still appear.
    MakeChData(ch, cd, Meter(), &first);
    // A stereo input's right side; the mono strips get an empty record.
    if (idx == 8 || idx == 9) MakeChData(ch + 1, cd, Meter(), &second);
    else std::memset(&second, 0, sizeof second);
    TMatrixAssign assign;
    MakeAssing(ch, cd, &assign);
    m->SetChData(ch, first, second, OldDNotchData(Meter(), idx), assign, OldDspRecord(cd, ch).Dynamics.DynGateSw);
}

void TFmSimpleInputPanel::DrawOutputModule(int idx, bool active) {
    if (!CurData || idx < 14 || idx > 19) return;
    const GST_CMN_CURRENT_DATA_FMT& cd = *CurData;
    const int ch = InCmptoDefNum(idx);
    TSimpleOutputModule* m = OutputModules[idx - 14];
    m->SetActive(active);
    m->MeterModule->SetBtnCaption(ButtonOf(idx));
    m->MeterModule->SetCaption(OldChName(cd, ch));
    TModuleCHData first, second;
    MakeChData(ch, cd, Meter(), &first);
    // Only MAIN1 and MAIN2 are stereo: index 14 joins channels 68 and 69, index 16 joins 72 and
    // 73.
    if (idx == 14 || idx == 16) MakeChData(ch + 1, cd, Meter(), &second);
    else std::memset(&second, 0, sizeof second);
    TMatrixAssign assign;
    MakeAssing(ch, cd, &assign);
    // The reverb settings go to each output strip, but only the one with SetRevEnable carries
    // them.
    m->SetChData(ch, first, second, assign, ReverbRecord(cd).Reverb[0], OldDspRecord(cd, ch).Dynamics.DynGateSw);
}

void TFmSimpleInputPanel::DrawFader(int ch) {
    const int idx = DeftoinCmpNum(ch);
    // MeterData is needed here only because the record is built from both sources; the fader level
    // is all that is used.
    if (!CurData || !MeterData || idx < 0) return;
    TModuleCHData rec;
    MakeChData(ch, *CurData, *MeterData, &rec);
    if (idx <= 13) InputModules[idx]->MeterModule->Fader->SetFaderLevel(rec.DspInfo.FaderLevel);
    else OutputModules[idx - 14]->MeterModule->Fader->SetFaderLevel(rec.DspInfo.FaderLevel);
}

void TFmSimpleInputPanel::DrawEqGraph(int ch) {
    const int idx = DeftoinCmpNum(ch);
    if (!CurData || !MeterData || idx < 0) return;
    const GST_CMN_DSPCTL_EQ_INFO& eq = OldDspRecord(*CurData, ch).Eq;
    if (idx <= 13) InputModules[idx]->RefreshEqGraf(eq);
    else OutputModules[idx - 14]->RefreshEqGraf(eq);
}

void TFmSimpleInputPanel::DrawDynGraph(int ch) {
    const int idx = DeftoinCmpNum(ch);
    if (!CurData || !MeterData || idx < 0) return;
    const GST_CMN_DSPCTL_DYNAMICS_INFO& dyn = OldDspRecord(*CurData, ch).Dynamics;
    if (idx <= 13) InputModules[idx]->RefreshDynGraf(dyn);
    else OutputModules[idx - 14]->RefreshDynGraf(dyn);
}

void TFmSimpleInputPanel::DrawLevelMeter(int peak) {
    if (!CurData || !MeterData) return;
    auto level = [this](int ch) {
        TModuleCHData rec;
        MakeChData(ch, *CurData, *MeterData, &rec);
        return rec.MeterLevel;
    };
    for (int idx = 0; idx < 20; ++idx) {
        const int ch = kIndexCh[idx];
        // The stereo strips show both sides; the others one meter.
        const bool pair = idx == 8 || idx == 9 || idx == 14 || idx == 16;
        MeterOf(idx)->Fader->SetLevelMeterPos(level(ch), pair ? level(ch + 1) : 0, peak);
        // Only INPUT 1-8 are refreshed here; for them index and channel are the same number.
        if (idx <= 7) InputModules[idx]->RefreshDNotch(OldDNotchData(*MeterData, ch));
    }
}

// --- Active channel -------------------------------------------------------------------------------

void TFmSimpleInputPanel::SetActChNum(int ch) {
    // Ends a drag on the old strip before the active channel changes under it.
    ExitMouseDrag();
    const bool inView = ActCmpNum >= 0 && ActCmpNum <= 19;
    if (ch == ActChNum()) {
        // Choosing the active channel again redraws its strip and leaves an open name edit alone.
        if (inView) DrawModule(ActCmpNum, true);
        return;
    }
    // Closes the edit on the strip that loses the highlight, while ActCmpNum still points to it.
    if (inView) MeterOf(ActCmpNum)->ExitEdit();
    DrawChangeActiveToBack(ActCmpNum);
    SetActChField(ch);
    // Must follow DrawChangeActiveToBack, which needs the old index. Going from channel 0 to 69
    // clears strip 0 and lights strip 14; a channel without a strip gives -1 and lights none.
    ActCmpNum = DeftoinCmpNum(ch);
    DrawChangeBackToActive(ActCmpNum);
}

void TFmSimpleInputPanel::DrawChangeActiveToBack(int idx) {
    if (TStripModule* m = Module(idx)) m->SetActive(false);
}

void TFmSimpleInputPanel::DrawChangeBackToActive(int idx) {
    if (TStripModule* m = Module(idx)) m->SetActive(true);
}

void TFmSimpleInputPanel::SetControlUnit(bool v) {
    for (TSimpleOutputModule* m : OutputModules) m->SetControlUnit(v);
}

void TFmSimpleInputPanel::ExitEdit() {
    // Includes the hidden external strips, so nothing stays open after a layout change.
    for (int idx = 0; idx < 20; ++idx) MeterOf(idx)->ExitEdit();
}

void TFmSimpleInputPanel::ExitMouseDrag() {
    for (int idx = 0; idx < 20; ++idx) MeterOf(idx)->ExitMouseDrag();
}
