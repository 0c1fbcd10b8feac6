// The dynamics graph: the tables, the curve corners, the mapping of both
// looks and the curve and guide lines on pixels; the composite's events.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "BoardFixture.h"
#include "Dyngraf.h"
#include "SharedFaceCheck.h"

namespace {

constexpr TColor kGuide = RGB(127, 127, 127);
constexpr TColor kShadow = RGB(195, 195, 195);

class CountingDynGraf : public TDynGraf {
public:
    using TDynGraf::TDynGraf;
    void MakeCmpImg() override {
        ++makes;
        TDynGraf::MakeCmpImg();
    }
    int makes = 0;
};

class DynGrafTest : public hvtest::BoardTest {
protected:
    CountingDynGraf* Graf(bool small) {
        auto* g = new CountingDynGraf(form);
        if (small) {
            g->SetBounds(0, 0, 88, 52);
        } else {
            g->SetBounds(0, 0, 291, 110);
            g->Setdtl(false);
        }
        return Place(g, 10, 10);
    }
    // The colour at a level pair (guide lines pass exactly through it).
    static TColor At(TDynGraf* g, double input, double output) {
        TPoint p = g->MapPoint(input, output);
        return hvtest::PixelOf(g, p.X, p.Y);
    }
    // Whether a sloped line of the colour passes within a pixel of the pair.
    static bool Near(TDynGraf* g, double input, double output, TColor colour) {
        TPoint p = g->MapPoint(input, output);
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (hvtest::PixelOf(g, p.X + dx, p.Y + dy) == colour) return true;
        return false;
    }
};

}  // namespace

TEST(DynTables, ThresholdsRatiosAndRemaps) {
    EXPECT_EQ(DynCompThreshold(0), 24.0f);
    EXPECT_EQ(DynCompThreshold(60), -36.0f);
    EXPECT_TRUE(std::isnan(DynCompThreshold(61)));
    EXPECT_EQ(DynGateThreshold(0), -90.0f);
    EXPECT_EQ(DynGateThreshold(1), -90.0f);
    EXPECT_EQ(DynGateThreshold(2), -89.0f);
    EXPECT_EQ(DynGateThreshold(51), -40.0f);
    EXPECT_TRUE(std::isnan(DynGateThreshold(-1)));
    EXPECT_FLOAT_EQ(DynRatio(13), 2.10f);
    EXPECT_EQ(DynRatio(30), 10000.0f);
    EXPECT_TRUE(std::isnan(DynRatio(31)));
    EXPECT_EQ(GetDynGrafValue(30), 30);
    EXPECT_EQ(GetDynGrafValue(31), -1);
    EXPECT_EQ(GetDynGrafValue2(0), 60);
    EXPECT_EQ(GetDynGrafValue2(60), 0);
    EXPECT_EQ(GetDynGrafValue2(61), -1);
}

TEST_F(DynGrafTest, DetailedLookMapsTheFullRangeIntoItsFrame) {
    TDynGraf* g = Graf(false);
    EXPECT_EQ(g->MapPoint(-90, 0).X, 21);
    EXPECT_EQ(g->MapPoint(24, 0).X, 289);
    EXPECT_EQ(g->MapPoint(0, 24).Y, 1);
    EXPECT_EQ(g->MapPoint(0, -90).Y, 98);
    EXPECT_EQ(g->MapPoint(-200, 100), g->MapPoint(-90, 24));  // clipped
    // Before any data the corners are all (0, 0); the unity line is drawn.
    EXPECT_EQ(g->CurvePoint(2).x, 0.0);
    EXPECT_TRUE(Near(g, -50, -50, clYellow));
    EXPECT_EQ(At(g, 0, -50), kGuide);
    // The scale's labels lie over the frame's margin.
    EXPECT_NE(hvtest::PixelOf(g, 2, 105), clRed);
}

TEST_F(DynGrafTest, CompressorOnlyCurveAndItsGuides) {
    CountingDynGraf* g = Graf(true);
    int makes = g->makes;
    const TDynGrafAcc comp{0, 0, 1, 0, 24, 13};  // 0 dB, 2.10:1
    g->SetDynData(comp);
    g->SetDynData(comp);
    EXPECT_EQ(g->makes, makes + 1);
    EXPECT_FLOAT_EQ(static_cast<float>(g->CurvePoint(2).x), 0.0f);
    EXPECT_NEAR(g->CurvePoint(3).y, 24 / 2.1, 1e-4);
    EXPECT_EQ(g->CurvePoint(3).x, 24.0);
    // The coloured compressor slope above the threshold, the grey curve under
    // the unity line's colour below it, guides crossing at (0, 0) only.
    EXPECT_TRUE(Near(g, 12, 12 / 2.1, clYellow));
    EXPECT_TRUE(Near(g, 12, 12, kShadow));  // the unity line above it is grey: a part is on
    EXPECT_EQ(At(g, -50, 0), kGuide);
    EXPECT_EQ(At(g, 0, -50), kGuide);
    EXPECT_EQ(At(g, -60, 10), clBlack);  // no gate guide: the gate index is 0
}

TEST_F(DynGrafTest, GateOnlyDropsAtItsThresholdAndFollowsUnity) {
    TDynGraf* g = Graf(true);
    g->SetDynData(TDynGrafAcc{0, 1, 0, 31, 44, 30});  // gate -60 dB, threshold -20 dB, ratio infinite
    EXPECT_EQ(g->CurvePoint(0).x, -60.0);
    EXPECT_EQ(g->CurvePoint(0).y, -90.0);
    EXPECT_EQ(At(g, -60, -80), clYellow);    // the vertical drop
    EXPECT_EQ(At(g, -80, -20), kGuide);      // guide at the threshold
    EXPECT_EQ(At(g, -80, -60), kGuide);      // and at the gate
    EXPECT_TRUE(Near(g, 10, -20, kShadow));  // the compressor part stays grey
    EXPECT_FALSE(Near(g, 10, -20, clYellow));
}

TEST_F(DynGrafTest, BypassedDynamicsShowsUnityInColourOverAGreyCurve) {
    TDynGraf* g = Graf(true);
    g->SetDynData(TDynGrafAcc{0, 0, 0, 31, 44, 19});
    EXPECT_TRUE(Near(g, 10, 10, clYellow));
    EXPECT_EQ(At(g, -60, -80), kShadow);
    g->SetWaveColor(clLime);
    EXPECT_TRUE(Near(g, 10, 10, clLime));
    // Indices outside the tables keep the last curve.
    g->SetDynData(TDynGrafAcc{0, 0, 0, 60, 44, 19});
    EXPECT_EQ(g->CurvePoint(0).x, -60.0);
}

TEST_F(DynGrafTest, CompositeReportsItsSwitchAndDoubleClick) {
    auto* ex = Place(new TDynGrafEx(form, 3), 10, 10);
    EXPECT_EQ(ex->Width(), 46);
    EXPECT_EQ(ex->Height(), 42);
    EXPECT_EQ(ex->DynGraf()->BoundsRect(), Bounds(1, 15, 44, 26));
    EXPECT_EQ(ex->CaptionLabel()->Caption(), "DYN");
    EXPECT_EQ(ex->SimpleMode(), 3);
    std::vector<bool> states;
    int doubles = 0;
    ex->OnDynChange = [&](IHvBase* sender, bool state) {
        EXPECT_EQ(sender, static_cast<IHvBase*>(ex));
        states.push_back(state);
    };
    ex->OnDynGrafDblClick = [&](IHvBase*) { ++doubles; };
    hvtest::MouseClick(ex, 30, 5);
    hvtest::MouseClick(ex, 30, 5);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    hvtest::MouseDoubleClick(ex->DynGraf(), 10, 10);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(hvtest::PixelOf(ex, 45, 41), static_cast<TColor>(RGB(23, 53, 50)));
}

// Graphs alike share one face, as the EQ graph's do: each step changes one
// thing a face is drawn from on graph a, then on graph b, which must show
// a's picture and curve without drawing; each check reads what that thing
// shows.
TEST_F(DynGrafTest, GraphsAlikeShareOneFaceAndEveryChangeShowsItsOwn) {
    const TDynGrafAcc comp{0, 0, 1, 0, 24, 13};  // 0 dB, 2.10:1
    TDynGrafAcc steeper = comp;
    steeper.CompRatioPos = 30;  // infinite
    const struct {
        const char* name;
        std::function<void(TDynGraf*)> set;
        std::function<void(TDynGraf*)> check;
    } steps[] = {
        {"compressor", [&](TDynGraf* g) { g->SetDynData(comp); },
         [](TDynGraf* g) {
             EXPECT_NEAR(g->CurvePoint(3).y, 24 / 2.1, 1e-4);
             EXPECT_TRUE(Near(g, 12, 12 / 2.1, clYellow));
         }},
        {"steeper", [&](TDynGraf* g) { g->SetDynData(steeper); },
         [](TDynGraf* g) {
             EXPECT_NEAR(g->CurvePoint(3).y, 24 / 10000.0, 1e-4);
             EXPECT_TRUE(Near(g, 12, 0, clYellow));
         }},
        {"red wave", [](TDynGraf* g) { g->SetWaveColor(clRed); },
         [](TDynGraf* g) { EXPECT_TRUE(Near(g, 12, 0, clRed)); }},
        {"detailed", [](TDynGraf* g) { g->SetBounds(g->Left(), g->Top(), 291, 110), g->Setdtl(false); },
         [](TDynGraf* g) {
             EXPECT_EQ(g->GetDBuf()->Width(), 291);
             EXPECT_TRUE(Near(g, 12, 0, clRed));
             EXPECT_EQ(hvtest::PixelOf(g, 5, 5), clBlack) << "the margin in the graph's colour";
         }},
        {"blue", [](TDynGraf* g) { g->SetColor(clBlue); },
         [](TDynGraf* g) { EXPECT_EQ(hvtest::PixelOf(g, 5, 5), clBlue); }},
    };
    auto* a = Place(new TDynGraf(form), 10, 10);
    auto* b = Place(new TDynGraf(form), 10, 150);
    for (TDynGraf* g : {a, b}) g->SetBounds(g->Left(), g->Top(), 88, 52);
    hvtest::ExpectFacesShared(
        a, b, steps, [](TDynGraf* g, const auto& step) { step.check(g); },
        [](TDynGraf* a, TDynGraf* b) {
            for (int i = 0; i < 4; ++i) EXPECT_EQ(b->CurvePoint(i).y, a->CurvePoint(i).y) << i;
        });
    // b draws another face into its own picture; a's stays.
    const QImage shared = a->GetDBuf()->Image().copy();
    b->SetDynData(comp);
    EXPECT_TRUE(Near(b, 12, 12 / 2.1, clRed));
    EXPECT_TRUE(a->GetDBuf()->Image() == shared);
    // A ratio outside its table keeps each graph's own last curve: a the
    // steeper one, b the compressor's, though their records are alike.
    TDynGrafAcc outside = comp;
    outside.CompRatioPos = 31;
    for (TDynGraf* g : {a, b}) {
        g->SetDynData(outside);
        g->RefreshCmpImg(nullptr);
    }
    EXPECT_NEAR(a->CurvePoint(3).y, 24 / 10000.0, 1e-4);
    EXPECT_NEAR(b->CurvePoint(3).y, 24 / 2.1, 1e-4);
    EXPECT_TRUE(Near(a, 12, 0, clRed));
    EXPECT_TRUE(Near(b, 12, 12 / 2.1, clRed));
}
