/*
 * Builds a fixed set of meter strips in the constructor and afterwards only refills them from the
 * mixer and meter records. Three update paths share the strips: RefreshMeter and DrawModule
 * rewrite a strip's captions, fader, switch and level, DrawFader just the fader and switch, and
 * DrawLevelMeter just the levels. Each path goes from console channel to DSP channel through
 * ChStatus and draws nothing without CurData. fed_ remembers what the level path gave last, so a
 * path that sets a level in another way has to make it forget.
 */
#include "Hv470meterpanel.h"

#include <utility>

#include "Chnumber.h"
#include "Consolecolor.h"

namespace {

constexpr int kMeterHeight = 216;
constexpr int kOscCh = Hv470Ch::TbOsc;
constexpr TFaderExParam kMeterFader = {0, 255, 205, true, kConsoleAmber, 0.417f, true, false};

TMeterModule* NewMeter(TStripView* view, int left, int top, int ch) {
    auto* m = new TMeterModule(view, 3);
    m->SetBounds(left, top, kStripWidth, kMeterHeight);
    // The strip stays hidden until ShowMeter is called on it; the constructor does so for inputs
    // 1-32 only, which keeps the strips of inputs 33-48 out of sight.
    m->SetVisible(false);
    m->SetCH(ch);
    m->SetParent(view);
    return m;
}

void ShowMeter(TMeterModule* m) {
    m->SetColor(kStripColor);
    m->SetFaderExParam(kMeterFader);
    m->SetVisible(true);
}

}  // namespace

TFmHV470MeterPanel::TFmHV470MeterPanel(TComponent* owner)
    : TStripView(owner, kViewWidth, kViewHeight, "TFmHV470MeterPanel::Paint") {
    for (int i = 0; i < 16; ++i) MatrixMeters[i] = NewMeter(this, kStripPitch * i, 23, Hv470Ch::Matrix.At(i));
    OscMeter = NewMeter(this, 833, 281, kOscCh);
    for (int i = 0; i < 16; ++i) BusMeters[i] = NewMeter(this, kStripPitch * i, 281, Hv470Ch::Bus.At(i));
    for (int i = 0; i < 48; ++i)
        InputMeters[i] = i < 32 ? NewMeter(this, kStripPitch * i, 532, i)
                                : NewMeter(this, 784 + kStripPitch * Hv470Ch::Input33To48.IndexOf(i), 281, i);
    for (TMeterModule* m : MatrixMeters) ShowMeter(m);
    for (TMeterModule* m : BusMeters) ShowMeter(m);
    ShowMeter(OscMeter);
    OscMeter->SetBtnVisible(false);
    for (int i = 0; i < 32; ++i) ShowMeter(InputMeters[i]);
    // The slots have to be filled in the order DrawLevelMeter feeds them: 0-31 inputs, 32-47
    // buses, 48-63 matrices, 64 the oscillator. Another order here would put one channel's level
    // on another's meter.
    size_t i = 0;
    for (int k = 0; k < 32; ++k) fedMeters_[i++] = InputMeters[k]->Fader->LevelMeter();
    for (TMeterModule* m : BusMeters) fedMeters_[i++] = m->Fader->LevelMeter();
    for (TMeterModule* m : MatrixMeters) fedMeters_[i++] = m->Fader->LevelMeter();
    fedMeters_[i] = OscMeter->Fader->LevelMeter();
}

TFmHV470MeterPanel::~TFmHV470MeterPanel() {
    for (TMeterModule*& m : MatrixMeters) delete std::exchange(m, nullptr);
    delete std::exchange(OscMeter, nullptr);
    for (TMeterModule*& m : BusMeters) delete std::exchange(m, nullptr);
    for (TMeterModule*& m : InputMeters) delete std::exchange(m, nullptr);
}

template <class Fn>
void TFmHV470MeterPanel::ForShown(Fn fn) {
    for (TMeterModule* m : MatrixMeters) fn(m);
    for (TMeterModule* m : BusMeters) fn(m);
    fn(OscMeter);
    for (int i = 0; i < 32; ++i) fn(InputMeters[i]);
}

void TFmHV470MeterPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    THvCustomControl::MouseDown(button, shift, x, y);
}

// Null when no valid DSP channel serves the console channel. CurData must be set and ch must be an
// index into ChStatus; the callers check both first.
const GST_CMN_DSPCTL_DSP_INFO_HV470* TFmHV470MeterPanel::Dsp(int ch) const {
    int dsp = CurData->ChStatus[ch].DspCh;
    return IsValidDspCh(dsp) ? &CurData->DspInfo[dsp] : nullptr;
}

int TFmHV470MeterPanel::MeterOf(int ch) const {
    int dsp = CurData->ChStatus[ch].DspCh;
    return MeterData && IsValidDspCh(dsp) ? MeterData->ChMeter[dsp].Level : 0;
}

void TFmHV470MeterPanel::RefreshMeter() {
    ForShown([](TMeterModule* m) { m->ExitMouseDrag(); });
    if (!CurData) return;
    // The loop may run over channels that have no strip, since DrawModule ignores them.
    for (int ch = 0; ch <= 86; ++ch) DrawModule(ch);
    Invalidate();
}

void TFmHV470MeterPanel::DrawModule(int ch) {
    if (!CurData) return;
    fed_.Forget();
    if (Hv470Ch::Input.Holds(ch)) DrawInputModule(ch);
    else if (Hv470Ch::Bus.Holds(ch)) DrawBusModule(ch);
    else if (ch == kOscCh) DrawTbModule(ch);
    else if (IsMatrixCh(ch)) DrawMatrixModule(ch);
}

void TFmHV470MeterPanel::FillStrip(TMeterModule* strip, int ch, int number) {
    strip->SetBtnCaption(StripNumber(number));
    strip->SetCaption(StripName(CurData->ChName[ch]));
    const GST_CMN_DSPCTL_DSP_INFO_HV470* d = Dsp(ch);
    // Without a DSP channel the strip shows fader 0, switch off and level 0 rather than keeping
    // its last values.
    strip->SetChData(d ? static_cast<unsigned short>(d->FaderLevel) : 0, d && d->ChOn != 0, MeterOf(ch));
}

void TFmHV470MeterPanel::DrawInputModule(int ch) { FillStrip(InputMeters[ch], ch, ch + 1); }
void TFmHV470MeterPanel::DrawBusModule(int ch) {
    const int b = Hv470Ch::Bus.IndexOf(ch);
    FillStrip(BusMeters[b], ch, b + 1);
}
void TFmHV470MeterPanel::DrawMatrixModule(int ch) {
    const int m = Hv470Ch::Matrix.IndexOf(ch);
    FillStrip(MatrixMeters[m], ch, m + 1);
}

void TFmHV470MeterPanel::DrawTbModule(int ch) {
    OscMeter->SetBtnCaption("ON");
    OscMeter->SetCaption("OSC");
    OscMeter->SetChNameEdit(false);
    const GST_CMN_DSPCTL_DSP_INFO_HV470* d = Dsp(ch);
    OscMeter->SetChData(d ? static_cast<unsigned short>(d->OscLevel) : 0, true, MeterOf(ch));
}

void TFmHV470MeterPanel::DrawFader(int ch) {
    if (!CurData) return;
    TMeterModule* strip = nullptr;
    if (Hv470Ch::Input1To32.Holds(ch)) strip = InputMeters[ch];
    else if (Hv470Ch::Bus.Holds(ch)) strip = BusMeters[Hv470Ch::Bus.IndexOf(ch)];
    else if (IsMatrixCh(ch)) strip = MatrixMeters[Hv470Ch::Matrix.IndexOf(ch)];
    // The oscillator is not put in strip, so it is tested by number. Dsp is called only for a
    // channel with a shown strip, so another number never indexes ChStatus. Without a DSP channel
    // the strip keeps its last fader, unlike in FillStrip.
    const GST_CMN_DSPCTL_DSP_INFO_HV470* d = strip || ch == kOscCh ? Dsp(ch) : nullptr;
    if (!d) return;
    if (strip) strip->DrawModule(static_cast<unsigned short>(d->FaderLevel), d->ChOn != 0);
    else OscMeter->DrawModule(static_cast<unsigned short>(d->OscLevel), false);
}

void TFmHV470MeterPanel::DrawLevelMeter(int peakHold) {
    if (!CurData || !MeterData) return;
    const DWORD now = GetTickTime();
    fed_.Begin(now, peakHold);
    size_t i = 0;
    const auto feed = [&](int level) {
        if (!fed_.LeaveOut(i, level, 0)) {
            // What the strip's fader strip does with a cycle, without the
            // climb down to it.
            fedMeters_[i]->SetLevelsAt(level, 0, peakHold, now);
            fed_.Fed(i, fedMeters_[i]);
        }
        // Advances for a meter left out as well; otherwise each later level would land one slot
        // too early.
        ++i;
    };
    const auto each = [&](ChRange run) {
        for (int ch = run.First; ch <= run.Last; ++ch) feed(MeterOf(ch));
    };
    each(Hv470Ch::Input1To32);
    each(Hv470Ch::Bus);
    each(Hv470Ch::Matrix);
    feed(MeterOf(kOscCh));
    fed_.End();
}

void TFmHV470MeterPanel::ExitEdit() {
    ForShown([](TMeterModule* m) { m->ExitEdit(); });
    RefreshCmpImg(nullptr);
    Invalidate();
}
