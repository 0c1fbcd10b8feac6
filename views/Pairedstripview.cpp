#include "Pairedstripview.h"

#include <utility>

#include "Chnumber.h"
#include "Chtopology.h"
#include "Classes.h"
#include "ExtCtrls.h"

namespace {

// A meter shows a level below -60 dB as an empty bar.
constexpr std::int32_t kMeterFloorDb = -60;

}  // namespace

TPairedStripView::TPairedStripView(TComponent* owner, int width, const char* traceName, int firstCh, int count,
                                   int actCh)
    : TStripView(owner, width, kViewHeight, traceName), FirstCh(firstCh), Count(count) {
    SetActChField(actCh);
    for (int& kind : StripKind) kind = kStripMono;
    ForgetAfterMeters();
}

TPairedStripView::~TPairedStripView() = default;

int TPairedStripView::DeftoinCmpNum(int ch) const { return ch >= FirstCh && ch < FirstCh + Count ? ch - FirstCh : -1; }

void TPairedStripView::SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* cur, int ch) {
    CurData = cur;
    ForgetFedMeters();
    SetActChField(ch);
    ActCmpNum = DeftoinCmpNum(ch);
}

int TPairedStripView::DspNo(int ch) const {
    if (!CurData || ch < 0 || ch >= kHv470ConsoleChCount) return -1;
    int dsp = CurData->ChStatus[ch].DspCh;
    return IsValidDspCh(dsp) ? dsp : -1;
}

bool TPairedStripView::IsStereoDsp(int dsp) const { return dsp >= 0 && IsStereoChHv470(dsp, CurData) != 0; }

TModuleCHData_HV470 TPairedStripView::ChData(int ch) const {
    TModuleCHData_HV470 rec;
    MakeChData(ch, *CurData, *MeterData, &rec);
    return rec;
}

const GST_CMN_DSPCTL_DSP_INFO_HV470& TPairedStripView::DspRecord(int ch) const {
    static const GST_CMN_DSPCTL_DSP_INFO_HV470 kNone{};
    const int dsp = DspNo(ch);
    return dsp >= 0 ? CurData->DspInfo[dsp] : kNone;
}

AnsiString TPairedStripView::ShortName(int ch) const {
    if (!CurData || ch < 0 || ch >= kHv470ConsoleChCount) return AnsiString();
    return StripName(CurData->ChName[ch]);
}

void TPairedStripView::FlagsBySource(bool (&flags)[86], int lo, int hi) const {
    for (bool& f : flags) f = false;
    if (!CurData) return;
    for (int ch = 48; ch < 86; ++ch) {
        const int p = CurData->PatchUnit.InputPatch[ch];
        flags[ch] = p >= lo && p <= hi;
    }
}

TMeterModule* TPairedStripView::MeterOf(int k) const {
    if (!ModuleOf(k)) return nullptr;
    return ShowsStereo(StripKind[k]) ? StereoMeter(PairOfStrip(k), !IsFirstOfPair(k)) : MonoMeter(k);
}

template <class Fn>
void TPairedStripView::ForEachMeter(Fn fn) {
    for (int i = 0; i < Count; ++i)
        if (MonoModule(i)) fn(MonoMeter(i));
    for (int p = 0; p < Count / 2; ++p) {
        if (!StereoModule(p)) continue;
        fn(StereoMeter(p, false));
        fn(StereoMeter(p, true));
    }
    if (TMeterModule* extra = ExtraMeter()) fn(extra);
}

void TPairedStripView::ExitEdit() {
    ForEachMeter([](TMeterModule* m) { m->ExitEdit(); });
}

void TPairedStripView::ExitMouseDrag() {
    ForEachMeter([](TMeterModule* m) { m->ExitMouseDrag(); });
}

// --- Placing --------------------------------------------------------------------------------

void TPairedStripView::PlaceMono(int i, int x, bool linked) {
    TStripModule* m = MonoModule(i);
    const bool odd = i % 2 == 1;
    const TRect before = m->BoundsRect();
    if (linked) {
        m->SetBounds(odd ? x - 1 : x, 0, kStripWidth + 1, m->Height());
    } else {
        m->SetBounds(x, 0, kStripWidth, m->Height());
        PaintGapColumn(m, odd ? x - 1 : x + kStripWidth, 0, m->Height());
    }
    if (m->BoundsRect() != before) stale_[i] = true;
}

void TPairedStripView::PlaceOwnMono(int i, bool parent) {
    TStripModule* m = MonoModule(i);
    if (parent) m->SetParent(this);
    else ReleaseModule(m);
    PlaceMono(i, kStripPitch * i, IsChLinked(FirstCh + i) != 0);
}

void TPairedStripView::PlaceOwnStereo(int p) {
    TStripModule* s = StereoModule(p);
    ReleaseModule(s);
    s->SetBounds(kStripPitch * 2 * p, 0, s->Width(), s->Height());
}

void TPairedStripView::PlaceModules(bool parentMonos) {
    for (int i = 0; i < Count; ++i)
        if (MonoModule(i)) PlaceOwnMono(i, parentMonos);
    for (int p = 0; p < Count / 2; ++p)
        if (StereoModule(p)) PlaceOwnStereo(p);
}

int TPairedStripView::OwnKind(int i) const { return KindIn(*CurData, i); }

int TPairedStripView::KindIn(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int i) const {
    const int ch = FirstCh + i;
    int dsp = ch >= 0 && ch < kHv470ConsoleChCount ? cur.ChStatus[ch].DspCh : -1;
    if (!IsValidDspCh(dsp)) dsp = -1;
    return PairStripKind(dsp >= 0 && IsStereoChHv470(dsp, &cur) != 0, IsChLinked(ch) != 0);
}

bool TPairedStripView::Shows(const GST_CMN_CURRENT_DATA_FMT_HV470& cur, int i, bool stereo) const {
    if (MonoStFixed) return true;
    const int first = stereo ? 2 * i : i;
    return first >= 0 && first < Count && ShowsStereo(KindIn(cur, first)) == stereo;
}

TStripModule* TPairedStripView::MadeMono(int i) {
    if (TStripModule* m = MonoModule(i)) return m;
    TStripModule* m = NewMono(i);
    // A strip the data shows in a stereo pair, or one made before there is
    // data, waits without a parent: the next RefreshMono parents what shows.
    // Parented now, it would only be taken out again, and a widget taken out
    // of the main window has Qt walk that window's whole focus chain.
    PlaceOwnMono(i, MonoStFixed || (CurData && !ShowsStereo(OwnKind(i))));
    if (OnStripMade) OnStripMade(m);
    return m;
}

TStripModule* TPairedStripView::MadeStereo(int p) {
    if (TStripModule* s = StereoModule(p)) return s;
    TStripModule* s = NewStereo(p);
    PlaceOwnStereo(p);
    if (OnStripMade) OnStripMade(s);
    return s;
}

void TPairedStripView::MakeAllStrips() {
    for (int i = 0; i < Count; ++i) MadeMono(i);
    for (int p = 0; p < Count / 2; ++p) MadeStereo(p);
}

void TPairedStripView::MakeShownStrips() {
    if (!hiddenLater_ || !CurData || MonoStFixed) return MakeAllStrips();
    shownWhole_ = true;
    if (!MakeStripsOfKinds([this](int i) { return OwnKind(i); })) MakeRestAfterShow();
}

template <class Kind>
bool TPairedStripView::MakeStripsOfKinds(Kind kind) {
    bool othersMade = true;
    for (int i = 0; i < Count; ++i) {
        const bool stereo = ShowsStereo(kind(i));
        if (stereo) MadeStereo(PairOfStrip(i));
        else MadeMono(i);
        othersMade = othersMade && (stereo ? MonoModule(i) : StereoModule(PairOfStrip(i)));
    }
    return othersMade;
}

void TPairedStripView::MakeRestAfterShow() {
    if (!restTimer_) {
        restTimer_ = new TTimer(this);
        restTimer_->SetEnabled(false);
        restTimer_->SetInterval(1);
        restTimer_->OnTimer = [this](TObject*) {
            restTimer_->SetEnabled(false);
            // A view still hidden (given its handles while idle) makes them
            // after its show instead, which arms this again.
            TThread::Queue([this, alive = AliveToken()] {
                if (!alive.expired() && Visible()) MakeAllStrips();
            });
        };
    }
    restTimer_->SetEnabled(true);
}

void TPairedStripView::AttachModule() {
    ForgetFedMeters();
    MonoStFixed = false;
    PlaceModules(OwnsMonoParents());
}

// --- Strip kinds ------------------------------------------------------------------------------

void TPairedStripView::RefreshMono() {
    ForgetFedMeters();
    if (MonoStFixed) return;
    for (int i = 0; i < Count; ++i) StripKind[i] = kStripMono;
    if (CurData) {
        for (int i = 0; i < Count; ++i) StripKind[i] = OwnKind(i);
    } else if (!ParentsWithoutData()) {
        return;
    }
    if (!ShowsStrips()) return;
    if (shownWhole_) MakeStripsOfKinds([this](int i) { return StripKind[i]; });
    // A strip not made yet is placed when it is.
    auto release = [](TStripModule* m) {
        if (m) ReleaseModule(m);
    };
    for (int i = 0; i < Count; ++i) {
        if (!ShowsStereo(StripKind[i])) {
            if (MonoModule(i)) {
                stale_[i] |= AdoptModule(MonoModule(i));
                SetModuleIsMono(i, StripKind[i] == kStripMono);
            }
            release(StereoModule(PairOfStrip(i)));
            continue;
        }
        if (StereoModule(PairOfStrip(i))) staleSt_[PairOfStrip(i)] |= AdoptModule(StereoModule(PairOfStrip(i)));
        release(MonoModule(i));
        if (IsFirstOfPair(i)) release(MonoModule(++i));
        else release(MonoModule(i - 1));
    }
}

// --- Drawing ------------------------------------------------------------------------------------

void TPairedStripView::RefreshAll() {
    // The view is drawn whole: every strip it shows is made now.
    if (ShowsStrips()) MakeShownStrips();
    ExitMouseDrag();
    if (!CurData || !MeterData) return;
    // Every strip changes: each change goes into the view's image once, at the end.
    THvImageHold hold(this);
    // Each strip drawn whole draws its graphs.
    graphsOwed_.clear();
    // A strip left to the idle step is placed when it is made.
    for (int i = 0; i < Count; ++i)
        if (MonoModule(i)) PlaceMono(i, kStripPitch * i, IsChLinked(FirstCh + i) != 0);
    for (int p = 0; p < Count / 2; ++p)
        if (TStripModule* s = StereoModule(p)) s->SetBounds(kStripPitch * 2 * p, 0, s->Width(), s->Height());
    RefreshFlags();
    RefreshMono();
    if (!ShowsStrips()) return;
    const int total = Count + (ExtraModule() ? 1 : 0);
    for (int idx = 0; idx < total; ++idx) {
        if (idx != ActCmpNum) DrawModuleInner(idx, false, -1);
        // One draw serves both strips of a stereo pair.
        if (idx < Count && ShowsStereo(StripKind[idx]) && IsFirstOfPair(idx)) ++idx;
    }
    if (ActCmpNum >= 0 && ActCmpNum < total) DrawModuleInner(ActCmpNum, true, -1);
    Invalidate();
}

bool TPairedStripView::Active(int index) const {
    const int total = Count + (ExtraModule() ? 1 : 0);
    if (ActCmpNum < 0 || ActCmpNum >= total) return false;
    if (index < Count && ShowsStereo(StripKind[index]))
        return ActCmpNum < Count && PairOfStrip(index) == PairOfStrip(ActCmpNum);
    return index == ActCmpNum;
}

void TPairedStripView::DrawModule(int ch, int left) {
    if (!CurData || !MeterData) return;
    const int k = DeftoinCmpNum(ch);
    if (k < 0) return;
    RefreshFlags();
    RefreshMono();
    DrawModuleInner(k, Active(k), left);
}

void TPairedStripView::DrawModuleInner(int index, bool active, int left) {
    if (!CurData || !MeterData) return;
    ForgetFedMeters();
    if (index == Count && ExtraModule()) {
        DrawExtra(active);
        return;
    }
    // A strip not made shows nowhere; it is drawn whole when it is made.
    if (index < 0 || index >= Count || !ModuleOf(index)) return;
    const int kind = StripKind[index];
    if (!ShowsStereo(kind)) PlaceMono(index, left < 0 ? kStripPitch * index : left, ShowsLinked(kind));
    // A strip whose controls changed has each change in its picture already;
    // it is drawn whole only when it moved or came onto the page. A strip the
    // custom layer moves (into a slot, or parked) is no different: the
    // layer's own rebuild places it in the layer's picture.
    if (ShowsStereo(kind)) {
        TStripModule* s = StereoModule(PairOfStrip(index));
        DrawStereo(index, active);
        staleSt_[PairOfStrip(index)] |= !s->Visible();
        s->SetVisible(true);
        if (std::exchange(staleSt_[PairOfStrip(index)], false)) {
            s->RefreshCmpImg(nullptr);
            s->Invalidate();
        }
        return;
    }
    TStripModule* m = MonoModule(index);
    DrawMono(index, active);
    stale_[index] |= !m->Visible();
    m->SetVisible(true);
    if (std::exchange(stale_[index], false)) {
        m->RefreshCmpImg(nullptr);
        m->Invalidate();
    }
}

void TPairedStripView::SetStripActive(int k, bool active) {
    if (k >= 0 && k < Count) {
        if (TStripModule* m = ModuleOf(k)) m->SetActive(active);
    } else if (k == Count && ExtraModule()) {
        ExtraModule()->SetActive(active);
    }
}

void TPairedStripView::SetActChNum(int ch) {
    ExitMouseDrag();
    if (ch == ActChNum()) {
        // While the custom layer view holds the modules, a redraw at the
        // strip's own place would move it out of its slot: only the highlight.
        if (MonoStFixed) SetStripActive(ActCmpNum, true);
        else DrawModuleInner(ActCmpNum, true, -1);
        return;
    }
    ExitEdit();
    DrawChangeActiveToBack(ActCmpNum);
    SetActChField(ch);
    ActCmpNum = DeftoinCmpNum(ch);
    DrawChangeBackToActive(ActCmpNum);
}

void TPairedStripView::DrawFader(int ch) {
    if (!CurData || !MeterData) return;
    const int k = DeftoinCmpNum(ch);
    if (k == Count && ExtraModule()) {
        DrawExtraFader();
    } else if (k >= 0 && k < Count && ModuleOf(k)) {
        const int dsp = DspNo(ch);
        MeterOf(k)->Fader->SetFaderLevel(dsp >= 0 ? CurData->DspInfo[dsp].FaderLevel : 0);
    }
}

void TPairedStripView::DrawLevelMeter(int peakHold) {
    if (!CurData || !MeterData) return;
    const DWORD now = GetTickTime();
    // Under a screen laid over it the view takes every cycle's levels, so
    // that its meters' falls and held marks go on as if it showed; what else
    // a cycle shows (AfterMeter: drawn from the records alone) waits. Its
    // next drawing whole shows that from the records, and the first cycle
    // out from under gives it every strip again.
    const bool covered = Controller()->Covered();
    if (covered) afterOwed_ = true;
    else PayOwed(false);
    const unsigned long long epoch = covered ? 0 : AfterMeterEpoch();
    if (epoch != afterEpoch_) ForgetAfterMeters();
    afterEpoch_ = epoch;
    fed_.Begin(now, peakHold, epoch);
    // Strip i (the extra strip at Count) shows `level` on the meter that
    // `meter` finds.
    auto feed = [&](int i, int kind, std::int32_t level, std::uint32_t after, auto meter) {
        const std::uint64_t key = std::uint64_t{static_cast<std::uint32_t>(kind)} << 32 | after;
        if (fed_.LeaveOut(static_cast<size_t>(i), level, key)) return;
        TLevelmeter*& fedMeter = fedMeters_[i];
        if (!fedMeter || fedKinds_[i] != kind) {
            TMeterModule* module = meter();
            if (!module) {
                // A new meter given a level below its scale shows and keeps
                // what it showed: the strip may wait. Any other level is
                // made a strip to show on.
                if (level < kMeterFloorDb) return;
                if (ShowsStereo(kind)) MadeStereo(PairOfStrip(i));
                else MadeMono(i);
                module = meter();
            }
            // A module, once made, lives as long as the view: the meter a
            // kind finds stays the same.
            fedMeter = module->Fader->LevelMeter();
            fedKinds_[i] = kind;
        }
        // What the strip's fader strip does with the cycle.
        fedMeter->SetLevelsAt(level, 0, peakHold, now);
        // What AfterMeter shows follows its key alone: a strip whose key
        // stays shows it already.
        if (i < Count && !covered && afterShown_[i] != key) {
            AfterMeter(i);
            afterShown_[i] = key;
        }
        fed_.Fed(static_cast<size_t>(i), fedMeter);
    };
    for (int i = 0; i < Count; ++i)
        feed(i, StripKind[i], ChMeterLevel(FirstCh + i, *CurData, *MeterData), covered ? 0 : AfterMeterKey(i),
             [&] { return MeterOf(i); });
    if (std::int32_t level; ExtraMeterLevel(&level)) feed(Count, 0, level, 0, [&] { return ExtraMeter(); });
    fed_.End();
}

void TPairedStripView::DrawGraph(int ch, bool eq) {
    const int k = DeftoinCmpNum(ch);
    if (!CurData || !MeterData || k < 0 || k >= Count || !ModuleOf(k)) return;
    // Drawn from the records alone: nothing of it shows while the view lies
    // covered, and what it would show then is drawn once it is out.
    if (Controller()->Covered()) {
        const TOwedGraph owed{ch, eq};
        std::erase(graphsOwed_, owed);
        graphsOwed_.push_back(owed);
        return;
    }
    RefreshGraphs(k, DspRecord(ch), eq);
}

void TPairedStripView::PayOwed(bool afterMeters) {
    if (std::exchange(afterOwed_, false)) {
        fed_.Forget();
        if (afterMeters)
            for (int i = 0; i < Count; ++i)
                if (ModuleOf(i)) AfterMeter(i);
    }
    for (const TOwedGraph& g : std::exchange(graphsOwed_, {})) DrawGraph(g.ch, g.eq);
}
