// The HV470 BUS and MATRIX views' first shows in the real main window make
// the strips the data shows and leave the ones it hides (the stereo strip of
// a pair shown mono, the mono strips of a pair shown stereo) to an idle step
// after the show: the screen looks the same before and after that step and
// as a fresh show with every strip made draws it, and a pair whose kind
// changes before the step shows the strip of its new kind.
#include <gtest/gtest.h>

#include <QImage>

#include <set>

#include "Chtopology.h"
#include "CustomLayerFixture.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470buspanel.h"
#include "Hv470matrixpanel.h"
#include "Mainviewslots.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace {

using hvtest::ImageDifferences;
using maintest::TScreenMain;

// How long a check waits for the idle step: a sanitizer's build, running a
// whole test program, makes the hidden strips some seconds after the show.
constexpr int kIdleStepWaitMs = 30000;

// One of the two views: how it is shown, its first console channel, and its
// strips (null where not made; asking makes none).
struct TStripScreen {
    const char* name;
    void (TScreenMain::*show)();
    int firstCh;
    TWinControl* (*view)(TFmMain&);
    TControl* (*mono)(TFmMain&, int);
    TControl* (*stereo)(TFmMain&, int);
};

TFmHV470BusPanel* BusOf(TFmMain& m) { return dynamic_cast<TFmHV470BusPanel*>(ViewsOf(m)[TViewId::Hv470BusView]); }
TFmHV470MatrixPanel* MatrixOf(TFmMain& m) {
    return dynamic_cast<TFmHV470MatrixPanel*>(ViewsOf(m)[TViewId::Hv470MatrixView]);
}

const TStripScreen kScreens[] = {
    {"BUS", &TScreenMain::ShowBusView, 48, [](TFmMain& m) -> TWinControl* { return BusOf(m); },
     [](TFmMain& m, int i) -> TControl* { return BusOf(m)->BusModules.Made(i); },
     [](TFmMain& m, int p) -> TControl* { return BusOf(m)->MixSTModules.Made(p); }},
    {"MATRIX", &TScreenMain::ShowMatrixView, 67, [](TFmMain& m) -> TWinControl* { return MatrixOf(m); },
     [](TFmMain& m, int i) -> TControl* { return MatrixOf(m)->MatrixModules.Made(i); },
     [](TFmMain& m, int p) -> TControl* { return MatrixOf(m)->MatrixSTModules.Made(p); }},
};

class StripViewFirstShow : public maintest::CustomLayerTest {
protected:
    std::set<int> Made(TControl* (*strip)(TFmMain&, int), int n) {
        std::set<int> made;
        for (int i = 0; i < n; ++i)
            if (strip(*main, i)) made.insert(i);
        return made;
    }
    bool AllMade(const TStripScreen& s) { return Made(s.mono, 16).size() == 16 && Made(s.stereo, 8).size() == 8; }
    // The screen shown again from another screen, every strip made: a whole
    // drawing as the view built with all its strips gives it.
    QImage ShownAgain(const TStripScreen& s) {
        face->ShowInputView(0);
        hvtest::Pump(20);
        (face.get()->*s.show)();
        hvtest::Pump(20);
        return hvtest::Grab(s.view(*main));
    }
    // The pair modes in which a pair may be a stereo pair.
    static void StereoPairs() {
        GetCurDataHv470()->Console.SysBusPairMode = 2;
        GetCurDataHv470()->Console.SysMatrixPairMode = 2;
    }
};

TEST_F(StripViewFirstShow, TheShowMakesWhatItShowsAndTheRestAfterItLookingTheSame) {
    // The fixture's buses are mono (BUS 5-6 linked) and MATRIX 3-4 is a
    // stereo pair; a case makes the first and last pairs stereo too.
    const struct {
        const char* name;
        std::set<int> stereoPairs;
    } cases[] = {{"the fixture's", {}}, {"two stereo pairs more", {0, 7}}};
    for (const TStripScreen& s : kScreens)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ", " + c.name);
            Start();
            if (!c.stereoPairs.empty()) StereoPairs();
            for (int p : c.stereoPairs) hvtest::MakeStereo470(s.firstCh + 2 * p);
            // What the data shows: a stereo strip or two mono strips a pair.
            std::set<int> mono, stereo;
            const auto& cur = *GetCurDataHv470();
            for (int p = 0; p < 8; ++p) {
                if (IsStereoChHv470(GetDspChHv470(s.firstCh + 2 * p, &cur), &cur)) {
                    stereo.insert(p);
                } else {
                    mono.insert(2 * p);
                    mono.insert(2 * p + 1);
                }
            }
            for (int p : c.stereoPairs) EXPECT_EQ(stereo.count(p), 1u) << "pair " << p;
            (face.get()->*s.show)();
            ASSERT_TRUE(s.view(*main) && s.view(*main)->Visible());
            EXPECT_EQ(Made(s.mono, 16), mono);
            EXPECT_EQ(Made(s.stereo, 8), stereo);
            const QImage shown = hvtest::Grab(s.view(*main));

            ASSERT_TRUE(hvtest::PumpUntil([&] { return AllMade(s); }, kIdleStepWaitMs))
                << "the idle step makes the rest";
            for (int p = 0; p < 8; ++p) {
                const bool st = stereo.count(p) != 0;
                EXPECT_EQ(s.stereo(*main, p)->Visible(), st) << "pair " << p;
                EXPECT_EQ(s.mono(*main, 2 * p)->Visible(), !st) << "pair " << p;
            }
            EXPECT_EQ(ImageDifferences(hvtest::Grab(s.view(*main)), shown), "none") << "after the idle step";
            EXPECT_EQ(ImageDifferences(ShownAgain(s), shown), "none") << "shown again whole";
        }
}

TEST_F(StripViewFirstShow, APairThatTurnsStereoBeforeTheIdleStepShowsItsStereoStrip) {
    // Drawn again by a refresh of the whole view, or of the pair's channel
    // (which leaves the rest of the view as it was: the pair's strip is
    // compared then).
    for (const TStripScreen& s : kScreens)
        for (bool whole : {true, false}) {
            SCOPED_TRACE(std::string(s.name) + (whole ? ", whole" : ", one channel"));
            const int ch = s.firstCh + 2 * 5;  // mono in the fixture
            Start();
            StereoPairs();
            (face.get()->*s.show)();
            ASSERT_TRUE(s.view(*main));
            ASSERT_EQ(s.stereo(*main, 5), nullptr);
            hvtest::MakeStereo470(ch);
            auto* view = dynamic_cast<IHvView*>(s.view(*main));
            ASSERT_NE(view, nullptr);
            if (whole) (face.get()->*s.show)();
            else view->DrawModule(ch, -1);
            ASSERT_NE(s.stereo(*main, 5), nullptr);
            EXPECT_TRUE(s.stereo(*main, 5)->Visible());
            ASSERT_TRUE(hvtest::PumpUntil([&] { return AllMade(s); }, kIdleStepWaitMs));
            const auto picture = [&] {
                return whole ? hvtest::Grab(s.view(*main))
                             : hvtest::Grab(dynamic_cast<TWinControl*>(s.stereo(*main, 5)));
            };
            const QImage got = picture();

            // The same data shown by a fresh window.
            Start();
            StereoPairs();
            hvtest::MakeStereo470(ch);
            (face.get()->*s.show)();
            ASSERT_TRUE(hvtest::PumpUntil([&] { return AllMade(s); }, kIdleStepWaitMs));
            EXPECT_EQ(ImageDifferences(got, picture()), "none");
        }
}

}  // namespace
