// The channel option frame: its row layouts per type, the MONO/ST choice in
// its stereo-link and fader-link readings, the filter choices and MANU.
#include <tuple>
#include <vector>

#include "Choptionpnl.h"
#include "OptionFrameSupport.h"

using namespace optframetest;

namespace {

// Each handler the frame offers here does nothing but append to one of the three vectors, so a
// test can check which event came, in what order, and also that none came. The handlers are set
// once in SetUp, before a layout is chosen or data filled, so events raised by a fill would be
// recorded too.
class ChOptionTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        f = new TFmChOptionPnl(area);
        f->OnMonoSTChange = [this](TObject* s, int mono, int link) { monoSt.emplace_back(s, mono, link); };
        f->OnHpfTypeChange = [this](TObject*, int v) { filters.emplace_back("hpf", v); };
        f->OnLpfTypeChange = [this](TObject*, int v) { filters.emplace_back("lpf", v); };
        f->OnHpfTypeExChange = [this](TObject*, int v) { filters.emplace_back("hpf kind", v); };
        f->OnLpfTypeExChange = [this](TObject*, int v) { filters.emplace_back("lpf kind", v); };
        f->OnManuChange = [this](TObject* s, bool state) { manu.emplace_back(s, state); };
    }
    // Attaching leaves the frame hidden at height 0, and opening takes several ticks. The order is
    // therefore layout, data, Open, then ticks until the frame rests; a pick made earlier would
    // meet a half-open frame.
    void OpenFor(int ch, int type) {
        f->AttachEx(area, 154, 92, type);
        f->SetCurData(ch, GetCurDataHv470());
        f->Open();
        TicksUntilIdle(f);
    }
    // The rows shown, by the top of each row's control (-1 hidden).
    struct Rows {
        // MANU's label and button have separate entries because the older layouts put the button 5
        // above its label, for example 60 and 55.
        int monoSt, hpfSlope, hpfKind, lpfSlope, lpfKind, manuLabel, manuButton;
        bool operator==(const Rows&) const = default;
    };
    Rows Shown() const {
        // Reads the control's own visibility, not the frame's: the layout test gets tops such as
        // 20 while the frame itself is still hidden.
        const auto top = [](TControl* c) { return c->Visible() ? c->Top() : -1; };
        return {top(f->CtlCmbMonoSt),    top(f->CtlCmbHpfType), top(f->CtlCmbHpfTypeEx), top(f->CtlCmbLpfType),
                top(f->CtlCmbLpfTypeEx), top(f->LabelManual),   top(f->CfBtnManual)};
    }

    TFmChOptionPnl* f = nullptr;
    // Sender, mono, link. The reading that does not apply is reported as -1: a fader-linked
    // channel gives (-1, 0 or 1), a stereo one (0 or 1, -1).
    std::vector<std::tuple<TObject*, int, int>> monoSt;
    // The four filter events share one vector and differ by their tag, so their order among each
    // other is checked as well.
    std::vector<std::pair<std::string, int>> filters;
    std::vector<std::pair<TObject*, bool>> manu;
};

}  // namespace

TEST_F(ChOptionTest, EachHv470LayoutShowsItsRowsAndOpensToItsHeight) {
    struct Case {
        int type;
        Rows rows;
        int fullHeight;
    };
    // Type 2 shows both filters, with the LPF rows at 160 and 190. Type 4 has no HPF, so its LPF
    // rows move up to 80 and 110, the places the HPF takes in type 3, and MANU moves up from 230
    // to 160.
    const Case cases[] = {
        {0, {-1, -1, -1, -1, -1, 30, 30}, 85},       {1, {20, -1, -1, -1, -1, 60, 60}, 125},
        {2, {20, 80, 110, 160, 190, 230, 230}, 310}, {3, {20, 80, 110, -1, -1, 160, 160}, 240},
        {4, {20, -1, -1, 80, 110, 160, 160}, 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The same frame is attached again for each type, so a layout must also hide what the one
        // before it showed: going from type 2 to 3 has to take the LPF rows away.
        f->AttachEx(area, 154, 92, c.type);
        EXPECT_EQ(Shown(), c.rows);
        EXPECT_EQ(f->FullHeight, c.fullHeight);
        // Attaching sets only the height to open to; the current height stays 0 until Open.
        EXPECT_EQ(f->Height(), 0);
        EXPECT_FALSE(f->Visible());
        // Each heading and label goes with its row.
        EXPECT_EQ(f->LabelHpf->Visible(), c.rows.hpfSlope >= 0);
        EXPECT_EQ(f->LabelLpfType->Visible(), c.rows.lpfKind >= 0);
        // The heading stands 20 above its slope row, so 160 gives 140. A hidden row has top -1,
        // from which no place can be derived, hence the condition.
        if (c.rows.lpfSlope >= 0) {
            EXPECT_EQ(f->LabelLpf->Top(), c.rows.lpfSlope - 20);
        }
        if (c.rows.hpfKind >= 0) {
            EXPECT_EQ(f->LabelHpfType->Top(), c.rows.hpfKind);
        }
    }
    // Another type hides every row but MANU and keeps the last place and height.
    f->AttachEx(area, 154, 92, 9);
    EXPECT_EQ(Shown(), (Rows{-1, -1, -1, -1, -1, 160, 160}));
    EXPECT_EQ(f->FullHeight, 240);
}

TEST_F(ChOptionTest, TheOlderLayoutsShowMonoStOrMANUAloneWithTheButtonRaised) {
    // Starting from type 2, where both filters show, proves that the older Attach hides their rows
    // and headings itself.
    f->AttachEx(area, 154, 92, 2);
    f->Attach(area, 154, 92, true);
    EXPECT_EQ(Shown(), (Rows{20, -1, -1, -1, -1, 60, 55}));
    EXPECT_FALSE(f->LabelHpf->Visible());
    EXPECT_FALSE(f->LabelLpf->Visible());
    EXPECT_EQ(f->FullHeight, 125);
    f->Attach(area, 154, 92, false);
    EXPECT_EQ(Shown(), (Rows{-1, -1, -1, -1, -1, 20, 15}));
    EXPECT_EQ(f->FullHeight, 85);
}

TEST_F(ChOptionTest, ALayoutChangeTakesEffectAtOnceWithTheMonoStChoiceEnabledAsAsked) {
    OpenFor(5, 1);
    // The frame is open here, so its current height follows to 240 without a tick in between,
    // unlike AttachEx, which leaves it at 0. The second argument sets only whether the MONO/ST
    // choice is enabled; its row shows either way.
    f->SetLayoutEx(3, false);
    EXPECT_EQ(Shown(), (Rows{20, 80, 110, -1, -1, 160, 160}));
    EXPECT_EQ(f->Height(), 240);
    EXPECT_EQ(f->FullHeight, 240);
    EXPECT_FALSE(f->CtlCmbMonoSt->Enabled());
    f->SetLayoutEx(9, true);
    EXPECT_EQ(f->Height(), 240) << "another type leaves height and places";
    EXPECT_TRUE(f->CtlCmbMonoSt->Enabled());

    // Older: the height changes, the full height stays.
    f->Attach(area, 154, 92, true);
    // The first argument decides whether the MONO/ST row shows, the second whether it is enabled.
    // FullHeight still holds the 125 from the Attach above, while Height becomes 85.
    f->SetLayout(false, true);
    EXPECT_EQ(Shown(), (Rows{-1, -1, -1, -1, -1, 20, 15}));
    EXPECT_EQ(f->Height(), 85);
    EXPECT_EQ(f->FullHeight, 125);
    f->SetLayout(true, false);
    EXPECT_EQ(Shown(), (Rows{20, -1, -1, -1, -1, 60, 55}));
    EXPECT_EQ(f->Height(), 125);
    EXPECT_FALSE(f->CtlCmbMonoSt->Enabled());
}

TEST_F(ChOptionTest, TheMonoStChoiceOfAFaderLinkedInputReportsTheLinkReading) {
    // The link is made through channel 4 and read through channel 5, so the partner has to show
    // the linked state as well.
    hvtest::MakeLinked470(4);
    OpenFor(5, 1);
    EXPECT_EQ(Items(f->CtlCmbMonoSt), (std::vector<std::string>{"MONO", "FADER LINK"}));
    EXPECT_EQ(f->CtlCmbMonoSt->GetText(), "FADER LINK");
    // Entry 1 is showing at first, so picking 0 and then 1 makes both picks a real change.
    PickItem(f->CtlCmbMonoSt, 0);
    PickItem(f->CtlCmbMonoSt, 1);
    ASSERT_EQ(monoSt.size(), 2u);
    EXPECT_EQ(monoSt[0], std::make_tuple(static_cast<TObject*>(f->CtlCmbMonoSt), -1, 0));
    EXPECT_EQ(monoSt[1], std::make_tuple(static_cast<TObject*>(f->CtlCmbMonoSt), -1, 1));
}

TEST_F(ChOptionTest, TheMonoStChoiceOfAStereoBusReportsTheStereoReading) {
    hvtest::MakeStereo470(50);
    OpenFor(50, 1);
    EXPECT_EQ(Items(f->CtlCmbMonoSt), (std::vector<std::string>{"MONO", "ST"}));
    EXPECT_EQ(f->CtlCmbMonoSt->GetText(), "ST");
    PickItem(f->CtlCmbMonoSt, 0);
    ASSERT_EQ(monoSt.size(), 1u);
    // Here the choice travels in the mono argument and link is -1, the reverse of the fader-linked
    // input.
    EXPECT_EQ(monoSt[0], std::make_tuple(static_cast<TObject*>(f->CtlCmbMonoSt), 0, -1));
}

TEST_F(ChOptionTest, ChannelsWhoseGroupHasNoPairModeAlwaysListStereo) {
    auto& console = hvtest::Cur470().Console;
    // With pair mode 1 a channel of these groups would list FADER LINK. Channels 66, 64 and 40
    // must list ST regardless of the three modes.
    console.InputPairMode = console.SysBusPairMode = console.SysMatrixPairMode = 1;
    for (int ch : {66, 64, 40}) {
        SCOPED_TRACE(ch);
        f->SetCurData(ch, GetCurDataHv470());
        EXPECT_EQ(Items(f->CtlCmbMonoSt), (std::vector<std::string>{"MONO", "ST"}));
        EXPECT_EQ(f->CtlCmbMonoSt->GetText(), "MONO");
    }
    // Channels beyond the table, or without a DSP record, read nothing past it.
    hvtest::Cur470().ChStatus[70].DspCh = 150;
    for (int ch : {70, 86, -1, 1000}) {
        f->SetCurData(ch, GetCurDataHv470());
        EXPECT_EQ(f->CtlCmbMonoSt->GetText(), "MONO");
        EXPECT_EQ(f->CfBtnManual->Caption(), "OFF");
    }
}

TEST_F(ChOptionTest, StoredFilterValuesBeyondTheListsShowTheirDefaults) {
    // This refers to the live record, so writing to it changes nothing on the frame until the next
    // SetCurData reads it.
    auto& eq = hvtest::Dsp470OfCh(70).Eq;
    // (stored HPF slope, LPF slope, HPF kind, LPF kind) -> shown texts.
    struct Case {
        int hpf, lpf, hpfKind, lpfKind;
        const char *hpfText, *lpfText, *hpfKindText, *lpfKindText;
    };
    // The first case uses the ends of the lists: slope 3 is the last of four, kind 2 the last of
    // three. In the second, slopes 7 and 4 and kinds 5 and 3 lie beyond them and fall back to
    // entry 1, "-12" and "Bessel", not to entry 0.
    for (const Case& c : {Case{0, 3, 0, 2, "-6", "-24", "Butterworth", "Linkwitz-Riley"},
                          Case{7, 4, 5, 3, "-12", "-12", "Bessel", "Bessel"}}) {
        eq.HpfType = static_cast<uint8_t>(c.hpf);
        eq.LpfType = static_cast<uint8_t>(c.lpf);
        eq.HpfTypeEx = static_cast<uint8_t>(c.hpfKind);
        eq.LpfTypeEx = static_cast<uint8_t>(c.lpfKind);
        f->SetCurData(70, GetCurDataHv470());
        EXPECT_EQ(f->CtlCmbHpfType->GetText(), c.hpfText);
        EXPECT_EQ(f->CtlCmbLpfType->GetText(), c.lpfText);
        EXPECT_EQ(f->CtlCmbHpfTypeEx->GetText(), c.hpfKindText);
        EXPECT_EQ(f->CtlCmbLpfTypeEx->GetText(), c.lpfKindText);
    }
    EXPECT_EQ(Items(f->CtlCmbHpfType), (std::vector<std::string>{"-6", "-12", "-18", "-24"}));
    EXPECT_EQ(Items(f->CtlCmbLpfTypeEx), (std::vector<std::string>{"Butterworth", "Bessel", "Linkwitz-Riley"}));
}

TEST_F(ChOptionTest, EachFilterChoiceReportsItsEntry) {
    OpenFor(70, 2);
    // The four picks use four different entries, so a choice wired to another's event would show
    // in the tags or the numbers.
    PickItem(f->CtlCmbHpfType, 3);
    PickItem(f->CtlCmbLpfType, 0);
    PickItem(f->CtlCmbHpfTypeEx, 2);
    PickItem(f->CtlCmbLpfTypeEx, 1);
    EXPECT_EQ(filters,
              (std::vector<std::pair<std::string, int>>{{"hpf", 3}, {"lpf", 0}, {"hpf kind", 2}, {"lpf kind", 1}}));
    EXPECT_TRUE(monoSt.empty());
}

TEST_F(ChOptionTest, MANUShowsTheStoredSwitchAndAClickTogglesAndReportsIt) {
    hvtest::Cur470().ChOptManuSw[12] = 1;
    OpenFor(12, 1);
    EXPECT_EQ(f->CfBtnManual->Caption(), "ON");
    EXPECT_TRUE(f->CfBtnManual->Down());
    // Channel 13 has no switch stored, so the button must come up again after channel 12 left it
    // down. Setting Down from a fill must not count as a click, which the empty vector below
    // confirms.
    f->SetCurData(13, GetCurDataHv470());
    EXPECT_EQ(f->CfBtnManual->Caption(), "OFF");
    EXPECT_FALSE(f->CfBtnManual->Down());
    EXPECT_TRUE(manu.empty()) << "filling raises nothing";

    // The frame flips its own button on a click without waiting for new data: the first click
    // reports true, the second false, although no fill happens in between.
    hvtest::MouseClick(f->CfBtnManual, 10, 10);
    hvtest::MouseClick(f->CfBtnManual, 10, 10);
    ASSERT_EQ(manu.size(), 2u);
    EXPECT_EQ(manu[0], std::make_pair(static_cast<TObject*>(f->CfBtnManual), true));
    EXPECT_EQ(manu[1], std::make_pair(static_cast<TObject*>(f->CfBtnManual), false));
    EXPECT_EQ(f->CfBtnManual->Caption(), "OFF");
    EXPECT_EQ(hvtest::Cur470().ChOptManuSw[13], 0) << "the frame never writes the data";
}

TEST_F(ChOptionTest, TheOlderFamilyReadsItsOwnRecordAndPairsOnlyItsFirst24Inputs) {
    hvtest::MakeOldImage(1, 1);
    // The old image and the simple mode are in place before Attach and SetCurDataOld, which lay
    // out the frame and read the older record.
    f->SetSimpleMode(1);
    auto& cur = hvtest::CurOld();
    // Fader link needs the pair mode as well as the link flags, which are set on both channels of
    // the pair, 4 and 5.
    cur.Console.InputPairMode = 1;
    cur.ChStatus[4].LinkFlag = 1;
    cur.ChStatus[5].LinkFlag = 1;
    cur.ChOptManuSw[30] = 1;
    f->Attach(area, 154, 92, true);
    f->SetCurDataOld(5, GetCurData());
    EXPECT_EQ(Items(f->CtlCmbMonoSt), (std::vector<std::string>{"MONO", "FADER LINK"}));
    EXPECT_EQ(f->CtlCmbMonoSt->GetText(), "FADER LINK");
    f->Open();
    TicksUntilIdle(f);
    PickItem(f->CtlCmbMonoSt, 0);
    // Channel 30 lies past the first 24 inputs, so it lists ST although InputPairMode is still 1.
    f->SetCurDataOld(30, GetCurData());
    EXPECT_EQ(Items(f->CtlCmbMonoSt), (std::vector<std::string>{"MONO", "ST"}));
    EXPECT_EQ(f->CfBtnManual->Caption(), "ON");
    PickItem(f->CtlCmbMonoSt, 1);
    // One pick per reading: channel 5 reports through link, giving (-1, 0), and channel 30 through
    // mono, giving (1, -1).
    ASSERT_EQ(monoSt.size(), 2u);
    EXPECT_EQ(std::get<1>(monoSt[0]), -1);
    EXPECT_EQ(std::get<2>(monoSt[0]), 0);
    EXPECT_EQ(std::get<1>(monoSt[1]), 1);
    EXPECT_EQ(std::get<2>(monoSt[1]), -1);
}
