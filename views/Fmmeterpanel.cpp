/*
 * Builds a fixed set of fader-and-meter strips and fills them from two borrowed records, CurData
 * and MeterData. The strip drawings push caption, fader level, switch state and meter word into a
 * module. They also make fed_ forget its last values, because they set the meter outside the
 * regular feed. DrawLevelMeter is that feed: it visits the meters in a fixed order and lets fed_
 * leave out the resting ones. DrawModule takes strip indexes while DrawFader takes console
 * channels, so a caller must know which number it holds. These drawings return early until both
 * records are set.
 */
#include "Fmmeterpanel.h"

#include <cstdint>

#include "Chnumber.h"
#include "Hvcommon.h"
#include "Oldviewdata.h"
#include "Striprows.h"

namespace {

// TB and OSC are two strips on one channel record: FaderLevel and ChOn belong to TB, OscLevel and
// OscSel to OSC.
constexpr int kTalkback = OldCh::TbOsc;

// Modules start hidden and are shown by the constructor once they all exist. A ch of -1 marks a
// strip without a console channel.
template <class M>
M* NewMeter(TFmMeterPanel* view, int left, int top, int ch) {
    auto* m = new M(view);
    m->SetLeft(left);
    m->SetTop(top);
    m->SetVisible(false);
    m->SetCH(ch);
    m->SetParent(view);
    return m;
}

}  // namespace

TFmMeterPanel::TFmMeterPanel(TComponent* owner) : THvCustomControl(owner) {
    SetBounds(Left(), Top(), kViewWidth, kViewHeight);
    TControl::SetColor(kViewColor);
    for (int i = 0; i < 16; ++i)
        MatrixMeters[i] = NewMeter<TMeterModule>(this, kStripPitch * i, 23, OldCh::Matrix.At(i));
    for (int i = 0; i < 14; ++i) BusMeters[i] = NewMeter<TMeterModule>(this, kStripPitch * i, 281, OldCh::Bus.At(i));
    MasterMeter = NewMeter<TMeterSTModule>(this, 686, 281, 46);
    AirMeter = NewMeter<TMeterSTModule>(this, 833, 281, 66);
    AnnMeter = NewMeter<TMeterModule>(this, 931, 281, 65);
    TbMeter = NewMeter<TMeterModule>(this, 980, 281, kTalkback);
    OscMeter = NewMeter<TMeterModule>(this, 1030, 281, kTalkback);
    // PFL and the monitor take their values from MoniCtl, not from a channel record, hence channel
    // -1.
    PflMeter = NewMeter<TMeterModule>(this, 1127, 281, -1);
    MoniMeter = NewMeter<TMeterSTModule>(this, 1177, 281, -1);
    for (int i = 0; i < 32; ++i) InputMeters[i] = NewMeter<TMeterModule>(this, kStripPitch * i, 532, i);
    // The flag separates one-meter strips from the stereo ones, which need the other fader preset.
    ForEachMeter([](TFaderModuleBase* m, bool mono) {
        m->SetVisible(true);
        m->SetColor(kStripColor);
        m->SetFaderExParam(mono ? kFaderPresetD : kFaderPresetE);
    });
    // With their buttons hidden, OSC and PFL get no button caption in the strip drawings. PFL also
    // hides its level, so DrawLevelMeter does not feed it.
    OscMeter->SetBtnVisible(false);
    PflMeter->SetBtnVisible(false);
    PflMeter->SetLevelVisible(false);
}

TFmMeterPanel::~TFmMeterPanel() = default;

// Hands over the common base class, so one callback serves both module types. The flag is false
// for the stereo strips MAIN, AIR and the monitor.
template <class Fn>
void TFmMeterPanel::ForEachMeter(Fn fn) {
    for (TMeterModule* m : MatrixMeters) fn(m, true);
    for (TMeterModule* m : BusMeters) fn(m, true);
    fn(MasterMeter, false);
    fn(AirMeter, false);
    fn(AnnMeter, true);
    fn(TbMeter, true);
    fn(OscMeter, true);
    fn(PflMeter, true);
    fn(MoniMeter, false);
    for (TMeterModule* m : InputMeters) fn(m, true);
}

void TFmMeterPanel::CreateWnd() {
    THvCustomControl::CreateWnd();
    RefreshCmpImg(nullptr);
}

void TFmMeterPanel::Paint() {
    FuncTracer trace("TFmMeterPanel::Paint");
    THvCustomControl::Paint();
}

// Only the background is filled here; the strips are child controls placed on top of it.
void TFmMeterPanel::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image) return;
    image->Canvas()->Brush()->SetColor(kViewColor);
    image->Canvas()->FillRect(Rect(0, 0, Width(), Height()));
}

// --- Channel map ---------------------------------------------------------------------------------

int TFmMeterPanel::DeftoinCmpNum(int ch) {
    // Inputs, buses and MAIN L have equal channel and strip numbers, 0-46.
    if (ch >= OldCh::Input.First && ch <= OldCh::MainL) return ch;
    // Channel 48 becomes index 51 and channel 63 becomes 66; DrawMatrixModule undoes the same
    // offset of 3.
    if (OldCh::Matrix.Holds(ch)) return ch + 3;
    if (ch == kTalkback) return 49;
    if (ch == OldCh::Ann) return 48;
    if (ch == OldCh::AirL) return 47;
    return -1;
}

int TFmMeterPanel::InCmptoDefNum(int idx) {
    // Index 50, the monitor, has no channel. It returns 0 like an index out of range, so a result
    // of 0 does not prove that the strip is input 0.
    if (idx < 0 || idx > 66 || idx == 50) return 0;
    // Searching through the forward map keeps the two directions in agreement: index 51 runs up to
    // channel 48, the first that maps to it.
    for (int ch = 0; ch < 76; ++ch)
        if (DeftoinCmpNum(ch) == idx) return ch;
    return 0;
}

bool TFmMeterPanel::CheckMoniPfl(const GST_CMN_CURRENT_DATA_FMT& cd) { return OldCheckMoniPfl(cd); }

// --- Drawing ----------------------------------------------------------------------------------------

int TFmMeterPanel::Level(int ch) const { return OldDspRecord(*CurData, ch).FaderLevel; }
bool TFmMeterPanel::On(int ch) const { return OldDspRecord(*CurData, ch).ChOn != 0; }
int TFmMeterPanel::Word(int ch) const { return OldMeterAt(*CurData, *MeterData, ch, OldMeterPoint(ch)); }

void TFmMeterPanel::RefreshMeter() {
    // Drags end even when no records are set yet, because this stands before the check.
    ExitMouseDrag();
    if (!CurData || !MeterData) return;
    for (int idx = 0; idx <= 66; ++idx) DrawModule(idx);
    Invalidate();
}

void TFmMeterPanel::DrawModule(int idx) {
    if (!CurData || !MeterData) return;
    if (idx >= 0 && idx <= 31) DrawInputModule(idx);
    else if (OldCh::Bus.Holds(idx)) DrawBusModule(idx);  // a bus module's index is its channel
    else if (idx == 46) DrawMasterLRModule();
    else if (idx == 47) DrawAirModule();
    else if (idx == 48) DrawAnnModule();
    else if (idx == 49) DrawTbModule();
    else if (idx == 50) DrawMoniModule();
    else if (idx >= 51 && idx <= 66) DrawMatrixModule(idx);
}

void TFmMeterPanel::DrawInputModule(int idx) {
    if (!CurData || !MeterData || idx < 0 || idx > 31) return;
    // SetChData below sets the meter directly. Without this, fed_ would compare the next word with
    // an outdated one and could leave out a meter that needs feeding.
    fed_.Forget();
    const bool rev1 = OldReverb1(*CurData);
    const bool rev2 = OldReverb2(*CurData);
    TMeterModule* m = InputMeters[idx];
    // Each active reverb takes over a pair of inputs, so both strips of the pair show the same
    // caption. Otherwise index 28 shows StripNumber(29).
    if (rev1 && (idx == 28 || idx == 29)) m->SetBtnCaption("REV1");
    else if (rev2 && (idx == 30 || idx == 31)) m->SetBtnCaption("REV2");
    else m->SetBtnCaption(StripNumber(idx + 1));
    m->SetCaption(OldChName(*CurData, idx));
    m->SetChData(Level(idx), On(idx), Word(idx));
}

void TFmMeterPanel::DrawBusModule(int idx) {
    if (!CurData || !MeterData || !OldCh::Bus.Holds(idx)) return;
    fed_.Forget();
    TMeterModule* m = BusMeters[OldCh::Bus.IndexOf(idx)];
    // On the buses a reverb takes one strip, not two: channel 44 for REV1 and 45 for REV2.
    if (OldReverb1(*CurData) && idx == 44) m->SetBtnCaption("REV1");
    else if (OldReverb2(*CurData) && idx == 45) m->SetBtnCaption("REV2");
    else m->SetBtnCaption(StripNumber(OldCh::Bus.IndexOf(idx) + 1));
    m->SetCaption(OldChName(*CurData, idx));
    m->SetChData(Level(idx), On(idx), Word(idx));
}

void TFmMeterPanel::DrawMasterLRModule() {
    if (!CurData || !MeterData) return;
    fed_.Forget();
    MasterMeter->SetBtnCaption("ON");
    MasterMeter->SetCaption(OldChName(*CurData, 46));
    // Level and switch come from the left channel's record; only the meter words differ, 46 for
    // the left side and 47 for the right.
    MasterMeter->SetChData(Level(46), On(46), Word(46), Word(47));
}

void TFmMeterPanel::DrawAirModule() {
    if (!CurData || !MeterData) return;
    fed_.Forget();
    AirMeter->SetBtnCaption("ON");
    AirMeter->SetCaption("AIR");
    AirMeter->SetChNameEdit(false);
    AirMeter->SetChData(Level(66), On(66), Word(66), Word(67));
}

void TFmMeterPanel::DrawAnnModule() {
    if (!CurData || !MeterData) return;
    fed_.Forget();
    AnnMeter->SetBtnCaption("STBY");
    AnnMeter->SetCaption("ANN");
    AnnMeter->SetChNameEdit(false);
    AnnMeter->SetChData(Level(65), On(65), Word(65));
}

// Reads CurData without a test, so callers must have checked it.
void TFmMeterPanel::ArmTbSwitch() { TbMeter->CHSwitch->SetBtnEnabled(OldDspRecord(*CurData, kTalkback).OscSel == 0); }

void TFmMeterPanel::DrawTbModule() {
    if (!CurData || !MeterData) return;
    fed_.Forget();
    const GST_CMN_DSPCTL_DSP_INFO& r = OldDspRecord(*CurData, kTalkback);
    TModuleCHData tb, osc;
    // Splits the shared channel's metering into one record per strip; only MeterLevel is used from
    // each.
    OldTbOscData(*CurData, *MeterData, &tb, &osc);
    ArmTbSwitch();
    TbMeter->SetBtnCaption("ON");
    TbMeter->SetCaption("TB");
    TbMeter->SetChNameEdit(false);
    TbMeter->SetChData(r.FaderLevel, r.ChOn != 0, tb.MeterLevel);
    OscMeter->SetCaption("OSC");
    OscMeter->SetChNameEdit(false);
    OscMeter->SetChData(r.OscLevel, true, osc.MeterLevel);
}

void TFmMeterPanel::DrawMoniModule() {
    if (!CurData || !MeterData) return;
    fed_.Forget();
    const GST_CMN_MTRCTL_TBL& moni = CurData->MoniCtl;
    PflMeter->SetCaption("PFL");
    PflMeter->SetChNameEdit(false);
    // The zero meter words are not seen, as the constructor hid the PFL level.
    PflMeter->SetChData(moni.PflFader, true, 0, 0);
    // Talkback on forces the monitor on, and its switch cannot be used.
    const bool talkback = OldDspRecord(*CurData, kTalkback).ChOn == 1;
    MoniMeter->CHSwitch->SetBtnEnabled(!talkback);
    int a = 0, b = 0;
    OldMoniMeters(*CurData, *MeterData, &a, &b);
    MoniMeter->SetBtnCaption("MUTE");
    MoniMeter->SetCaption("MONITOR");
    MoniMeter->SetChNameEdit(false);
    MoniMeter->SetChData(moni.MoniFader, talkback || moni.MoniMute != 0, a, b);
}

void TFmMeterPanel::DrawMatrixModule(int idx) {
    if (!CurData || !MeterData || idx < 51 || idx > 66) return;
    fed_.Forget();
    // For index 51 this gives channel 48, MatrixMeters[0] and StripNumber(1); for 66, channel 63,
    // MatrixMeters[15] and StripNumber(16).
    const int ch = idx - 3;
    TMeterModule* m = MatrixMeters[idx - 51];
    m->SetBtnCaption(StripNumber(idx - 50));
    m->SetCaption(OldChName(*CurData, ch));
    m->SetChData(Level(ch), On(ch), Word(ch));
}

// Apart from the talkback case, which redraws the monitor strip, no meter word is passed and fed_
// keeps its memory. MAIN and AIR use the left record whichever of their channels is given.
void TFmMeterPanel::DrawFader(int ch) {
    if (!CurData || !MeterData) return;
    if (OldCh::Input.Holds(ch)) InputMeters[ch]->DrawModule(Level(ch), On(ch));
    else if (OldCh::Bus.Holds(ch)) BusMeters[OldCh::Bus.IndexOf(ch)]->DrawModule(Level(ch), On(ch));
    else if (OldCh::Matrix.Holds(ch)) MatrixMeters[OldCh::Matrix.IndexOf(ch)]->DrawModule(Level(ch), On(ch));
    else if (OldCh::Main.Holds(ch)) MasterMeter->DrawModule(Level(OldCh::MainL), On(OldCh::MainL));
    else if (OldCh::Air.Holds(ch)) AirMeter->DrawModule(Level(OldCh::AirL), On(OldCh::AirL));
    else if (ch == OldCh::Ann) AnnMeter->DrawModule(Level(OldCh::Ann), On(OldCh::Ann));
    else if (ch == kTalkback) {
        const GST_CMN_DSPCTL_DSP_INFO& r = OldDspRecord(*CurData, kTalkback);
        ArmTbSwitch();
        TbMeter->DrawModule(r.FaderLevel, r.ChOn != 0);
        OscMeter->DrawModule(r.OscLevel, false);
        // The talkback's ChOn decides the monitor's switch state and whether it can be used, so
        // the monitor must follow each talkback change.
        DrawMoniModule();
    }
}

void TFmMeterPanel::DrawPflFader() {
    if (CurData && MeterData) PflMeter->Fader->SetFaderLevel(CurData->MoniCtl.PflFader);
}

void TFmMeterPanel::DrawMoniFader() {
    if (CurData && MeterData) MoniMeter->DrawModule(CurData->MoniCtl.MoniFader, CurData->MoniCtl.MoniMute != 0);
}

void TFmMeterPanel::DrawLevelMeter(int peak) {
    if (!CurData || !MeterData) return;
    // One tick for the cycle: nothing stamps the controls inside the view.
    const DWORD now = GetTickTime();
    fed_.Begin(now, peak);
    // The slot number in fed_. It identifies a strip only by its place in the feeding order, so
    // that order must stay the same from cycle to cycle.
    size_t n = 0;
    const auto feed = [&](TFaderStrip* strip, int v1, int v2) {
        if (!fed_.LeaveOut(n, v1, static_cast<std::uint32_t>(v2))) {
            strip->SetLevelMeterPos(v1, v2, peak, now);
            fed_.Fed(n, strip->LevelMeter());
        }
        // Counts left-out strips too, or later strips would be compared with another strip's
        // values. Inputs take slots 0-31, buses 32-45, matrices 46-61, then MAIN, AIR, ANN, TB,
        // OSC and the monitor 62-67. That fills the 68 slots fed_ is created with, so a further
        // feed needs a larger size there.
        ++n;
    };
    for (int ch = 0; ch < 32; ++ch) feed(InputMeters[ch]->Fader, Word(ch), 0);
    for (int i = 0; i < 14; ++i) feed(BusMeters[i]->Fader, Word(OldCh::Bus.At(i)), 0);
    for (int i = 0; i < 16; ++i) feed(MatrixMeters[i]->Fader, Word(OldCh::Matrix.At(i)), 0);
    feed(MasterMeter->Fader, Word(46), Word(47));
    feed(AirMeter->Fader, Word(66), Word(67));
    feed(AnnMeter->Fader, Word(65), 0);
    TModuleCHData tb, osc;
    OldTbOscData(*CurData, *MeterData, &tb, &osc);
    feed(TbMeter->Fader, tb.MeterLevel, 0);
    feed(OscMeter->Fader, osc.MeterLevel, 0);
    int a = 0, b = 0;
    OldMoniMeters(*CurData, *MeterData, &a, &b);
    feed(MoniMeter->Fader, a, b);
    fed_.End();
}

void TFmMeterPanel::ExitEdit() {
    ForEachMeter([](TFaderModuleBase* m, bool) { m->ExitEdit(); });
    RefreshCmpImg(nullptr);
    Invalidate();
}

void TFmMeterPanel::ExitMouseDrag() {
    ForEachMeter([](TFaderModuleBase* m, bool) { m->ExitMouseDrag(); });
}
