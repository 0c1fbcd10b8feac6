// The PRE/POST frames of the bus and matrix sends: the combos follow the bits
// of the channel's send-point word, and a pick reports channel, send and
// entry.
#include <tuple>
#include <vector>

#include "Auxoptionpnl.h"
#include "Chtopology.h"
#include "Mixoptionpnl.h"
#include "OptionFrameSupport.h"

using namespace optframetest;

namespace {

// The fixture puts two frames, one for each kind of send, on the same area, so that a test can
// fill both from one channel record and see each follow its own word. The tests write the record's
// words, call SetCurData and compare the combos' entries with the bits; picks come back through
// OnPrePostChange. FrameTest::SetUp must run first, since the frames are made on its area.
class PrePostTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        aux = new TFmAuxOptionPnl(area);
        mix = new TFmMixOptionPnl(area);
        aux->Attach(area, 1064, 129);
        mix->Attach(area, 1349, 129);
    }
    // The entry each of the 16 combos shows.
    static std::vector<int> Shown(TPrePostPnl* f) {
        std::vector<int> out;
        for (TComboControl* c : f->CtlCmbno) out.push_back(c->ItemIndex());
        return out;
    }
    static std::vector<int> Bits(unsigned word) {
        std::vector<int> out;
        // The lowest bit belongs to the first combo: 0x0004 gives a 1 at index 2 only, which is
        // send 3.
        for (int n = 0; n < 16; ++n) out.push_back((word >> n) & 1);
        return out;
    }
    TFmAuxOptionPnl* aux = nullptr;
    TFmMixOptionPnl* mix = nullptr;
};

}  // namespace

TEST_F(PrePostTest, TheDesignNamesItsSends) {
    EXPECT_EQ(aux->Label1->Caption(), "BUS");
    EXPECT_EQ(mix->Label1->Caption(), "MATRIX");
    EXPECT_EQ(aux->ViewTitle->Caption(), "PRE/POST");
    EXPECT_EQ(aux->Labelno[0]->Caption(), "1");
    EXPECT_EQ(aux->Labelno[15]->Caption(), "16");
    EXPECT_EQ(aux->CtlCmbno[15]->Top(), 25 + 25 * 15);
    EXPECT_EQ(aux->CtlCmbno[0]->TextLabel()->Alignment(), taLeftJustify);
    EXPECT_EQ(aux->SimpleMode, 3);
    EXPECT_EQ(aux->Height(), 463);
}

TEST_F(PrePostTest, EachComboShowsItsBitOfTheWordTheFrameReads) {
    const int ch = 5;
    auto& dsp = hvtest::Dsp470OfCh(ch);
    // (bus word, matrix word): each frame reads its own word.
    for (auto [busWord, mtxWord] : std::vector<std::tuple<unsigned, unsigned>>{
             {0x0000, 0xFFFF}, {0x8000, 0x0001}, {0x0001, 0x8000}, {0xA5C3, 0x0F0F}}) {
        // The cast turns 0x8000 into -32768, so the sign bit must still come out as entry 1 for
        // send 16 and leave the other fifteen at 0.
        dsp.Assign.AuxPrePost = static_cast<int16_t>(busWord);
        dsp.Assign.MtxPrePost = static_cast<int16_t>(mtxWord);
        aux->SetCurData(ch, GetCurDataHv470());
        mix->SetCurData(ch, GetCurDataHv470());
        EXPECT_EQ(Shown(aux), Bits(busWord)) << std::hex << busWord;
        EXPECT_EQ(Shown(mix), Bits(mtxWord)) << std::hex << mtxWord;
        EXPECT_EQ(Items(aux->CtlCmbno[7]), (std::vector<std::string>{"PRE", "POST"}));
        EXPECT_EQ(aux->CtlCmbno[15]->GetText(), (busWord & 0x8000) ? "POST" : "PRE");
    }
    EXPECT_EQ(aux->CurCh, ch);
}

TEST_F(PrePostTest, APickReportsTheChannelLastShownAndAFillReportsNothing) {
    std::vector<std::tuple<TObject*, int, int, int>> events;
    aux->OnPrePostChange = [&](TObject* s, int ch, int mixnum, int prePost) {
        events.emplace_back(s, ch, mixnum, prePost);
    };
    hvtest::Dsp470OfCh(3).Assign.AuxPrePost = 0x0004;
    aux->SetCurData(3, GetCurDataHv470());
    // The detour over channel 66 makes sure that later picks carry the channel of the last fill
    // and not one left over from between.
    aux->SetCurData(66, GetCurDataHv470());
    aux->SetCurData(3, GetCurDataHv470());
    EXPECT_TRUE(events.empty()) << "filling raises nothing";
    aux->Open();
    TicksUntilIdle(aux);

    PickItem(aux->CtlCmbno[1], 1);
    PickItem(aux->CtlCmbno[2], 1);  // already "POST": picked again, reported again
    PickItem(aux->CtlCmbno[15], 0);
    ASSERT_EQ(events.size(), 3u);
    // Combos are indexed from 0 but sends are reported from 1, so CtlCmbno[1] arrives as send 2,
    // with entry 1 for "POST".
    EXPECT_EQ(events[0], std::make_tuple(static_cast<TObject*>(aux->CtlCmbno[1]), 3, 2, 1));
    EXPECT_EQ(events[1], std::make_tuple(static_cast<TObject*>(aux->CtlCmbno[2]), 3, 3, 1));
    EXPECT_EQ(events[2], std::make_tuple(static_cast<TObject*>(aux->CtlCmbno[15]), 3, 16, 0));
    EXPECT_EQ(+hvtest::Dsp470OfCh(3).Assign.AuxPrePost, 0x0004) << "the frame never writes the data";
}

TEST_F(PrePostTest, AChannelWithoutADspRecordShowsPreAndReadsNothingBeyondTheImage) {
    // Two ways to have no record: here the channel exists but its DspCh leads to none, while 300
    // below is a channel number with no status entry.
    hvtest::Cur470().ChStatus[10].DspCh = 200;
    aux->SetCurData(10, GetCurDataHv470());
    EXPECT_EQ(Shown(aux), Bits(0));
    aux->SetCurData(300, GetCurDataHv470());
    EXPECT_EQ(Shown(aux), Bits(0));
    // The frame takes over the channel number even when it found nothing to read for it.
    EXPECT_EQ(aux->CurCh, 300);
}
