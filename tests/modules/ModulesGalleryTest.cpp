// One of each strip module with sample data, composited on a black board as
// a view shows them, saved as build/modules-gallery.png (with an enlarged
// copy of the upper half of the input strips) to be looked at.
#include <gtest/gtest.h>

#include "Busmodule.h"
#include "Inputmodule.h"
#include "Inputstmodule.h"
#include "Masterlrmodule.h"
#include "Meterstmodule.h"
#include "Mixstmodule.h"
#include "ModuleFixture.h"
#include "ModuleSamples.h"
#include "Oscmodule.h"
#include "Striprows.h"

class ModulesGallery : public hvtest::ModuleBoardTest {};

TEST_F(ModulesGallery, OneOfEachModuleIsRenderedToAPng) {
    form->SetBounds(0, 0, 820, 812);  // the client area holds the whole 748-pixel strips
    delete board;
    board = new hvtest::Board(form, clBlack);
    board->SetBounds(0, 0, 820, 812);
    board->SetParent(form);
    GST_CMN_D_NOTCH_DATA_INFO_HV470 dnotch[4];
    hvtest::SampleDNotch470(dnotch);
    int x = 4;
    auto next = [&](TControl* m) {
        Place(static_cast<TStripModule*>(m), x, 20);
        x += m->Width() + 2;
    };
    auto caption = [&](int at, const char* text) { hvtest::GalleryCaption(form, board, at, 4, text); };

    // INPUT 4 of the HV470 page: head amp on port 1..8, D-NOTCH assigned, active.
    auto* in = new TInputModule(form, 3);
    in->SetCH(3);
    in->SetActColor(kActiveStripColor);
    caption(x, "TInputModule");
    next(in);
    in->SetPhantomEnable(true);
    in->SetInputTrimEnable(true);
    in->SetActive(true);
    in->MeterModule->SetBtnCaption("4");
    in->MeterModule->SetCaption("VOX 1");
    in->SetChData(3, hvtest::SampleChData470(0), dnotch, hvtest::SampleAssign470(0), 0, false, true);

    // INPUT 5/6 as one stereo strip, the left side's D-NOTCH assigned.
    auto* st = new TInputSTModule(form, 3);
    caption(x, "TInputSTModule");
    next(st);
    st->SetPhantomLEnable(true);
    st->SetInputLEnable(true);
    st->SetInputREnable(true);
    st->SetNotchLEnable(true);
    st->MeterModuleL->SetBtnCaption("5");
    st->MeterModuleR->SetBtnCaption("6");
    st->MeterModuleL->SetCaption("KEYS");
    st->MeterModuleR->SetCaption("KEYS");
    st->SetChData(4, hvtest::SampleChData470(1), hvtest::SampleChData470(2), dnotch, dnotch, hvtest::SampleAssign470(1),
                  0, true);

    // BUS 1 with its head amp, and BUS 3/4 as a stereo mix.
    auto* bus = new TBusModule(form, 3);
    caption(x, "TBusModule");
    next(bus);
    bus->SetPhantomEnable(true);
    bus->SetInputEnable(true);
    bus->SetGainEnable(true);
    bus->MeterModule->SetBtnCaption("1");
    bus->MeterModule->SetCaption("MON1");
    bus->SetChData(48, hvtest::SampleChData470(3), hvtest::SampleAssign470(2), 0);
    auto* mix = new TMixSTModule(form, 3, false);
    caption(x, "TMixSTModule");
    next(mix);
    mix->SetGainEnable(true);
    mix->SetInputLEnable(true);
    mix->SetPhantomLEnable(true);
    mix->MeterModuleL->SetBtnCaption("3");
    mix->MeterModuleR->SetBtnCaption("4");
    mix->SetChData(50, hvtest::SampleChData470(4), hvtest::SampleChData470(5), hvtest::SampleAssign470(0),
                   hvtest::SampleAssign470(1), 0);

    // The oscillator, pink noise on.
    auto* osc = new TOscModule(form, 3);
    caption(x, "TOscModule");
    next(osc);
    osc->MeterModule->SetCaption("OSC");
    osc->SetChData(kOscCh, hvtest::SampleChData470(0), hvtest::SampleChData470(0), 0, hvtest::SampleAssign470(2));

    // The older family's master strip, and its input strip.
    auto* master = new TMasterLRModule(form);
    caption(x, "TMasterLRModule (older)");
    next(master);
    master->MeterModule->SetBtnCaption("ON");
    master->MeterModule->SetCaption("MAIN");
    master->SetChData(46, hvtest::SampleChDataOld(0), hvtest::SampleChDataOld(3), hvtest::SampleAssignOld(0),
                      hvtest::SampleAssignOld(1), 0);
    auto* old = new TInputModule(form);
    old->SetCH(2);
    next(old);
    old->MeterModule->SetBtnCaption("3");
    old->MeterModule->SetCaption("GTR");
    GST_CMN_D_NOTCH_DATA_INFO oldNotch[4] = {};
    old->SetChData(2, hvtest::SampleChDataOld(1), oldNotch, hvtest::SampleAssignOld(1), 0, false, false);

    // The submodules alone: a meter-view strip, a stereo one, an assign block.
    int sx = x + 4;
    auto* meter = new TMeterModule(form, 3);
    meter->SetCH(85);
    Place(meter, sx, 20);
    meter->SetFaderExParam(kFaderPresetG);
    meter->SetChData(180, true, -12);
    auto* meterSt = new TMeterSTModule(form);
    Place(meterSt, sx, 250);
    meterSt->SetFaderExParam(kFaderPresetE);
    meterSt->SetChData(200, true, 20000, 15000);
    auto* assign = new TAssignSwitchModule(form, 3, 5);
    Place(assign, sx, 480);
    assign->SetCaption("MATRIX");
    assign->SetAssignData(hvtest::SampleAssign470(1));
    caption(sx, "submodules");

    board->SetTickTime(1000);
    in->MeterModule->SetChData(180, true, -6);
    board->RefreshCmpImg(nullptr);
    QImage shot = hvtest::Grab(form);
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("modules-gallery.png")));
    ASSERT_TRUE(shot.copy(0, 0, 250, 380).scaled(750, 1140).save(hvtest::BuildFilePath("modules-gallery-zoom.png")));
    ASSERT_TRUE(
        shot.copy(290, 330, 210, 230).scaled(630, 690).save(hvtest::BuildFilePath("modules-gallery-zoom2.png")));
}
