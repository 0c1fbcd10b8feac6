// The segmented signal-level meter of a channel strip: one wide bar (mono) or
// two narrow ones (stereo) of one-pixel segments in green, yellow and red,
// falling at 20 dB per 1700 ms, with an optional peak mark held for two
// seconds or until reset, and a dB scale beside the bars.
//
// The meter owns no timer: its owner sets the positions and the peak-hold
// type on every meter cycle and calls UpdatePosition; the animation reads
// only the tick time stamped into the tree (GetTickTime), and a tick time of
// 0 blanks the meter.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Hvgraphiccontrol.h"

// Meter values are linear: 32767 is +20 dB, 3277 is 0 dB; the HV470 scale
// reaches 51929 (+24 dB).
constexpr int kMeterTop = 32767;
constexpr int kMeterTop2 = 51929;

// 20 x log10(v / 32767) + 20; 0 (and below) gives -90.
double MeterValueToDb(int v);
// 32767 x 10^((x - 20) / 20) with x at most 24, truncated; 0 when that fails.
int MeterDbToValue(double x);
// Peak hold time of a hold type: 1 two seconds, 2 until reset, others none.
int MeterHoldTime(int type);

// One segment row: the lowest value that lights it and its colour.
struct TMeterSegment {
    int threshold;
    TColor color;
};
// The 107 rows of the 0..32767 scale and the 119 rows of the 0..51929 scale,
// top segment first.
const std::array<TMeterSegment, 107>& MeterSegments();
const std::array<TMeterSegment, 119>& MeterSegments2();

// Lit segments for a value: 0 outside the scale.
int MeterValueToSegment(int v);
int MeterValueToSegment2(int v);
// Segments from the bottom up to the top of the green and of the yellow zone.
int MeterGreenSegments();
int MeterGreenSegments2();
int MeterYellowSegments();
int MeterYellowSegments2();
TColor MeterRedColor();
TColor MeterYellowColor();
TColor MeterGreenColor();

class TLevelmeter : public THvGraphicControl {
public:
    // The 0..32767 scale.
    explicit TLevelmeter(TComponent* owner);
    // The 0..51929 scale, whatever the byte; SimpleMode 3 draws 119 segments.
    TLevelmeter(TComponent* owner, unsigned char simpleMode);
    ~TLevelmeter() override;

    void MakeCmpImg() override;

    int Min() const { return min_; }
    void SetMin(int v);
    int Max() const { return max_; }
    void SetMax(int v);
    int Position() const { return bars_[0].position; }
    // A dB integer (or, with IsDataValue, a meter value) for bar 1.
    void SetPosition(int v) { SetBarPosition(0, v); }
    int Position2() const { return bars_[1].position; }
    void SetPosition2(int v) { SetBarPosition(1, v); }
    int Peek() const { return bars_[0].peek; }
    void SetPeek(int v) { SetBarPeek(0, v); }
    int Peek2() const { return bars_[1].peek; }
    void SetPeek2(int v) { SetBarPeek(1, v); }
    // Peak hold type; a plain field (no redraw).
    int PeakHold = 0;
    bool Mono() const { return mono_; }
    void SetMono(bool v);
    bool IsDataValue() const { return isDataValue_; }
    void SetIsDataValue(bool v);
    // False draws only the background; also shows or hides the control.
    bool MeterVisible() const { return meterVisible_; }
    void SetVisible(bool v);
    unsigned char SimpleMode() const { return simpleMode_; }
    // The level bar 1 (0) or bar 2 (1) shows now.
    int ShownLevel(int bar) const { return bars_[bar & 1].shown; }

    // One animation step at the current tick time.
    void UpdatePosition();
    // A whole meter cycle at once, as SetPosition(v1), SetPosition2(v2),
    // PeakHold = peakHold and UpdatePosition in turn do, read at one tick
    // time and drawn once: what the cycle changes is drawn when it is
    // done, not after each of its steps.
    void SetLevels(int v1, int v2, int peakHold);
    // The same cycle at tick `now`, which is what GetTickTime answers: a
    // feeder of a view's meters reads the view's tick once for the cycle
    // (nothing stamps the controls inside a view), and each meter is spared
    // the read up its own tree.
    void SetLevelsAt(int v1, int v2, int peakHold, DWORD now);

    // A meter whose bars stand at the levels last set, with no mark above
    // them, shows the same after every further SetLevels of those levels:
    // such a cycle only moves the times its fall and its held marks count
    // from. A feeder may leave the meter out of those cycles, keep the
    // times itself, and give them back before it sets anything again; the
    // meter then goes on as if it had had every cycle.
    struct TRest {
        DWORD peakTick[2] = {};
        bool held[2] = {};
    };
    // True, with the times in `rest`, while the meter rests so.
    bool Rests(TRest* rest) const;
    // What one left-out cycle at `now` does to the times.
    static void RestCycle(TRest& rest, DWORD now, int peakHold);
    // What `n` left-out cycles at from + step, from + 2 x step, ... do to the
    // times, as RestCycle at each of them does (ticks wrap as DWORDs do),
    // worked out without a step per cycle.
    static void RestCycles(TRest& rest, DWORD from, DWORD step, DWORD n, int peakHold);

    // The paint cycles, as the main window runs them online (UI thread).
    // A cycle that feeds the meters starts with BeginCycle. CycleRests is
    // true while every meter set since rests (Rests) and none moved: the
    // next cycles would draw nothing different, and they may wait
    // (PauseCycles, with the paint interval) until something starts them
    // again (ResumeCycles, with the tick). Then each meter fed in the last
    // cycle goes on, at its next setting, as if it had had a cycle every
    // interval after that one until the resume (its fall and its held marks
    // count from the last of them); a meter not fed in that cycle (a hidden
    // view's) is not changed. A meter that moves while the cycles wait
    // calls the left-floor handler, as one leaving the floor does.
    struct TCycle;
    // Where a meter, or a feeder keeping a meter's times, stands in those
    // cycles: the cycle it was fed in and how often the cycles had resumed
    // by then.
    struct TCycleMark {
        std::shared_ptr<const TCycle> cycle;
        unsigned long long resumes = 0;
    };
    static void BeginCycle();
    static bool CycleRests();
    static void PauseCycles(DWORD interval);
    static void ResumeCycles(DWORD now);
    // True between PauseCycles and ResumeCycles.
    static bool CyclesWait();
    static TCycleMark CycleMark();
    // The cycles left out after a feeder's cycle at tick `last` (marked
    // `mark`) up to `now` or the resume, whichever came first: their count,
    // and in `step` their interval; 0 when no pause followed that cycle.
    // The count ends before a last cycle that would fall on tick 0 (which
    // blanks); tick 0 holds no mark again, so one earlier changes nothing.
    static DWORD LeftOutCycles(const TCycleMark& mark, DWORD last, DWORD now, DWORD* step);

    // The times back into the meter; `last` is the last left-out cycle's,
    // `mark` where the feeder stood then (the cycles left out after it are
    // caught up at the meter's next setting).
    void EndRest(const TRest& rest, DWORD last, const TCycleMark& mark);

    // For checks: how often a meter worked out what it shows anew after a
    // level or mark moved (UI thread, all meters together).
    static unsigned long long Recomputations();
    // For checks: how often a meter was given its levels (SetLevels).
    static unsigned long long LevelSets();

    // True while every meter there is, shown or not, stands at the bottom
    // of its scale with no mark: a meter cycle that gives them silence
    // draws nothing, and a cycle after any number left out goes on exactly
    // as after one (a rise counts from its own tick, a mark is set anew), so
    // the cycles may wait for something to arrive (UI thread).
    static bool AllAtFloor();
    // Called (UI thread) when the first meter leaves the bottom of its
    // scale, and when a meter moves while the cycles wait (PauseCycles), so
    // that whoever let the cycles wait can start them again.
    static void SetLeftFloorHandler(void (*handler)());

    // A new or freed image holds no face yet.
    void CreateCmpImg() override;
    void DeleteCmpImg() override;

protected:
    void Paint() override;
    void ColorChanged() override { Redraw(); }

private:
    struct Bar {
        int position = 0;
        int shown = 0;
        int peek = -1;
        DWORD fallTick = 0;
        DWORD peakTick = 0;
    };
    void Init(int max, unsigned char simpleMode);
    void Redraw();
    // Redraws after a change of level or mark, unless the image already
    // shows the same segments and marks.
    void RedrawBars();
    void SetBarPosition(int bar, int v);
    // The new position of a bar at tick `now`; true when it moved.
    bool MoveBar(int bar, int v, DWORD now);
    void SetBarPeek(int bar, int v);
    bool StepBar(Bar& bar, DWORD now, int hold);
    // Counts the meter in or out of those away from the floor (AllAtFloor)
    // after anything moved its bars, marks or scale.
    void NoteFloor();
    void ForgetAway();
    bool awayFromFloor_ = false;
    // The cycles left out after the last setting, caught up before the next
    // (see PauseCycles); then the meter counts itself among those that moved
    // or do not rest, and marks where it stands.
    void CatchUp(DWORD now);
    void NoteSet(bool moved, DWORD now);
    TCycleMark mark_;
    DWORD lastSet_ = 0;
    // The animation step at tick `now`; true when something drawn moved
    // (a tick of 0 blanks the bars and marks).
    bool Step(DWORD now);

    int min_ = 0;
    int max_ = kMeterTop;
    bool mono_ = true;
    bool isDataValue_ = false;
    bool meterVisible_ = true;
    unsigned char simpleMode_ = 1;
    int greenCount_ = 0;
    int yellowCount_ = 0;
    std::array<Bar, 2> bars_;
    // What the image shows: the face outside the bar well, so that a redraw
    // of the same face only renews the well, and the lit segments and mark
    // rows of the bars (-1: none), so that a change of level within one
    // segment redraws nothing.
    struct Face {
        const TBitmap* image = nullptr;
        int w = 0, h = 0;
        TColor colour = clNone;
        bool mono = false;
        std::array<int, 4> bars{-1, -1, -1, -1};  // bar 1, mark 1, bar 2, mark 2
        bool SameScale(const Face& o) const {
            return image == o.image && w == o.w && h == o.h && colour == o.colour && mono == o.mono;
        }
        bool operator==(const Face&) const = default;
    } face_;
    Face FaceOf(const TBitmap* image) const;
    enum class BarZone : BYTE { Green, Yellow, Red, Mark };
    // Calls fill(bar, top row, end row, zone) for each part of the bars and
    // marks of a face, in drawing order.
    template <class Fill>
    void ForEachBarFill(const Face& face, Fill fill) const;
    // The rows of the well the next face drawing renews when the scale stays
    // (all but while RedrawBars pushes a move of the bars).
    std::pair<int, int> redrawRows_{0, INT_MAX};
    // The face RedrawBars has worked out for the drawing it asks for.
    const Face* nextFace_ = nullptr;
};

// The meters of one view, fed together each meter cycle, each left out of
// the cycles in which it rests (TLevelmeter::Rests) and would be given what
// it was given last: on most cycles nothing arrived. A feeder starts each
// cycle with Begin, asks LeaveOut for each meter, sets a meter not left out
// and tells Fed, and ends with End. Anything else that sets a meter, or
// changes what its level comes from, calls Forget first: the meters left
// out get their times back and the next cycle feeds every meter.
class TRestingMeters {
public:
    explicit TRestingMeters(std::size_t count) : fed_(count) {}
    // A cycle at tick `now` with the peak hold; `epoch` changes whenever
    // something beside the levels the feeder passes alters what its meters
    // would show (a tick of 0, a new hold or a new epoch feeds them all).
    void Begin(DWORD now, int peakHold, unsigned long long epoch = 0);
    // True when meter i is left out of this cycle: it rests and `level` and
    // `key` are what it was given last. Otherwise its times are back in it
    // and the feeder sets it.
    bool LeaveOut(std::size_t i, std::int64_t level, std::uint64_t key);
    // Meter i was set; `level` and `key` are those LeaveOut was asked with.
    void Fed(std::size_t i, TLevelmeter* meter);
    void End();
    void Forget();

private:
    struct TFed {
        TLevelmeter* meter = nullptr;
        bool rests = false;
        bool leftOut = false;
        std::int64_t level = 0;
        std::uint64_t key = 0;
        TLevelmeter::TRest rest;
    };
    std::vector<TFed> fed_;
    DWORD now_ = 0;
    int peakHold_ = 0;
    unsigned long long epoch_ = 0;
    bool known_ = false;
    int fedPeakHold_ = -1;
    unsigned long long fedEpoch_ = 0;
    DWORD lastCycle_ = 0;
    // Where the last cycle stood: the cycles a pause left out after it are
    // caught up at the next Begin.
    TLevelmeter::TCycleMark mark_;
};
