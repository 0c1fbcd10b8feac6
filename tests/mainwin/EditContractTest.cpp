// The steps every edit handler shares: family, DSP channel, the words it
// changes one bit of, the trace line of a refused call and the drag's paint
// ownership.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Appcfg.h"
#include "EditTestSupport.h"
#include "Gdataram.h"
#include "Mainhandler.h"
#include "Paintmsg.h"
#include "RepaintCounter.h"
#include "SetterImage.h"
#include "TestSupport.h"

using hvtest::Cur470;
using hvtest::CurOld;

namespace {

class EditContractTest : public ::testing::Test {
protected:
    void SetUp() override { hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE); }
    void TearDown() override {
        SetPaintMsgThread(0);
        FreeGlobalData();
    }
};

}  // namespace

TEST_F(EditContractTest, FamilyAndDspChannelFollowTheSettingsRecordAtEachCall) {
    // HV470 layout: INPUT 1 on DSP 0, BUS 1 on 55, MATRIX 1 on 71.
    EXPECT_TRUE(EditServes(SETTER_MODEL_HV470));
    EXPECT_EQ(EditDspCh(0), 0);
    EXPECT_EQ(EditDspCh(48), 55);
    EXPECT_EQ(EditDspCh(67), 71);
    // A row the table has not got reads as no channel; so does a channel
    // outside the table, which is not read at all.
    Cur470().ChStatus[5].DspCh = 200;
    EXPECT_EQ(EditDspCh(5), 200);
    EXPECT_EQ(EditDspCh(86), 255);
    EXPECT_EQ(EditDspCh(-1), 255);

    // The older family's table answers as soon as the settings record names
    // another model, whatever the image was built for.
    CurOld().ChStatus[48].DspCh = 64;
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, BYTE(0)}) {
        GetAppData()->ModelKind = kind;
        EXPECT_FALSE(EditServes(SETTER_MODEL_HV470));
        EXPECT_EQ(EditDspCh(48), 64) << int(kind);
        EXPECT_EQ(EditDspCh(77), 255) << int(kind);
    }
}

TEST_F(EditContractTest, FlagsAreTheLinkStateByteAsItIsNow) {
    EXPECT_EQ(EditFlags(), 1);
    GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
    EXPECT_EQ(EditFlags(), 19);
}

TEST_F(EditContractTest, PairSecondChannelClearsBitZeroAndAddsOne) {
    EXPECT_EQ(EditPairSecondCh(32), 33);
    EXPECT_EQ(EditPairSecondCh(33), 33);
    EXPECT_EQ(EditPairSecondCh(67), 67);
    EXPECT_EQ(EditPairSecondCh(68), 69);
}

TEST_F(EditContractTest, AssignWordsComeFromTheOpenFamilysRecordAndNeverFromPastIt) {
    Cur470().DspInfo[3].Assign.MixSwMask = 0x1234;
    Cur470().DspInfo[3].Assign.RevSwMask = 0x0002;
    Cur470().DspInfo[57].Assign.MtxSwMask = 0x8001;
    CurOld().DspInfo[3].Assign.MixSwMask = 0x00F0;
    EXPECT_EQ(EditBusAssignWord(3), 0x1234);
    EXPECT_EQ(EditRevAssignWord(3), 0x0002);
    EXPECT_EQ(EditMtxAssignWord(57), 0x8001);
    for (int dsp : {96, 255, -1}) {
        EXPECT_EQ(EditBusAssignWord(dsp), 0) << dsp;
        EXPECT_EQ(EditRevAssignWord(dsp), 0) << dsp;
        EXPECT_EQ(EditMtxAssignWord(dsp), 0) << dsp;
    }
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    EXPECT_EQ(EditBusAssignWord(3), 0x00F0);

    EXPECT_EQ(EditWordWithBit(0x0001, 3, true), 0x0009);
    EXPECT_EQ(EditWordWithBit(0x0009, 0, false), 0x0008);
    EXPECT_EQ(EditWordWithBit(0x8000, 15, true), 0x8000);
}

TEST_F(EditContractTest, OnlyANonZeroResultWritesOneTraceLineWithTheFilledText) {
    edittest::SetNgTraces traces;
    const char* fmt = "TFmMain::EvtFaderChange() ChNumber = %d Dsp = %d Level = %d";
    EXPECT_EQ(CheckSetResult(0, fmt, 1, 2, 3), 0);
    EXPECT_EQ(CheckSetResult(2, fmt, 33, 200, 255), 2);
    EXPECT_EQ(CheckSetResult(3, "TFmMain::EvtChNameChange() ChNumber = %d ChName = %s", 4,
                             EditTraceText(AnsiString(UnicodeString(u"マイク")).c_str()).c_str()),
              3);
    EXPECT_EQ(CheckSetResult(1, "TFmMain::EvtChNameChange() ChNumber = %d ChName = %s", 5, ""), 1);
    const std::vector<std::string> expected = {
        "TFmMain::EvtFaderChange() ChNumber = 33 Dsp = 200 Level = 255",
        "TFmMain::EvtChNameChange() ChNumber = 4 ChName = マイク",
        "TFmMain::EvtChNameChange() ChNumber = 5 ChName = ",
    };
    EXPECT_EQ(traces.Take(), expected);
}

TEST_F(EditContractTest, ADragHoldsOtherThreadsRepaintsUntilTheReleasePostsOnce) {
    hvtest::RepaintCounter window;
    std::vector<std::string> debug;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* line) {
        if (std::string(line).rfind("TFmMain::", 0) == 0) debug.emplace_back(line);
    });

    BeginEditDrag("TFmMain::EvtFaderMouseDown");
    // A notice applied on another thread during the drag: its bits wait.
    std::thread([] {
        TDataCriticalSection scope(true);
        SetPaintFader(3);
    }).join();
    EXPECT_EQ(window.Count(), 0);
    // The operator's own edits still post.
    {
        TDataCriticalSection scope(true);
        SetPaintFader(4);
    }
    EXPECT_EQ(window.Count(), 1);
    EndEditDrag("TFmMain::EvtFaderMouseUp");
    EXPECT_EQ(window.Count(), 2);
    EXPECT_NE(TakePaintMask(3) & PAINT_FADER, 0u);

    SetDebugOutputHook(previous);
    const std::vector<std::string> expected = {"TFmMain::EvtFaderMouseDown:0", "TFmMain::EvtFaderMouseUp:0"};
    EXPECT_EQ(debug, expected);
}
