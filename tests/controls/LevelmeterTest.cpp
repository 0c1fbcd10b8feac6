// The level meter: value conversions, the segment tables, the falling display
// and the peak hold driven by the tick time only, and the bars on pixels.
#include <gtest/gtest.h>

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "Levelmeter.h"

namespace {

class MeterTest : public hvtest::BoardTest {
protected:
    TLevelmeter* Make(bool hv470, bool dataValues) {
        TLevelmeter* m = hv470 ? new TLevelmeter(form, 3) : new TLevelmeter(form);
        m->SetIsDataValue(dataValues);
        return Place(m, 20, 20);
    }
    void Tick(DWORD t) { board->SetTickTime(t); }
    // The rows of column x of the meter that have the colour.
    static std::vector<int> RowsOf(TLevelmeter* m, int x, TColor colour) {
        std::vector<int> rows;
        for (int y = 0; y < m->Height(); ++y)
            if (hvtest::PixelOf(m, x, y) == colour) rows.push_back(y);
        return rows;
    }
    static std::pair<int, int> Span(const std::vector<int>& rows) {
        return rows.empty() ? std::pair(-1, -1) : std::pair(rows.front(), rows.back());
    }
};

// A strip that writes down the rectangles its children invalidate.
class CountingStrip : public hvtest::Board {
public:
    using hvtest::Board::Board;
    void InvalidateRect(TRect r) override {
        invalidated.push_back(r);
        Board::InvalidateRect(r);
    }
    std::vector<TRect> invalidated;
};

// A view that writes down the clip box of each of its paints.
class PaintLogBoard : public hvtest::Board {
public:
    using hvtest::Board::Board;
    std::vector<TRect> clips;

protected:
    void Paint() override {
        clips.push_back(Canvas()->ClipRect());
        Board::Paint();
    }
};

}  // namespace

TEST(MeterValues, DecibelsAndValuesConvertBothWays) {
    EXPECT_DOUBLE_EQ(MeterValueToDb(32767), 20.0);
    EXPECT_NEAR(MeterValueToDb(3277), 0.0, 0.001);
    EXPECT_EQ(MeterValueToDb(0), -90.0);
    EXPECT_EQ(MeterDbToValue(0), 3276);  // 3276.7 truncated
    EXPECT_EQ(MeterDbToValue(20), 32767);
    EXPECT_EQ(MeterDbToValue(24), 51932);
    EXPECT_EQ(MeterDbToValue(30), 51932);  // clipped at +24 dB
    EXPECT_EQ(MeterHoldTime(0), 0);
    EXPECT_EQ(MeterHoldTime(1), 2000);
    EXPECT_EQ(MeterHoldTime(2), INT_MAX);
    EXPECT_EQ(MeterHoldTime(3), 0);
}

TEST(MeterValues, SegmentTablesHaveTheirThresholdsAndZones) {
    const auto& t = MeterSegments();
    struct Row {
        int index, threshold;
    };
    for (Row r : {Row{0, 26028}, Row{36, 3277}, Row{37, 3094}, Row{76, 328}, Row{77, 293}, Row{97, 27}, Row{106, 4}})
        EXPECT_EQ(t[r.index].threshold, r.threshold) << r.index;
    for (size_t i = 1; i < t.size(); ++i) EXPECT_LT(t[i].threshold, t[i - 1].threshold) << i;
    const auto& t2 = MeterSegments2();
    EXPECT_EQ(t2[0].threshold, 51929);
    EXPECT_EQ(t2[8].threshold, 32767);
    EXPECT_EQ(t2[11].threshold, 27570);
    for (size_t i = 12; i < t2.size(); ++i) EXPECT_EQ(t2[i].threshold, t[i - 12].threshold);
    EXPECT_EQ(MeterGreenSegments(), 70);
    EXPECT_EQ(MeterGreenSegments2(), 70);
    EXPECT_EQ(MeterYellowSegments(), 104);
    EXPECT_EQ(MeterYellowSegments2(), 104);
    EXPECT_EQ(t[2].color, MeterRedColor());
    EXPECT_EQ(t[3].color, MeterYellowColor());
    EXPECT_EQ(t[37].color, MeterGreenColor());
    EXPECT_EQ(t2[14].color, MeterRedColor());
    EXPECT_EQ(t2[15].color, MeterYellowColor());
    EXPECT_EQ(MeterGreenColor(), static_cast<TColor>(RGB(34, 177, 76)));
}

TEST(MeterValues, SegmentCountsLightTheSegmentAboveBetweenRows) {
    struct Case {
        int value, segments;
    };
    for (Case c : {Case{3277, 71}, Case{3276, 71}, Case{3094, 70}, Case{0, 0}, Case{4, 1}, Case{3, 0}, Case{32767, 107},
                   Case{26028, 107}, Case{32768, 0}, Case{-1, 0}})
        EXPECT_EQ(MeterValueToSegment(c.value), c.segments) << c.value;
    EXPECT_EQ(MeterValueToSegment2(51929), 119);
    EXPECT_EQ(MeterValueToSegment2(51930), 0);
    EXPECT_EQ(MeterValueToSegment2(32767), 111);
}

TEST_F(MeterTest, DecibelPositionsBecomeMeterValues) {
    TLevelmeter* m = Make(true, false);
    Tick(100);
    m->SetPosition(-61);
    EXPECT_EQ(m->Position(), 0);
    m->SetPosition(0);
    EXPECT_EQ(m->Position(), 3276);
    m->SetPosition(20);
    EXPECT_EQ(m->Position(), 32767);
    m->SetPosition(30);
    EXPECT_EQ(m->Position(), 51929);  // +24 dB, clamped to Max
    // Every whole decibel a strip sets is the conversion's value.
    for (int db = 30; db >= -60; --db) {
        m->SetPosition(db);
        EXPECT_EQ(m->Position(), std::min(MeterDbToValue(db), kMeterTop2)) << db;
    }
    TLevelmeter* old = Make(false, false);
    old->SetPosition(24);
    EXPECT_EQ(old->Position(), 32767);
}

TEST_F(MeterTest, FallsTwentyDecibelsPer1700MsInBothSteps) {
    TLevelmeter* m = Make(false, true);
    Tick(1000);
    m->SetPosition(32767);
    m->UpdatePosition();
    EXPECT_EQ(m->ShownLevel(0), 32767);
    Tick(1100);
    m->SetPosition(0);
    EXPECT_EQ(m->ShownLevel(0), 28616);  // 20 - 20 x 100 / 1700 dB
    m->UpdatePosition();
    EXPECT_EQ(m->ShownLevel(0), MeterDbToValue(MeterValueToDb(28616) - 20.0 * 100 / 1700));
    // A rise is shown at once.
    Tick(1150);
    m->SetPosition(30000);
    EXPECT_EQ(m->ShownLevel(0), 30000);
    // With no time passed since the last step, nothing falls.
    m->UpdatePosition();
    EXPECT_EQ(m->ShownLevel(0), 30000);
}

// Every meter counts itself away from the floor while a drawn bar stands
// above the bottom of its scale or a mark shows; the first to leave the
// floor calls the handler once.
TEST_F(MeterTest, MetersAwayFromTheFloorAreCountedUntilTheyAreBackOrGone) {
    static int leftFloor = 0;
    leftFloor = 0;
    TLevelmeter::SetLeftFloorHandler([] { ++leftFloor; });
    TLevelmeter* m = Make(false, true);
    TLevelmeter* other = Make(false, true);
    ASSERT_TRUE(TLevelmeter::AllAtFloor());
    struct Step {
        const char* what;
        void (*act)(TLevelmeter*);
        bool atFloor;
    };
    const Step steps[] = {
        {"a rise", [](TLevelmeter* x) { x->SetLevelsAt(20000, 0, 1, 1000); }, false},
        {"falling", [](TLevelmeter* x) { x->SetLevelsAt(0, 0, 1, 1100); }, false},
        {"fallen, the mark held until reset", [](TLevelmeter* x) { x->SetLevelsAt(0, 0, 2, 20000); }, false},
        {"the mark dropped after two seconds", [](TLevelmeter* x) { x->SetLevelsAt(0, 0, 1, 20100); }, true},
        {"the hidden second bar of a mono meter", [](TLevelmeter* x) { x->SetLevelsAt(0, 3276, 0, 20150); }, true},
        {"the same bar once stereo", [](TLevelmeter* x) { x->SetMono(false); }, false},
        {"mono again", [](TLevelmeter* x) { x->SetMono(true); }, true},
        {"a tick of 0 blanks",
         [](TLevelmeter* x) {
             x->SetLevelsAt(20000, 0, 2, 20200);
             x->SetLevelsAt(0, 0, 2, 0);
         },
         true},
    };
    for (const Step& step : steps) {
        step.act(m);
        EXPECT_EQ(TLevelmeter::AllAtFloor(), step.atFloor) << step.what;
    }
    EXPECT_EQ(leftFloor, 3) << "once on each leave of the floor";
    // Two away: one back is not enough; one freed while away leaves the count.
    m->SetLevelsAt(20000, 0, 0, 21000);
    other->SetLevelsAt(20000, 0, 0, 21000);
    m->SetLevelsAt(0, 0, 0, 40000);
    EXPECT_FALSE(TLevelmeter::AllAtFloor());
    delete other;
    EXPECT_TRUE(TLevelmeter::AllAtFloor());
    TLevelmeter::SetLeftFloorHandler(nullptr);
}

TEST_F(MeterTest, PeakIsHeldForJustOverTwoSecondsThenFollowsTheDisplay) {
    TLevelmeter* m = Make(false, true);
    Tick(1000);
    m->PeakHold = 1;
    m->SetPosition(26028);  // +18 dB
    EXPECT_EQ(m->Peek(), 26028);
    Tick(1100);
    m->SetPosition(3277);
    m->UpdatePosition();
    EXPECT_EQ(m->Peek(), 26028);
    // The mark is the white two-pixel mark at the top of 107 segments.
    EXPECT_EQ(hvtest::PixelOf(m, 13, 19), clWhite);
    EXPECT_EQ(hvtest::PixelOf(m, 13, 20), clWhite);
    for (DWORD t : {1500u, 2500u, 3000u}) {
        Tick(t);
        m->UpdatePosition();
        EXPECT_EQ(m->Peek(), 26028) << t;
    }
    Tick(3001);
    m->UpdatePosition();
    EXPECT_EQ(m->Peek(), m->ShownLevel(0));
    EXPECT_LT(m->Peek(), 26028);
    int held = m->Peek();
    Tick(4000);
    m->UpdatePosition();
    EXPECT_EQ(m->Peek(), held);  // held again from 3001

    // No hold type: the mark is cleared by the next position.
    m->PeakHold = 0;
    m->SetPosition(100);
    EXPECT_EQ(m->Peek(), 0);
}

TEST_F(MeterTest, HoldUntilResetAndATickOfZeroBlanks) {
    TLevelmeter* m = Make(true, true);
    m->SetMono(false);
    Tick(500);
    m->PeakHold = 2;
    m->SetPosition(40000);
    m->SetPosition2(20000);
    Tick(100000);
    m->SetPosition(10);
    m->SetPosition2(10);
    m->UpdatePosition();
    EXPECT_EQ(m->Peek(), 40000);
    EXPECT_EQ(m->Peek2(), 20000);
    Tick(0);
    m->UpdatePosition();
    EXPECT_EQ(m->Position(), 0);
    EXPECT_EQ(m->Position2(), 0);
    EXPECT_EQ(m->ShownLevel(0), 0);
    EXPECT_EQ(m->ShownLevel(1), 0);
    EXPECT_EQ(m->Peek(), -1);
    EXPECT_EQ(m->Peek2(), -1);
    EXPECT_EQ(m->PeakHold, 0);
    EXPECT_TRUE(RowsOf(m, 13, MeterGreenColor()).empty());
}

TEST_F(MeterTest, MonoBarHeightsAndZonesOnPixels) {
    TLevelmeter* m = Make(false, true);
    Tick(10);
    m->SetPosition(3277);  // 0 dB: 71 segments
    EXPECT_EQ(Span(RowsOf(m, 12, MeterGreenColor())), std::pair(56, 125));
    EXPECT_EQ(Span(RowsOf(m, 15, MeterYellowColor())), std::pair(55, 55));
    EXPECT_EQ(hvtest::PixelOf(m, 12, 54), clBlack);  // the well above the bar
    EXPECT_EQ(hvtest::PixelOf(m, 16, 80), clBlack);  // the well beside it (bar x 12 to 15)
    EXPECT_EQ(hvtest::PixelOf(m, 11, 80), clBlack);
    m->SetPosition(32767);  // all 107: red from 19
    EXPECT_EQ(Span(RowsOf(m, 14, MeterRedColor())), std::pair(19, 21));
    EXPECT_EQ(Span(RowsOf(m, 14, MeterYellowColor())), std::pair(22, 55));
    // A fall is animated; blank the meter so that the next values show at once.
    Tick(0);
    m->UpdatePosition();
    Tick(20);
    m->SetPosition(300);  // between -21 and -20 dB: the segment above lights too, 31 in all
    EXPECT_EQ(Span(RowsOf(m, 12, MeterGreenColor())), std::pair(95, 125));
    Tick(0);
    m->UpdatePosition();
    Tick(30);
    m->SetPosition(293);  // -21 dB exactly: 30 segments
    EXPECT_EQ(Span(RowsOf(m, 12, MeterGreenColor())), std::pair(96, 125));
    // The background is the meter's colour; hidden, nothing but it.
    m->SetColor(RGB(37, 37, 35));
    EXPECT_EQ(hvtest::PixelOf(m, 19, 5), static_cast<TColor>(RGB(37, 37, 35)));
    m->SetVisible(false);
    m->SetVisible(true);
    m->SetVisible(false);
    EXPECT_FALSE(m->Visible());
}

TEST_F(MeterTest, Hv470DrawingHas119SegmentsAndATallerFirstBar) {
    TLevelmeter* m = Make(true, true);
    m->SetMono(false);
    Tick(10);
    m->SetPosition(51929);
    m->SetPosition2(51929);
    // Bar 1 (x 12, 13) from y 6; bar 2 (x 15, 16) one pixel lower.
    EXPECT_EQ(Span(RowsOf(m, 12, MeterRedColor())), std::pair(6, 21));
    EXPECT_EQ(Span(RowsOf(m, 15, MeterRedColor())), std::pair(7, 21));
    EXPECT_EQ(Span(RowsOf(m, 13, MeterYellowColor())), std::pair(22, 55));
    EXPECT_EQ(Span(RowsOf(m, 13, MeterGreenColor())), std::pair(56, 125));
    EXPECT_EQ(hvtest::PixelOf(m, 14, 60), clBlack);  // between the stereo bars
    EXPECT_EQ(hvtest::PixelOf(m, 17, 60), clBlack);
    // Peak marks: three pixels over bar 1, two over bar 2.
    Tick(0);
    m->UpdatePosition();
    Tick(20);
    m->PeakHold = 2;
    m->SetPosition(3277);
    m->SetPosition2(3277);
    // 0 dB is 71 segments: bar 1's mark from 54, bar 2's from 55.
    EXPECT_EQ(Span(RowsOf(m, 12, clWhite)), std::pair(54, 56));
    EXPECT_EQ(Span(RowsOf(m, 16, clWhite)), std::pair(55, 56));
    EXPECT_EQ(hvtest::PixelOf(m, 12, 57), MeterGreenColor());
}

TEST_F(MeterTest, AncestorsHoldWhatAFullRebuildWouldDraw) {
    // A meter inside a strip inside the board: a move of the bars renews and
    // pushes only the rows it touched; after every step of rises, falls,
    // marks and blanking, of either scale, mono and stereo, the board's
    // image must equal a rebuild of all.
    struct Case {
        bool hv470, mono;
        int hold;
    } cases[] = {{true, true, 1}, {true, false, 1}, {false, true, 2}, {false, false, 0}};
    for (const Case& c : cases) {
        auto* strip = new hvtest::Board(form, RGB(52, 52, 49));
        strip->SetBounds(30, 40, 44, 174);
        strip->SetParent(board);
        auto* m = c.hv470 ? new TLevelmeter(form, 3) : new TLevelmeter(form);
        m->SetBounds(0, 16, 20, 142);
        m->SetParent(strip);
        m->SetMono(c.mono);
        board->GetCmpImg(nullptr, nullptr);
        Tick(1000);
        const int steps[][2] = {{-10, -40}, {6, 0}, {-30, 10}, {-30, 10}, {20, -60}, {-61, -5}, {-20, -20}, {0, 30}};
        int n = 0;
        for (const auto& s : steps) {
            Tick(board->GetTickTime() + (n % 3 == 2 ? 900 : 50));  // now and then a long fall
            m->SetPosition(s[0]);
            m->SetPosition2(s[1]);
            m->PeakHold = c.hold;
            m->UpdatePosition();
            const QImage pushed = board->GetDBuf()->Image().copy();
            board->GetCmpImg(nullptr, nullptr);
            ASSERT_EQ(pushed, board->GetDBuf()->Image()) << "scale " << c.hv470 << " mono " << c.mono << " step " << n;
            ++n;
        }
        Tick(0);  // blanks
        m->UpdatePosition();
        const QImage pushed = board->GetDBuf()->Image().copy();
        board->GetCmpImg(nullptr, nullptr);
        ASSERT_EQ(pushed, board->GetDBuf()->Image()) << "blanked";
        delete strip;
    }
    TLevelmeter* m = Make(true, false);
    Tick(2000);
    m->SetPosition(-10);
    m->UpdatePosition();
    const QImage pushed = board->GetDBuf()->Image().copy();
    // Redraws renew only the bar well; a new image gets the whole face again.
    QImage renewed = m->GetDBuf()->Image().copy();
    m->DeleteCmpImg();
    m->CreateCmpImg();
    m->RefreshCmpImg(nullptr);
    EXPECT_EQ(renewed, m->GetDBuf()->Image());
    EXPECT_EQ(QColorToColor(pushed.pixel(20 + 13, 20 + 100)), MeterGreenColor());
}

TEST_F(MeterTest, EveryLevelUpAndDownRenewsTheRowsAFullRedrawChanges) {
    // A move of the bars or marks renews only the rows whose zone changes.
    // Each scale, mono and stereo, walks up every level from below the scale
    // to its top and down again in steps of 3 dB (now and then a long fall,
    // marks held and dropping): after each step the board's image is that of
    // a full redraw of the meter.
    struct Case {
        bool hv470, mono;
        int hold;
    } cases[] = {{true, true, 1}, {true, false, 2}, {false, true, 1}, {false, false, 0}};
    std::vector<std::pair<int, int>> steps;
    for (int db = -61; db <= 24; ++db) steps.push_back({db, -37 - db});
    for (int db = 24; db >= -61; db -= 3) steps.push_back({db, db / 2});
    for (const Case& c : cases) {
        auto* strip = new hvtest::Board(form, RGB(52, 52, 49));
        strip->SetBounds(30, 40, 44, 174);
        strip->SetParent(board);
        auto* m = c.hv470 ? new TLevelmeter(form, 3) : new TLevelmeter(form);
        m->SetBounds(0, 16, 20, 142);
        m->SetParent(strip);
        m->SetMono(c.mono);
        board->GetCmpImg(nullptr, nullptr);
        Tick(1000);
        for (size_t n = 0; n < steps.size(); ++n) {
            Tick(board->GetTickTime() + (n % 7 == 6 ? 900 : 50));
            m->SetPosition(steps[n].first);
            m->SetPosition2(steps[n].second);
            m->PeakHold = c.hold;
            m->UpdatePosition();
            const QImage pushed = board->GetDBuf()->Image().copy();
            THvController::SetRebuildAll(true);
            board->RefreshCmpImg(nullptr);
            THvController::SetRebuildAll(false);
            ASSERT_EQ(pushed, board->GetDBuf()->Image())
                << "scale " << c.hv470 << " mono " << c.mono << " step " << n << " at " << steps[n].first;
        }
        delete strip;
    }
}

TEST_F(MeterTest, MovesWhileTheImagesAreHeldReachTheBoardWholeAtTheRelease) {
    // Each move renews some rows of the well; held, the rows of all the moves
    // go into the strip's and the board's images at the release.
    auto* strip = new hvtest::Board(form, RGB(52, 52, 49));
    strip->SetBounds(30, 40, 44, 174);
    strip->SetParent(board);
    auto* m = new TLevelmeter(form, 3);
    m->SetBounds(0, 16, 20, 142);
    m->SetParent(strip);
    board->GetCmpImg(nullptr, nullptr);
    Tick(1000);
    {
        THvImageHold hold(board);
        const int steps[][2] = {{-10, -40}, {6, 0}, {-50, 10}};
        for (const auto& s : steps) {
            Tick(board->GetTickTime() + 50);
            m->SetPosition(s[0]);
            m->SetPosition2(s[1]);
            m->UpdatePosition();
        }
    }
    const QImage released = board->GetDBuf()->Image().copy();
    THvController::SetRebuildAll(true);
    board->RefreshCmpImg(nullptr);
    THvController::SetRebuildAll(false);
    EXPECT_EQ(released, board->GetDBuf()->Image());
    EXPECT_EQ(QColorToColor(released.pixel(30 + 13, 40 + 16 + 60)), MeterGreenColor());
}

TEST_F(MeterTest, AChangeThatLightsTheSameSegmentsAndMarksRedrawsNothing) {
    auto* strip = new CountingStrip(form);
    strip->SetBounds(30, 40, 44, 174);
    strip->SetParent(board);
    auto* m = new TLevelmeter(form);
    m->SetIsDataValue(true);
    m->SetBounds(0, 16, 20, 142);
    m->SetParent(strip);
    board->GetCmpImg(nullptr, nullptr);
    Tick(1000);
    strip->invalidated.clear();
    m->SetPosition(3277);  // 0 dB: 71 segments
    ASSERT_EQ(strip->invalidated.size(), 1u);
    // The rows of the 71 lit segments, in the bar well: nothing else changed.
    EXPECT_EQ(strip->invalidated[0], Rect(11, 16 + 126 - 71, 18, 16 + 126));
    const QImage before = board->GetDBuf()->Image().copy();
    // 3276 lights the same 71 segments: a new position, a fall over 100 ms
    // to it, and nothing to redraw.
    m->SetPosition(3276);
    Tick(1100);
    m->UpdatePosition();
    EXPECT_LT(m->ShownLevel(0), 3277);  // it fell
    EXPECT_EQ(MeterValueToSegment(m->ShownLevel(0)), 71);
    EXPECT_EQ(strip->invalidated.size(), 1u);
    EXPECT_EQ(board->GetDBuf()->Image(), before);
    // The next segment up redraws; so does a mark.
    m->SetPosition(MeterSegments()[35].threshold);  // +0.5 dB: 72 segments
    EXPECT_EQ(strip->invalidated.size(), 2u);
    m->SetPeek(3277);
    EXPECT_EQ(strip->invalidated.size(), 3u);
    m->SetPeek(3276);  // the same mark row
    EXPECT_EQ(strip->invalidated.size(), 3u);
    // Stopped metering blanks once; stopped ticks after it redraw nothing.
    Tick(0);
    m->UpdatePosition();
    EXPECT_EQ(strip->invalidated.size(), 4u);
    m->UpdatePosition();
    EXPECT_EQ(strip->invalidated.size(), 4u);
    QImage pushed = board->GetDBuf()->Image().copy();
    board->GetCmpImg(nullptr, nullptr);
    EXPECT_EQ(pushed, board->GetDBuf()->Image());
}

TEST_F(MeterTest, AWholeCycleEndsAsItsStepsDoAndIsWorkedOutOnce) {
    // Two meters side by side, one fed a cycle at a time, the other step by
    // step; levels that rise, fall, hold a mark and stop.
    TLevelmeter* whole = Make(true, false);
    TLevelmeter* steps = Place(new TLevelmeter(form, 3), 60, 20);
    struct Cycle {
        DWORD tick;
        int v1, v2, hold;
    };
    const Cycle cycles[] = {{1000, -10, -60, 1}, {1050, 5, -30, 1},   {1100, -40, -20, 1}, {1150, -40, -61, 1},
                            {1900, -55, 0, 2},   {2600, -55, 0, 2},   {3500, -20, 10, 0},  {3550, -20, 10, 0},
                            {0, -20, 10, 0},     {3650, -70, -70, 1}, {5800, -70, -70, 1}};
    for (const Cycle& c : cycles) {
        SCOPED_TRACE(c.tick);
        Tick(c.tick);
        const unsigned long long before = TLevelmeter::Recomputations();
        whole->SetLevels(c.v1, c.v2, c.hold);
        EXPECT_LE(TLevelmeter::Recomputations() - before, 1u) << "one face worked out per cycle";
        steps->SetPosition(c.v1);
        steps->SetPosition2(c.v2);
        steps->PeakHold = c.hold;
        steps->UpdatePosition();
        for (int bar : {0, 1}) EXPECT_EQ(whole->ShownLevel(bar), steps->ShownLevel(bar)) << "bar " << bar;
        EXPECT_EQ(whole->Peek(), steps->Peek());
        EXPECT_EQ(whole->Peek2(), steps->Peek2());
        EXPECT_EQ(whole->PeakHold, steps->PeakHold);
        EXPECT_EQ(whole->GetDBuf()->Image(), steps->GetDBuf()->Image());
    }
}

TEST(MeterFrame, OnePaintOfTheViewPerTickShowsEveryChangedMeter) {
    TForm form(nullptr);
    form.SetClientWidth(400);
    form.SetClientHeight(300);
    auto* view = new PaintLogBoard(&form);
    view->SetBounds(0, 0, 400, 300);
    view->SetParent(&form);
    std::vector<TLevelmeter*> meters;
    for (int i = 0; i < 3; ++i) {
        auto* m = new TLevelmeter(&form, 3);
        m->SetBounds(20 + 150 * i, 10 + 60 * i, 20, 142);
        m->SetParent(view);
        meters.push_back(m);
    }
    hvtest::ShowActive(&form);
    view->GetCmpImg(nullptr, nullptr);
    view->Invalidate();
    hvtest::Pump(20);
    // The box around the pixels in which two pictures of the view differ.
    auto changed = [](const QImage& a, const QImage& b) {
        TRect box(400, 300, 0, 0);
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    box = Rect(std::min<int>(box.Left, x), std::min<int>(box.Top, y), std::max<int>(box.Right, x + 1),
                               std::max<int>(box.Bottom, y + 1));
        return box;
    };
    QImage before = view->GetDBuf()->Image().copy();
    view->clips.clear();
    view->SetTickTime(1000);
    for (TLevelmeter* m : meters) {
        m->SetPosition(-10);
        m->PeakHold = 1;
        m->UpdatePosition();
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(view->clips.size(), 1u);
    // Around the lit rows of the three meters' wells, and only them.
    const TRect lit = changed(before, view->GetDBuf()->Image());
    EXPECT_EQ(view->clips[0].Top, lit.Top);
    EXPECT_EQ(view->clips[0].Bottom, lit.Bottom);
    EXPECT_EQ(view->clips[0], Rect(31, lit.Top, 338, lit.Bottom));
    hvtest::Pump(20);
    EXPECT_EQ(view->clips.size(), 1u);
    // What the window system shows (the window's flushed pixels, not a new
    // rendering of the widgets).
    QWidget* window = form.Widget();
    const TPoint at = view->ClientToScreen(TPoint(0, 0)) - form.ClientToScreen(TPoint(0, 0));
    auto screen = [&] {
        return window->screen()
            ->grabWindow(window->winId())
            .toImage()
            .copy(at.X, at.Y, 400, 300)
            .convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_EQ(screen(), view->GetDBuf()->Image());
    for (TLevelmeter* m : meters)
        EXPECT_EQ(QColorToColor(screen().pixel(m->Left() + 13, m->Top() + 125)), MeterGreenColor());

    // The next tick: one meter rises, one falls, one stays. Only the rows
    // whose pixels change are painted, and the screen then shows what a
    // full rebuild of the view draws.
    before = view->GetDBuf()->Image().copy();
    view->clips.clear();
    view->SetTickTime(2500);
    const int levels[] = {6, -40, -10};
    for (size_t i = 0; i < meters.size(); ++i) {
        meters[i]->SetPosition(levels[i]);
        meters[i]->UpdatePosition();
    }
    QCoreApplication::processEvents();
    hvtest::Pump(20);
    const QImage after = view->GetDBuf()->Image().copy();
    const TRect moved = changed(before, after);
    ASSERT_LT(moved.Top, moved.Bottom) << "the tick changed nothing";
    ASSERT_EQ(view->clips.size(), 1u);
    EXPECT_EQ(view->clips[0].Top, moved.Top);
    EXPECT_EQ(view->clips[0].Bottom, moved.Bottom);
    EXPECT_LT(view->clips[0].Right, meters[2]->Left()) << "the meter that stayed is not painted";
    THvController::SetRebuildAll(true);
    view->RefreshCmpImg(nullptr);
    THvController::SetRebuildAll(false);
    EXPECT_EQ(view->GetDBuf()->Image(), after);
    EXPECT_EQ(screen(), after);
}

namespace {

// The paint cycles' state is the program's: each test leaves them running.
class CycleTest : public MeterTest {
protected:
    void TearDown() override {
        TLevelmeter::ResumeCycles(1);
        TLevelmeter::BeginCycle();
        MeterTest::TearDown();
    }
};

}  // namespace

// n left-out cycles worked out at once hold the marks again where one cycle
// after another does, across a wrap of the ticks too.
TEST(MeterCycles, CyclesWorkedOutAtOnceHoldTheMarksAsOneAfterAnotherDo) {
    struct Case {
        DWORD tick, from, step, n;
        int hold;
    };
    const Case cases[] = {
        {1000, 1000, 50, 1000, 1},
        {1000, 1000, 50, 1000, 0},
        {1000, 1000, 50, 1000, 2},
        {900, 1000, 50, 41, 1},
        {1000, 1000, 50, 40, 1},
        {1000, 1000, 50, 41, 1},
        {1000, 1000, 70, 500, 1},
        {1000, 1000, 3000, 20, 1},
        {0, 1000, 50, 100, 1},
        {0xFFFFF000u, 0xFFFFF000u, 50, 400, 1},
        {0xFFFFFF00u, 0xFFFFF000u, 50, 400, 0},
        {0xFFFF0000u, 0xFFFFFFF0u, 50, 2000, 1},
        {5000, 0xFFFFFFF0u, 50, 2000, 1},
        {0x7FFFFF00u, 0x80000000u, 50, 100000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tick << " from " << c.from << " step " << c.step << " n " << c.n
                                        << " hold " << c.hold);
        TLevelmeter::TRest once, each;
        once.held[0] = each.held[0] = true;
        once.peakTick[0] = each.peakTick[0] = c.tick;
        once.peakTick[1] = each.peakTick[1] = c.tick;  // not held: stays
        TLevelmeter::RestCycles(once, c.from, c.step, c.n, c.hold);
        for (DWORD k = 1; k <= c.n; ++k) TLevelmeter::RestCycle(each, c.from + k * c.step, c.hold);
        EXPECT_EQ(once.peakTick[0], each.peakTick[0]);
        EXPECT_EQ(once.peakTick[1], c.tick);
    }
}

// Two meters given the same levels, one at every cycle, the other as the
// paint cycle gives them: left out of the cycles after one in which every
// meter set rested (nothing arrived since), the cycles resumed when a new
// level arrives. After each long wait a drop falls, and a held mark drops,
// at the same cycles on both, and both show the same pixels throughout.
TEST_F(CycleTest, AMeterLeftOutOfTheCyclesAtRestGoesOnAsIfItHadHadThem) {
    struct Case {
        const char* what;
        int hold;
        DWORD from;    // the first cycle's tick
        int steady;    // cycles of the steady level before the drop
        int burst[2];  // the bars' first levels
    };
    const Case cases[] = {
        {"marks held two seconds", 1, 1000, 100, {30000, 25000}},
        {"no marks", 0, 1000, 100, {30000, 25000}},
        {"marks held until reset", 2, 1000, 100, {9000, 1500}},
        {"a pause across the wrap of the ticks", 1, 0xFFFFF000u - 60 * 50, 200, {30000, 25000}},
        {"a pause of three hours", 1, 1000, 3 * 3600 * 20, {30000, 25000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLevelmeter* every = Make(true, true);
        TLevelmeter* waiting = Place(new TLevelmeter(form, 3), 60, 20);
        waiting->SetIsDataValue(true);
        for (TLevelmeter* m : {every, waiting}) m->SetMono(false);
        // A burst, a steady level above the floor held longer than the hold
        // (the second bar lower), a rise and a longer steady level, a drop to
        // a level that the bars take seconds to fall to.
        const int rise = 60, drop = rise + 2 + c.steady, end = drop + 100;
        auto levels = [&](int i) -> std::pair<int, int> {
            if (i < 3) return {c.burst[0] - 1000 * i, c.burst[1]};
            if (i < rise) return {12000, 2000};
            if (i < rise + 2) return {16000 + 4000 * (i - rise), 2000};
            if (i < drop) return {20000, 2000};
            return {300, 0};
        };
        DWORD tick = c.from;
        int leftOut = 0;
        for (int i = 0; i < end; ++i, tick += 50) {
            const auto [v1, v2] = levels(i);
            const bool arrived = i == 0 || levels(i - 1) != levels(i);
            every->SetLevelsAt(v1, v2, c.hold, tick);
            if (TLevelmeter::CyclesWait() && arrived) TLevelmeter::ResumeCycles(tick);
            if (!TLevelmeter::CyclesWait() && !arrived && TLevelmeter::CycleRests()) TLevelmeter::PauseCycles(50);
            if (TLevelmeter::CyclesWait()) {
                ++leftOut;
                continue;
            }
            TLevelmeter::BeginCycle();
            waiting->SetLevelsAt(v1, v2, c.hold, tick);
            ASSERT_EQ(every->ShownLevel(0), waiting->ShownLevel(0)) << "cycle " << i;
            ASSERT_EQ(every->ShownLevel(1), waiting->ShownLevel(1)) << "cycle " << i;
            ASSERT_EQ(every->Peek(), waiting->Peek()) << "cycle " << i;
            ASSERT_EQ(every->Peek2(), waiting->Peek2()) << "cycle " << i;
            ASSERT_EQ(every->GetDBuf()->Image(), waiting->GetDBuf()->Image()) << "cycle " << i;
        }
        EXPECT_GE(leftOut, c.steady) << "the meters never rested";
        EXPECT_LT(every->ShownLevel(0), 20000) << "nothing fell";
        delete every;
        delete waiting;
    }
}

// A meter not set in the cycle after which the cycles waited (its view
// hidden) is not changed by the wait: set again later, it shows what it
// shows when the cycles never waited.
TEST_F(CycleTest, AMeterNotSetInTheLastCycleIsNotChangedByTheWait) {
    struct Shown {
        int level, peek;
        QImage image;
        bool operator==(const Shown&) const = default;
    };
    auto run = [&](bool wait) {
        TLevelmeter* hidden = Make(false, true);
        TLevelmeter* shown = Place(new TLevelmeter(form), 60, 20);
        shown->SetIsDataValue(true);
        DWORD tick = 1000;
        auto cycle = [&](bool both) {
            TLevelmeter::BeginCycle();
            if (both) hidden->SetLevelsAt(20000, 0, 1, tick);
            shown->SetLevelsAt(8000, 0, 1, tick);
            tick += 50;
        };
        for (int i = 0; i < 10; ++i) cycle(true);
        cycle(false);
        if (wait) {
            EXPECT_TRUE(TLevelmeter::CycleRests());
            TLevelmeter::PauseCycles(50);
            tick += 10 * 50;
            TLevelmeter::ResumeCycles(tick);
        } else {
            for (int i = 0; i < 10; ++i) cycle(false);
        }
        for (int i = 0; i < 2; ++i) cycle(false);
        std::vector<Shown> after;
        for (int i = 0; i < 60; ++i, tick += 50) {
            TLevelmeter::BeginCycle();
            hidden->SetLevelsAt(300, 0, 1, tick);
            after.push_back({hidden->ShownLevel(0), hidden->Peek(), hidden->GetDBuf()->Image().copy()});
        }
        delete hidden;
        delete shown;
        return after;
    };
    const std::vector<Shown> waited = run(true);
    const std::vector<Shown> ran = run(false);
    ASSERT_EQ(waited.size(), ran.size());
    for (size_t i = 0; i < ran.size(); ++i) EXPECT_TRUE(waited[i] == ran[i]) << "cycle " << i;
    EXPECT_NE(ran.front().level, ran.back().level) << "nothing fell";
}

// A view's meters fed through TRestingMeters, left out while they rest: the
// times they keep move on over the cycles a wait leaves out, whether the
// next cycle gives them back or a drawing of the view (Forget) does first.
TEST_F(CycleTest, AViewsRestingMetersCatchUpTheCyclesAWaitLeftOut) {
    for (bool forget : {false, true}) {
        SCOPED_TRACE(forget ? "given back by Forget" : "given back by the cycle");
        constexpr int kMeters = 3;
        std::vector<TLevelmeter*> every, fed;
        for (int i = 0; i < kMeters; ++i) {
            every.push_back(Place(new TLevelmeter(form, 3), 20 + 30 * i, 20));
            fed.push_back(Place(new TLevelmeter(form, 3), 20 + 30 * i, 200));
        }
        TRestingMeters resting(kMeters);
        // Meter 0 stays, meter 1 drops after the wait, meter 2 rises.
        auto level = [](int m, int i) {
            if (i < 2) return 10 - m;
            if (i < 150) return -5 - 3 * m;
            return m == 0 ? -5 : m == 1 ? -40 : 0;
        };
        const int hold = 1;
        DWORD tick = 5000;
        int leftOut = 0;
        for (int i = 0; i < 250; ++i, tick += 50) {
            bool arrived = i == 0;
            for (int m = 0; m < kMeters; ++m) {
                every[m]->SetLevelsAt(level(m, i), 0, hold, tick);
                arrived = arrived || level(m, i) != level(m, i - 1);
            }
            if (TLevelmeter::CyclesWait() && arrived) {
                TLevelmeter::ResumeCycles(tick);
                if (forget) resting.Forget();
            }
            if (!TLevelmeter::CyclesWait() && !arrived && TLevelmeter::CycleRests()) TLevelmeter::PauseCycles(50);
            if (TLevelmeter::CyclesWait()) {
                ++leftOut;
                continue;
            }
            TLevelmeter::BeginCycle();
            resting.Begin(tick, hold);
            for (int m = 0; m < kMeters; ++m) {
                if (resting.LeaveOut(static_cast<size_t>(m), level(m, i), 0)) continue;
                fed[m]->SetLevelsAt(level(m, i), 0, hold, tick);
                resting.Fed(static_cast<size_t>(m), fed[m]);
            }
            resting.End();
            for (int m = 0; m < kMeters; ++m) {
                ASSERT_EQ(every[m]->GetDBuf()->Image(), fed[m]->GetDBuf()->Image()) << "meter " << m << " cycle " << i;
            }
        }
        resting.Forget();
        for (int m = 0; m < kMeters; ++m) {
            TLevelmeter::BeginCycle();
            every[m]->SetLevelsAt(level(m, 250), 0, hold, tick);
            fed[m]->SetLevelsAt(level(m, 250), 0, hold, tick);
            EXPECT_EQ(every[m]->ShownLevel(0), fed[m]->ShownLevel(0)) << "meter " << m;
            EXPECT_EQ(every[m]->Peek(), fed[m]->Peek()) << "meter " << m;
        }
        EXPECT_GT(leftOut, 100) << "the meters never rested";
        for (int m = 0; m < kMeters; ++m) {
            delete every[m];
            delete fed[m];
        }
    }
}
