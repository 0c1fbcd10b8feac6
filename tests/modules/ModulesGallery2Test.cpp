// The matrix, HV180, AIR and announcement, monitor, talkback, reverb and
// meter position modules side by side on fixture data, rendered offscreen
// and saved as build/modules-gallery-2.png to be looked at.
#include <gtest/gtest.h>

#include <memory>

#include "Airmodule.h"
#include "Annmodule.h"
#include "Board.h"
#include "BoardFixture.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Matrixstmodule.h"
#include "Metermodule.h"
#include "Meterposimodule.h"
#include "Meterstmodule.h"
#include "ModuleSamples.h"
#include "Monimergemodule.h"
#include "Monimodule.h"
#include "Reverbmodule.h"
#include "Simpleinputmodule.h"
#include "Simpleoutputmodule.h"
#include "StripRecordFixture.h"
#include "Tbmodule.h"
#include "TestSupport.h"

namespace {

// Holds the form, the board that fills it, and the x position for the next module. Modules are
// laid out in the order of the Add calls, so reordering those calls moves them in the picture.
class Gallery {
public:
    Gallery() {
        form.SetBounds(0, 0, 1600, 830);
        board = new hvtest::Board(&form, clBlack);
        board->SetBounds(0, 0, 1600, 830);
        board->SetParent(&form);
        hvtest::ShowActive(&form);
    }
    // Places the next module to the right of the last one, with its name above.
    template <class M>
    M* Add(M* m, const char* name) {
        // The caption and the module both use x_ before it advances, which keeps the name above
        // its module.
        hvtest::GalleryCaption(&form, board, x_, 2, name);
        m->SetColor(static_cast<TColor>(0x343431));
        m->SetActColor(static_cast<TColor>(0x717171));
        m->SetLeft(x_);
        m->SetTop(20);
        m->SetParent(board);
        // The width is read once, here. A module whose width changes after Add does not move its
        // neighbours, so settings that affect the width belong before the call.
        x_ += m->Width() + 6;
        return m;
    }
    // One meter cycle, stamped into every module as the views do before a refresh.
    void Tick() { board->SetTickTime(1000); }
    // Saves the whole picture, and a closer look at twice the size of the
    // strips from x `from` to `to`.
    void Save(const char* file, const char* closeFile, int from, int to) {
        // The comparison image is refreshed and the board invalidated before events are pumped, so
        // that the grab shows the data set last.
        board->RefreshCmpImg(nullptr);
        board->Invalidate();
        hvtest::Pump(20);
        QImage shot = hvtest::Grab(&form);
        ASSERT_TRUE(shot.save(hvtest::BuildFilePath(file)));
        // Cuts a full-height column from the finished shot and doubles both sides, which keeps its
        // proportions. It enlarges pixels and draws no new detail.
        QImage close = shot.copy(from, 0, to - from, shot.height()).scaled(2 * (to - from), 2 * shot.height());
        ASSERT_TRUE(close.save(hvtest::BuildFilePath(closeFile)));
    }
    // The x where the next module would go. Read before and after a run of Add calls, it gives the
    // range for the close-up, including the 6-pixel gap after the last one.
    int Next() const { return x_; }

    TForm form{nullptr};
    hvtest::Board* board = nullptr;

private:
    int x_ = 4;
};

GST_CMN_DSPCTL_REVERB_INFO Reverb(int type) {
    GST_CMN_DSPCTL_REVERB_INFO r{};
    r.RevType = static_cast<uint8_t>(type);
    return r;
}

// Current data whose 16 buses send to the matrices: bus i to matrix j when
// (i + j) is a multiple of 3, at a level rising with the bus.
std::unique_ptr<GST_CMN_CURRENT_DATA_FMT_HV470> BusSendsToMatrices() {
    // Zeroed first, so channels and fields not set below read as 0.
    auto cur = std::make_unique<GST_CMN_CURRENT_DATA_FMT_HV470>();
    std::memset(cur.get(), 0, sizeof *cur);
    for (int i = 0; i < 16; ++i) {
        const int dsp = 48 + i;
        // Each bus entry names the DSP channel whose record holds its sends; here both numbers are
        // equal, 48 to 63.
        cur->ChStatus[48 + i].DspCh = static_cast<uint8_t>(dsp);
        GST_CMN_DSPCTL_ASSIGN_INFO_HV470& a = cur->DspInfo[dsp].Assign;
        for (int j = 0; j < 16; ++j) {
            // Bus 0 sends to matrices 0, 3, 6, 9, 12 and 15, which makes the mask 0x9249; bus 1
            // starts at matrix 2 and gets 0x4924.
            if ((i + j) % 3 == 0) a.MtxSwMask |= static_cast<uint16_t>(1u << j);
            // The level is stored for all sixteen matrices, also where the switch bit is off. It
            // runs from 80 for bus 0 to 230 for bus 15.
            a.MtxSendLevel[j] = static_cast<int16_t>(80 + 10 * i);
        }
    }
    return cur;
}

}  // namespace

// Only the two file saves are asserted; how the modules look has to be judged from the pictures.
// Modules are added first, then the tick is set, then the data, and the save comes last.
TEST(ModulesGallery2, EachModuleOnFixtureDataIsRenderedToAPng) {
    Gallery g;
    const TModuleCHData ch = hvtest::OldChannel(-8);
    TModuleCHData quiet = hvtest::OldChannelSwitchesTwo(-24);
    quiet.DspInfo.DNotch.DnotchSw = 1;

    auto* air = g.Add(new TAirModule(&g.form), "AIR");
    auto* airNarrow = g.Add(new TAirModule(&g.form), "AIR 0");
    airNarrow->SetType(0);
    auto* ann = g.Add(new TAnnModule(&g.form), "ANN");

    auto* in0 = new TSimpleInputModule(&g.form);
    auto* in1 = new TSimpleInputModule(&g.form);
    auto* in2 = new TSimpleInputModule(&g.form);
    in1->SetModuleMode(1);
    in2->SetModuleMode(2);
    g.Add(in0, "IN 0");
    g.Add(in1, "ST 1");
    g.Add(in2, "EXT 2");
    auto* out = g.Add(new TSimpleOutputModule(&g.form), "MAIN1");
    auto* sub = g.Add(new TSimpleOutputModule(&g.form), "SUB");
    sub->SetRevEnable(false);

    auto* moni = g.Add(new TMoniModule(&g.form), "TMoniModule");
    auto* moni470 = g.Add(new TMoniModule(&g.form, 3), "SimpleMode 3");
    auto* merge = g.Add(new TMoniMergeModule(&g.form, 3), "Merge");
    // The close-up spans the four matrix strips and the two talkback modules, up to closeTo.
    const int closeFrom = g.Next();
    auto* mtx = g.Add(new TMatrixModule(&g.form, 3), "MTX1");
    auto* mtx9 = g.Add(new TMatrixModule(&g.form, 3), "MTX9");
    auto* mtxSt = g.Add(new TMatrixSTModule(&g.form, 3), "MTX 3/4");
    auto* mtxOld = g.Add(new TMatrixModule(&g.form), "MTX old");
    auto* tb = g.Add(new TTbModule(&g.form), "TTbModule");
    auto* tb470 = g.Add(new TTbModule(&g.form, 3), "TB 3");
    const int closeTo = g.Next();
    auto* rev = g.Add(new TReverbModule(&g.form), "REV");
    auto* posi = g.Add(new TMeterPOSIModule(&g.form), "TMeterPOSIModule");

    // Follows the last Add, so that every module is already on the board when the time is set.
    g.Tick();
    air->SetChData(66, ch, quiet, 0);
    air->MeterSTModule->SetCaption("AIR");
    air->MeterSTModule->SetBtnCaption("ON");
    // The same two records as for the wide AIR module, in swapped order.
    airNarrow->SetChData(66, quiet, ch, 0);
    ann->SetChData(65, ch, 1, 0);
    ann->MeterModule->SetCaption("ANN");
    ann->MeterModule->SetBtnCaption("STBY");
    // The one module set active here, so it shows the lighter ActColor from Add while the others
    // keep Color.
    ann->SetActive(true);

    TMatrixAssign sends{};
    sends.IsOn[0] = sends.IsOn[3] = sends.IsOn[7] = 1;
    GST_CMN_D_NOTCH_DATA_INFO notch[4]{};
    // States 1 and 2 are the ones that light an indicator, and only with the D-NOTCH switch on; dn
    // therefore sets that switch as well.
    notch[0].DNotchState = 1;
    notch[2].DNotchState = 2;
    TModuleCHData dn = ch;
    dn.DspInfo.DNotch.DnotchSw = 1;
    in0->SetChData(0, dn, quiet, notch, sends, 0);
    in1->SetChData(8, ch, quiet, notch, sends, 0);
    in2->SetChData(12, quiet, ch, notch, sends, 0);
    in0->MeterModule->SetCaption("VO1");
    in0->MeterModule->SetBtnCaption("1");
    TModuleCHData outRec = ch;
    outRec.DspInfo.Delay.DlySw = 1;
    outRec.DspInfo.Delay.DlyTime = 9000;
    out->SetChData(68, outRec, quiet, sends, Reverb(2), 0);
    out->MeterModule->SetBtnCaption("MAIN1");
    sub->SetChData(71, quiet, quiet, sends, Reverb(0), 0);
    sub->SetControlUnit(true);

    GST_CMN_MTRCTL_TBL tbl{};
    // Selects bits 0, 5, 14 and 17, so the mask is 0x24021 and does not fit in 16 bits.
    tbl.MoniSel = 1u << 0 | 1u << 5 | 1u << 17 | 1u << 14;
    tbl.MoniMute = 1;
    tbl.MoniFader = 190;
    tbl.PflFader = 150;
    tbl.BusMoniMode = 1;
    tbl.MoniMono = 1;
    // The older module is given its two levels as positive numbers, 3000 and 2500; the SimpleMode
    // 3 modules below get -12 and -14.
    moni->SetChData(tbl, 1, 3000, 2500, 0);
    moni->MoniMeterModule->SetBtnCaption("MUTE");
    moni->MoniMeterModule->SetCaption("MONITOR");
    moni->PflMeterModule->SetCaption("PFL");
    GST_CMN_MTRCTL_TBL_HV470 tbl470{};
    tbl470.MoniSel = 1u << 17 | 1u << 19;
    tbl470.MoniFader = 800;
    tbl470.PflFader = 500;
    moni470->SetChData(85, tbl470, 0, -12, -14, 1);
    // Same arguments as moni470, so the two layouts can be compared on equal data.
    merge->SetChData(85, tbl470, 0, -12, -14, 1);
    rev->SetChData(Reverb(3));
    rev->SetCaption("REV1");
    posi->SetChData(0, 1);

    // Shared by the matrix strips made with SimpleMode 3; it lives until the test ends, after the
    // picture is saved.
    auto cur = BusSendsToMatrices();
    TModuleCHData_HV470 m1 = hvtest::SampleChData470(0);
    m1.DspInfo.Dynamics.DynGateSw = 0;
    mtx->SetPhantomEnable(true);
    mtx->SetInputEnable(true);
    mtx->SetGainEnable(true);
    mtx->SetChData(67, m1, 0, false, *cur);
    mtx->MeterModule->SetCaption("ZONE1");
    TModuleCHData_HV470 m9 = hvtest::SampleChData470(3);
    // Gives MTX9 a different EQ mode and crossover settings from MTX1, with unlike types for the
    // high-pass and low-pass, so that a mix-up of the two can be seen.
    m9.DspInfo.Eq.EqMode = 3;
    m9.DspInfo.Eq.XoverHpfFreq = 60;
    m9.DspInfo.Eq.XoverLpfFreq = 400;
    m9.DspInfo.Eq.HpfTypeEx = 1;
    m9.DspInfo.Eq.HpfType = 2;
    m9.DspInfo.Eq.LpfTypeEx = 0;
    m9.DspInfo.Eq.LpfType = 3;
    mtx9->SetChData(75, m9, 0, false, *cur);
    mtxSt->SetPhantomLEnable(true);
    mtxSt->SetInputLEnable(true);
    mtxSt->SetInputREnable(true);
    mtxSt->SetGainEnable(true);
    // The stereo strip takes one record for each side.
    mtxSt->SetChData(69, hvtest::SampleChData470(1), hvtest::SampleChData470(2), 0, true, *cur);
    TModuleCHData older = hvtest::SampleChDataOld(2);
    // Sets bits 0, 2, 4, 5, 9 and 12, an uneven pattern in which a shifted or reversed row of
    // switches would stand out.
    older.DspInfo.Assign.MixSwMask = 0x1235;
    mtxOld->SetChData(48, older, 0, false);

    TModuleCHData tbRec = hvtest::OldChannel(-12);
    tbRec.DspInfo.Assign.MixSwMask = 0x2A55;
    tbRec.DspInfo.Assign.MainLAssign = 1;
    tbRec.DspInfo.OscSel = 1;
    tbRec.DspInfo.ChOn = 0;
    tbRec.DspInfo.OscLevel = 170;
    tbRec.DspInfo.DlyPanBal = 22;
    tb->SetReverb1(true);
    tb->SetChData(64, tbRec, hvtest::OldChannel(-20), 0);
    tb->TbMeterModule->SetCaption("TB");
    tb->TbMeterModule->SetBtnCaption("ON");
    tb->OscMeterModule->SetCaption("OSC");
    TModuleCHData_HV470 osc = hvtest::SampleChData470(4);
    osc.DspInfo.OscSel = 3;
    osc.DspInfo.Assign.MixSwMask = 0x00F3;
    // The same record serves for both channel arguments.
    tb470->SetChData(66, osc, osc, 0);

    g.Save("modules-gallery-2.png", "modules-gallery-2-close.png", closeFrom, closeTo);
}
