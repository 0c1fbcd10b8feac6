#include "Levelmeter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <QImage>

#include "Consolecolor.h"
#include "Hvcommon.h"

namespace {

constexpr TColor kZoneRed = RGB(237, 28, 36);
constexpr TColor kZoneYellow = RGB(255, 242, 0);
constexpr TColor kZoneGreen = kConsoleGreen;
// The columns of the bar well (mono 11 to 16, stereo 11 to 17).
constexpr int kWellLeft = 11;
constexpr int kWellRight = 18;

int ThresholdOf(double db) { return static_cast<int>(std::ceil(32767.0 * std::pow(10.0, (db - 20.0) / 20.0))); }

// The dB level of row k of the 107-row table: +18 to -20 in half decibels,
// -21 to -40 in decibels, -42 to -60 in steps of two.
double RowDb(int k) {
    if (k <= 76) return 18.0 - 0.5 * k;
    if (k <= 96) return -21.0 - (k - 77);
    return -42.0 - 2.0 * (k - 97);
}

template <std::size_t N>
int SegmentsOf(const std::array<TMeterSegment, N>& rows, int top, int v) {
    if (v < 0 || v > top) return 0;
    const auto first =
        std::partition_point(rows.begin(), rows.end(), [v](const TMeterSegment& r) { return r.threshold > v; });
    const auto n = static_cast<std::size_t>(first - rows.begin());
    if (n == N) return 0;
    if (n == 0 || v == rows[n].threshold) return static_cast<int>(N - n);
    // Between two rows the segment above lights too.
    std::size_t k = n - 1;
    while (k > 0 && rows[k - 1].threshold == rows[n - 1].threshold) --k;
    return static_cast<int>(N - k);
}

template <std::size_t N>
int FirstRowOf(const std::array<TMeterSegment, N>& rows, TColor color) {
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].color == color) return static_cast<int>(N - i);
    return 0;
}

// The step of a falling display towards target t from the shown level s
// after e milliseconds: rises are immediate, falls lose 20 dB per 1700 ms.
int FallStep(int t, int s, DWORD e) {
    if (t >= s) return t;
    if (e == 0) return s;
    double db = std::max(MeterValueToDb(s) - 20.0 * e / 1700.0, MeterValueToDb(t));
    return MeterDbToValue(db);
}

// MeterDbToValue of a whole decibel from -60 up (the levels strips set on
// every meter cycle), worked out once.
int WholeDbToValue(int db) {
    static const auto values = [] {
        std::array<int, 85> v{};
        for (int i = 0; i < 85; ++i) v[static_cast<size_t>(i)] = MeterDbToValue(i - 60);
        return v;
    }();
    return values[static_cast<size_t>(std::min(db, 24) + 60)];
}

}  // namespace

double MeterValueToDb(int v) {
    if (v <= 0) return -90.0;
    return 20.0 * std::log10(v / 32767.0) + 20.0;
}

int MeterDbToValue(double x) {
    if (x > 24) x = 24;
    double v = 32767.0 * std::pow(10.0, (x - 20.0) / 20.0);
    if (!std::isfinite(v) || v < 0 || v > INT_MAX) return 0;
    return static_cast<int>(v);
}

int MeterHoldTime(int type) {
    if (type == 1) return 2000;
    if (type == 2) return INT_MAX;
    return 0;
}

const std::array<TMeterSegment, 107>& MeterSegments() {
    static const auto rows = [] {
        std::array<TMeterSegment, 107> r{};
        for (int k = 0; k < 107; ++k)
            r[k] = {ThresholdOf(RowDb(k)), k <= 2 ? kZoneRed : k <= 36 ? kZoneYellow : kZoneGreen};
        return r;
    }();
    return rows;
}

const std::array<TMeterSegment, 119>& MeterSegments2() {
    static const auto rows = [] {
        // +24 to +18.5 dB as the HV470 meter has them, then the 107 rows.
        constexpr int top[12] = {51929, 49027, 46285, 43695, 41251, 38944, 36765, 34709, 32767, 30934, 29203, 27570};
        std::array<TMeterSegment, 119> r{};
        for (int k = 0; k < 12; ++k) r[k] = {top[k], kZoneRed};
        const auto& low = MeterSegments();
        for (int k = 12; k < 119; ++k)
            r[k] = {low[k - 12].threshold, k <= 14 ? kZoneRed : k <= 48 ? kZoneYellow : kZoneGreen};
        return r;
    }();
    return rows;
}

int MeterValueToSegment(int v) { return SegmentsOf(MeterSegments(), kMeterTop, v); }
int MeterValueToSegment2(int v) { return SegmentsOf(MeterSegments2(), kMeterTop2, v); }
int MeterGreenSegments() { return FirstRowOf(MeterSegments(), kZoneGreen); }
int MeterGreenSegments2() { return FirstRowOf(MeterSegments2(), kZoneGreen); }
int MeterYellowSegments() { return FirstRowOf(MeterSegments(), kZoneYellow); }
int MeterYellowSegments2() { return FirstRowOf(MeterSegments2(), kZoneYellow); }
TColor MeterRedColor() { return kZoneRed; }
TColor MeterYellowColor() { return kZoneYellow; }
TColor MeterGreenColor() { return kZoneGreen; }

TLevelmeter::TLevelmeter(TComponent* owner) : THvGraphicControl(owner) {
    Init(kMeterTop, 1);
    greenCount_ = MeterGreenSegments();
    yellowCount_ = MeterYellowSegments();
}

TLevelmeter::TLevelmeter(TComponent* owner, unsigned char simpleMode) : THvGraphicControl(owner) {
    Init(kMeterTop2, simpleMode);
    greenCount_ = MeterGreenSegments2();
    yellowCount_ = MeterYellowSegments2();
}

void TLevelmeter::Init(int max, unsigned char simpleMode) {
    max_ = max;
    simpleMode_ = simpleMode;
    SetBounds(Left(), Top(), 20, 142);
    SetColor(clBlack);
}

TLevelmeter::~TLevelmeter() {
    if (awayFromFloor_) ForgetAway();
}

void TLevelmeter::Redraw() {
    RefreshCmpImg(nullptr);
    Invalidate();
}

namespace {
unsigned long long faceRecomputations = 0;
unsigned long long levelSets = 0;
}  // namespace

unsigned long long TLevelmeter::Recomputations() { return faceRecomputations; }
unsigned long long TLevelmeter::LevelSets() { return levelSets; }

namespace {
std::size_t metersAwayFromFloor = 0;
void (*leftFloorHandler)() = nullptr;
}  // namespace

bool TLevelmeter::AllAtFloor() { return metersAwayFromFloor == 0; }

struct TLevelmeter::TCycle {
    bool paused = false;   // the cycles waited after this one
    DWORD step = 1;        // the interval of the cycles they left out
    bool resumed = false;  // and ran again, at tick `resume`
    DWORD resume = 0;
    unsigned long long resumedAs = 0;  // the count of resumes with this one
};

namespace {

std::shared_ptr<TLevelmeter::TCycle>& CurrentCycle() {
    static std::shared_ptr<TLevelmeter::TCycle> cycle = std::make_shared<TLevelmeter::TCycle>();
    return cycle;
}
// The cycles that wait to be resumed: the one after which the paint timer
// paused, and any run meanwhile.
std::vector<std::shared_ptr<TLevelmeter::TCycle>>& WaitingCycles() {
    static std::vector<std::shared_ptr<TLevelmeter::TCycle>> cycles;
    return cycles;
}
unsigned long long cycleResumes = 0;
// Meters set since the cycle began that moved or do not rest.
std::size_t metersUnsettled = 0;

// The tick a mark held at `tick` is held at after the cycles at
// from + k x step, k = 1..n: a cycle not before the mark's tick and more than
// `hold` after it holds it again (StepBar). Ticks wrap as DWORDs; between two
// wraps they rise by `step`, so the holds again come every hold / step + 1
// cycles from the first, and each stretch is worked out at once.
DWORD HeldAgain(DWORD tick, DWORD from, DWORD step, DWORD n, DWORD hold) {
    if (tick == 0 || n == 0 || step == 0) return tick;
    constexpr std::uint64_t kWrap = std::uint64_t{1} << 32;
    std::uint64_t k = 1;
    while (k <= n) {
        const std::uint64_t u = from + k * step;  // cycle k's tick, unwrapped
        const std::uint64_t base = u & ~(kWrap - 1);
        const std::uint64_t end = std::min<std::uint64_t>(n, (base + kWrap - 1 - from) / step);
        // The first cycle of the stretch whose tick is past the hold.
        const std::uint64_t need = base + tick + hold + 1;
        const std::uint64_t first = need <= u ? k : k + (need - u + step - 1) / step;
        if (first <= end) {
            const std::uint64_t every = hold / step + 1;
            tick = static_cast<DWORD>(from + (first + (end - first) / every * every) * step - base);
        }
        k = end + 1;
    }
    return tick;
}

}  // namespace

void TLevelmeter::BeginCycle() {
    // A cycle while the cycles wait (outside the paint timer's run) waits
    // with them.
    auto next = std::make_shared<TCycle>();
    if (!WaitingCycles().empty()) {
        next->paused = true;
        next->step = WaitingCycles().back()->step;
        WaitingCycles().push_back(next);
    }
    CurrentCycle() = std::move(next);
    metersUnsettled = 0;
}

bool TLevelmeter::CycleRests() { return metersUnsettled == 0; }

void TLevelmeter::PauseCycles(DWORD interval) {
    // A pause after cycles that fed no meter goes on from the last that did.
    const std::shared_ptr<TCycle>& c = CurrentCycle();
    c->paused = true;
    c->step = std::max<DWORD>(interval, 1);
    c->resumed = false;
    if (WaitingCycles().empty() || WaitingCycles().back() != c) WaitingCycles().push_back(c);
}

void TLevelmeter::ResumeCycles(DWORD now) {
    if (WaitingCycles().empty()) return;
    ++cycleResumes;
    for (const std::shared_ptr<TCycle>& c : WaitingCycles()) {
        c->resumed = true;
        c->resume = now;
        c->resumedAs = cycleResumes;
    }
    WaitingCycles().clear();
}

bool TLevelmeter::CyclesWait() { return !WaitingCycles().empty(); }

TLevelmeter::TCycleMark TLevelmeter::CycleMark() { return {CurrentCycle(), cycleResumes}; }

DWORD TLevelmeter::LeftOutCycles(const TCycleMark& mark, DWORD last, DWORD now, DWORD* step) {
    const TCycle* c = mark.cycle.get();
    // A tick of 0 blanks the meters: nothing counts from it or to it.
    if (!c || !c->paused || last == 0 || now == 0) return 0;
    // Up to now, or to the resume if it came after the mark; a tick before
    // `last` (more than 24 days on) leaves nothing out.
    auto span = [last](DWORD to) { return std::max<std::int32_t>(static_cast<std::int32_t>(to - last), 0); };
    std::int32_t upTo = span(now);
    if (c->resumed) {
        if (c->resumedAs <= mark.resumes) return 0;
        upTo = std::min(upTo, span(c->resume));
    }
    if (upTo == 0) return 0;
    DWORD n = (static_cast<DWORD>(upTo) - 1) / c->step;
    if (n > 0 && last + n * c->step == 0) --n;
    *step = c->step;
    return n;
}

void TLevelmeter::SetLeftFloorHandler(void (*handler)()) { leftFloorHandler = handler; }

void TLevelmeter::NoteFloor() {
    // The second bar of a mono meter is not drawn: its feeders give it one
    // level throughout (0) until the meter turns stereo, when it counts.
    bool away = false;
    for (int i = 0; i < (mono_ ? 1 : 2); ++i) {
        const Bar& bar = bars_[static_cast<size_t>(i)];
        away = away || bar.position != min_ || bar.shown != min_ || bar.peek > 0;
    }
    if (away == awayFromFloor_) return;
    if (!away) {
        ForgetAway();
        return;
    }
    awayFromFloor_ = true;
    if (metersAwayFromFloor++ == 0 && leftFloorHandler) leftFloorHandler();
}

void TLevelmeter::ForgetAway() {
    awayFromFloor_ = false;
    --metersAwayFromFloor;
}

void TLevelmeter::RedrawBars() {
    // A meter that is not on the screen (its view hidden, its strip parked
    // outside the custom view) keeps its levels and marks; its face is drawn
    // by the rebuild that shows it again.
    if (!Controller()->IsVisibleControl(this)) {
        MarkFaceChanged();
        return;
    }
    ++faceRecomputations;
    const TBitmap* image = GetDBuf();
    if (!image) return Redraw();
    const Face next = FaceOf(image);
    if (face_ == next) return;
    if (!meterVisible_ || !next.SameScale(face_)) return Redraw();
    // Only bars and marks moved: the rows of the well that differ between
    // the two faces are redrawn and pushed. Each bar of each face is laid
    // out as the zone of every row (the last fill drawn there, or none),
    // and the two are compared eight rows at a time from either end.
    const int h = image->Height();
    int top = h, bottom = 0;
    // The fills end above row 128; one beyond the rows laid out is redrawn
    // whole.
    constexpr int kRows = 128;
    std::array<std::array<std::array<int8_t, kRows>, 2>, 2> zones;  // face, bar, row
    for (auto& face : zones)
        for (auto& bar : face) bar.fill(-1);
    auto layOut = [&](const Face& face, std::array<std::array<int8_t, kRows>, 2>& bars) {
        ForEachBarFill(face, [&](int bar, int from, int to, BarZone zone) {
            from = std::clamp(from, 0, h);
            to = std::clamp(to, 0, h);
            if (to > kRows) {
                top = std::min(top, from);
                bottom = std::max(bottom, to);
                to = kRows;
            }
            if (from < to) std::fill(bars[bar].begin() + from, bars[bar].begin() + to, static_cast<int8_t>(zone));
        });
    };
    layOut(face_, zones[0]);
    layOut(next, zones[1]);
    const int rows = std::min(h, kRows);
    auto eight = [](const int8_t* p) {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    for (int bar = 0; bar < (mono_ ? 1 : 2); ++bar) {
        const int8_t* was = zones[0][static_cast<size_t>(bar)].data();
        const int8_t* is = zones[1][static_cast<size_t>(bar)].data();
        int from = 0;
        while (from + 8 <= rows && eight(was + from) == eight(is + from)) from += 8;
        while (from < rows && was[from] == is[from]) ++from;
        if (from == rows) continue;
        int to = rows;
        while (to - 8 >= from && eight(was + to - 8) == eight(is + to - 8)) to -= 8;
        while (was[to - 1] == is[to - 1]) --to;
        top = std::min(top, from);
        bottom = std::max(bottom, to);
    }
    // Faces that differ only under the peak mark (the bar's top moved within
    // the rows the mark covers) show the same pixels: nothing to draw.
    if (top >= bottom) {
        face_ = next;
        return;
    }
    redrawRows_ = {top, bottom};
    nextFace_ = &next;
    Controller()->RefreshCmpRect(Rect(kWellLeft, top, kWellRight, bottom), true);  // found visible above
    nextFace_ = nullptr;
    redrawRows_ = {0, INT_MAX};
    // Only the rows that changed go to the screen: the window copies and
    // the window system takes no pixel that stayed.
    InvalidateRect(Rect(kWellLeft, top, kWellRight, bottom));
}

void TLevelmeter::SetMin(int v) {
    if (v >= max_ || v == min_) return;
    min_ = v;
    Redraw();
    NoteFloor();
}

void TLevelmeter::SetMax(int v) {
    if (v <= min_ || v == max_) return;
    max_ = v;
    Redraw();
}

void TLevelmeter::SetMono(bool v) {
    if (v == mono_) return;
    mono_ = v;
    Redraw();
    NoteFloor();
}

void TLevelmeter::SetIsDataValue(bool v) {
    if (v == isDataValue_) return;
    isDataValue_ = v;
    Redraw();
}

void TLevelmeter::SetVisible(bool v) {
    if (v == meterVisible_) return;
    meterVisible_ = v;
    TControl::SetVisible(v);
    Redraw();
}

void TLevelmeter::SetBarPeek(int index, int v) {
    Bar& bar = bars_[index];
    if (v < min_ || v > max_ || v == bar.peek) return;
    const DWORD now = GetTickTime();
    CatchUp(now);
    bar.peek = v;
    RedrawBars();
    NoteFloor();
    NoteSet(true, now);
}

bool TLevelmeter::MoveBar(int index, int a, DWORD now) {
    Bar& bar = bars_[index];
    if (!isDataValue_) a = a < -60 ? 0 : WholeDbToValue(a);
    a = std::clamp(a, min_, max_);
    if (a >= bar.shown) bar.fallTick = now;
    if (a == bar.position) return false;
    bar.position = a;
    bar.shown = FallStep(a, bar.shown, now - bar.fallTick);
    if (MeterHoldTime(PeakHold) <= 0) {
        bar.peek = 0;
    } else if (bar.peek < bar.shown) {
        bar.peek = bar.shown;
        bar.peakTick = bar.fallTick;
    }
    return true;
}

void TLevelmeter::SetBarPosition(int index, int a) {
    const DWORD now = GetTickTime();
    CatchUp(now);
    const bool moved = MoveBar(index, a, now);
    if (moved) RedrawBars();
    NoteFloor();
    NoteSet(moved, now);
}

bool TLevelmeter::StepBar(Bar& bar, DWORD now, int hold) {
    bool changed = false;
    if (bar.fallTick != 0 && bar.fallTick <= now) {
        int next = FallStep(bar.position, bar.shown, now - bar.fallTick);
        if (next != bar.shown) {
            bar.shown = next;
            bar.fallTick = now;
            changed = true;
        }
    }
    // A held mark drops to the falling display and is held there again.
    // A mark held again where it stands changes nothing that is drawn.
    if (bar.peakTick != 0 && bar.peakTick <= now && bar.peek > 0 && now - bar.peakTick > static_cast<DWORD>(hold)) {
        changed = changed || bar.peek != bar.shown;
        bar.peek = bar.shown;
        bar.peakTick = now;
    }
    return changed;
}

bool TLevelmeter::Step(DWORD now) {
    if (now == 0) {
        for (Bar& bar : bars_) {
            bar.position = bar.shown = 0;
            bar.peek = -1;
        }
        PeakHold = 0;
        return true;
    }
    int hold = MeterHoldTime(PeakHold);
    bool changed = StepBar(bars_[0], now, hold);
    return StepBar(bars_[1], now, hold) || changed;
}

void TLevelmeter::UpdatePosition() {
    const DWORD now = GetTickTime();
    CatchUp(now);
    const bool moved = Step(now);
    if (moved) RedrawBars();
    NoteFloor();
    NoteSet(moved, now);
}

void TLevelmeter::SetLevels(int v1, int v2, int peakHold) { SetLevelsAt(v1, v2, peakHold, GetTickTime()); }

void TLevelmeter::SetLevelsAt(int v1, int v2, int peakHold, DWORD now) {
    ++levelSets;
    CatchUp(now);
    bool changed = MoveBar(0, v1, now);
    changed = MoveBar(1, v2, now) || changed;
    PeakHold = peakHold;
    changed = Step(now) || changed;
    if (changed) RedrawBars();
    NoteFloor();
    NoteSet(changed, now);
}

void TLevelmeter::CatchUp(DWORD now) {
    DWORD step = 0;
    const DWORD n = LeftOutCycles(mark_, lastSet_, now, &step);
    TRest rest;
    if (n == 0 || !Rests(&rest)) return;
    // Each left-out cycle found the levels at the shown ones (MoveBar) and
    // held again the marks where they stand.
    RestCycles(rest, lastSet_, step, n, PeakHold);
    for (int i = 0; i < 2; ++i) {
        bars_[i].fallTick = lastSet_ + n * step;
        bars_[i].peakTick = rest.peakTick[i];
    }
}

void TLevelmeter::NoteSet(bool moved, DWORD now) {
    // After NoteFloor, whose wake counts as the resume this setting follows.
    if (TRest rest; moved || !Rests(&rest)) {
        ++metersUnsettled;
        if (CyclesWait() && leftFloorHandler) leftFloorHandler();
    }
    lastSet_ = now;
    if (mark_.cycle != CurrentCycle()) mark_.cycle = CurrentCycle();
    mark_.resumes = cycleResumes;
}

bool TLevelmeter::Rests(TRest* rest) const {
    for (int i = 0; i < 2; ++i) {
        const Bar& bar = bars_[i];
        if (bar.shown != bar.position || (bar.peek > 0 && bar.peek != bar.shown)) return false;
        rest->held[i] = bar.peek > 0;
        rest->peakTick[i] = bar.peakTick;
    }
    return true;
}

void TLevelmeter::RestCycle(TRest& rest, DWORD now, int peakHold) {
    // As StepBar: a mark held where the bar stands is held there again.
    const DWORD hold = static_cast<DWORD>(MeterHoldTime(peakHold));
    for (int i = 0; i < 2; ++i) {
        DWORD& tick = rest.peakTick[i];
        if (rest.held[i] && tick != 0 && tick <= now && now - tick > hold) tick = now;
    }
}

void TLevelmeter::RestCycles(TRest& rest, DWORD from, DWORD step, DWORD n, int peakHold) {
    const DWORD hold = static_cast<DWORD>(MeterHoldTime(peakHold));
    for (int i = 0; i < 2; ++i)
        if (rest.held[i]) rest.peakTick[i] = HeldAgain(rest.peakTick[i], from, step, n, hold);
}

void TLevelmeter::EndRest(const TRest& rest, DWORD last, const TCycleMark& mark) {
    // Each left-out cycle found its level at the shown one (MoveBar).
    for (int i = 0; i < 2; ++i) {
        bars_[i].fallTick = last;
        bars_[i].peakTick = rest.peakTick[i];
    }
    lastSet_ = last;
    mark_ = mark;
}

void TRestingMeters::Begin(DWORD now, int peakHold, unsigned long long epoch) {
    // The cycles a pause left out after the last one move the kept times of
    // the resting meters on as those cycles would have.
    DWORD step = 0;
    if (const DWORD n = TLevelmeter::LeftOutCycles(mark_, lastCycle_, now, &step)) {
        for (TFed& fed : fed_)
            if (fed.rests) TLevelmeter::RestCycles(fed.rest, lastCycle_, step, n, fedPeakHold_);
        lastCycle_ += n * step;
    }
    mark_ = {};
    now_ = now;
    peakHold_ = peakHold;
    epoch_ = epoch;
    known_ = now != 0 && peakHold == fedPeakHold_ && epoch == fedEpoch_;
}

bool TRestingMeters::LeaveOut(std::size_t i, std::int64_t level, std::uint64_t key) {
    TFed& fed = fed_[i];
    if (known_ && fed.rests && fed.level == level && fed.key == key) {
        TLevelmeter::RestCycle(fed.rest, now_, peakHold_);
        fed.leftOut = true;
        return true;
    }
    if (std::exchange(fed.leftOut, false)) fed.meter->EndRest(fed.rest, lastCycle_, mark_);
    fed.level = level;
    fed.key = key;
    fed.rests = false;
    return false;
}

void TRestingMeters::Fed(std::size_t i, TLevelmeter* meter) {
    TFed& fed = fed_[i];
    fed.meter = meter;
    fed.rests = meter->Rests(&fed.rest);
}

void TRestingMeters::End() {
    fedPeakHold_ = now_ != 0 ? peakHold_ : -1;
    fedEpoch_ = epoch_;
    lastCycle_ = now_;
    mark_ = TLevelmeter::CycleMark();
}

void TRestingMeters::Forget() {
    for (TFed& fed : fed_) {
        if (std::exchange(fed.leftOut, false)) fed.meter->EndRest(fed.rest, lastCycle_, mark_);
        fed.rests = false;
    }
    fedPeakHold_ = -1;
}

namespace {

// The scale labels and the bar well, drawn as the meter face asks.
void DrawScale(TCanvas* c, TColor colour, bool mono, int w, int h) {
    c->Brush()->SetColor(colour);
    c->FillRect(Rect(0, 0, w, h));
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(6);
    c->Font()->SetColor(clSilver);
    c->Pen()->SetColor(clSilver);
    c->Pen()->SetWidth(1);
    c->Pen()->SetStyle(psSolid);
    struct Label {
        int y;
        const char* text;
    };
    for (Label l : {Label{15, "PK"}, Label{25, "12"}, Label{37, " 6"}, Label{49, " 0"}, Label{61, " 6"},
                    Label{73, "12"}, Label{93, "24"}, Label{113, "48"}})
        c->TextOut(0, l.y, l.text);
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    c->Rectangle(11, 18, mono ? 17 : 18, 127);
}

// The scale is the same on every meter of a colour and size, and text is
// slow to draw: it is drawn once into a picture that every redraw copies.
const QImage& ScaleLayer(TColor colour, bool mono, int w, int h) {
    struct Entry {
        TColor colour;
        bool mono;
        int w, h;
        QImage image;
    };
    static std::vector<Entry> layers;
    for (const Entry& e : layers)
        if (e.colour == colour && e.mono == mono && e.w == w && e.h == h) return e.image;
    TBitmap b(w, h);
    DrawScale(b.Canvas(), colour, mono, w, h);
    if (layers.size() >= 16) layers.erase(layers.begin());
    layers.push_back({colour, mono, w, h, b.Image()});
    return layers.back().image;
}

// The pixels of an image, written in place: rows of 32-bit pixels.
struct Pixels {
    QRgb* first;
    int stride;  // pixels per row
    int w, h;
    int clipTop = 0, clipBottom = INT_MAX;  // the rows a fill may write
    // Fills a rectangle (right and bottom edges outside).
    void Fill(TRect r, QRgb colour) const {
        r.Left = std::max(r.Left, 0);
        r.Top = std::max(r.Top, std::max(clipTop, 0));
        r.Right = std::min(r.Right, w);
        r.Bottom = std::min(r.Bottom, std::min(clipBottom, h));
        if (r.Right <= r.Left) return;
        for (int y = r.Top; y < r.Bottom; ++y)
            std::fill(first + y * stride + r.Left, first + y * stride + r.Right, colour);
    }
};

Pixels PixelsOf(TBitmap* image) {
    auto* first = static_cast<QRgb*>(image->ScanLine(0));
    const QImage& q = image->Image();
    return {first, static_cast<int>(q.bytesPerLine() / sizeof(QRgb)), q.width(), q.height()};
}

}  // namespace

void TLevelmeter::MakeCmpImg() {
    TBitmap* image = GetDBuf();
    if (!image || image->Empty()) return;
    const Pixels px = PixelsOf(image);
    if (!meterVisible_) {
        px.Fill(Rect(0, 0, px.w, px.h), ToQColor(Color()).rgb());
        face_ = Face();
        return;
    }
    // The scale around the well is the same as last time unless the image
    // or the face changed; then the whole picture is copied.
    const QImage& layer = ScaleLayer(Color(), mono_, px.w, px.h);
    const Face face = nextFace_ ? *nextFace_ : FaceOf(image);
    const bool whole = !face.SameScale(face_);
    const int x0 = whole ? 0 : std::min(kWellLeft, px.w), x1 = whole ? px.w : std::min(kWellRight, px.w);
    // A move of the bars renews only the rows it touched (RedrawBars).
    const int y0 = whole ? 0 : std::clamp(redrawRows_.first, 0, px.h);
    const int y1 = whole ? px.h : std::clamp(redrawRows_.second, y0, px.h);
    const auto* from = reinterpret_cast<const QRgb*>(layer.constBits());
    const int fromStride = static_cast<int>(layer.bytesPerLine() / sizeof(QRgb));
    for (int y = y0; y < y1; ++y)
        std::memcpy(px.first + y * px.stride + x0, from + y * fromStride + x0,
                    static_cast<size_t>(x1 - x0) * sizeof(QRgb));
    face_ = face;
    const Pixels rows{px.first, px.stride, px.w, px.h, y0, y1};

    static const QRgb colours[] = {ToQColor(kZoneGreen).rgb(), ToQColor(kZoneYellow).rgb(), ToQColor(kZoneRed).rgb(),
                                   qRgb(255, 255, 255)};
    ForEachBarFill(face, [&](int bar, int top, int bottom, BarZone zone) {
        const int left = bar == 0 ? 12 : 15;
        const int right = bar == 0 ? (mono_ ? 16 : 14) : 17;
        rows.Fill(Rect(left, top, right, bottom), colours[static_cast<int>(zone)]);
    });
}

template <class Fill>
void TLevelmeter::ForEachBarFill(const Face& face, Fill fill) const {
    const bool wide = simpleMode_ == 3;
    for (int i = 0; i < (mono_ ? 1 : 2); ++i) {
        // Bar 1 of the HV470 drawing is one pixel taller than bar 2.
        const int base = wide && i == 0 ? 125 : 126;
        const int greenBottom = wide && i == 1 ? 125 : 126;
        const int s = face.bars[2 * i];
        const int g = greenCount_, y = yellowCount_;
        if (s > y) {
            fill(i, base - g, 126, BarZone::Green);
            fill(i, base - y, 126 - g, BarZone::Yellow);
            fill(i, base - s, 126 - y, BarZone::Red);
        } else if (s > g) {
            fill(i, base - g, 126, BarZone::Green);
            fill(i, base - s, 126 - g, BarZone::Yellow);
        } else if (s >= 1) {
            fill(i, base - s, greenBottom, BarZone::Green);
        }
        if (const int p = face.bars[2 * i + 1]; p >= 0) fill(i, base - p, 128 - p, BarZone::Mark);
    }
}

TLevelmeter::Face TLevelmeter::FaceOf(const TBitmap* image) const {
    Face face{image, image->Width(), image->Height(), Color(), mono_};
    auto segments = [&](int v) { return simpleMode_ == 3 ? MeterValueToSegment2(v) : MeterValueToSegment(v); };
    for (int i = 0; i < (mono_ ? 1 : 2); ++i) {
        face.bars[2 * i] = segments(bars_[i].shown);
        face.bars[2 * i + 1] = bars_[i].peek > 0 ? segments(bars_[i].peek) : -1;
    }
    return face;
}

void TLevelmeter::CreateCmpImg() {
    face_ = Face();
    THvGraphicControl::CreateCmpImg();
}

void TLevelmeter::DeleteCmpImg() {
    face_ = Face();
    THvGraphicControl::DeleteCmpImg();
}

void TLevelmeter::Paint() {
    FuncTracer trace("TLevelmeter::Paint");
    THvGraphicControl::Paint();
}
