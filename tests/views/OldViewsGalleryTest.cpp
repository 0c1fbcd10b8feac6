// Pictures of the older family's views on the fixture images, saved under
// build/ to be looked at: each single view, and each multi-strip view.
#include <gtest/gtest.h>

#include "Fmbuspanel.h"
#include "Fmcustompanel.h"
#include "Fminputpanel.h"
#include "Fmmatrixpanel.h"
#include "Fmmeterpanel.h"
#include "Fmsimpleinputpanel.h"
#include "ModuleSamples.h"
#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Fills the records with sample values, loads them into one view after another and saves a picture
// of each. The checks are only that the pictures could be saved; what they show is left to the
// eye. Every test follows the same path: write the records, hand them to the view, refresh it
// where it is a multi view, save, then hide it or give borrowed parts back before the next one.
// Making a new fixture image replaces the records, so the values written before it have to be
// written again.
class OldViewsGallery : public OldViewTest {
protected:
    // The base SetUp makes the HV680 image, so the delay sources are cleared after it.
    void SetUp() override {
        OldViewTest::SetUp();
        std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
        form->SetBounds(0, 0, 1600, 800);
    }
    // Values that make the panels show something: the strip sample's, with
    // a delay, the D-NOTCH on and sends to some buses.
    static void FillChannel(int ch) {
        // A reference into the live current record, found through the channel's DspCh, so these
        // writes reach the views without a further copy.
        auto& d = Dsp(ch);
        // This replaces the whole DSP record, so it must come before the single fields below, and
        // before anything a test sets in the same record.
        d = SampleChDataOld(ch).DspInfo;
        d.Delay.DlySw = 1;
        d.Delay.DlyTime = 4800;
        d.DNotch.DnotchSw = 1;
        // Bits 0, 2, 4, 5, 9 and 12 are set, a mix of assigned and unassigned sends.
        d.Assign.MixSwMask = 0x1235;
        // The levels climb from 30 for the first send to 30 + 6 * 13 = 108 for the last, so
        // neighbouring sends look different and the value fits its byte.
        for (int i = 0; i < 14; ++i) d.Assign.AuxSendLevel[i] = static_cast<uint8_t>(30 + 6 * i);
        d.Assign.MainLAssign = 1;
    }
};

TEST_F(OldViewsGallery, SingleViewsArePictured) {
    // One channel for each page pictured on the HV680 image: input 3, bus 9, MAIN, TB/OSC and
    // matrix 5.
    for (int ch : {2, 40, 46, 64, 52}) FillChannel(ch);
    Meter().DNotchData[2][0].DNotchState = 2;
    Meter().DNotchData[2][2].DNotchState = 1;
    SetChNameOld(2, "VOX 1");

    auto* input = ShowSingle(new TSingleInputPanel(form));
    input->SetInputChData(2, Cur(), Meter(), Sys(), Sys2());
    input->SetChName(&Cur());
    EXPECT_TRUE(SavePicture(input, "views-old-single-input.png"));
    input->SetVisible(false);

    auto* bus = ShowSingle(new TSingleBusPanel(form));
    bus->SetBusChData(64, Cur(), Meter());
    EXPECT_TRUE(SavePicture(bus, "views-old-single-bus.png"));
    bus->SetVisible(false);

    auto* matrix = ShowSingle(new TSingleMatrixPanel(form));
    matrix->SetMatrixChData(52, Cur(), Meter(), Sys2());
    EXPECT_TRUE(SavePicture(matrix, "views-old-single-matrix.png"));
    // The same matrix with its graphic EQ: two bands and the GEQ switch.
    Dsp(52).Eq.EqMode = 1;
    // Loading the channel again makes the EQ panel take up the changed mode.
    matrix->SetMatrixChData(52, Cur(), Meter(), Sys2());
    EXPECT_TRUE(SavePicture(matrix, "views-old-single-matrix-geq.png"));
    matrix->SetVisible(false);

    auto* custom = new TSingleCustomPanel(form);
    custom->SetVisible(false);
    custom->SetLeft(10);
    custom->SetTop(10);
    custom->SetParent(form);
    custom->InitPanel(input, bus, matrix);
    SetCustomLayerOld({5, 40, 2});
    // Mode 1 is the HV680 layout of the input view; mode 2, used further down, is the HV180
    // layout.
    input->SetSimpleMode(1);
    // Channel 40 is in slot 1 of the layer just set, so the picture shows the bus view under the
    // custom view's header. The views are borrowed when the page is made visible, after this call.
    custom->SetChData(40, Cur(), Meter(), Sys(), Sys2());
    custom->SetVisible(true);
    EXPECT_TRUE(SavePicture(custom, "views-old-single-custom.png"));
    // The input view is used on its own again below, so it has to be back on the form with its own
    // header first.
    custom->DetachPanel();

    MakeHv180ViewImage();
    std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
    // The new image has replaced the records, so the channels need their sample values again.
    FillChannel(9);
    FillChannel(8);
    input->SetSimpleMode(2);
    input->SetInputChData(9, Cur(), Meter(), Sys(), Sys2());
    input->SetChName(&Cur());
    input->SetVisible(true);
    EXPECT_TRUE(SavePicture(input, "views-old-single-input-hv180.png"));
}

TEST_F(OldViewsGallery, MultiStripViewsArePictured) {
    // Inputs 5-6 and 13-14 stereo, the reverb 2 return on inputs 31-32,
    // input 3 active, meters lit.
    for (int ch = 0; ch < 32; ++ch) {
        FillChannel(ch);
        // FaderLevel lies in the record that FillChannel overwrites, so it is set after it.
        Dsp(ch).FaderLevel = static_cast<uint8_t>(FixtureFader(ch));
        // The levels rise by 800 per channel from 6000 to 29200 at channel 29, then start over, so
        // channels 30 and 31 get 6000 and 6800.
        SetMeterOld(ch, 6000 + 800 * (ch % 30), 0);
    }
    MakeStereoOld(4);
    MakeStereoOld(12);
    SetReverbs(false, true);
    SetChNameOld(2, "VOX 1");
    auto* input = new TFmInputPanel(form);
    input->SetVisible(false);
    Show(input);
    input->SetTickTime(1000);
    input->SetLevelMeterData(&Meter());
    input->SetSystemData(&Sys(), &Sys2());
    input->SetCurData(&Cur(), 2);
    input->Refresh();
    input->DrawLevelMeter(0);
    input->RefreshCmpImg(nullptr);
    EXPECT_TRUE(SavePicture(input, "views-old-input.png"));
    input->SetVisible(false);

    auto* meter = Show(new TFmMeterPanel(form));
    meter->SetCurData(&Cur());
    meter->SetLevelMeterData(&Meter());
    meter->RefreshMeter();
    meter->RefreshCmpImg(nullptr);
    EXPECT_TRUE(SavePicture(meter, "views-old-meter.png"));
    meter->SetVisible(false);

    MakeHv180ViewImage();
    // The card bytes lie in the system and current records, so they are written after the image is
    // made.
    SetCard(0, 3, 2);
    for (int ch : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 68, 70, 72, 75}) FillChannel(ch);
    auto* simple = new TFmSimpleInputPanel(form);
    simple->SetVisible(false);
    Show(simple);
    simple->SetLevelMeterData(&Meter());
    simple->SetCurData(&Cur(), 8);
    simple->SetSystemData(&Sys());
    simple->RefreshInput();
    simple->RefreshCmpImg(nullptr);
    EXPECT_TRUE(SavePicture(simple, "views-old-hv180.png"));
    SetCard(0, 0, 0);
    // The view still points at the same records, so a refresh is enough to show the strips without
    // the card.
    simple->RefreshInput();
    simple->RefreshCmpImg(nullptr);
    EXPECT_TRUE(SavePicture(simple, "views-old-hv180-noext.png"));
}

TEST_F(OldViewsGallery, BusMatrixAndCustomViewsArePictured) {
    // Buses 3-4 linked, reverb 1 returning, talkback on, bus 2 active.
    for (int ch = 32; ch < 68; ++ch) FillChannel(ch);
    MakeStereoOld(34);
    // The reverb switches are in the DSP records of channels 44 and 45, which the loop above
    // overwrites; set earlier, they would be lost. The same holds for ChOn of channel 64 below.
    SetReverbs(true, false);
    Dsp(64).ChOn = 1;
    // The pattern moves by one bit per matrix and repeats after three: 0x2491, 0x4922, 0x9244. The
    // largest shift still fits 16 bits, so no assign is cut off.
    for (int i = 0; i < 16; ++i) Dsp(48 + i).Assign.MixSwMask = static_cast<uint16_t>(0x2491 << (i % 3));
    auto* bus = new TFmBusPanel(form);
    bus->SetVisible(false);
    Show(bus);
    bus->SetLevelMeterData(&Meter());
    bus->SetSystemData(&Sys());
    bus->SetCurData(&Cur(), 33);
    bus->RefreshBus();
    bus->RefreshCmpImg(nullptr);
    EXPECT_TRUE(SavePicture(bus, "views-old-bus.png"));
    bus->SetVisible(false);

    auto* matrix = new TFmMatrixPanel(form);
    matrix->SetVisible(false);
    Show(matrix);
    matrix->SetLevelMeterData(&Meter());
    matrix->SetSystemData(&Sys2());
    matrix->SetCurData(&Cur(), 50);
    matrix->RefreshMatrix();
    matrix->RefreshCmpImg(nullptr);
    EXPECT_TRUE(SavePicture(matrix, "views-old-matrix.png"));
    matrix->SetVisible(false);

    // This view is never shown here; it is made to lend its strips to the custom view, as the bus
    // and matrix views above do.
    auto* input = new TFmInputPanel(form);
    input->SetVisible(false);
    input->SetParent(form);
    auto* custom = new TFmCustomPanel(form);
    custom->SetVisible(false);
    custom->SetLeft(10);
    custom->SetTop(10);
    custom->SetParent(form);
    custom->InitPanel(input, bus, matrix);
    // Inputs 3-4 linked in adjacent slots, then a bus, the stereo bus pair,
    // MAIN L/R over two slots, AIR, ANN, a talkback slot, an empty slot and
    // two matrices.
    for (int ch : {2, 3, 7}) FillChannel(ch);
    MakeStereoOld(2);
    // By number: 7 is input 8, 36 is bus 5, 34 and 35 are the pair linked at the start of the
    // test, 255 marks the empty slot, and 48 and 55 are matrices 1 and 8.
    SetCustomLayerOld({2, 3, 7, 36, 34, 35, 46, 47, 66, 65, 64, 255, 48, 55});
    custom->SetChData(256, Cur(), Meter(), Sys(), Sys2());
    custom->Refresh();
    custom->SetVisible(true);
    custom->RefreshCmpImg(nullptr);
    EXPECT_TRUE(SavePicture(custom, "views-old-custom.png"));
    // Ends the borrowing of the strips while all four views still exist.
    custom->DetachModule();
}

}  // namespace
