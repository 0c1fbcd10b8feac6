// The HV680 meter bridge: its channel map, the strips that stand for two
// channels, and the talkback, oscillator and monitor rules.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Fader.h"
#include "Fmmeterpanel.h"
#include "Levelmeter.h"
#include "OldViewTest.h"
#include "Switchbtnbig.h"

using namespace hvtest;

namespace {

// Shows one meter view at tick 1000 with pointers to the fixture's current and meter records.
// Nothing is repainted here, so a test edits the records and then calls RefreshMeter or a draw
// method. Later edits need no new SetCurData: the next draw reads them through the pointer.
class OldMeterViewTest : public OldViewTest {
protected:
    void SetUp() override {
        OldViewTest::SetUp();
        view = Show(new TFmMeterPanel(form));
        view->SetTickTime(1000);
        view->SetCurData(&Cur());
        view->SetLevelMeterData(&Meter());
    }
    // Static, so that the lambda without captures in the last test can call both overloads.
    static TLevelmeter* MeterOf(TMeterModule* m) { return m->Fader->LevelMeter(); }
    static TLevelmeter* MeterOf(TMeterSTModule* m) { return m->Fader->LevelMeter(); }
    TFmMeterPanel* view = nullptr;
};

TEST_F(OldMeterViewTest, ChannelMap) {
    struct Case {
        int ch, idx;
    };
    // Channels 0 to 46 keep their number as index. 47 is the right side of 46 and has no strip of
    // its own. Indexes 47 to 49 hold channels 66, 65 and 64 in falling order, so channels from 48
    // on move up by three: 48 sits at 51 and 63 at 66. A channel without a strip gives -1.
    for (const Case& c :
         {Case{0, 0}, Case{31, 31}, Case{32, 32}, Case{46, 46}, Case{47, -1}, Case{48, 51}, Case{63, 66}, Case{64, 49},
          Case{65, 48}, Case{66, 47}, Case{67, -1}, Case{75, -1}, Case{76, -1}, Case{-5, -1}}) {
        EXPECT_EQ(TFmMeterPanel::DeftoinCmpNum(c.ch), c.idx) << c.ch;
    }
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(47), 66);
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(49), 64);
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(51), 48);
    // An index without a channel gives 0, not -1, so the answer alone cannot be told from channel
    // 0.
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(50), 0);
    EXPECT_EQ(TFmMeterPanel::InCmptoDefNum(67), 0);
}

TEST_F(OldMeterViewTest, StripsShowCaptionsNamesAndReverbReturns) {
    // The first reverb is on and the second off: input 29 and bus 13 turn into REV1, while input
    // 31 and bus 14 keep their numbers.
    SetReverbs(true, false);
    view->RefreshMeter();
    EXPECT_EQ(Text(view->InputMeters[28]->BtnCaption()), "REV1");
    EXPECT_EQ(Text(view->InputMeters[30]->BtnCaption()), "31");
    EXPECT_EQ(Text(view->BusMeters[12]->BtnCaption()), "REV1");
    EXPECT_EQ(Text(view->BusMeters[13]->BtnCaption()), "14");
    EXPECT_EQ(Text(view->MatrixMeters[0]->BtnCaption()), "1");
    EXPECT_EQ(Text(view->MatrixMeters[0]->Caption()), "C48");
    EXPECT_EQ(Text(view->AnnMeter->BtnCaption()), "STBY");
    EXPECT_EQ(Text(view->AirMeter->Caption()), "AIR");
    EXPECT_FALSE(view->AirMeter->ChNameEdit());
    // Strips stand 49 pixels apart, so input 6 starts at 245. The monitor strip is one pixel off
    // that grid, as 24 * 49 is 1176.
    EXPECT_EQ(view->InputMeters[5]->Left(), 49 * 5);
    EXPECT_EQ(view->InputMeters[5]->Top(), 532);
    EXPECT_EQ(view->MoniMeter->Left(), 1177);
}

TEST_F(OldMeterViewTest, RightChannelsRepaintThroughTheirLeftChannel) {
    view->RefreshMeter();
    // The two sides get different faders, so that 77 after DrawFader(47) proves the strip reads
    // its left channel and not the 99 of the channel asked for.
    Dsp(46).FaderLevel = 77;
    Dsp(47).FaderLevel = 99;
    view->DrawFader(47);
    EXPECT_EQ(view->MasterMeter->Fader->Fader()->Position(), 77);
    Dsp(66).FaderLevel = 66;
    view->DrawFader(67);
    EXPECT_EQ(view->AirMeter->Fader->Fader()->Position(), 66);
    // Unlike the fader, the meter takes both sides: channel 46 goes to the first bar and 47 to the
    // second.
    SetMeterOld(46, 3, 0);
    SetMeterOld(47, 6, 0);
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->MasterMeter)->Position(), 3);
    EXPECT_EQ(MeterOf(view->MasterMeter)->Position2(), 6);
}

TEST_F(OldMeterViewTest, TalkbackAndOscillatorRules) {
    auto& tb = Dsp(64);
    tb.OscSel = 1;
    tb.ChOn = 0;
    view->RefreshMeter();
    EXPECT_FALSE(view->TbMeter->CHSwitch->BtnEnabled()) << "the oscillator is on";
    tb.OscSel = 0;
    view->DrawFader(64);
    EXPECT_TRUE(view->TbMeter->CHSwitch->BtnEnabled());

    // Two different words tell which meter point is read. While the talkback and the oscillator
    // are off both meters show 0, though the record holds 5 and 8.
    SetMeterOld(64, 5, 8);
    SetCurByte(19265, 1);  // the talkback meter point: the second word, while the talkback is on
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->TbMeter)->Position(), 0);
    EXPECT_EQ(MeterOf(view->OscMeter)->Position(), 0) << "the oscillator is off";
    tb.ChOn = 1;
    tb.OscSel = 2;
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->TbMeter)->Position(), 8);
    EXPECT_EQ(MeterOf(view->OscMeter)->Position(), 8);
    // With the point byte back at 0 the talkback meter takes the first word, 5, again.
    SetCurByte(19265, 0);
    view->DrawLevelMeter(0);
    EXPECT_EQ(MeterOf(view->TbMeter)->Position(), 5);

    // The talkback on shows the monitor on, and its switch cannot be used.
    Cur().MoniCtl.MoniMute = 0;
    view->DrawModule(50);
    EXPECT_TRUE(view->MoniMeter->CHSwitch->BtnState());
    EXPECT_FALSE(view->MoniMeter->CHSwitch->BtnEnabled());
    // MoniMute stays 0 here, so the monitor switch goes off and becomes usable through the
    // talkback's ChOn alone.
    tb.ChOn = 0;
    view->DrawModule(50);
    EXPECT_FALSE(view->MoniMeter->CHSwitch->BtnState());
    EXPECT_TRUE(view->MoniMeter->CHSwitch->BtnEnabled());
}

TEST_F(OldMeterViewTest, MonitorMeterPairFollowsPflAndPflSafe) {
    // Meter records 50 to 53 get the levels 0 to 3, so a bar's position names the record it came
    // from.
    for (int dsp = 50; dsp < 54; ++dsp) Meter().ChMeter[dsp].Level[0] = static_cast<uint16_t>(dsp - 50);
    view->RefreshMeter();
    struct Case {
        bool pfl, safe;
        int first;
    };
    // Normally the monitor strip shows records 50 and 51. A PFL on a channel, here 3, moves it to
    // 52 and 53, unless MoniSafe is set, which keeps the first pair.
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 2}, Case{true, true, 0}}) {
        Dsp(3).Pfl = c.pfl ? 1 : 0;
        Cur().MoniCtl.MoniSafe = c.safe ? 1 : 0;
        view->DrawLevelMeter(0);
        EXPECT_EQ(MeterOf(view->MoniMeter)->Position(), c.first) << c.pfl << c.safe;
        EXPECT_EQ(MeterOf(view->MoniMeter)->Position2(), c.first + 1) << c.pfl << c.safe;
    }
}

// The meter cycle leaves out the meters that rest where nothing new
// arrived; each still shows, cycle by cycle, what a meter given its levels
// on every cycle shows: through a rise, a long stay with its mark held and
// dropped again at the bar, a fall, one strip drawn from its record, a
// change on one channel alone, another hold setting and a clear (tick 0).
TEST_F(OldMeterViewTest, MetersLeftOutWhileTheyRestShowWhatMetersGivenEveryCycleShow) {
    // Given its record again before every cycle, this view gives every
    // meter its levels on every cycle, as before.
    auto* fed = Show(new TFmMeterPanel(form));
    fed->SetTickTime(1000);
    fed->SetCurData(&Cur());
    fed->SetLevelMeterData(&Meter());
    // Both views start from the same full repaint, so any later difference comes from the cycles.
    for (TFmMeterPanel* v : {view, fed}) v->RefreshMeter();
    // Lists the meters of a view in a fixed order, so that one index means the same strip in both
    // views.
    auto meters = [](TFmMeterPanel* v) {
        std::vector<TLevelmeter*> m;
        for (TMeterModule* s : v->InputMeters) m.push_back(MeterOf(s));
        for (TMeterModule* s : v->BusMeters) m.push_back(MeterOf(s));
        for (TMeterModule* s : v->MatrixMeters) m.push_back(MeterOf(s));
        for (TMeterSTModule* s : {v->MasterMeter, v->AirMeter, v->MoniMeter}) m.push_back(MeterOf(s));
        for (TMeterModule* s : {v->AnnMeter, v->TbMeter, v->OscMeter}) m.push_back(MeterOf(s));
        return m;
    };
    const std::vector<TLevelmeter*> left = meters(view), every = meters(fed);
    // Writes both words of every meter record, so the result does not depend on the meter point
    // chosen.
    auto setLevel = [&](int v) {
        for (auto& e : Meter().ChMeter) e.Level[0] = e.Level[1] = static_cast<uint16_t>(v);
    };
    // One stretch of the run. The level is set on all records first and before runs after it, so
    // before can override a single channel, as the step that raises channel 5 does.
    struct Step {
        int cycles;
        int level;
        int hold;
        const char* what;
        std::function<void()> before = nullptr;
        bool clear = false;  // the first cycle at tick 0
        bool quiet = false;  // no meter is given a level in the last ten cycles
    };
    const Step steps[] = {
        {3, 20000, 1, "a rise"},
        {100, 20000, 1, "a stay of five seconds, the mark held at the bar", nullptr, false, true},
        {90, 300, 1, "a fall, the mark held and then dropped"},
        {80, 300, 1, "a stay", nullptr, false, true},
        {2, 300, 1, "a strip drawn from its record",
         [&] {
             for (TFmMeterPanel* v : {view, fed}) v->DrawModule(46);
         }},
        {60, 30, 1, "a fall after it"},
        {20, 30, 1, "one channel alone rises", [&] { SetMeterOld(5, 9000, 9000); }},
        {30, 3000, 2, "a rise with the marks held for good"},
        {60, 1000, 2, "a fall under them"},
        {30, 1000, 0, "no hold"},
        {1, 1000, 0, "a clear", nullptr, true},
        {20, 5000, 1, "a rise after the clear"},
    };
    DWORD tick = 1000;
    for (const Step& step : steps) {
        setLevel(step.level);
        if (step.before) step.before();
        for (int c = 0; c < step.cycles; ++c) {
            // A clear uses tick 0 for its first cycle without touching the running tick, so the
            // next cycle goes on 50 after the last one that was not 0.
            const DWORD now = step.clear && c == 0 ? 0 : (tick += 50);
            view->SetTickTime(now);
            fed->SetTickTime(now);
            // The counter is static and shared by all meters. It must be read before this view
            // draws and checked before fed draws, as fed's meters would raise it.
            const unsigned long long sets = TLevelmeter::LevelSets();
            view->DrawLevelMeter(step.hold);
            // Early in a stay the bars or marks may still move, so only the end must be quiet:
            // cycles 90 to 99 of the stay of 100.
            if (step.quiet && c >= step.cycles - 10) {
                ASSERT_EQ(TLevelmeter::LevelSets(), sets) << step.what << ", cycle " << c;
            }
            // Giving the record again makes every meter of fed take its levels. Without this, fed
            // would leave out the same meters and the comparison would prove nothing.
            fed->SetLevelMeterData(&Meter());
            fed->DrawLevelMeter(step.hold);
            for (size_t i = 0; i < left.size(); ++i) {
                TLevelmeter* a = left[i];
                TLevelmeter* b = every[i];
                for (int bar = 0; bar < 2; ++bar)
                    ASSERT_EQ(a->ShownLevel(bar), b->ShownLevel(bar))
                        << step.what << ", cycle " << c << ", meter " << i;
                ASSERT_EQ(a->Peek(), b->Peek()) << step.what << ", cycle " << c << ", meter " << i;
                ASSERT_EQ(a->Peek2(), b->Peek2()) << step.what << ", cycle " << c << ", meter " << i;
                ASSERT_EQ(a->PeakHold, b->PeakHold) << step.what << ", cycle " << c << ", meter " << i;
                // Equal levels and marks do not show that a meter was repainted, so the pictures
                // are compared too.
                ASSERT_EQ(a->GetDBuf()->Image(), b->GetDBuf()->Image())
                    << step.what << ", cycle " << c << ", meter " << i;
            }
        }
    }
    // Guards against a run in which both views agree because nothing ever moved.
    EXPECT_GT(left[0]->ShownLevel(0), 0);
}

}  // namespace
