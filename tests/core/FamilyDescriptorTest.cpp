// The model families' descriptors: what each one says its family is, the
// family a model kind finds, and the records and steps a layout picks.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "Hvfamily.h"
#include "Setcatalog.h"

namespace {

using FamilyDescriptor = coretest::DataAreasTest;

// Each descriptor's values, where the families differ: the layout, the
// pair rule at the edges of the runs, the setters and the files.
TEST_F(FamilyDescriptor, EachFamilySaysWhatItIs) {
    struct Case {
        const THvFamily* family;
        BYTE kind;
        int lastCh, firstBus, buses, firstMatrix;
        bool input1Paired;
        int matrix1Partner, ch76Partner, rev1Second;
        BYTE setters;
        bool sends, kept;
        int groups, groupFirstCh, layers, layerSlots, stateRowsLast;
    };
    const Case cases[] = {
        {&kHv470Family, 3, 85, 48, 16, 67, true, 68, 75, 65, SETTER_MODEL_HV470, true, true, 4, 67, 4, 16, 85},
        {&kHv680Family, 1, 76, 32, 14, 48, true, 49, 76, 65, SETTER_MODEL_OLD, false, false, 8, 0, 1, 32, 75},
        {&kHv180Family, 2, 76, 32, 14, 48, false, 49, 76, 65, SETTER_MODEL_OLD, false, false, 8, 0, 1, 32, 75},
    };
    for (const Case& c : cases) {
        const THvFamily& f = *c.family;
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(f.Kind, c.kind);
        EXPECT_TRUE(f.HoldsCh(c.lastCh));
        EXPECT_FALSE(f.HoldsCh(c.lastCh + 1));
        EXPECT_FALSE(f.HoldsCh(-1));
        EXPECT_EQ(f.Bus.First, c.firstBus);
        EXPECT_EQ(f.Bus.Count(), c.buses);
        EXPECT_EQ(f.Matrix.First, c.firstMatrix);
        EXPECT_EQ(f.PairedInputs.Holds(0), c.input1Paired);
        // The HV470's matrices pair from MATRIX 1 (67-68, so 76 with 75), the
        // older family's channels as c xor 1 (76 with none: 77 is no channel).
        EXPECT_EQ(f.PairOf(f.Matrix.First), c.matrix1Partner);
        EXPECT_EQ(f.PairOf(76), c.ch76Partner);
        EXPECT_EQ(f.PairSecondOf(64), c.rev1Second);
        EXPECT_EQ(f.PairFirstOf(f.Matrix.First + 1), f.Matrix.First);
        EXPECT_EQ(f.SetterModel, c.setters);
        EXPECT_TRUE(f.Serves(SETTER_MODEL_BOTH));
        EXPECT_EQ(f.Serves(SETTER_MODEL_HV470), c.setters == SETTER_MODEL_HV470);
        EXPECT_EQ(f.SettersSend, c.sends);
        EXPECT_EQ(f.KeptInFiles, c.kept);
        EXPECT_EQ(f.Groups, c.groups);
        EXPECT_EQ(f.GroupChannels.First, c.groupFirstCh);
        EXPECT_EQ(f.CustomLayers, c.layers);
        EXPECT_EQ(f.CustomLayerSlots, c.layerSlots);
        EXPECT_EQ(f.StateRows.Last, c.stateRowsLast);
    }
    // The HV470's second pair channels end on REV 2 and MAIN R; TB/OSC and
    // channel 85 keep themselves.
    EXPECT_EQ(kHv470Family.PairSecondOf(Hv470Ch::MainL), Hv470Ch::MainR);
    EXPECT_EQ(kHv470Family.PairOf(Hv470Ch::TbOsc), Hv470Ch::TbOsc);
    EXPECT_EQ(kHv470Family.PairOf(Hv470Ch::Ch85), Hv470Ch::Ch85);
}

// A kind finds its own descriptor; a kind that is none of the three reads
// as the HV680. The open family follows the settings record, the image's
// family byte 0 of the data area, each at the moment it is asked.
TEST_F(FamilyDescriptor, AKindFindsItsFamilyAndTheOpenAndImageFamiliesFollowTheirRecords) {
    EXPECT_EQ(FindHvFamily(3), &kHv470Family);
    EXPECT_EQ(FindHvFamily(1), &kHv680Family);
    EXPECT_EQ(FindHvFamily(2), &kHv180Family);
    EXPECT_EQ(FindHvFamily(0), nullptr);
    EXPECT_EQ(&HvFamilyOf(0), &kHv680Family);
    EXPECT_EQ(&HvFamilyOf(7), &kHv680Family);

    SetModel(3);
    GetAppData2()->ModelKind = 2;
    EXPECT_EQ(&OpenHvFamily(), &kHv470Family);
    EXPECT_EQ(&ImageHvFamily(), &kHv180Family);
    SetModel(2);
    EXPECT_EQ(&OpenHvFamily(), &kHv180Family);
}

// The open family's layout picks its records and its one of two steps; a
// generic step writes the field of the open layout's record and no other.
TEST_F(FamilyDescriptor, TheOpenLayoutPicksItsRecordsAndItsStep) {
    constexpr TByLayout<int> kByLayout{470, 680};
    for (BYTE kind : {BYTE(3), BYTE(1), BYTE(2), BYTE(0)}) {
        SetModel(kind);
        GetAppData2()->CurDataHv470.CurDataFlag = 0;
        GetAppData2()->CurData.CurDataFlag = 0;
        WithOpenRecords([](auto records) { records.LiveCur().CurDataFlag = 9; });
        const bool hv470 = kind == 3;
        EXPECT_EQ(int(GetAppData2()->CurDataHv470.CurDataFlag), hv470 ? 9 : 0) << int(kind);
        EXPECT_EQ(int(GetAppData2()->CurData.CurDataFlag), hv470 ? 0 : 9) << int(kind);
        EXPECT_EQ(OfOpenLayout(kByLayout), hv470 ? 470 : 680) << int(kind);
        EXPECT_EQ(WithOpenRecords(TOnLayout{[](THv470Records) { return 1; }, [](TOldRecords) { return 2; }}),
                  hv470 ? 1 : 2)
            << int(kind);
    }
}

}  // namespace
