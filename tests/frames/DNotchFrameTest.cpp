// The D-NOTCH status frame: the four notches of a channel from the meter
// record, as the mixer's detection set them.
#include <cstring>
#include <string>
#include <vector>

#include "Dnotchoptionpnl.h"
#include "Getdata.h"
#include "OptionFrameSupport.h"

using namespace optframetest;

namespace {

int32_t Bits(float f) {
    int32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

void SetNotch(GST_PKT_METER_DISTRIBUTION_FMT_HV470& m, int ch, int n, BYTE state, float q, float freq, float gain) {
    GST_CMN_D_NOTCH_DATA_INFO_HV470& e = m.DNotchData[ch][n];
    e.DNotchState = state;
    e.Value[0] = Bits(gain);
    e.Value[1] = Bits(q);
    e.Value[2] = Bits(freq);
}

void SetOldNotch(GST_PKT_METER_DISTRIBUTION_FMT& m, int ch, int n, BYTE state, BYTE flags, uint16_t freq) {
    BYTE* e = reinterpret_cast<BYTE*>(&m.DNotchData[ch][n]);
    e[0] = state;
    e[1] = flags;
    std::memcpy(e + 2, &freq, sizeof freq);
}

class DNotchTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        f = new TFmDNotchOptionPnl(area);
        f->Attach(area, 559, 235);
    }
    // Column per notch: "Q FREQ GAIN".
    std::vector<std::string> Columns() const {
        std::vector<std::string> out;
        for (int n = 0; n < 4; ++n)
            out.push_back(f->EditQ[n]->GetText().ToUtf8() + " " + f->EditFreq[n]->GetText().ToUtf8() + " " +
                          f->EditGain[n]->GetText().ToUtf8());
        return out;
    }
    TFmDNotchOptionPnl* f = nullptr;
};

}  // namespace

TEST_F(DNotchTest, TheDesignTextsShowUntilTheFirstFill) {
    EXPECT_EQ(Columns(),
              (std::vector<std::string>{"0.10 90 -15.0", "0.80 630 -3.0", "2.0 3.15k +3.0", "10.0 20.0k +15.0"}));
    EXPECT_TRUE(f->EditQ[0]->ReadOnly());
    EXPECT_EQ(f->EditGain[3]->Alignment(), taRightJustify);
    EXPECT_EQ(f->ViewTitle->Caption(), "D-NOTCH STATUS");
}

TEST_F(DNotchTest, TheHv470ShowsTheSetNotchesAsTheNumbersStand) {
    auto& m = *GetMeterDataHv470();
    SetNotch(m, 7, 0, 2, 4.5f, 2500.0f, -12.0f);
    SetNotch(m, 7, 1, 3, 1.0f, 100.0f, -3.0f);  // state 3: no notch
    SetNotch(m, 7, 2, 1, 0.8f, 1000.0f, -6.0f);
    SetNotch(m, 7, 3, 2, 2.5f, 19999.5f, 0.0f);
    f->SetCurDataHv470(7, &m, true);
    EXPECT_EQ(Columns(), (std::vector<std::string>{"4.5 2500 -12", "- - -", "0.8 1000 -6", "2.5 19999.5 0"}));
    // The switch off: every box "-", whatever the record holds.
    f->SetCurDataHv470(7, &m, false);
    EXPECT_EQ(Columns(), (std::vector<std::string>(4, "- - -")));
}

TEST_F(DNotchTest, AFillWithTheValuesItShowsLeavesTheBoxesAlone) {
    // The meter repaint fills the frame twenty times a second, mostly with
    // what it shows: a box is written only when its text changes (writing
    // puts the caret behind the text, so a caret elsewhere shows which box
    // was written).
    auto& m = *GetMeterDataHv470();
    SetNotch(m, 7, 0, 2, 4.5f, 2500.0f, -12.0f);
    SetNotch(m, 7, 1, 0, 0.0f, 0.0f, 0.0f);
    f->SetCurDataHv470(7, &m, true);
    ASSERT_EQ(f->EditFreq[0]->SelStart(), 4);
    f->EditFreq[0]->SetSelStart(1);
    f->EditQ[0]->SetSelStart(1);
    f->EditQ[1]->SetSelStart(0);
    f->SetCurDataHv470(7, &m, true);
    EXPECT_EQ(f->EditFreq[0]->SelStart(), 1);
    EXPECT_EQ(f->EditQ[1]->SelStart(), 0) << "a notch that stays unset keeps its dash";
    // Only the box whose value moved is written.
    SetNotch(m, 7, 0, 2, 4.5f, 2600.0f, -12.0f);
    f->SetCurDataHv470(7, &m, true);
    EXPECT_EQ(Columns()[0], "4.5 2600 -12");
    EXPECT_EQ(f->EditFreq[0]->SelStart(), 4);
    EXPECT_EQ(f->EditQ[0]->SelStart(), 1) << "its Q did not change";
    // The switch off and on again: the dashes, then the values, as filled anew.
    f->SetCurDataHv470(7, &m, false);
    EXPECT_EQ(Columns()[0], "- - -");
    f->SetCurDataHv470(7, &m, true);
    EXPECT_EQ(Columns()[0], "4.5 2600 -12");
}

TEST_F(DNotchTest, AChannelWithoutARowInTheRecordShowsDashes) {
    auto& m = *GetMeterDataHv470();
    // The record keeps rows for INPUT 1-48: the last of them still reads.
    SetNotch(m, 47, 0, 2, 3.0f, 500.0f, -9.0f);
    f->SetCurDataHv470(47, &m, true);
    EXPECT_EQ(Columns()[0], "3 500 -9");
    for (int ch : {48, 85, -1}) {
        SCOPED_TRACE(ch);
        f->SetCurDataHv470(47, &m, true);
        f->SetCurDataHv470(ch, &m, true);
        EXPECT_EQ(Columns(), (std::vector<std::string>(4, "- - -")));
    }
    f->SetCurData(32, GetMeterData());
    EXPECT_EQ(Columns(), (std::vector<std::string>(4, "- - -")));
}

TEST_F(DNotchTest, TheOlderFamilyShowsItsLevelsThroughTheValueTables) {
    auto& m = *GetMeterData();
    SetOldNotch(m, 3, 0, 2, 0x13, 0);    // Q level 1, gain level 3, the first frequency row
    SetOldNotch(m, 3, 1, 1, 0x07, 480);  // a gain level beyond the table
    SetOldNotch(m, 3, 2, 0, 0x00, 100);  // not set
    SetOldNotch(m, 3, 3, 2, 0x05, 481);  // a frequency level beyond the table
    f->SetCurData(3, &m);
    EXPECT_EQ(Columns(), (std::vector<std::string>{"60 20 -9.0", "30 20.0k err", "- - -", "30 err -15.0"}));
}
