// The setters of names and patches, D-NOTCH assignment, operation lock,
// selection and view pages, and of the HV470 settings pages and the
// distributions; and the walk of the older family's own setters.
#include <array>
#include <set>
#include <string>

#include "Meterdata.h"
#include "Setcatalog.h"
#include "SetterTestSupport.h"

using namespace settertest;

namespace {

using SetterPatch = SetterTest;

// Takes exactly n bytes, zeros included, so a field without a terminator can be compared whole and
// a terminator sent to the mixer shows up in the comparison.
std::string Bytes(const char* p, size_t n) { return std::string(p, n); }
std::string Bytes(const std::vector<BYTE>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

// --- Names and patches --------------------------------------------------------------------

TEST_F(SetterPatch, ChannelNamesAreCutToTheirFieldsAndSentShort) {
    Online();
    // Ten characters meet two limits: the image field keeps the first eight, the message carries
    // only the first six. Index 48 is the first bus, so it goes out under KEY_BUS with column 0.
    EXPECT_EQ(SetChName(SETTER_FLAGS_ONLINE, 48, "ABCDEFGHIJ"), SETTER_OK);
    EXPECT_EQ(Bytes(Cur470().ChName[48], 8), "ABCDEFGH");
    EXPECT_EQ(Cur470().ChName[49][0], 0) << "nothing past the field";
    ASSERT_EQ(link.Count(), 1u);
    EXPECT_EQ(Sent()[0].Id, PARAM_CH_NAME);
    EXPECT_EQ(Sent()[0].Key1, KEY_BUS);
    EXPECT_EQ(Sent()[0].Key2, 0);
    EXPECT_EQ(Bytes(Sent()[0].Value), "ABCDEF");

    link.Clear();
    // The array has no terminator and fills the 32-byte field exactly, so the setter has to stop
    // at the field's length by itself. The message is shorter again, with 17 characters.
    std::array<char, 32> exact;
    exact.fill('L');
    EXPECT_EQ(SetCheditName(SETTER_FLAGS_ONLINE, 85, exact.data()), SETTER_OK);
    EXPECT_EQ(Bytes(Cur470().ChEditName[85], 32), std::string(32, 'L'));
    EXPECT_EQ(Bytes(Sent()[0].Value), std::string(17, 'L'));
    EXPECT_EQ(SetChName(1, 86, "x"), SETTER_RANGE);
    // A null name is no error: it is accepted and leaves an empty name.
    EXPECT_EQ(SetChName(1, 3, nullptr), SETTER_OK);
    EXPECT_EQ(Cur470().ChName[3][0], 0);
}

TEST_F(SetterPatch, InputPatchDerivesTheInputKindAndTakesThePortValues) {
    // Only port index 2 gets values other than zero. Patch value 3 reads them, since patch values
    // count ports from 1; 16 has kind 0 as well but reads another port and so expects zeros.
    Cur470().PortPhantom[2] = 1;
    Cur470().PortGaIns[2] = 33;
    struct Case {
        int value, kind;
        bool port;
    } cases[] = {{3, 0, true}, {20, 2, false}, {0, 3, false}, {81, 3, false}, {16, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared for each case, because the phantom 1 and gain 33 of the first case would
        // otherwise remain and hide a setter that leaves them standing for 20 or 0.
        Cur470().IoInfo[5] = {};
        EXPECT_EQ(SetInputPatch(1, 5, static_cast<BYTE>(c.value)), SETTER_OK);
        EXPECT_EQ(Cur470().PatchUnit.InputPatch[5], c.value);
        EXPECT_EQ(Dsp470(5).InputSrcKind, c.kind);
        EXPECT_EQ(Cur470().IoInfo[5].InputSrcKind, c.kind);
        EXPECT_EQ(Cur470().IoInfo[5].Phantom, c.port ? 1 : 0);
        EXPECT_EQ(Cur470().IoInfo[5].GaIns, c.port ? 33 : 0);
    }
}

TEST_F(SetterPatch, InputPatchKeysAndTheChannelsWithoutOne) {
    Online();
    // Four calls give three messages. Index 31 goes out under key 11 with its own number as
    // column, 63 and 67 share key 12 as columns 15 and 16, and 40 is stored without being sent.
    EXPECT_EQ(SetInputPatch(SETTER_FLAGS_ONLINE, 31, 20), SETTER_OK);
    EXPECT_EQ(SetInputPatch(SETTER_FLAGS_ONLINE, 63, 20), SETTER_OK);
    EXPECT_EQ(SetInputPatch(SETTER_FLAGS_ONLINE, 67, 20), SETTER_OK);
    EXPECT_EQ(SetInputPatch(SETTER_FLAGS_ONLINE, 40, 20), SETTER_OK);  // INPUT 41: stays on the PC
    ExpectSent(Sent(), {{0x09000000, 11, 31, 20}, {0x09000001, 12, 15, 20}, {0x09000001, 12, 16, 20}});
    EXPECT_EQ(Cur470().PatchUnit.InputPatch[40], 20);
}

TEST_F(SetterPatch, OutputPatchColumnsAndSourceCodes) {
    Online();
    struct Case {
        int output, source;
        bool sent;
        // The mixer numbers both sides differently from the image. Outputs 16, 20 and 49 move down
        // by four to columns 12, 16 and 45, and sources 204 and 205 become codes 33 and 34.
        int column, code;
    } cases[] = {
        {20, 205, true, 16, 34}, {0, 67, true, 0, 1},   {11, 63, true, 11, 32}, {16, 204, true, 12, 33},
        {49, 5, true, 45, 0},    {13, 48, false, 0, 0},  // outputs 12..15 have no column on the mixer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output);
        link.Clear();
        EXPECT_EQ(SetOutputPatch(SETTER_FLAGS_ONLINE, c.output, static_cast<BYTE>(c.source)), SETTER_OK);
        EXPECT_EQ(Cur470().PatchUnit.OutputPatch[c.output], c.source);
        if (c.sent) ExpectSent(Sent(), {{0x09000002, 13, c.column, c.code}});
        else EXPECT_EQ(link.Count(), 0u);
    }
    // The refusals are checked against a snapshot, so a setter that wrote before testing its
    // ranges would be caught.
    const auto before = Snapshot();
    EXPECT_EQ(SetOutputPatch(1, 50, 67), SETTER_RANGE);
    EXPECT_EQ(SetOutputPatch(1, -1, 67), SETTER_RANGE);
    EXPECT_EQ(SetInsPatch(1, 6, 0, 1), SETTER_RANGE);
    EXPECT_EQ(SetInsPatch(1, 0, 4, 1), SETTER_RANGE);
    EXPECT_TRUE(Unchanged(before));
    EXPECT_EQ(SetInsPatch(1, 5, 3, 9), SETTER_OK);
    EXPECT_EQ(Cur470().PatchUnit.InsPatch[5][3], 9);
}

TEST_F(SetterPatch, ParameterPatchPartsKeysAndRounding) {
    Online();
    auto& pu = Cur470().PatchUnit;
    // The second argument picks the part: 0 source, 1 value, 2 selection; it is also the low digit
    // of the message id. Here the value belongs to a pair: writing 17 also writes 16, and one
    // message stands for both.
    EXPECT_EQ(SetParamPatch(SETTER_FLAGS_ONLINE, 17, 1, 1251), SETTER_OK);
    EXPECT_EQ(int(pu.ParamPatch[16].Value), 1251);
    EXPECT_EQ(int(pu.ParamPatch[17].Value), 1251);
    // The wire value is the stored one divided by 100 and rounded: 1251 goes out as 13, while the
    // exact half 1250 further down goes out as 12. The image keeps the full number.
    ExpectSent(Sent(), {{0x06000001, 8, 0, 13}});
    EXPECT_EQ(Sent()[0].Value.size(), 2u);

    link.Clear();
    EXPECT_EQ(SetParamPatch(SETTER_FLAGS_ONLINE, 9, 1, 1250), SETTER_OK);
    EXPECT_EQ(SetParamPatch(SETTER_FLAGS_ONLINE, 20, 0, 0x1FF), SETTER_OK);
    EXPECT_EQ(SetParamPatch(SETTER_FLAGS_ONLINE, 3, 2, 1), SETTER_OK);
    EXPECT_EQ(SetParamPatch(SETTER_FLAGS_ONLINE, 60, 0, 4), SETTER_OK);  // kept on the PC only
    ExpectSent(Sent(), {{0x06000001, 7, 1, 12}, {0x06000000, 9, 2, 0xFF}, {0x06000002, 6, 3, 1}});
    EXPECT_EQ(pu.ParamPatch[60].Source, 4);
    EXPECT_EQ(pu.ParamPatchSel[3], 1);
    EXPECT_EQ(SetParamPatch(SETTER_FLAGS_ONLINE, 80, 0, 1), SETTER_RANGE);
}

TEST_F(SetterPatch, DnotchAssignLockSelectionAndViewPages) {
    // Unit 9 accepts the call yet holds 255 although 5 was asked; unit 7 stores the 5. A result of
    // SETTER_OK therefore does not prove that the value was taken.
    EXPECT_EQ(SetDnotchAssign(1, 9, 5), SETTER_OK);
    EXPECT_EQ(Cur470().PatchUnit.DnotchAssign[9], 255);
    EXPECT_EQ(SetDnotchAssign(1, 7, 5), SETTER_OK);
    EXPECT_EQ(Cur470().PatchUnit.DnotchAssign[7], 5);
    EXPECT_EQ(SetDnotchAssign(1, 16, 5), SETTER_RANGE);

    Online();
    EXPECT_EQ(SetToolLock(SETTER_FLAGS_ONLINE, 1), SETTER_OK);
    ExpectSent(Sent(), {{PARAM_TOOL_LOCK, 0, 0, 1}});
    EXPECT_TRUE(PaintSystem() & PAINT_MENU);

    EXPECT_EQ(SetSngEqBandPage(1, 66, 1), SETTER_RANGE);
    EXPECT_EQ(SetSngEqBandPage(1, 70, 4), SETTER_RANGE);
    ClearPaint();
    EXPECT_EQ(SetSngEqBandPage(1, 70, 3), SETTER_OK);
    EXPECT_EQ(*Cur470().Settings.SngEqBandPage(70), 3);
    EXPECT_TRUE(Paint(PAINT_SLOT_CUR_HV470) & PAINT_EQ_GRAF);

    auto& s = Cur470().Settings;
    // The starting selection is set by hand, so that the first call repeats channel 10 and the
    // second changes it. The repeat still repaints the channel, but only the change raises
    // PAINT_ACC_SW_SEL.
    s.SelectedCh = 10;
    s.CustomLayerSel = s.ConsLayerSel = 2;
    ClearPaint();
    EXPECT_EQ(SetSelectedCh(0x21, 10), SETTER_OK);
    EXPECT_TRUE(Paint(PAINT_SLOT_CUR_HV470) & PAINT_CH);
    EXPECT_FALSE(PaintSystem() & PAINT_ACC_SW_SEL);
    EXPECT_EQ(SetSelectedCh(0x21, 11), SETTER_OK);
    EXPECT_TRUE(PaintSystem() & PAINT_ACC_SW_SEL);
    EXPECT_EQ(SetCustomLayerSwDataHv470(1, 12, 0, 5, 0, 0, 0), SETTER_OK);
    EXPECT_EQ(s.SelectedCh, 12);
    EXPECT_EQ(s.CustomLayerSel, 5);

    EXPECT_EQ(SetSngSendFocus(1, 0, 1), SETTER_OK);
    EXPECT_EQ(s.SngSendFocus, 1);
    EXPECT_EQ(SetSngDynPage(1, 0, 2), SETTER_RANGE);
    EXPECT_EQ(SetConsDisp(1, 9), SETTER_OK) << "the HV470 does not test it";
    // The value lands in the older family's image even while an HV470 is the current model.
    EXPECT_EQ(CurOld().Settings.ConsDisp, 9);
    EXPECT_EQ(SetSetupItem33Old(1, 1), SETTER_RANGE);
    EXPECT_EQ(SetSngEqBandPageOld(1, 1), SETTER_OK);

    Older();
    EXPECT_EQ(SetSelectedCh(1, 77), SETTER_RANGE);
    EXPECT_EQ(SetConsDisp(1, 4), SETTER_RANGE);
    // The same call gave SETTER_OK on the HV470 as well, so here the stored field is checked too,
    // not just the result.
    EXPECT_EQ(SetSngEqBandPageOld(1, 1), SETTER_OK);
    EXPECT_EQ(CurOld().Settings.SngEqBandPage, 1);
    EXPECT_EQ(SetSngDynPageOld(1, 1), SETTER_OK);
    EXPECT_EQ(CurOld().Settings.SngDynPage, 1);
}

// --- Settings pages and distributions ---------------------------------------------------

TEST_F(SetterPatch, AllEqBandSwitchesOfInputToMatrix) {
    Dsp470(87).Eq.EqBandSw = 0x1234;  // MAIN L
    // 0x0F0F is neither of the two results, so a checked channel that was skipped cannot pass. The
    // argument works inverted: 1 clears all bits, 0 sets all sixteen.
    for (int ch = 0; ch <= 82; ++ch) Dsp470OfCh(ch).Eq.EqBandSw = 0x0F0F;
    EXPECT_EQ(SetAllChEqBandSw(1, 1), SETTER_OK);
    EXPECT_EQ(int(Dsp470OfCh(0).Eq.EqBandSw), 0);
    EXPECT_EQ(int(Dsp470OfCh(82).Eq.EqBandSw), 0);
    EXPECT_EQ(int(Dsp470(87).Eq.EqBandSw), 0x1234);
    EXPECT_EQ(SetAllChEqBandSw(1, 0), SETTER_OK);
    EXPECT_EQ(int(Dsp470OfCh(66).Eq.EqBandSw), 0xFFFF);
}

TEST_F(SetterPatch, UnitFadersGoOutAsWireCodes) {
    Online();
    // Row 2 goes out under an id ending in 3 and row 0 under one ending in 1, while the position
    // is the column. Channels get codes of their own: 255 becomes 0, channel 0 becomes 1, and 48
    // becomes 33.
    EXPECT_EQ(SetUnitFaderAssign(SETTER_FLAGS_ONLINE, 0, 2, 5, 255), SETTER_OK);
    EXPECT_EQ(Cur470().PatchUnit.UnitFaderCh[2][5], 255);
    // 0x1001 addresses pattern slot 1 instead of the current image, and the change is still sent.
    EXPECT_EQ(SetUnitFaderAssign(SETTER_FLAGS_ONLINE, 0x1001, 0, 13, 48), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[1].PatchUnit.UnitFaderCh[0][13], 48);
    EXPECT_EQ(SetUnitFaderAssign(SETTER_FLAGS_ONLINE, 0, 7, 0, 0), SETTER_OK);
    ExpectSent(Sent(), {{0x0B0A0003, 15, 5, 0}, {0x0B0A0001, 15, 13, 33}, {0x0B0A0008, 15, 0, 1}});

    const auto before = Snapshot();
    EXPECT_EQ(SetUnitFaderAssign(1, 0, 8, 0, 0), SETTER_RANGE);
    EXPECT_EQ(SetUnitFaderAssign(1, 0, 0, 14, 0), SETTER_RANGE);
    EXPECT_EQ(SetUnitFaderAssign(1, 0, 0, 0, 32), SETTER_RANGE) << "INPUT 33 has no code on the mixer";
    EXPECT_TRUE(Unchanged(before));
}

TEST_F(SetterPatch, DnotchStatusFillsTheAssignedRows) {
    auto& assign = Cur470().PatchUnit.DnotchAssign;
    for (int u = 0; u < 16; ++u) assign[u] = static_cast<BYTE>(u);
    assign[1] = 255;  // unit 2 has no channel
    auto& rows = GetMeterDataArea()->MeterDataHv470.DNotchData;
    for (auto& row : rows)
        for (auto& notch : row) notch = {0, {}, {7, 8, 9}};

    // Ten entries announced; every notch detected except notch 1.
    std::vector<BYTE> body(4 + 64 * 10);
    // The body starts with four bytes for the count, then 64 bytes per unit, made of four notches
    // of 16 bytes. Entry 2, notch 1 begins at 4 + 128 + 16 = 148.
    body[0] = 10;
    for (int i = 0; i < 10; ++i)
        for (int k = 0; k < 4; ++k) {
            const int32_t v[4] = {k == 1 ? 0 : 1, 100 + i, 200 + i, 300 + i};
            std::memcpy(&body[4 + 64 * i + 16 * k], v, sizeof v);
        }
    EXPECT_EQ(ApplyDnotchStatus(1, body.data(), body.size()), SETTER_OK);
    // Detected notches end up in state 2, undetected ones in 3, and 0 here means the row was not
    // written. The three values are stored rotated, so 100, 200, 300 is read back as 200, 300,
    // 100.
    EXPECT_EQ(rows[0][0].DNotchState, 2);
    EXPECT_EQ(int(rows[0][0].Value[0]), 200);  // b, c, a
    EXPECT_EQ(int(rows[0][0].Value[1]), 300);
    EXPECT_EQ(int(rows[0][0].Value[2]), 100);
    EXPECT_EQ(rows[0][1].DNotchState, 3);
    EXPECT_EQ(int(rows[0][1].Value[0]), 7) << "an undetected notch keeps its values";
    EXPECT_EQ(rows[1][0].DNotchState, 0) << "unit 2 has no row";
    EXPECT_EQ(rows[7][0].DNotchState, 2);
    EXPECT_EQ(rows[8][0].DNotchState, 0) << "eight units at most";
    EXPECT_TRUE(PaintSystem() & PAINT_METER);

    // A short body ends the walk at its end; a channel past the rows is skipped.
    rows[2][0].DNotchState = 0;
    assign[0] = 60;
    // The length covers the header, two whole entries and ten bytes of a third. The count still
    // says ten, so it is the length that ends the walk, and row 2 stays at 0.
    EXPECT_EQ(ApplyDnotchStatus(1, body.data(), 4 + 64 * 2 + 10), SETTER_OK);
    EXPECT_EQ(rows[2][0].DNotchState, 0);
    EXPECT_EQ(ApplyDnotchStatus(1, body.data(), 3), SETTER_RANGE);
    EXPECT_EQ(ApplyDnotchStatus(1, nullptr, 100), SETTER_RANGE);
}

TEST_F(SetterPatch, PatternNamesSendTheNameAsStored) {
    Online();
    char(&slot0)[16] = GetAppData2()->PatternDataHv470[0].PatternName;
    std::memcpy(slot0, "OLDNAME9X", 10);
    // Flags 3 send without storing, so "NEW" reaches neither the slot nor the mixer. The message
    // is built from the stored name, cut to eight characters plus a zero.
    EXPECT_EQ(SetPatternName(3, 0, "NEW"), SETTER_OK);
    EXPECT_EQ(Bytes(slot0, 9), std::string("OLDNAME9X"));
    ASSERT_EQ(link.Count(), 1u);
    EXPECT_EQ(Sent()[0].Id, 0x0C010001u);
    EXPECT_EQ(Bytes(Sent()[0].Value), std::string("OLDNAME9") + '\0');

    // Stored and sent in one call: the mixer gets the new name.
    link.Clear();
    ClearPaint();
    // The slot keeps 15 characters and a terminator, the message only eight and a zero. Slot 2
    // goes out under an id ending in 3; 0x1020 below addresses slot 32, which is refused.
    EXPECT_EQ(SetPatternName(SETTER_FLAGS_ONLINE, 0x1002, "ABCDEFGHIJKLMNOPQRS"), SETTER_OK);
    const char* slot2 = GetAppData2()->PatternDataHv470[2].PatternName;
    EXPECT_EQ(Bytes(slot2, 16), std::string("ABCDEFGHIJKLMNO") + '\0');
    EXPECT_EQ(Sent()[0].Id, 0x0C010003u);
    EXPECT_EQ(Bytes(Sent()[0].Value), std::string("ABCDEFGH") + '\0');
    EXPECT_TRUE(PaintSystem() & PAINT_PATTERN);
    EXPECT_EQ(SetPatternName(SETTER_FLAGS_ONLINE, 0x1020, "X"), SETTER_RANGE);
}

TEST_F(SetterPatch, SettingsPageFieldsByTarget) {
    auto& pu = Cur470().PatchUnit;
    // Target 0 means the current image and 0x1000 plus n means pattern slot n, so 0x1000 itself is
    // slot 0 and not the current image.
    const KEY_ASSIGN_RECORD key{{1, 2, 3, 4}, "KEY", {}};
    EXPECT_EQ(SetUnitKeyAssign(1, 0x1003, 7, 7, &key), SETTER_OK);
    EXPECT_EQ(std::memcmp(&GetAppData2()->PatternDataHv470[3].PatchUnit.UnitKey[7][7], &key, sizeof key), 0);
    EXPECT_EQ(SetUnitKeyAssign(1, 0, 7, 8, &key), SETTER_RANGE);
    EXPECT_EQ(SetUnitKeyAssign(1, 0, 0, 0, nullptr), SETTER_RANGE);
    ClearPaint();
    EXPECT_EQ(SetAecSource(1, 0, 9, 40), SETTER_OK);
    EXPECT_EQ(pu.AecAssign[9].InputCh, 40);
    EXPECT_TRUE(PaintSystem() & PAINT_AEC);
    EXPECT_EQ(SetAecRefSel(1, 0, 10, 1), SETTER_RANGE);
    EXPECT_EQ(SetConOutputSub(1, 0x1000, 3, 6), SETTER_OK);
    EXPECT_EQ(GetAppData2()->PatternDataHv470[0].PatchUnit.ConOutput[3].Setting, 6);
    EXPECT_EQ(SetAudioMixerSel(1, 0, 1, 2), SETTER_OK);
    EXPECT_EQ(pu.AutoMixerSel[1], 2);
    EXPECT_EQ(SetAutoMixerAssign(1, 16, 1), SETTER_RANGE);
    EXPECT_EQ(SetMixAssignPrePost(1, 0, kBus1, 1), SETTER_OK);
    EXPECT_EQ(int(Dsp470(kBus1).MixAssignPrePost), 1);

    EXPECT_EQ(SetPnotchSw(1, 67, 1), SETTER_OK);
    // The switch is looked up by its byte offset in the image instead of by a field name, so this
    // line also pins the layout: inserting a member before it would break the check.
    EXPECT_EQ(reinterpret_cast<const BYTE*>(&Cur470())[52788 + 67], 1);
    EXPECT_EQ(SetPnotchSw(1, 66, 1), SETTER_RANGE);

    const BYTE layer[16] = {5, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(SetCustomLayerChList(1, 0, 3, layer), SETTER_OK);
    EXPECT_EQ(Cur470().CustomLayerCh[3][0], 5);
    EXPECT_EQ(SetCustomLayerChList(1, 0, 4, layer), SETTER_RANGE);

    EXPECT_EQ(SetCurDataFlag(1, 2), SETTER_RANGE);
    EXPECT_EQ(SetCurDataFlag(1, 1), SETTER_OK);
    EXPECT_EQ(Cur470().CurDataFlag, 1);
    EXPECT_EQ(SetCustomLayerSwData(1, 1), SETTER_OK);
    EXPECT_EQ(CurOld().CustomLayerSw, 0) << "the HV470 keeps no custom-layer switch";
    EXPECT_EQ(SetConnectResData(1, nullptr), SETTER_RANGE);
    const BYTE res[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(SetConnectResData(1, res), SETTER_OK);
    EXPECT_EQ(GetAppData2()->SysDataHv470.ConnectResData[7], 8);
    EXPECT_EQ(SetSysDataField8(1, 1), SETTER_OK);
    EXPECT_EQ(GetAppData2()->SysDataHv470.SlotCard, 1);
    EXPECT_EQ(SetAppBootItem(1, 1), SETTER_OK);
    EXPECT_EQ(GetAppData()->AutoConnect, 1);

    Older();
    EXPECT_EQ(SetAecSource(1, 0, 0, 1), SETTER_NO_MODEL);
    EXPECT_EQ(SetCustomLayerSwData(0x21, 1), SETTER_OK);
    EXPECT_EQ(CurOld().CustomLayerSw, 1);
    EXPECT_TRUE(PaintSystem() & PAINT_ACC_SW_SEL);
    EXPECT_EQ(SetCurDataFlag(1, 1), SETTER_OK);
    EXPECT_EQ(CurOld().CurDataFlag, 1);
    // The login's memory is kept whatever the model: an older mixer's login
    // reads it too.
    const BYTE challenge[8] = {8, 7, 6, 5, 4, 3, 2, 1};
    EXPECT_EQ(SetConnectResData(1, challenge), SETTER_OK);
    EXPECT_EQ(GetAppData2()->SysDataHv470.ConnectResData[0], 8);
    BYTE password[32] = {0x5A};
    EXPECT_EQ(SetStoredPassword(1, password), SETTER_OK);
    EXPECT_EQ(GetAppData2()->SysDataHv470.StoredPassword[0], 0x5A);
}

// --- The older family's own setters, walked through the catalogue ---------------------

TEST_F(SetterPatch, CatalogueWalkOfTheOlderFamilysSetters) {
    static BYTE record[512];
    // The names are collected so that the loop cannot pass by finding nothing: the check at the
    // end asks for five setters that must have been reached.
    std::set<std::string> walked;
    for (const SETTER_DEF* d : GetSetterCatalog()) {
        // Setters that serve the older family together with another model are passed over, as the
        // mask has to equal SETTER_MODEL_OLD exactly.
        if (d->Models != SETTER_MODEL_OLD) continue;
        SCOPED_TRACE(d->Name);
        walked.insert(d->Name);
        SETTER_ARGS ok;
        // Lower bounds of the tested ranges, or 0, have to make a valid call for every setter
        // walked on an older mixer; the data pointer leads to 512 zero bytes.
        ok.Ch = d->ChRange.Tested() ? d->ChRange.Lo : 0;
        ok.Index = d->IndexRange.Tested() ? d->IndexRange.Lo : 0;
        ok.Value = d->ValueRange.Tested() ? d->ValueRange.Lo : 0;
        ok.Data = record;

        // On the HV470: the foreign result, nothing changed.
        hvtest::MakeHv470Image(CONNECT_MODE_OFFLINE);
        const auto before = Snapshot();
        EXPECT_EQ(d->Call(SETTER_FLAGS_OFFLINE, 0, ok), d->ForeignResult);
        EXPECT_TRUE(Unchanged(before));

        Older();
        // The same arguments are now accepted, which shows that the foreign result above came from
        // the model and not from a bad argument.
        EXPECT_EQ(d->Call(SETTER_FLAGS_OFFLINE, 0, ok), SETTER_OK);
        // The bounds above refuse with 2 and change nothing.
        ExpectBoundsRefused(*d, ok, false);
    }
    // The walk reaches the older family's setters of every kind.
    for (const char* name :
         {"SetFaderOld", "SetSendAuxOld", "SetBusOscFaderOld", "SetSysRemoteVca", "SetCustomLayerSwData"})
        EXPECT_TRUE(walked.count(name)) << name;
}

TEST_F(SetterPatch, EveryNoticeIdReachesItsSetter) {
    // The index does not follow from the id's last byte in one way: 0x0B0A0008 gives 7 and
    // 0x0C010020 gives 31, counted from 1, while 0x06000001 gives 1, counted from 0.
    struct Case {
        DWORD id;
        const char* setter;
        int index;
    } cases[] = {
        {0x040C0007, "SetMixCh", 3},
        {0x040E0025, "SetBusMxtAssHv470", 15},
        {0x040C0026, "SetSendAux", 15},
        {0x040E0001, "SetSendMtx", 0},
        {0x040C0009, "SetSendAuxPan", 2},
        {0x040E0027, "SetSendMtxPan", 14},
        {PARAM_CH_NAME, "SetChName", 0},
        {PARAM_CH_EDIT_NAME, "SetCheditName", 0},
        {PARAM_PHANTOM, "SetPhantom", 0},
        {PARAM_GA_INS, "SetGaIns", 0},
        {PARAM_PORT_PHANTOM, "SetPortPhantom", 0},
        {PARAM_OSC_SEL, "SetBusTbFreqSel", 0},
        {PARAM_TB_LEVEL, "SetMatrixTbLevel", 0},
        {PARAM_PNOTCH_SW, "SetPnotchSw", 0},
        {0x06000001, "SetParamPatch", 1},
        {0x09000001, "SetInputPatch", 1},
        {0x09000002, "SetOutputPatch", 0},
        {0x0A010000, "SetAllChEqBandSw", 0},
        {PARAM_TOOL_LOCK, "SetToolLock", 0},
        {0x0B000000, "SetSysLevelPeakHold", 0},
        {0x0B020001, "SetSysLcdDelayUnit", 0},
        {0x0B030002, "SetInputPairMode", 0},
        {0x0B030003, "SetSysBusPairMode", 0},
        {0x0B030004, "SetSysMatrixPairMode", 0},
        {0x0B040005, "SetSysBackLightAuto", 0},
        {0x0B050000, "SetSysStartPatternMem", 0},
        {0x0B070000, "SetSysDataField8", 0},
        {0x0B080000, "SetSysReadFaderValue", 0},
        {0x0B0A0008, "SetUnitFaderAssign", 7},
        {0x0C010020, "SetPatternName", 31},
        {0x0C020004, "SetFaderGrpName", 3},
        {0x0C030001, "SetMuteGrpName", 0},
        {0x0D000005, "SetConOutput", 0},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no case expects, so a lookup that leaves the index alone is noticed.
        int index = -1;
        const SETTER_DEF* d = FindSetterByParamId(c.id, &index);
        ASSERT_NE(d, nullptr) << std::hex << c.id;
        EXPECT_STREQ(d->Name, c.setter) << std::hex << c.id;
        EXPECT_EQ(index, c.index) << c.setter;
    }
    // The link notice's id: SetChMonoSt is listed first, ChangeChLink by name.
    ASSERT_NE(FindSetterByName("ChangeChLink"), nullptr);
    EXPECT_EQ(FindSetterByName("ChangeChLink")->Id, PARAM_CH_MONO_ST);
}
