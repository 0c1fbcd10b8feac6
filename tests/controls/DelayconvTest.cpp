// Delay values in milliseconds, metres and frames.
#include <gtest/gtest.h>

#include <string>

#include "Delayconv.h"

namespace {

using ToText = AnsiString (*)(int);
using ToLevel = int (*)(const AnsiString&);

// One row of the level-to-text table. The converter is a plain function pointer, so milliseconds,
// metres and frames for both level scales run through the same loop.
struct TextCase {
    const char* name;
    ToText toText;
    int level;
    // Compared character for character, so the number of decimals matters too. A level outside the
    // converter's range is expected as "err".
    const char* expected;
};

// Two level scales are covered. The older converters count one level per sample period, about
// 0.0208 ms, up to 28847. The HV470 ones count a hundred levels per period, up to 1440000, so 2400
// is 24 periods: 24 x 0.0208 = 0.4992, shown as "0.50".
TEST(DelayConv, LevelToTextExamples) {
    // The rows sit on both sides of each limit. Near the top the HV470 metres and frames switch to
    // a bare "102" and "9", for the last 25 and 96 levels below the maximum.
    const TextCase cases[] = {
        {"ms older", DelayLevelToText1, 0, "0.00"},
        {"ms older", DelayLevelToText1, 24, "0.50"},
        {"ms older", DelayLevelToText1, 25, "0.52"},
        {"ms older", DelayLevelToText1, 48, "1.00"},
        {"ms older", DelayLevelToText1, 1000, "20.80"},
        {"ms older", DelayLevelToText1, 28847, "600.01"},  // 600.0176 cut to the maximum
        {"ms older", DelayLevelToText1, 28848, "err"},
        {"ms older", DelayLevelToText1, -1, "err"},
        {"m older", DelayLevelToText3, 1000, "7.07"},
        {"m older", DelayLevelToText3, 28847, "204.00"},
        {"m older", DelayLevelToText3, 28848, "err"},
        {"m older", DelayLevelToText3, -1, "err"},
        {"ms HV470", DelayLevelToText2, -50, "0.00"},  // whole periods: -50 / 100 is 0
        {"ms HV470", DelayLevelToText2, -99, "0.00"},
        {"ms HV470", DelayLevelToText2, -100, "err"},
        {"ms HV470", DelayLevelToText2, 2400, "0.50"},
        {"ms HV470", DelayLevelToText2, 2500, "0.52"},
        {"ms HV470", DelayLevelToText2, 1440000, "299.52"},
        {"ms HV470", DelayLevelToText2, 1440099, "299.52"},
        {"ms HV470", DelayLevelToText2, 1440100, "err"},
        {"m HV470", DelayLevelToText4, 0, "0.00"},
        {"m HV470", DelayLevelToText4, 100000, "7.07"},
        {"m HV470", DelayLevelToText4, 14140, "1.00"},
        {"m HV470", DelayLevelToText4, 1440000, "102"},
        {"m HV470", DelayLevelToText4, 1440000 - 25, "102"},
        {"m HV470", DelayLevelToText4, 1440000 - 26, "101.83"},
        {"m HV470", DelayLevelToText4, 1440001, "err"},
        {"m HV470", DelayLevelToText4, -1, "err"},
        {"frames HV470", DelayLevelToText5, 0, "0.00"},
        {"frames HV470", DelayLevelToText5, 100000, "0.62"},
        {"frames HV470", DelayLevelToText5, 160256, "1.00"},  // the level that typed 1 gives
        {"frames HV470", DelayLevelToText5, 1440000, "9"},
        {"frames HV470", DelayLevelToText5, 1440000 - 96, "9"},
        {"frames HV470", DelayLevelToText5, 1440000 - 97, "8.98"},
        {"frames HV470", DelayLevelToText5, 1440001, "err"},
        {"frames HV470", DelayLevelToText5, INT32_MIN, "err"},
    };
    // The level is printed with the name because many rows share one name.
    for (const TextCase& c : cases) EXPECT_EQ(c.toText(c.level).bytes(), c.expected) << c.name << "(" << c.level << ")";
}

struct ParseCase {
    const char* name;
    ToLevel toLevel;
    const char* text;
    // The level for the typed text, or -1 when the text is rejected. Negative numbers give level
    // 0, so -1 cannot be mistaken for a result.
    int expected;
};

// Finite numbers beyond the range are held at the nearest end, even "1e30", while trailing units,
// words, "inf" and the overflowing "1e400" are rejected. HV470 milliseconds go to the nearest
// whole period: 0.011 / 0.0208 is about 0.53, which gives one period, level 100.
TEST(DelayConv, TypedTextExamples) {
    const ParseCase cases[] = {
        {"ms older", DelayTextToLevel1, "1", 48},          {"ms older", DelayTextToLevel1, "0.0208", 1},
        {"ms older", DelayTextToLevel1, "600", 28846},     {"ms older", DelayTextToLevel1, "601", 28847},
        {"ms older", DelayTextToLevel1, "-1", 0},          {"ms older", DelayTextToLevel1, "1e30", 28847},
        {"ms older", DelayTextToLevel1, "1ms", -1},        {"ms older", DelayTextToLevel1, "", 0},
        {"ms HV470", DelayTextToLevel2, "1", 4800},        {"ms HV470", DelayTextToLevel2, "0.5", 2400},
        {"ms HV470", DelayTextToLevel2, "0.52", 2500},     {"ms HV470", DelayTextToLevel2, "0.011", 100},
        {"ms HV470", DelayTextToLevel2, "0.0104", 0},  // exactly half a period stays down
        {"ms HV470", DelayTextToLevel2, "300", 1440000},   {"ms HV470", DelayTextToLevel2, "-1", 0},
        {"ms HV470", DelayTextToLevel2, "1e30", 1440000},  {"ms HV470", DelayTextToLevel2, "abc", -1},
        {"m older", DelayTextToLevel3, "1", 141},          {"m older", DelayTextToLevel3, "205", 28847},
        {"m older", DelayTextToLevel3, "-3", 0},           {"m older", DelayTextToLevel3, "1 m", -1},
        {"m HV470", DelayTextToLevel4, "1", 14140},        {"m HV470", DelayTextToLevel4, "102", 1440000},
        {"m HV470", DelayTextToLevel4, "-1e30", 0},        {"m HV470", DelayTextToLevel4, "x", -1},
        {"frames HV470", DelayTextToLevel5, "1", 160256},  // floor(100 x (10 / 0.00624)) in 32-bit floats
        {"frames HV470", DelayTextToLevel5, "9", 1440000}, {"frames HV470", DelayTextToLevel5, "inf", -1},
        {"frames HV470", DelayTextToLevel5, "1e400", -1},
    };
    for (const ParseCase& c : cases)
        EXPECT_EQ(c.toLevel(AnsiString(c.text)), c.expected) << c.name << "(\"" << c.text << "\")";
}

// Typing the milliseconds an HV470 delay shows lands on the same whole
// sample period again.
TEST(DelayConv, Hv470MillisecondsComeBackForEveryPeriod) {
    // The end is inclusive: 14400 periods x 100 is the maximum level, 1440000.
    for (int periods = 0; periods <= 14400; ++periods) {
        AnsiString text = DelayLevelToText2(periods * 100);
        // Two decimals are off by at most 0.005 ms, about a quarter of a period, so rounding to
        // the nearest period recovers it. One period shows "0.02", and 0.02 / 0.0208 = 0.96 goes
        // back to 1. Cutting instead of rounding would give 0.
        ASSERT_EQ(DelayTextToLevel2(text), periods * 100) << text.c_str();
    }
}

// The shown value never goes down as the level goes up.
TEST(DelayConv, TextsRiseWithTheLevel) {
    struct Unit {
        const char* name;
        ToText toText;
        int max;
        // HV470 milliseconds change only once per 100 levels, so smaller steps would repeat texts.
        // Step 7 ends at 1439998, which already shows the top text.
        int step;
    } units[] = {
        {"ms older", DelayLevelToText1, 28847, 1},       {"m older", DelayLevelToText3, 28847, 1},
        {"ms HV470", DelayLevelToText2, 1440000, 100},   {"m HV470", DelayLevelToText4, 1440000, 7},
        {"frames HV470", DelayLevelToText5, 1440000, 7},
    };
    for (const Unit& u : units) {
        // Starts below the first shown value, 0.00, and restarts for each unit.
        double previous = -1;
        for (int level = 0; level <= u.max; level += u.step) {
            std::string text = u.toText(level).bytes();
            // An "err" inside the range would make std::stod throw and so fail the test.
            double value = std::stod(text);
            // Equal neighbours are allowed, since several levels can share one two-decimal text.
            ASSERT_GE(value, previous) << u.name << " level " << level << " \"" << text << "\"";
            previous = value;
        }
    }
}

}  // namespace
