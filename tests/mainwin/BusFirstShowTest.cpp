// The HV470 BUS view's first show in the real main window makes the strips
// its data shows and leaves the ones it hides (the stereo strip of a pair
// shown mono, the mono strips of a pair shown stereo) to an idle step after
// the show: the screen looks the same before and after that step and as a
// fresh show with every strip made draws it, and a pair whose kind changes
// before the step shows the strip of its new kind.
#include <gtest/gtest.h>

#include <QImage>

#include <set>

#include "Chtopology.h"
#include "CustomLayerFixture.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470buspanel.h"
#include "Mainviews.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace {

using hvtest::ImageDifferences;

class BusFirstShow : public maintest::CustomLayerTest {
protected:
    TFmHV470BusPanel* Bus() { return dynamic_cast<TFmHV470BusPanel*>(ViewsOf(*main).Hv470BusView); }
    // The bus pair mode in which a pair may be a stereo pair.
    static void StereoBusPairs() { GetCurDataHv470()->Console.SysBusPairMode = 2; }
    bool AllMade() { return Made(Bus()->BusModules).size() == 16 && Made(Bus()->MixSTModules).size() == 8; }
    // BUS shown again from another screen, every strip made: a whole
    // drawing as the view built with all its strips gives it.
    QImage ShownAgain() {
        face->ShowInputView(0);
        hvtest::Pump(20);
        face->ShowBusView();
        hvtest::Pump(20);
        return hvtest::Grab(Bus());
    }
};

TEST_F(BusFirstShow, TheShowMakesWhatItShowsAndTheRestAfterItLookingTheSame) {
    // The fixture's buses are mono (BUS 5-6 linked, the pair mode that has
    // no stereo bus pairs); a case takes the other pair mode and makes BUS
    // 1-2 and BUS 15-16 stereo pairs.
    const struct {
        const char* name;
        std::set<int> stereoPairs;
    } cases[] = {{"all mono", {}}, {"two stereo pairs", {0, 7}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        if (!c.stereoPairs.empty()) StereoBusPairs();
        for (int p : c.stereoPairs) hvtest::MakeStereo470(48 + 2 * p);
        // What the data shows: a stereo strip or two mono strips a pair.
        std::set<int> mono, stereo;
        const auto& cur = *GetCurDataHv470();
        for (int p = 0; p < 8; ++p) {
            if (IsStereoChHv470(GetDspChHv470(48 + 2 * p, &cur), &cur)) {
                stereo.insert(p);
            } else {
                mono.insert(2 * p);
                mono.insert(2 * p + 1);
            }
        }
        for (int p : c.stereoPairs) EXPECT_EQ(stereo.count(p), 1u) << "pair " << p;
        face->ShowBusView();
        ASSERT_TRUE(Bus() && Bus()->Visible());
        EXPECT_EQ(Made(Bus()->BusModules), mono);
        EXPECT_EQ(Made(Bus()->MixSTModules), stereo);
        const QImage shown = hvtest::Grab(Bus());

        ASSERT_TRUE(hvtest::PumpUntil([&] { return AllMade(); })) << "the idle step makes the rest";
        for (int p = 0; p < 8; ++p) {
            const bool st = stereo.count(p) != 0;
            EXPECT_EQ(Bus()->MixSTModules.Made(p)->Visible(), st) << "pair " << p;
            EXPECT_EQ(Bus()->BusModules.Made(2 * p)->Visible(), !st) << "pair " << p;
        }
        EXPECT_EQ(ImageDifferences(hvtest::Grab(Bus()), shown), "none") << "after the idle step";
        EXPECT_EQ(ImageDifferences(ShownAgain(), shown), "none") << "shown again whole";
    }
}

TEST_F(BusFirstShow, APairThatTurnsStereoBeforeTheIdleStepShowsItsStereoStrip) {
    // Drawn again by a refresh of the whole view, or of the pair's channel
    // (which leaves the rest of the view as it was: the pair's strip is
    // compared then).
    for (bool whole : {true, false}) {
        SCOPED_TRACE(whole ? "whole" : "one channel");
        Start();
        StereoBusPairs();
        face->ShowBusView();
        ASSERT_TRUE(Bus());
        ASSERT_EQ(Bus()->MixSTModules.Made(1), nullptr);
        hvtest::MakeStereo470(50);
        if (whole) face->ShowBusView();
        else Bus()->DrawModule(50, -1);
        ASSERT_NE(Bus()->MixSTModules.Made(1), nullptr);
        EXPECT_TRUE(Bus()->MixSTModules.Made(1)->Visible());
        ASSERT_TRUE(hvtest::PumpUntil([&] { return AllMade(); }));
        const auto picture = [&] { return whole ? hvtest::Grab(Bus()) : hvtest::Grab(Bus()->MixSTModules.Made(1)); };
        const QImage got = picture();

        // The same data shown by a fresh window.
        Start();
        StereoBusPairs();
        hvtest::MakeStereo470(50);
        face->ShowBusView();
        ASSERT_TRUE(hvtest::PumpUntil([&] { return AllMade(); }));
        EXPECT_EQ(ImageDifferences(got, picture()), "none");
    }
}

}  // namespace
