// The rows of the model families: each reads the fields both families'
// records have from its own family's record, hands a view its own family's
// records, and the kinds and start choices find their rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Appcfg.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Maineditfamily.h"
#include "Mainfamily.h"
#include "SetterImage.h"

namespace {

class ModelFamily : public ::testing::Test {
protected:
    void TearDown() override { AllocGlobalData(); }
};

// Fills the fields the rows read, in both layouts, with values that differ
// between the layouts, so that a row reading the other family's record
// gives the other value.
void FillBothLayouts() {
    GST_CMN_CURRENT_DATA_FMT_HV470& cur470 = *GetCurDataHv470();
    GST_CMN_CURRENT_DATA_FMT& cur = *GetCurData();
    GetSysDataHv470()->RightsFlag = 1;
    GetSysData()->RightsFlag = 2;
    cur470.Settings.AccSwPcLink = 1;
    cur.Settings.AccSwPcLink = 0;
    cur470.Settings.LevelPeakHold = 2;
    cur.Settings.LevelPeakHold = 1;
    cur470.Console.CurPatternNo = 5;
    cur.Console.CurPatternNo = 7;
    std::strcpy(GetPatternDataHv470(5)->PatternName, "NEW470");
    std::memcpy(GetPatternData(7)->PatternName, "OLDSEVEN", 8);  // a full field, no terminator
    std::memset(cur470.Console.MuteGrpMaster, 0, sizeof cur470.Console.MuteGrpMaster);
    std::memset(cur.Console.MuteGrpMaster, 0, sizeof cur.Console.MuteGrpMaster);
    cur470.Console.MuteGrpMaster[3] = 1;
    cur.Console.MuteGrpMaster[7] = 1;
    std::memcpy(cur470.MuteGrpName[3], "SIXTEEN BYTES OK", 16);
    std::memcpy(cur.MuteGrpName[7], "EIGHTH G", 8);
}

std::string Text(std::string_view field) { return std::string(field.data(), strnlen(field.data(), field.size())); }

TEST_F(ModelFamily, EachRowReadsItsOwnFamilysRecords) {
    struct Case {
        BYTE kind;
        BYTE rights, pcLink;
        int peakHold, patternNo;
        const char* patternName;
        int groups;
        const char* lastGroupName;
    };
    // The older family's meters hold no peak, whatever its record says.
    const Case cases[] = {
        {MODEL_KIND_HV470, 1, 1, 2, 5, "NEW470", 4, "SIXTEEN BYTES OK"},
        {MODEL_KIND_HV680, 2, 0, 0, 7, "OLDSEVEN", 8, "EIGHTH G"},
        {MODEL_KIND_HV180, 2, 0, 0, 7, "OLDSEVEN", 8, "EIGHTH G"},
    };
    for (const Case& c : cases) {
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        FillBothLayouts();
        const TModelFamily& f = FamilyOf(c.kind);
        ASSERT_EQ(f.kind, c.kind);
        EXPECT_EQ(f.rightsFlag(), c.rights) << int(c.kind);
        EXPECT_EQ(f.pcLink(), c.pcLink) << int(c.kind);
        EXPECT_EQ(f.peakHold(), c.peakHold) << int(c.kind);
        EXPECT_EQ(f.patternNo(), c.patternNo) << int(c.kind);
        EXPECT_EQ(Text(f.patternName(c.patternNo)), c.patternName) << int(c.kind);
        ASSERT_EQ(f.muteGroups, c.groups) << int(c.kind);
        for (int g = 0; g < f.muteGroups; ++g)
            EXPECT_EQ(f.muteMasterOn(g), g == c.groups - 1) << int(c.kind) << " " << g;
        EXPECT_EQ(Text(f.muteGroupName(c.groups - 1)), c.lastGroupName) << int(c.kind);

        // The flag written lands in the family's own record and no other.
        f.setRightsFlag(9);
        EXPECT_EQ(f.rightsFlag(), 9) << int(c.kind);
        EXPECT_EQ(c.kind == MODEL_KIND_HV470 ? GetSysData()->RightsFlag : GetSysDataHv470()->RightsFlag,
                  c.rights == 1 ? 2 : 1)
            << int(c.kind);
    }
}

// A view that records which family's records it was handed.
class RecordingView : public IHvView {
public:
    std::string got;
    TControl* ViewControl() override { return nullptr; }
    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT_HV470* m) override {
        Note("meter470", m, GetMeterDataHv470());
    }
    void SetLevelMeterData(const GST_PKT_METER_DISTRIBUTION_FMT* m) override { Note("meter", m, GetMeterData()); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470* s, const GST_CMN_SYSTEM_DATA_2_FMT_HV470* s2) override {
        Note("sys470", s, GetSysDataHv470());
        Note("sys2_470", s2, GetSysData2Hv470());
    }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT_HV470* s) override { Note("sys470", s, GetSysDataHv470()); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT_HV470* s2) override { Note("sys2_470", s2, GetSysData2Hv470()); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* s, const GST_CMN_SYSTEM_DATA_2_FMT* s2) override {
        Note("sys", s, GetSysData());
        Note("sys2", s2, GetSysData2());
    }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_FMT* s) override { Note("sys", s, GetSysData()); }
    void SetSystemData(const GST_CMN_SYSTEM_DATA_2_FMT* s2) override { Note("sys2", s2, GetSysData2()); }
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT_HV470* c, int act) override {
        Note("cur470", c, GetCurDataHv470());
        got += std::to_string(act) + " ";
    }
    void SetCurData(const GST_CMN_CURRENT_DATA_FMT* c, int act) override {
        Note("cur", c, GetCurData());
        got += std::to_string(act) + " ";
    }
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* c, const GST_PKT_METER_DISTRIBUTION_FMT_HV470* m,
                   const GST_CMN_SYSTEM_DATA_FMT_HV470* s, const GST_CMN_SYSTEM_DATA_2_FMT_HV470* s2) override {
        got += "ch" + std::to_string(ch) + " ";
        Note("cur470", c, GetCurDataHv470());
        Note("meter470", m, GetMeterDataHv470());
        Note("sys470", s, GetSysDataHv470());
        Note("sys2_470", s2, GetSysData2Hv470());
    }
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT* c, const GST_PKT_METER_DISTRIBUTION_FMT* m,
                   const GST_CMN_SYSTEM_DATA_FMT* s, const GST_CMN_SYSTEM_DATA_2_FMT* s2) override {
        got += "ch" + std::to_string(ch) + " ";
        Note("cur", c, GetCurData());
        Note("meter", m, GetMeterData());
        Note("sys", s, GetSysData());
        Note("sys2", s2, GetSysData2());
    }
    void SetChName(const GST_CMN_CURRENT_DATA_FMT_HV470* c) override { Note("names470", c, GetCurDataHv470()); }
    void SetChName(const GST_CMN_CURRENT_DATA_FMT* c) override { Note("names", c, GetCurData()); }
    void Refresh() override { got += "Refresh "; }
    void RefreshInput() override { got += "RefreshInput "; }

private:
    // The record's name, or what it is not: a pointer other than the live
    // record would show a view a copy or another record.
    void Note(const char* name, const void* given, const void* live) {
        got += given == live ? std::string(name) + " " : std::string("not-") + name + " ";
    }
};

TEST_F(ModelFamily, EachRowHandsAViewItsOwnFamilysRecords) {
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    struct Case {
        BYTE kind;
        const char* expected;
    };
    // The HV180's input view takes the first system record only and redraws
    // its input strips.
    const Case cases[] = {
        {MODEL_KIND_HV470,
         "meter470 sys470 sys2_470 sys470 sys2_470 cur470 3 ch4 cur470 meter470 sys470 sys2_470 names470 Refresh "},
        {MODEL_KIND_HV680, "meter sys sys2 sys sys2 cur 3 ch4 cur meter sys sys2 names Refresh "},
        {MODEL_KIND_HV180, "meter sys sys sys2 cur 3 ch4 cur meter sys sys2 names RefreshInput "},
    };
    for (const Case& c : cases) {
        const TModelFamily& f = FamilyOf(c.kind);
        RecordingView view;
        f.giveMeter(view);
        f.giveInputSystem(view);
        f.giveBusSystem(view);
        f.giveMatrixSystem(view);
        f.giveCur(view, 3);
        f.giveChData(view, 4);
        f.giveChName(view);
        (view.*f.refreshInput)();
        EXPECT_EQ(view.got, c.expected) << int(c.kind);
    }
}

// A channel's EQ mode comes through the family's own channel table and
// record: the other layout, cleared by the image, reads another mode.
TEST_F(ModelFamily, EachRowReadsAChannelsEqModeFromItsOwnRecords) {
    hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
    hvtest::Dsp470OfCh(69).Eq.EqMode = 1;
    EXPECT_EQ(FamilyOf(MODEL_KIND_HV470).eqMode(69), 1);
    EXPECT_EQ(FamilyOf(MODEL_KIND_HV680).eqMode(69), 0);
    EXPECT_EQ(FamilyOf(MODEL_KIND_HV470).eqMode(200), -1);

    hvtest::MakeOldImage(MODEL_KIND_HV680, CONNECT_MODE_OFFLINE);
    hvtest::CurOld().DspInfo[66].Eq.EqMode = 1;  // MATRIX 3, channel 50
    EXPECT_EQ(FamilyOf(MODEL_KIND_HV680).eqMode(50), 1);
    EXPECT_EQ(FamilyOf(MODEL_KIND_HV180).eqMode(50), 1);
    EXPECT_EQ(FamilyOf(MODEL_KIND_HV470).eqMode(50), 0);
    EXPECT_EQ(FamilyOf(MODEL_KIND_HV680).eqMode(200), -1);
}

TEST_F(ModelFamily, KindsAndStartChoicesFindTheirRows) {
    for (BYTE kind : {MODEL_KIND_HV680, MODEL_KIND_HV180, MODEL_KIND_HV470}) {
        ASSERT_NE(FindFamily(kind), nullptr) << int(kind);
        EXPECT_EQ(FindFamily(kind)->kind, kind);
    }
    // A kind not yet set has no row of its own and is taken as the HV680.
    EXPECT_EQ(FindFamily(0), nullptr);
    EXPECT_EQ(FamilyOf(0).kind, MODEL_KIND_HV680);
    const std::pair<int, BYTE> choices[] = {
        {0, MODEL_KIND_HV680}, {1, MODEL_KIND_HV180}, {3, MODEL_KIND_HV470}, {4, MODEL_KIND_HV680}};
    for (auto [choice, kind] : choices) EXPECT_EQ(KindOfOfflineChoice(choice), kind) << "choice " << choice;
}

// The edit handlers' rows: each kind finds its own, and a kind that is none
// of the three takes the HV180's (no input pairs), not the HV680's as the
// window's rows do.
TEST_F(ModelFamily, EachKindFindsItsEditRow) {
    struct Case {
        BYTE kind;
        int firstBusCh;
        bool switchesPastBuses;
        int eqBandPages;
        bool input1Paired, input41Paired;
        int revOutputCh, matrix1Partner;
    };
    const Case cases[] = {
        {MODEL_KIND_HV470, 48, false, 4, true, true, 75, 68},
        {MODEL_KIND_HV680, 32, true, 2, true, false, 76, 67},
        {MODEL_KIND_HV180, 32, true, 2, false, false, 76, 67},
        {0, 32, true, 2, false, false, 76, 67},
    };
    for (const Case& c : cases) {
        // A row serves while its model is open (the HV470's pair table asks it).
        GetAppData()->ModelKind = c.kind;
        const TEditFamily& row = EditFamilyOf(c.kind);
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(row.firstBusCh, c.firstBusCh);
        EXPECT_EQ(row.lastBusSend > 15, c.switchesPastBuses);
        EXPECT_EQ(row.eqBandPages, c.eqBandPages);
        EXPECT_EQ(row.pairedInput(0), c.input1Paired);
        EXPECT_EQ(row.pairedInput(40), c.input41Paired);
        EXPECT_EQ(row.outputAssignCh(75), c.revOutputCh);
        EXPECT_EQ(row.pairSecond(67), c.matrix1Partner);
    }
    GetAppData()->ModelKind = MODEL_KIND_HV680;
    EXPECT_EQ(&EditFamily(), &EditFamilyOf(MODEL_KIND_HV680));
}

}  // namespace
