// The code conversions of the synchronisation wire records, each way.
#include <gtest/gtest.h>

#include "Syncpacket.h"

// 255 stands for none and travels as 0, so real values shift up by one: 31 goes out as 32 and
// comes back as 31.
TEST(WireCode, PlusOneWithNoneAsZero) {
    EXPECT_EQ(ToWirePlusOne(255), 0);
    EXPECT_EQ(ToWirePlusOne(0), 1);
    EXPECT_EQ(ToWirePlusOne(31), 32);
    EXPECT_EQ(FromWirePlusOne(0), 255);
    EXPECT_EQ(FromWirePlusOne(1), 0);
    EXPECT_EQ(FromWirePlusOne(32), 31);
}

// Channels 0 to 31 travel as channel plus 1. The samples from 48 up travel as channel minus 15, so
// 48 becomes 33 and 85 becomes 70.
TEST(WireCode, AecSource) {
    struct Case {
        uint8_t ch;
        uint8_t code;
    } both[] = {
        {255, 0}, {0, 1}, {31, 32}, {48, 33}, {63, 48}, {66, 51}, {67, 52}, {82, 67}, {85, 70},
    };
    for (const auto& c : both) {
        EXPECT_EQ(AecSourceToWire(c.ch), c.code) << int(c.ch);
        EXPECT_EQ(AecSourceFromWire(c.code), c.ch) << int(c.code);
    }
    // INPUT 33-48 have no code of their own; nor has anything outside the console.
    for (uint8_t ch : {32, 47, 86, 204}) EXPECT_EQ(AecSourceToWire(ch), 0) << int(ch);
    // A code naming no console channel is read as none.
    for (uint8_t code : {71, 200, 255}) EXPECT_EQ(AecSourceFromWire(code), 255) << int(code);
}

// Each source range has its own offset: 67 to 82 give 1 to 16, 48 to 63 give 17 to 32, and 204 and
// 205 give 33 and 34. Source 0 is code 0, which sources without a code share, so those come back
// as 0.
TEST(WireCode, OutputPatch) {
    struct Case {
        uint8_t source;
        uint8_t code;
    } both[] = {
        {0, 0}, {67, 1}, {82, 16}, {48, 17}, {63, 32}, {204, 33}, {205, 34},
    };
    for (const auto& c : both) {
        EXPECT_EQ(OutputPatchToWire(c.source), c.code) << int(c.source);
        // 99 is no expected result, so the comparison also proves that the call wrote the source.
        uint8_t source = 99;
        EXPECT_TRUE(OutputPatchFromWire(c.code, &source));
        EXPECT_EQ(source, c.source) << int(c.code);
    }
    for (uint8_t source : {1, 47, 64, 66, 83, 203, 206, 255}) EXPECT_EQ(OutputPatchToWire(source), 0);
    uint8_t source = 7;
    EXPECT_FALSE(OutputPatchFromWire(35, &source));
    EXPECT_FALSE(OutputPatchFromWire(255, &source));
    EXPECT_EQ(source, 7) << "an unknown code leaves the stored source";
}

// The code packs both bytes: typeEx 1 adds 4 to the type, so type 3 gives 7. Under typeEx 2 only
// types 1 and 3 have codes, 8 and 9, so no single offset fits there.
TEST(WireCode, FilterCode) {
    struct Case {
        uint8_t typeEx, type, code;
    } both[] = {
        {0, 0, 0}, {0, 3, 3}, {1, 0, 4}, {1, 1, 5}, {1, 3, 7}, {2, 1, 8}, {2, 3, 9},
    };
    for (const auto& c : both) {
        EXPECT_EQ(FilterCodeToWire(c.typeEx, c.type), c.code);
        uint8_t typeEx = 99, type = 99;
        FilterCodeFromWire(c.code, &typeEx, &type);
        EXPECT_EQ(typeEx, c.typeEx);
        EXPECT_EQ(type, c.type);
    }
    // Pairs without a code travel as 0; codes above 9 clear both bytes.
    EXPECT_EQ(FilterCodeToWire(2, 0), 0);
    EXPECT_EQ(FilterCodeToWire(2, 2), 0);
    EXPECT_EQ(FilterCodeToWire(0, 4), 0);
    EXPECT_EQ(FilterCodeToWire(3, 1), 0);
    // Starting from 5 shows that both bytes are really cleared, unlike OutputPatchFromWire, which
    // leaves its target alone on an unknown code.
    uint8_t typeEx = 5, type = 5;
    FilterCodeFromWire(10, &typeEx, &type);
    EXPECT_EQ(typeEx, 0);
    EXPECT_EQ(type, 0);
}
