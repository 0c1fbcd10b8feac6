// The getters hand out the records at the offsets the data area and the meter
// area give them.
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "Getdata.h"

namespace {

using GetdataTest = coretest::DataAreasTest;

// Distance in bytes from the start of the live data area; both pointers are cast to bytes first,
// so the subtraction does not count whole records.
size_t AreaOffset(const void* p) {
    return static_cast<const uint8_t*>(p) - reinterpret_cast<const uint8_t*>(GetAppData2());
}
size_t MeterOffset(const void* p) {
    return static_cast<const uint8_t*>(p) - reinterpret_cast<const uint8_t*>(GetMeterDataArea());
}

}  // namespace

// The offsets fix the layout of the whole image, so a field that grows in one record shifts those
// behind it. The 32 pattern slots lie back to back: 398517 + 32 * 18356 = 985909, just where the
// library begins, and likewise 2191929 + 32 * 72580 = 4514489.
TEST_F(GetdataTest, RecordsLieAtTheirAreaOffsets) {
    struct Case {
        const void* record;
        size_t offset;
    } cases[] = {
        {GetSysData(), 4},
        {GetCurData(), 377884},
        {GetPatternData(0), 398517},
        {GetPatternData(31), 398517 + 31 * 18356},
        {GetLibraryData(), 985909},
        {GetDspLibrary(), 987453},
        {GetSysData2(), 987925},
        {GetSysDataHv470(), 2118941},
        {GetCurDataHv470(), 2133365},
        {GetPatternDataHv470(0), 2191929},
        {GetPatternDataHv470(31), 2191929 + 31 * 72580},
        {GetLibraryDataHv470(), 4514489},
        {GetDspLibraryHv470(), 4517320},
        {GetSysData2Hv470(), 4517792},
    };
    for (const auto& c : cases) EXPECT_EQ(AreaOffset(c.record), c.offset);
}

TEST_F(GetdataTest, MeterRecordsAndVersionBlock) {
    EXPECT_EQ(MeterOffset(GetMeterData()), 0u);
    EXPECT_EQ(MeterOffset(GetMeterDataHv470()), 1152u);
    EXPECT_EQ(MeterOffset(GetConsoleVersionData()), 5604u);
    // Both getters give the same address.
    EXPECT_EQ(GetConsoleVersion(), GetConsoleVersionData());
}

TEST_F(GetdataTest, MeterActiveFollowsTheFlagWord) {
    EXPECT_FALSE(IsMeterActive());
    // The low byte of 0x100 is zero, so a test of that byte alone would miss the flag.
    GetMeterDataArea()->MeterFlag = 0x100;
    EXPECT_TRUE(IsMeterActive());
}
