// The record layouts are fixed by static_asserts in their headers; these
// tests check what the compiler cannot: that writing a named field changes
// exactly the bytes of the image where the mixer keeps it, and the pattern
// slot offset mapping at its edges.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Meterdata.h"
#include "Mixerdata.h"

namespace {

// A zeroed area on the heap (4.5 MB is too big for the stack).
std::unique_ptr<MIXER_DATA_AREA> NewArea() {
    auto area = std::make_unique<MIXER_DATA_AREA>();
    std::memset(area.get(), 0, sizeof(MIXER_DATA_AREA));
    return area;
}

const uint8_t* Bytes(const void* p) { return static_cast<const uint8_t*>(p); }

// The offsets of all non-zero bytes of the area.
std::vector<size_t> NonZero(const MIXER_DATA_AREA& a) {
    std::vector<size_t> at;
    const uint8_t* b = Bytes(&a);
    for (size_t i = 0; i < sizeof a; ++i)
        if (b[i]) at.push_back(i);
    return at;
}

}  // namespace

TEST(RecordLayout, NamedFieldsLandOnTheirAreaBytes) {
    auto a = NewArea();
    const size_t cur = kHv470BlockOffset + 14424;  // HV470 current data
    a->CurDataHv470.DspInfo[5].FaderLevel = 0x0102;
    a->CurDataHv470.Console.CurPatternNo = 7;
    a->CurDataHv470.PatchUnit.DnotchAssign[3] = 9;
    a->PatternDataHv470[2].DspInfo[5].FaderLevel = 0x0304;
    a->SysData2Hv470.Label.MatrixLabelText[0] = 0x55;
    a->CurData.DspInfo[7].FaderLevel = 0x66;  // older family

    const uint8_t* b = Bytes(a.get());
    EXPECT_EQ(b[cur + 2656 + 469 * 5 + 166], 0x02);  // little-endian
    EXPECT_EQ(b[cur + 2656 + 469 * 5 + 167], 0x01);
    EXPECT_EQ(b[cur + 49077], 7);
    EXPECT_EQ(b[cur + 53801 + 3], 9);
    const size_t slot2 = 2191929 + 72580 * 2;
    EXPECT_EQ(b[slot2 + 2656 + 469 * 5 + 166 + 12], 0x04);
    EXPECT_EQ(b[slot2 + 2656 + 469 * 5 + 167 + 12], 0x03);
    EXPECT_EQ(b[4517792 + 53838], 0x55);
    EXPECT_EQ(b[377884 + 2336 + 156 * 7 + 86], 0x66);
    EXPECT_EQ(NonZero(*a).size(), 8u) << "a field write touched a neighbouring byte";
}

TEST(RecordLayout, PatternSlotMappingOfTheHv470) {
    struct Case {
        long cur;
        long slot;
    } cases[] = {
        {0, -1},        {15, -1},        // HeaderWord and CurDataFlag block
        {16, 28},       {48655, 48667},  // first section
        {48656, -1},    {49071, -1},     // monitor block
        {49072, 48668}, {49077, 48673}, {49222, 48818}, {49223, 54509}, {52870, 58156},
        {52871, 48819}, {58560, 54508}, {58561, -1},    {58563, -1},  // ToolLock and the last reserved bytes
    };
    for (const Case& c : cases) EXPECT_EQ(PatternSlotOffsetHv470(c.cur), c.slot) << c.cur;
    EXPECT_EQ(PatternSlotOffsetOfSysHv470(7), -1);
    EXPECT_EQ(PatternSlotOffsetOfSysHv470(8), 58157);
    EXPECT_EQ(PatternSlotOffsetOfSysHv470(14423), 72572);
    EXPECT_EQ(PatternSlotOffsetOfSysHv470(14424), -1);
}

TEST(RecordLayout, PatternSlotMappingOfTheOlderFamily) {
    struct Case {
        long cur;
        long slot;
    } cases[] = {
        {15, -1},       {16, 20},       {18223, 18227}, {18224, -1}, {18615, -1},
        {18616, 18228}, {18743, 18355}, {18744, -1},    {20632, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PatternSlotOffsetOld(c.cur), c.slot) << c.cur;
}

TEST(RecordLayout, MatrixOnlyTablesRefuseOtherChannels) {
    auto a = NewArea();
    GST_CMN_SETTING_DATA_HV470& s = a->CurDataHv470.Settings;
    for (int ch : {-1, 0, 66, 83, 85, 255}) {
        EXPECT_EQ(s.SngEqBandPage(ch), nullptr) << ch;
        EXPECT_EQ(s.PnotchSw(ch), nullptr) << ch;
    }
    *s.PnotchSw(67) = 1;
    *s.SngEqBandPage(82) = 3;
    const uint8_t* cur = Bytes(&a->CurDataHv470);
    EXPECT_EQ(cur[52788 + 67], 1);
    EXPECT_EQ(cur[52736 + 82], 3);
}

TEST(RecordLayout, AecMeterValuesSpanTwoPlaces) {
    GST_CMN_DSPCTL_DSP_INFO_HV470 d{};
    for (int k = 0; k < 4; ++k) d.SetAecMeter(k, -40 - k);
    const uint8_t* b = Bytes(&d);
    int32_t v;
    std::memcpy(&v, b + 445, 4);
    EXPECT_EQ(v, -40);
    std::memcpy(&v, b + 449, 4);
    EXPECT_EQ(v, -41);
    std::memcpy(&v, b + 457, 4);
    EXPECT_EQ(v, -42);
    std::memcpy(&v, b + 461, 4);
    EXPECT_EQ(v, -43);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(d.GetAecMeter(k), -40 - k);
}

TEST(RecordLayout, MeterAreaFields) {
    auto m = std::make_unique<METER_DATA_AREA>();
    std::memset(m.get(), 0, sizeof *m);
    m->MeterDataHv470.DNotchData[47][3].DNotchState = 2;
    m->MeterDataHv470.FaderUnitState.Unit[7].AuthState = 5;
    const uint8_t* b = Bytes(m.get());
    EXPECT_EQ(b[1152 + 1180 + 64 * 47 + 16 * 3], 2);
    EXPECT_EQ(b[1152 + 4384 + 4 + 8 * 7 + 7], 5);
    EXPECT_EQ(b[1152 + 4252], 0) << "the D-NOTCH table ends where TbOscLevel starts";
}
