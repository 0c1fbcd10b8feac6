// Console channel <-> protocol pair tables, channel names and the other
// fixed numberings (key kind and column, wire channel codes).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Chmap.h"
#include "Chnumber.h"

namespace {

// A run of neighbouring console channels that share one type, with numbers that rise by one along
// the run. For example {32, 47, 17, 32} expects channel 40 to give the pair (17, 40), since 32 +
// (40 - 32) = 40.
struct Range {
    int first, last;        // console channels
    int type, firstNumber;  // firstNumber -1: the number is 127 as well
};

// Checks every index of a model's table against its ranges.
void ExpectForwardTable(unsigned char kind, int size, std::initializer_list<Range> ranges) {
    // Counts the channels visited and is compared with the table size at the end, so the ranges of
    // a model have to be written without gaps or overlaps.
    int covered = 0;
    for (const Range& r : ranges) {
        for (int ch = r.first; ch <= r.last; ++ch, ++covered) {
            // Both start at -1, a value no range expects, so an output the call leaves unwritten
            // fails the checks below.
            int type = -1, number = -1;
            uint64_t packed = ChIndexToTypeNo(ch, kind, &type, &number);
            int expectNumber = r.firstNumber < 0 ? 127 : r.firstNumber + (ch - r.first);
            EXPECT_EQ(type, r.type) << "kind " << int(kind) << " ch " << ch;
            EXPECT_EQ(number, expectNumber) << "kind " << int(kind) << " ch " << ch;
            // The return value carries the same pair, type in the upper 32 bits and number in the
            // lower. Each half goes through uint32_t first, so a negative value could not spread
            // its sign bits into the other half.
            EXPECT_EQ(packed, (uint64_t(uint32_t(r.type)) << 32) | uint32_t(expectNumber));
        }
    }
    EXPECT_EQ(covered, size) << "the ranges must cover the whole table";
    // The indexes just outside both ends of the table, then two far beyond it. The outputs start
    // at 0 here, so 127 has to come from the call itself.
    for (int ch : {-1, size, 255, 1000}) {
        int type = 0, number = 0;
        ChIndexToTypeNo(ch, kind, &type, &number);
        EXPECT_EQ(type, 127) << ch;
        EXPECT_EQ(number, 127) << ch;
    }
}

}  // namespace

TEST(ChannelMap, ForwardTableOfEachModel) {
    ExpectForwardTable(3, 86,
                       {{0, 31, 1, 0},
                        {32, 47, 17, 32},
                        {48, 63, 2, 0},
                        {64, 65, 14, 0},
                        {66, 66, 6, 0},
                        {67, 82, 7, 0},
                        {83, 84, 3, 0},
                        {85, 85, 16, 0}});
    // Channels 68 to 75 lie inside the table yet give (127, 127), the same answer as an index
    // outside it. A caller can't tell the two apart by the pair.
    ExpectForwardTable(1, 77,
                       {{0, 31, 1, 0},
                        {32, 45, 2, 0},
                        {46, 47, 3, 0},
                        {48, 63, 7, 0},
                        {64, 64, 6, 0},
                        {65, 65, 5, 0},
                        {66, 67, 4, 0},
                        {68, 75, 127, -1},
                        {76, 76, 0, 0}});
    ExpectForwardTable(2, 77,
                       {{0, 7, 1, 0},
                        {8, 11, 8, 0},
                        {12, 15, 9, 0},
                        {16, 67, 127, -1},
                        {68, 69, 10, 0},
                        {70, 70, 11, 0},
                        {71, 71, 15, 0},
                        {72, 73, 12, 0},
                        {74, 74, 13, 0},
                        {75, 75, 14, 0},
                        {76, 76, 0, 0}});
    // Any kind other than 2 and 3 reads the HV680 table.
    int type = 0;
    // Channel 65 separates the tables: kind 3 would give 14 and kind 2 would give 127.
    ChIndexToTypeNo(65, 0, &type);
    EXPECT_EQ(type, 5);
    // Index 85 exists only in the 86-entry table of kind 3, so the bound has to follow the kind
    // too.
    ChIndexToTypeNo(85, 1, &type);
    EXPECT_EQ(type, 127);
}

TEST(ChannelMap, OutParametersAreOptional) {
    // With both pointers left out, the packed return value is the sole result.
    EXPECT_EQ(ChIndexToTypeNo(70, 2), (uint64_t(11) << 32) | 0);
    int number = -1;
    ChIndexToTypeNo(67, 3, nullptr, &number);
    EXPECT_EQ(number, 0);
}

// The reverse lookup is not a plain inverse of the forward table; 127 means no channel. Some rules
// ignore the number: on kind 3, type 6 gives 66 for 0 and for 9. Type 8 on kind 2 steps by two, so
// number 1 gives 8 + 2 * 1 = 10, although the forward table numbers channel 10 as 2.
TEST(ChannelMap, ReverseRules) {
    struct Case {
        unsigned char kind;
        int type, number, index;
    } cases[] = {
        // HV470
        {3, 1, 0, 0},
        {3, 1, 40, 40},
        {3, 1, 47, 47},
        {3, 1, 48, 127},
        {3, 1, -1, 127},
        {3, 17, 40, 127},  // INPUT 33-48 come back only as type 1
        {3, 2, 0, 48},
        {3, 2, 15, 63},
        {3, 2, 16, 127},
        {3, 3, 0, 83},
        {3, 3, 1, 84},
        {3, 3, 2, 127},
        {3, 6, 0, 66},
        {3, 6, 9, 66},
        {3, 7, 0, 67},
        {3, 7, 15, 82},
        {3, 7, 16, 127},
        {3, 14, 0, 64},
        {3, 14, 1, 65},
        {3, 14, 2, 127},
        {3, 16, 0, 85},
        {3, 16, 1, 127},
        {3, 4, 0, 127},
        {3, 127, 127, 127},
        {3, 0, 0, 127},
        // HV180
        {2, 1, 7, 7},
        {2, 1, 8, 127},
        {2, 8, 0, 8},
        {2, 8, 1, 10},
        {2, 8, 2, 127},  // stereo inputs count pairs
        {2, 9, 0, 12},
        {2, 9, 3, 15},
        {2, 9, 4, 127},
        {2, 10, 1, 68},
        {2, 11, 0, 70},
        {2, 12, 1, 72},
        {2, 13, 0, 74},
        {2, 14, 0, 75},
        {2, 15, 0, 71},
        {2, 2, 0, 127},
        // HV680 and any other kind
        {1, 1, 31, 31},
        {1, 1, 32, 127},
        {1, 2, 0, 32},
        {1, 2, 13, 45},
        {1, 2, 14, 127},
        {1, 3, 0, 46},
        {1, 3, 1, 46},
        {1, 4, 0, 66},
        {1, 4, 1, 67},
        {1, 4, 5, 127},
        {1, 5, 3, 65},
        {1, 6, 0, 64},
        {1, 7, 15, 63},
        {1, 7, 16, 127},
        {1, 8, 0, 127},
        {0, 7, 0, 48},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChTypeNoToIndex(c.type, c.number, c.kind), c.index)
            << "kind " << int(c.kind) << " pair (" << c.type << ", " << c.number << ")";
}

TEST(ChannelMap, RoundTripWhereTheRulesAgree) {
    // Every HV470 channel except INPUT 33-48 returns to itself.
    for (int ch = 0; ch < 86; ++ch) {
        int type, number;
        ChIndexToTypeNo(ch, 3, &type, &number);
        // Channels 32 to 47 come out of the forward table as type 17, which the reverse rules
        // refuse.
        EXPECT_EQ(ChTypeNoToIndex(type, number, 3), (ch >= 32 && ch <= 47) ? 127 : ch) << ch;
    }
    // HV680 channels 0..67 return to themselves except the second MAIN.
    for (int ch = 0; ch <= 67; ++ch) {
        int type, number;
        ChIndexToTypeNo(ch, 1, &type, &number);
        // Channel 47 becomes (3, 1), and type 3 leads to 46 whatever its number on this kind.
        EXPECT_EQ(ChTypeNoToIndex(type, number, 1), ch == 47 ? 46 : ch) << ch;
    }
}

TEST(ChannelMap, Names) {
    struct Case {
        int index;
        unsigned char kind;
        const char* name;
    } cases[] = {
        {0, 3, "INPUT1"},
        {47, 3, "INPUT48"},
        {48, 3, "BUS1"},
        {63, 3, "BUS16"},
        {64, 3, "REV1"},
        {65, 3, "REV2"},
        {66, 3, "TB/OSC"},
        {67, 3, "MATRIX1"},
        {82, 3, "MATRIX16"},
        {83, 3, "MAIN L"},
        {84, 3, "MAIN R"},
        {85, 3, ""},
        {86, 3, "[Invalid channel]"},
        {-1, 3, "[Invalid channel]"},
        {31, 1, "INPUT32"},
        {32, 1, "BUS1"},
        {45, 1, "BUS14"},
        {46, 1, "MAIN L"},
        {47, 1, "MAIN R"},
        {48, 1, "MATRIX1"},
        {63, 1, "MATRIX16"},
        {64, 1, "TB/OSC"},
        {65, 1, "ANN"},
        {66, 1, "AIR L"},
        {67, 1, "AIR R"},
        {68, 2, "MAIN1 L"},
        {69, 2, "MAIN1 R"},
        {70, 2, "MONO1"},
        {71, 2, "SUB"},
        {72, 2, "MAIN2 L"},
        {73, 2, "MAIN2 R"},
        {74, 2, "MONO2"},
        {75, 2, "REV"},
        {76, 1, ""},
        {77, 1, "[Invalid channel]"},
        {85, 1, "[Invalid channel]"},
    };
    // Wrapping the result in std::string makes EXPECT_EQ compare the text; two char pointers would
    // be compared by address.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(GetChNameByModel(c.index, c.kind)), c.name) << c.index << "/" << int(c.kind);
    EXPECT_EQ(std::string(GetChName(9)), "INPUT10");
    // Without a kind argument 77 is refused here, although kind 3 has a MATRIX channel at that
    // index.
    EXPECT_EQ(std::string(GetChName(77)), "[Invalid channel]");
    EXPECT_EQ(std::string(GetChName(-5)), "[Invalid channel]");
}

// The second key field counts from 0 within its block, so channel 82 gives 82 - 67 = 15. Key (0,
// 0) stands for an index out of range and also for real channels such as 32 to 47, 64 and 83, so
// it can't identify a channel.
TEST(ChannelNumber, KeyOfConsoleChannel) {
    struct Case {
        int ch;
        ChKey key;
    } cases[] = {
        {0, {1, 0}},  {31, {1, 31}}, {32, {0, 0}}, {47, {0, 0}}, {48, {2, 0}},  {63, {2, 15}},
        {64, {0, 0}}, {65, {0, 0}},  {66, {4, 0}}, {67, {3, 0}}, {82, {3, 15}}, {83, {0, 0}},
        {84, {0, 0}}, {85, {0, 0}},  {-1, {0, 0}}, {86, {0, 0}}, {255, {0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChKeyOfConsoleCh(c.ch), c.key) << c.ch;
}

TEST(ChannelNumber, ARunIsWalkedFromItsFirstToItsLastChannel) {
    struct Case {
        ChRange run;
        std::vector<int> channels;
    } cases[] = {
        {Hv470Ch::Rev, {64, 65}},
        {OldCh::TbAnnAir, {64, 65, 66, 67}},
        {{5, 5}, {5}},
        {{5, 3}, {}},  // a run that ends before it starts holds nothing
    };
    for (const Case& c : cases) {
        std::vector<int> walked, placed;
        for (int ch : c.run) walked.push_back(ch);
        EXPECT_EQ(walked, c.channels) << c.run.First << ".." << c.run.Last;
        // Position i of the run is its channel At(i), and back.
        for (int i = 0; i < c.run.Count(); ++i) placed.push_back(c.run.At(i));
        EXPECT_EQ(placed, c.channels) << c.run.First << ".." << c.run.Last;
        // IndexOf is tested through At, which the check above has already compared with the
        // expected list.
        for (int ch : c.run) EXPECT_EQ(c.run.At(c.run.IndexOf(ch)), ch);
    }
    // Evaluated while compiling, so At and these runs must stay usable in constant expressions or
    // the build stops.
    static_assert(Hv470Ch::Matrix.At(0) == 67 && Hv470Ch::Matrix.At(15) == 82 && OldCh::Bus.At(13) == 45);
    int count = 0, last = -1;
    for (int ch : Hv470Ch::Matrix) {
        EXPECT_EQ(Hv470Ch::Matrix.At(count), ch);
        // The increment belongs in this second check: the At check before it needs the same
        // position.
        EXPECT_EQ(Hv470Ch::Matrix.IndexOf(ch), count++);
        last = ch;
    }
    EXPECT_EQ(count, Hv470Ch::Matrix.Count());
    EXPECT_EQ(last, 82);
}

// Wire codes start at 1 and leave 0 for no channel, while the console side uses 255 for that. The
// blocks close up without gaps: channel 63 becomes 63 - 48 + 33 = 48, TB/OSC follows at 49 and the
// MATRIX channels at 50 to 65.
TEST(ChannelNumber, WireChannelCodesBothWays) {
    struct Case {
        int ch;
        uint8_t code;
    } toWire[] = {
        {255, 0}, {0, 1},   {31, 32}, {32, 0},  {47, 0}, {48, 33}, {63, 48}, {64, 0},
        {65, 0},  {66, 49}, {67, 50}, {82, 65}, {83, 0}, {85, 0},  {-1, 0},
    };
    for (const Case& c : toWire) EXPECT_EQ(ConsoleChToWireChCode(c.ch), c.code) << c.ch;
    struct Back {
        uint8_t code;
        uint8_t ch;
    } fromWire[] = {
        {0, 255}, {1, 0},   {32, 31},  {33, 48},   {48, 63},   {49, 66},
        {50, 67}, {65, 82}, {66, 255}, {200, 255}, {255, 255},  // beyond MATRIX 16: no channel, never an index
    };
    for (const Back& c : fromWire) EXPECT_EQ(WireChCodeToConsoleCh(c.code), c.ch) << int(c.code);
    // The round trip starts from the code, because many channels share code 0 and could not return
    // to themselves. It ends at 65, as higher codes give 255, which maps back to 0.
    for (int code = 1; code <= 65; ++code)
        EXPECT_EQ(ConsoleChToWireChCode(WireChCodeToConsoleCh(uint8_t(code))), code) << code;
}
