// The HV470 custom layer's first show in the real main window, before the
// BUS and MATRIX views have been seen: it gives windows only to the strips
// it shows; the layer, the BUS and MATRIX views shown after it and the layer
// again look as they do when BUS and MATRIX come first; and a strip on the
// layer takes the operator's edits, the mixer's notices and the meters.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CustomLayerFixture.h"
#include "Datapath.h"
#include "Fader.h"
#include "Faderex.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "Hv470buspanel.h"
#include "Hv470custompanel.h"
#include "Hv470matrixpanel.h"
#include "Hvmixercomm.h"
#include "MainWindowFixture.h"
#include "Mainviewslots.h"
#include "Paintmsg.h"
#include "ScreenMain.h"
#include "SetterImage.h"
#include "Switchbtnbig.h"
#include "TestSupport.h"
#include "ViewImage.h"

namespace {

using hvtest::ImageDifferences;

using maintest::TScreenMain;

class CustomLayerShow : public maintest::CustomLayerTest {
protected:
    // The strip of a layer slot.
    TStripModule* Slot(int s) { return Layer()->SlotModules[s]; }
};

TEST_F(CustomLayerShow, TheLayerMakesOnlyItsStripsAndEveryScreenLooksAsWhenTheViewsCameFirst) {
    struct Screens {
        QImage layer, bus, matrix, layerAgain;
    };
    // The layer first, then BUS, MATRIX and the layer again.
    Screens first;
    first.layer = Shot(&TScreenMain::ShowCustomView, TViewId::Hv470CustomView);
    auto* bus = dynamic_cast<TFmHV470BusPanel*>(ViewsOf(*main)[TViewId::Hv470BusView]);
    auto* matrix = dynamic_cast<TFmHV470MatrixPanel*>(ViewsOf(*main)[TViewId::Hv470MatrixView]);
    ASSERT_TRUE(Layer() && bus && matrix);
    std::vector<TStripModule*> lent;
    for (TStripModule* m : bus->BusModules) lent.push_back(m);
    for (TStripModule* m : bus->MixSTModules) lent.push_back(m);
    lent.push_back(bus->OscModule);
    for (TStripModule* m : matrix->MatrixModules) lent.push_back(m);
    for (TStripModule* m : matrix->MatrixSTModules) lent.push_back(m);
    // Slots 3-10: BUS 3, the linked BUS 5-6, OSC, the stereo MATRIX 3-4,
    // MATRIX 5; the mono strips of MATRIX 3 and 4 are taken and put aside
    // for the stereo strip.
    const std::vector<TStripModule*> shown = {bus->BusModules[2], bus->BusModules[4],         bus->BusModules[5],
                                              bus->OscModule,     matrix->MatrixSTModules[1], matrix->MatrixModules[4]};
    const std::vector<TStripModule*> taken = {matrix->MatrixModules[2], matrix->MatrixModules[3]};
    for (int s : {3, 4, 5, 6, 7, 8, 10}) EXPECT_NE(std::find(shown.begin(), shown.end(), Slot(s)), shown.end()) << s;
    for (TStripModule* m : lent) {
        const bool inLayer = std::find(shown.begin(), shown.end(), m) != shown.end() ||
                             std::find(taken.begin(), taken.end(), m) != taken.end();
        EXPECT_EQ(m->HandleAllocated(), inLayer) << m->GetCH() << (inLayer ? " in the layer" : " not in the layer");
    }
    first.bus = Shot(&TScreenMain::ShowBusView, TViewId::Hv470BusView);
    first.matrix = Shot(&TScreenMain::ShowMatrixView, TViewId::Hv470MatrixView);
    first.layerAgain = Shot(&TScreenMain::ShowCustomView, TViewId::Hv470CustomView);

    // A fresh window: BUS and MATRIX first, then the layer.
    Start();
    Screens ref;
    ref.bus = Shot(&TScreenMain::ShowBusView, TViewId::Hv470BusView);
    ref.matrix = Shot(&TScreenMain::ShowMatrixView, TViewId::Hv470MatrixView);
    ref.layer = Shot(&TScreenMain::ShowCustomView, TViewId::Hv470CustomView);
    const struct {
        const char* name;
        const QImage& got;
        const QImage& want;
    } pictures[] = {{"custom-layer-first.png", first.layer, ref.layer},
                    {"custom-layer-bus-after.png", first.bus, ref.bus},
                    {"custom-layer-matrix-after.png", first.matrix, ref.matrix},
                    {"custom-layer-again.png", first.layerAgain, ref.layer}};
    for (const auto& p : pictures) {
        EXPECT_EQ(ImageDifferences(p.got, p.want), "none") << p.name;
        EXPECT_TRUE(p.got.save(hvtest::BuildFilePath(p.name)));
    }
}

TEST_F(CustomLayerShow, AStripOnTheLayerTakesEditsNoticesAndMeters) {
    face->ShowCustomView();
    hvtest::Pump(20);
    TStripModule* strip = Slot(3);  // BUS 3, channel 50
    ASSERT_TRUE(strip && strip->GetCH() == 50);
    auto* busStrip = dynamic_cast<TBusModule*>(strip);
    ASSERT_TRUE(busStrip);
    TMeterModule* faders = busStrip->MeterModule;

    // The operator switches the channel: the current data changes.
    const auto before = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>(*GetCurDataHv470());
    TSwitchBtnBig* ch = faders->CHSwitch;
    hvtest::MouseClick(ch, ch->Width() / 2, ch->Height() / 2);
    hvtest::Pump(20);
    EXPECT_NE(std::memcmp(before.get(), GetCurDataHv470(), sizeof *before), 0) << "the CH switch edits the data";

    // The mixer moves the fader: the strip's picture changes.
    const QImage atFirst = hvtest::Grab(strip);
    hvtest::Dsp470OfCh(50).FaderLevel = hvtest::FixtureFader(50) + 60;
    face->PaintFader(50);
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
}

}  // namespace
