// The bus and matrix views built only to lend strips to an HV470 custom
// layer make no strip until one is needed: the layer's first show makes the
// strips its slots name, a meter cycle the strips it gives a level they
// would show, and the views' own first shows (and the idle steps after them)
// the rest. Each screen then looks as it does when the views were shown
// first, and a strip made late takes edits, notices, meters and status texts
// as one made first.
#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "Busmodule.h"
#include "CustomLayerFixture.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470buspanel.h"
#include "Hv470custompanel.h"
#include "Hv470matrixpanel.h"
#include "MainWindowFixture.h"
#include "Mainviewslots.h"
#include "Matrixmodule.h"
#include "Moduledata.h"
#include "Paintmsg.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "Switchbtnbig.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace {

using hvtest::ImageDifferences;

using maintest::TScreenMain;

// The level meter cycle `cycle` gives console channel ch: never a level a
// meter shows on every third channel, a moving one (now below the scale,
// now on it) on the others.
int CycleLevel(int ch, int cycle) { return ch % 3 == 0 ? -70 : -70 + (ch * 13 + cycle * 17) % 91; }

class LenderStrips : public maintest::CustomLayerTest {
protected:
    TFmHV470BusPanel* Bus() { return dynamic_cast<TFmHV470BusPanel*>(ViewsOf(*main)[TViewId::Hv470BusView]); }
    TFmHV470MatrixPanel* Matrix() {
        return dynamic_cast<TFmHV470MatrixPanel*>(ViewsOf(*main)[TViewId::Hv470MatrixView]);
    }
    // Meter cycles online at fixed tick times on every strip view, the bus
    // and matrix channels at CycleLevel; returns the mono strips of each
    // view some cycle gave a level on the scale.
    void MeterCycles(int n, std::set<int>* busLevels, std::set<int>* matrixLevels) {
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        for (int cycle = 0; cycle < n; ++cycle) {
            {
                TDataCriticalSection scope(true);
                for (int ch = 48; ch <= 82; ++ch) hvtest::SetMeter470(ch, CycleLevel(ch, cycle));
            }
            for (int k = 0; k < 16; ++k) {
                if (ChMeterLevel(48 + k, *GetCurDataHv470(), *GetMeterDataHv470()) >= -60) busLevels->insert(k);
                if (ChMeterLevel(67 + k, *GetCurDataHv470(), *GetMeterDataHv470()) >= -60) matrixLevels->insert(k);
            }
            const TConsoleViews& views = ViewsOf(*main);
            for (IHvView* v : {views[TViewId::Hv470InputView], views[TViewId::Hv470BusView],
                               views[TViewId::Hv470MatrixView], views[TViewId::Hv470CustomView]})
                if (v) HvBaseOf(v->ViewControl())->SetTickTime(1000 + 50 * static_cast<DWORD>(cycle));
            face->PaintMeter();
        }
        GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    }

    // The window's own routines.
};

TEST_F(LenderStrips, TheLayerMakesItsStripsTheMetersTheOnesTheyShowAndTheViewsLookAsWhenTheyCameFirst) {
    // Marks held two seconds, and until reset: the marks of strips not on
    // the layer show only when BUS and MATRIX are shown.
    for (int hold : {1, 2}) {
        SCOPED_TRACE(hold);
        struct Screens {
            QImage layer, bus, matrix, layerAgain;
        };
        auto run = [&](bool viewsFirst, Screens* out) {
            Start();
            // The test gives every meter cycle its tick: a paint tick of the
            // window's own, stamped with the clock, would drop the held marks
            // in one run and not in the other, as the machine's speed has it.
            PaintTimerOf(*main)->SetInterval(3600 * 1000);
            GetCurDataHv470()->Settings.LevelPeakHold = static_cast<uint8_t>(hold);
            if (viewsFirst) {
                Shot(&TScreenMain::ShowBusView, TViewId::Hv470BusView);
                Shot(&TScreenMain::ShowMatrixView, TViewId::Hv470MatrixView);
            }
            out->layer = Shot(&TScreenMain::ShowCustomView, TViewId::Hv470CustomView);
            ASSERT_TRUE(Bus() && Matrix());
            if (!viewsFirst) {
                // BUS 3, 5, 6; MATRIX 3 and 4 (taken, then put aside for
                // their stereo strip), the stereo MATRIX 3-4 and MATRIX 5.
                EXPECT_EQ(Made(Bus()->BusModules), (std::set<int>{2, 4, 5}));
                EXPECT_EQ(Made(Bus()->MixSTModules), std::set<int>{});
                EXPECT_EQ(Made(Matrix()->MatrixModules), (std::set<int>{2, 3, 4}));
                EXPECT_EQ(Made(Matrix()->MatrixSTModules), std::set<int>{1});
            }
            std::set<int> busLevels, matrixLevels;
            MeterCycles(12, &busLevels, &matrixLevels);
            if (!viewsFirst) {
                // Strips a cycle gave a level are made; MATRIX 3 and 4 are
                // fed through their stereo strip.
                std::set<int> bus = busLevels, matrix = matrixLevels;
                bus.insert({2, 4, 5});
                matrix.erase(2);
                matrix.erase(3);
                matrix.insert({2, 3, 4});
                EXPECT_EQ(Made(Bus()->BusModules), bus);
                EXPECT_EQ(Made(Bus()->MixSTModules), std::set<int>{});
                EXPECT_EQ(Made(Matrix()->MatrixModules), matrix);
                EXPECT_EQ(Made(Matrix()->MatrixSTModules), std::set<int>{1});
                EXPECT_LT(bus.size(), 16u) << "some strips are never given a level";
            }
            out->layerAgain = Shot(&TScreenMain::ShowCustomView, TViewId::Hv470CustomView);
            // The strips a screen hides are made at an idle step after its
            // show, if the screen is still shown then: one hidden before the
            // step makes them at its next show. So each screen stays until
            // its step has come, which on a loaded machine may be after its
            // picture is taken.
            const auto busMade = [&] {
                return Made(Bus()->BusModules).size() == 16u && Made(Bus()->MixSTModules).size() == 8u;
            };
            const auto matrixMade = [&] {
                return Made(Matrix()->MatrixModules).size() == 16u && Made(Matrix()->MatrixSTModules).size() == 8u;
            };
            out->bus = Shot(&TScreenMain::ShowBusView, TViewId::Hv470BusView);
            EXPECT_TRUE(hvtest::PumpUntil(busMade, 30000)) << "the bus view's show makes every strip";
            out->matrix = Shot(&TScreenMain::ShowMatrixView, TViewId::Hv470MatrixView);
            EXPECT_TRUE(hvtest::PumpUntil(matrixMade, 30000)) << "the matrix view's show makes every strip";
        };
        Screens late, ref;
        run(false, &late);
        run(true, &ref);
        const struct {
            const char* name;
            const QImage& got;
            const QImage& want;
        } pictures[] = {{"lender-strips-layer.png", late.layer, ref.layer},
                        {"lender-strips-layer-metered.png", late.layerAgain, ref.layerAgain},
                        {"lender-strips-bus.png", late.bus, ref.bus},
                        {"lender-strips-matrix.png", late.matrix, ref.matrix}};
        for (const auto& p : pictures) {
            EXPECT_FALSE(p.got.isNull()) << p.name;
            EXPECT_EQ(ImageDifferences(p.got, p.want), "none") << p.name;
            EXPECT_TRUE(p.got.save(hvtest::BuildFilePath(p.name)));
        }
    }
}

TEST_F(LenderStrips, AStripMadeAtItsViewsFirstShowTakesEditsNoticesMetersAndStatusTexts) {
    const struct {
        const char* name;
        void (TScreenMain::*show)();
        int ch;
    } cases[] = {{"BUS 1", &TScreenMain::ShowBusView, 48}, {"MATRIX 8", &TScreenMain::ShowMatrixView, 74}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        face->ShowCustomView();
        hvtest::Pump(20);
        const bool bus = c.ch < 67;
        const int k = bus ? c.ch - 48 : c.ch - 67;
        ASSERT_TRUE(Bus() && Matrix());
        ASSERT_EQ(bus ? static_cast<TStripModule*>(Bus()->BusModules.Made(k)) : Matrix()->MatrixModules.Made(k),
                  nullptr)
            << "not on the layer";
        (face.get()->*c.show)();
        hvtest::Pump(20);
        TStripModule* strip =
            bus ? static_cast<TStripModule*>(Bus()->BusModules.Made(k)) : Matrix()->MatrixModules.Made(k);
        ASSERT_NE(strip, nullptr);
        EXPECT_TRUE(strip->Visible());
        TMeterModule* faders =
            bus ? Bus()->BusModules.Made(k)->MeterModule : Matrix()->MatrixModules.Made(k)->MeterModule;

        // Its status texts are wired.
        EXPECT_TRUE(HvBaseOf(faders)->HvController()->OnStatusText());
        EXPECT_TRUE(faders->ShowHint());

        // The operator switches the channel: the current data changes.
        const auto before = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>(*GetCurDataHv470());
        TSwitchBtnBig* sw = faders->CHSwitch;
        hvtest::MouseClick(sw, sw->Width() / 2, sw->Height() / 2);
        hvtest::Pump(20);
        EXPECT_NE(std::memcmp(before.get(), GetCurDataHv470(), sizeof *before), 0) << "the CH switch edits the data";

        // The mixer moves the fader: the strip's picture changes.
        const QImage atFirst = hvtest::Grab(strip);
        hvtest::Dsp470OfCh(c.ch).FaderLevel = hvtest::FixtureFader(c.ch) + 60;
        face->PaintFader(c.ch);
        hvtest::Pump();
        EXPECT_NE(ImageDifferences(hvtest::Grab(strip), atFirst), "none") << "the fader follows the notice";

        // The meters move: the strip's picture changes.
        const QImage still = hvtest::Grab(strip);
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        for (int tick = 1; tick <= 3; ++tick) {
            {
                TDataCriticalSection scope(true);
                hvtest::StepMeters470(tick);
                SetPaintMeter();
            }
            face->TimerPaintTimer(nullptr);
            hvtest::Pump();
        }
        EXPECT_NE(ImageDifferences(hvtest::Grab(strip), still), "none") << "the strip's meter moves";
        GetAppData()->ConnectMode = CONNECT_MODE_OFFLINE;
    }
}

}  // namespace
