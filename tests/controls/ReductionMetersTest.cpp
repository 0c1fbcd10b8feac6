// The gain-reduction meter and the echo-canceller meter: refused values and
// bar edges on pixels.
#include <gtest/gtest.h>

#include "Aecmeter.h"
#include "BoardFixture.h"
#include "Vmeter.h"

namespace {

class ReductionMeterTest : public hvtest::BoardTest {
protected:
    // The first and last row of column x that has the colour (-1 when none).
    static std::pair<int, int> Span(IHvBase* m, int x, int height, TColor colour) {
        int first = -1, last = -1;
        for (int y = 0; y < height; ++y)
            if (hvtest::PixelOf(m, x, y) == colour) {
                if (first < 0) first = y;
                last = y;
            }
        return {first, last};
    }
};

constexpr TColor kOrange = RGB(231, 143, 21);
constexpr TColor kGreen = RGB(0, 128, 0);
constexpr TColor kYellow = RGB(255, 255, 0);
constexpr TColor kRed = RGB(255, 0, 0);

}  // namespace

TEST_F(ReductionMeterTest, GainReductionBarHangsFromTheTop) {
    auto* m = Place(new TVmeter(form), 10, 10);
    EXPECT_EQ(m->Width(), 68);
    EXPECT_EQ(m->Height(), 130);
    m->SetPosition(-5);  // the initial 0..255 refuses every reduction
    EXPECT_EQ(m->Position(), 0);
    m->SetMin(-40);
    m->SetMax(0);
    m->SetPosition(-41);
    m->SetPosition(1);
    EXPECT_EQ(m->Position(), 0);
    EXPECT_EQ(Span(m, 30, 130, kOrange), std::pair(-1, -1));  // 0 dB: no bar
    m->SetPosition(-40);
    EXPECT_EQ(Span(m, 30, 130, kOrange), std::pair(5, 123));
    EXPECT_EQ(hvtest::PixelOf(m, 30, 124), clBlack);  // the well below
    EXPECT_EQ(hvtest::PixelOf(m, 23, 50), clBlack);
    EXPECT_EQ(hvtest::PixelOf(m, 26, 50), kOrange);  // bar x 26 to 39
    EXPECT_EQ(hvtest::PixelOf(m, 40, 50), clBlack);
    m->SetPosition(-20);
    EXPECT_EQ(Span(m, 30, 130, kOrange), std::pair(5, 63));
    // The scale: a five-pixel dot at each row.
    EXPECT_EQ(hvtest::PixelOf(m, 12, 5), clSilver);
    EXPECT_EQ(hvtest::PixelOf(m, 12, 21), clSilver);
    m->SetMeterColor(clRed);
    EXPECT_EQ(hvtest::PixelOf(m, 30, 30), clRed);
}

TEST_F(ReductionMeterTest, EchoCancellerLevelIsKeptInItsScale) {
    auto* m = Place(new TAECmeter(form), 10, 10);
    EXPECT_EQ(m->Width(), 33);
    EXPECT_EQ(m->Height(), 100);
    m->SetPosition(30);
    EXPECT_EQ(m->Position(), 24);
    m->SetPosition(-60);
    EXPECT_EQ(m->Position(), -48);
    m->SetMin(-100);  // stored only
    EXPECT_EQ(m->Min(), -100);
    EXPECT_EQ(hvtest::PixelOf(m, 30, 50), static_cast<TColor>(RGB(49, 52, 52)));
}

TEST_F(ReductionMeterTest, ReturnLossBarTopsFollowTheThreePieces) {
    auto* m = Place(new TAECmeter(form), 10, 10);
    m->Id = "erl";
    struct Case {
        int db, top;
    };
    // -47 dB is 0.76 pixels high: the top truncates to 92.
    for (Case c : {Case{-24, 74}, Case{0, 38}, Case{12, 20}, Case{20, 2}, Case{-47, 92}}) {
        m->SetPosition(c.db);
        EXPECT_EQ(Span(m, 20, 100, kOrange), std::pair(c.top, 92)) << c.db;
    }
    m->SetPosition(-48);
    EXPECT_EQ(Span(m, 20, 100, kOrange), std::pair(-1, -1));
    m->SetPosition(24);  // -7: clipped at the top
    EXPECT_EQ(Span(m, 20, 100, kOrange), std::pair(0, 92));
    EXPECT_EQ(hvtest::PixelOf(m, 26, 50), clBlack);  // the bar is x 17 to 25 in a well to 26
}

TEST_F(ReductionMeterTest, LevelLookStacksGreenYellowAndRed) {
    auto* m = Place(new TAECmeter(form), 10, 10);
    m->SetPosition(-40);
    EXPECT_EQ(Span(m, 20, 100, kGreen), std::pair(-1, -1));
    m->SetPosition(-24);
    EXPECT_EQ(Span(m, 20, 100, kGreen), std::pair(74, 92));
    m->SetPosition(0);
    EXPECT_EQ(Span(m, 20, 100, kGreen), std::pair(39, 92));
    EXPECT_EQ(Span(m, 20, 100, kYellow), std::pair(38, 38));
    m->SetPosition(20);
    EXPECT_EQ(Span(m, 20, 100, kGreen), std::pair(39, 92));
    EXPECT_EQ(Span(m, 20, 100, kYellow), std::pair(11, 38));
    EXPECT_EQ(Span(m, 20, 100, kRed), std::pair(2, 10));
    // Only "erl" exactly selects the return-loss look.
    m->Id = "ERL";
    m->RefreshCmpImg(nullptr);
    EXPECT_EQ(Span(m, 20, 100, kRed), std::pair(2, 10));
    EXPECT_FLOAT_EQ(TAECmeter::LevelHeight(20), 91.0f);
}
