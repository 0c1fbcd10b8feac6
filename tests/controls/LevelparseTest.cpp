// Text-to-level parsing.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <string>

#include "ChildProgram.h"
#include "Delayconv.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

using ToText = AnsiString (*)(int);
using ToLevel = int (*)(const AnsiString&);

// A row of the example table. The parser is held as a plain function pointer, so one loop can
// drive parsers of quite different parameters. An `expected` of -1 means that the text is refused,
// whereas a number beyond the scale is usually brought to an end level: "24.1" gives InGain 120
// and "-100" gives 0.
struct ParseCase {
    // Used only in the failure message. It labels the parser and takes no part in choosing it.
    const char* name;
    ToLevel toLevel;
    // A C string ends at its first NUL, so a text with a NUL inside can't be written in this
    // table; those are tried as `std::string` further down.
    const char* text;
    int expected;
};

// Pins exact answers at the places where parsers differ: blanks, empty text, half-way values,
// letter case and ends of the scale. Empty text is the number zero for InGain (level 72), yet EqF
// and Pan refuse it. A change to a shared parsing step can therefore be right for one group of
// rows and wrong for another.
TEST(LevelParse, TypedTextExamples) {
    // Rounding differs by parameter. InGain takes the nearest row, with a half-way value going up:
    // "0.25" gives 73. EqGain rounds down: "0.4" stays at 30 although "0.5" is 31, and "-14.7"
    // gives 0. Whole-number scales are offsets with clamped ends: for ExpGateTh "-90" is -90 + 91
    // = 1, and "0" would be 91 but is held at 51; for CompTh "-36" is 24 + 36 = 60.
    const ParseCase cases[] = {
        {"InGain", InGainTextToLevel, "0.25", 73},  // half-way: the upper row "0.5"
        {"InGain", InGainTextToLevel, "-0.25", 72},
        {"InGain", InGainTextToLevel, "24.1", 120},
        {"InGain", InGainTextToLevel, "-100", 0},
        {"InGain", InGainTextToLevel, "1e1", 92},
        {"InGain", InGainTextToLevel, " 1", 74},
        {"InGain", InGainTextToLevel, "1 ", -1},
        {"InGain", InGainTextToLevel, "abc", -1},
        {"InGain", InGainTextToLevel, "", 72},
        {"InGain", InGainTextToLevel, " ", -1},
        {"InGain", InGainTextToLevel, "1e400", -1},  // beyond a double
        {"InGain", InGainTextToLevel, "1e39", 120},  // beyond a float: the end row
        {"InGain", InGainTextToLevel, "-1e39", 0},
        {"DynAtk", DynAtkTextToLevel, "2.5", 8},
        {"DynAtk", DynAtkTextToLevel, "0.125", 1},
        {"DynAtk", DynAtkTextToLevel, "3000", 30},
        {"DynRls", DynRlsTextToLevel, "0.75", 4},
        {"ExpGateTh", ExpGateThTextToLevel, "off", 0},
        {"ExpGateTh", ExpGateThTextToLevel, "OFF", 0},
        {"ExpGateTh", ExpGateThTextToLevel, " ", 0},
        {"ExpGateTh", ExpGateThTextToLevel, "-91", 0},
        {"ExpGateTh", ExpGateThTextToLevel, "-90", 1},
        {"ExpGateTh", ExpGateThTextToLevel, "-40", 51},
        {"ExpGateTh", ExpGateThTextToLevel, "0", 51},
        {"ExpGateTh", ExpGateThTextToLevel, "-40.5", -1},
        {"ExpGateTh", ExpGateThTextToLevel, "2147483647", 51},  // v + 91 does not overflow
        {"ReverbTime", ReverbTimeTextToLevel, "15", 1},
        {"ReverbTime", ReverbTimeTextToLevel, "2405", 240},
        {"ReverbTime", ReverbTimeTextToLevel, "-5", 0},
        {"ReverbTime", ReverbTimeTextToLevel, "12.5", -1},
        {"PreDelay", PreDelayTextToLevel, "12345678901", -1},
        {"PreDelay", PreDelayTextToLevel, "300", 240},
        {"PreDelay", PreDelayTextToLevel, "1e3", -1},
        {"RevDecay", RevDecayTextToLevel, "-3", 0},
        {"RevDecay", RevDecayTextToLevel, "150", 99},
        {"CompTh", CompThTextToLevel, "24", 0},
        {"CompTh", CompThTextToLevel, "-36", 60},
        {"CompTh", CompThTextToLevel, "30", 0},
        {"CompTh", CompThTextToLevel, "-2147483648", 60},  // 24 - v does not overflow
        {"CompDepth1", CompDepth1TextToLevel, "n", 12},
        {"CompDepth1", CompDepth1TextToLevel, "S10", 2},
        {"CompDepth1", CompDepth1TextToLevel, "S11", -1},
        {"CompDepth1", CompDepth1TextToLevel, " N", -1},
        {"CompDepth2", CompDepth2TextToLevel, "h10", 22},
        {"CompDepth1_2", CompDepth1TextToLevel2, "n", 10},
        {"CompDepth2_2", CompDepth2TextToLevel2, "s10", 0},
        {"Pan", PanTextToLevel, "c", 16},
        {"Pan", PanTextToLevel, "r16", 32},
        {"Pan", PanTextToLevel, "L16", 0},
        {"Pan", PanTextToLevel, "0", -1},
        {"Pan", PanTextToLevel, "", -1},
        {"DlyRevBal", DlyRevBalTextToLevel, "0", 99},
        {"DlyRevBal", DlyRevBalTextToLevel, "d99", 0},
        {"DlyRevBal", DlyRevBalTextToLevel, "R99", 198},
        {"DlyRevBal", DlyRevBalTextToLevel, "D100", -1},
        {"CompGain", CompGainTextToLevel, "0.4", 0},
        {"CompGain", CompGainTextToLevel, "0.5", 1},
        {"CompGain", CompGainTextToLevel, "12.4", 24},
        {"CompGain", CompGainTextToLevel, "-3", 0},
        {"EqF", EqFTextToLevel, "", -1},
        {"EqF", EqFTextToLevel, "K", -1},
        {"EqF", EqFTextToLevel, "k", -1},
        {"EqF", EqFTextToLevel, "22.4", 5},
        {"EqF", EqFTextToLevel, "205", 44},  // 2050 lies half-way between 2000 and 2100
        {"EqF", EqFTextToLevel, "1k", 71},
        {"EqF", EqFTextToLevel, "1.05K", 72},
        {"EqF", EqFTextToLevel, "20K", 123},
        {"EqF", EqFTextToLevel, "25000", 123},
        {"EqF", EqFTextToLevel, "19.9", 3},
        {"EqF", EqFTextToLevel, "0", 3},
        {"EqF", EqFTextToLevel, "1.2KHZ", -1},
        {"EqF", EqFTextToLevel, "1 K", -1},
        {"EqF", EqFTextToLevel, "1e30", 123},  // floor beyond int32: the end level
        {"EqF", EqFTextToLevel, "-1e30", 3},
        {"EqFFine", EqFFineTextToLevel, "20.25", 1},
        {"EqFFine", EqFFineTextToLevel, "1.01k", 273},
        {"EqFFine", EqFFineTextToLevel, "20k", 480},
        {"EqFFine", EqFFineTextToLevel, "", -1},
        {"EqFFine", EqFFineTextToLevel, "1e30", 480},
        {"EqQ", EqQTextToLevel, "0.30", 6},
        {"EqQ", EqQTextToLevel, "30", 36},
        {"EqQ", EqQTextToLevel, "0", 6},
        {"EqQ", EqQTextToLevel, "q", -1},
        {"Eq1Q", Eq1QTextToLevel, "shl", 4},
        {"Eq1Q", Eq1QTextToLevel, "0", 4},
        {"Eq1Q", Eq1QTextToLevel, "0.1", 4},
        {"Eq1Q", Eq1QTextToLevel, "0.15", 6},
        {"Eq1Q", Eq1QTextToLevel, "SHH", -1},
        {"Eq8Q", Eq8QTextToLevel, "SHH", 5},
        {"Eq8Q", Eq8QTextToLevel, "0.1", 5},
        {"Eq8Q", Eq8QTextToLevel, "SHL", -1},
        {"Eq8Q", Eq8QTextToLevel, "30", 36},
        {"EqGain", EqGainTextToLevel, "-14.7", 0},
        {"EqGain", EqGainTextToLevel, "0.4", 30},
        {"EqGain", EqGainTextToLevel, "0.5", 31},
        {"EqGain", EqGainTextToLevel, "15.2", 60},
        // The fine EQ gain truncates the exact product v x 100: 1.26 is held
        // as 1.2599999..., so 1.24, 1.25 and 1.26 all give 162.
        {"EqGainFine", EqGainFineTextToLevel, "1.24", 162},
        {"EqGainFine", EqGainFineTextToLevel, "1.25", 162},
        {"EqGainFine", EqGainFineTextToLevel, "1.26", 162},
        {"EqGainFine", EqGainFineTextToLevel, "1.27", 163},
        {"EqGainFine", EqGainFineTextToLevel, "0.05", 150},
        {"EqGainFine", EqGainFineTextToLevel, "-0.05", 149},
        {"EqGainFine", EqGainFineTextToLevel, "-15.04", 0},
        {"EqGainFine", EqGainFineTextToLevel, "1e30", 300},
        {"EqGainFine", EqGainFineTextToLevel, "-1e30", 0},
        {"Input", InputTextToLevel, "4.5", 0},
        {"Input", InputTextToLevel, "3.5", 1},
        {"Input", InputTextToLevel, "-59.9", 64},
        {"Input", InputTextToLevel, "-60.5", 64},
        {"Input", InputTextToLevel, "1e30", 0},
        {"Input2", Input2TextToLevel, "-6", 0},
        {"Input2", Input2TextToLevel, "-70", 64},
        {"Send", SendTextToLevel, "inf", 0},
        {"Send", SendTextToLevel, " ", 0},
        {"Send", SendTextToLevel, "-90", 2},
        {"Send", SendTextToLevel, "-90.05", 0},
        {"Send", SendTextToLevel, "-88.3", 2},
        {"Send", SendTextToLevel, "-88.2", 3},
        {"Send", SendTextToLevel, "0.2", 107},
        {"Send", SendTextToLevel, "0.3", 108},
        {"Send", SendTextToLevel, "11", 127},
        {"Send", SendTextToLevel, "-1e30", 0},
        {"Fader", FaderTextToLevel, "INF", 0},
        {"Fader", FaderTextToLevel, "-95", 1},  // half-way between -100 and -90
        {"Fader", FaderTextToLevel, "-100", 0},
        {"Fader", FaderTextToLevel, "0", 200},
        {"Fader", FaderTextToLevel, "20", 255},
        {"Fader3", FaderTextToLevel2, "-121", 0},
        {"Fader3", FaderTextToLevel2, "-119.25", 1},
        {"Fader3", FaderTextToLevel2, "0", 205},
        {"Fader3", FaderTextToLevel2, "-0.1", 205},
        {"Fader3", FaderTextToLevel2, "inf", 0},
        {"Send3", SendTextToLevel2, "+0.2", 206},
        {"Send3", SendTextToLevel2, "INF", 0},
        {"Send3", SendTextToLevel2, "+10", 255},
    };
    // EXPECT_EQ doesn't stop the loop, so one run reports every wrong row. All rows share this
    // source line, which is why the message has to carry the name and the text.
    for (const ParseCase& c : cases)
        EXPECT_EQ(c.toLevel(AnsiString(c.text)), c.expected) << c.name << "(\"" << c.text << "\")";
}

// Level to text and back gives the level again, for every row; the only rows
// that do not come back are those that show the same text as a neighbour.
struct RoundTrip {
    const char* name;
    ToText toText;
    ToLevel toLevel;
    // First and last level tried, both included. Some scales don't start at 0: EqF starts at 3,
    // EqQ at 6, and CompDepth1 at 2.
    int first;
    int last;
    // For Eq1Q, level 5 shows the text of level 4 and so is read back as 4; for Eq8Q it is the
    // other way round, 4 being read back as 5. With -1 the exception never applies, since the
    // levels tried start at 0 or above.
    int sameTextLevel;  // a level whose text belongs to `sameTextAs`, or -1
    int sameTextAs;
};

// Ties each level-to-text function to the parser of the same scale, so a row changed on one side
// only shows up here. DNotchFreq is paired with the EqFFine parser, which means that its texts
// must stay readable as EqFFine levels over the whole range 0 to 480.
TEST(LevelParse, EveryRowComesBack) {
    const RoundTrip pairs[] = {
        {"InGain", InGainLevelToText, InGainTextToLevel, 0, 120, -1, -1},
        {"ExpGateTh", ExpGateThLevelToText, ExpGateThTextToLevel, 0, 51, -1, -1},
        {"DynAtk", DynAtkLevelToText, DynAtkTextToLevel, 0, 30, -1, -1},
        {"DynRls", DynRlsLevelToText, DynRlsTextToLevel, 0, 30, -1, -1},
        {"PreDelay", PreDelayLevelToText, PreDelayTextToLevel, 0, 240, -1, -1},
        {"RevDecay", RevDecayLevelToText, RevDecayTextToLevel, 0, 99, -1, -1},
        {"ReverbTime", ReverbTimeLevelToText, ReverbTimeTextToLevel, 0, 240, -1, -1},
        {"CompTh", CompThLevelToText, CompThTextToLevel, 0, 60, -1, -1},
        {"CompDepth1", CompDepth1LevelToText, CompDepth1TextToLevel, 2, 22, -1, -1},
        {"CompDepth2", CompDepth2LevelToText, CompDepth2TextToLevel, 2, 22, -1, -1},
        {"CompDepth1_2", CompDepth1LevelToText2, CompDepth1TextToLevel2, 0, 20, -1, -1},
        {"CompDepth2_2", CompDepth2LevelToText2, CompDepth2TextToLevel2, 0, 20, -1, -1},
        {"DlyRevBal", DlyRevBalLevelToText, DlyRevBalTextToLevel, 0, 198, -1, -1},
        {"Pan", PanLevelToText, PanTextToLevel, 0, 32, -1, -1},
        {"CompGain", CompGainLevelToText, CompGainTextToLevel, 0, 24, -1, -1},
        {"EqF", EqFLevelToText, EqFTextToLevel, 3, 123, -1, -1},
        {"EqFFine", EqFFineLevelToText, EqFFineTextToLevel, 0, 480, -1, -1},
        {"EqQ", EqQLevelToText, EqQTextToLevel, 6, 36, -1, -1},
        {"Eq1Q", Eq1QLevelToText, Eq1QTextToLevel, 4, 36, 5, 4},
        {"Eq8Q", Eq8QLevelToText, Eq8QTextToLevel, 4, 36, 4, 5},
        {"EqGain", EqGainLevelToText, EqGainTextToLevel, 0, 60, -1, -1},
        {"EqGainFine", EqGainFineLevelToText, EqGainFineTextToLevel, 0, 300, -1, -1},
        {"Input", InputLevelToText, InputTextToLevel, 0, 64, -1, -1},
        {"Input2", Input2LevelToText, Input2TextToLevel, 0, 64, -1, -1},
        {"Send", SendLevelToText, SendTextToLevel, 0, 127, 1, 2},
        {"Send3", SendLevel3ToText, SendTextToLevel2, 0, 255, -1, -1},
        {"Fader", FaderLevelToText, FaderTextToLevel, 0, 255, -1, -1},
        {"Fader3", FaderLevel3ToText, FaderTextToLevel2, 0, 255, -1, -1},
        {"DNotchFreq", DNotchFreqLevelToText, EqFFineTextToLevel, 0, 480, -1, -1},
    };
    for (const RoundTrip& p : pairs) {
        for (int level = p.first; level <= p.last; ++level) {
            // Kept in a variable because the failure message shows the text as well as the level
            // it came from.
            AnsiString text = p.toText(level);
            // For Send, level 1 must come back as 2; the other levels of that scale must come back
            // as themselves.
            int expected = level == p.sameTextLevel ? p.sameTextAs : level;
            EXPECT_EQ(p.toLevel(text), expected) << p.name << " level " << level << " \"" << text.c_str() << "\"";
        }
    }
}

// Whatever the operator types, a parser answers -1 or a level of its range.
struct ParserRange {
    const char* name;
    ToLevel toLevel;
    // Lowest level the parser may answer, which can be higher than the first level that has a
    // text. Eq8Q has 5 here though its round trip starts at 4, because the text of level 4 is read
    // as 5.
    int lo;
    int hi;
};

// Tries every parser with every odd text and checks only that the answer is usable, not which
// answer it is. A text may be refused by one parser and accepted by another: "K" is no frequency,
// and " " is level 0 for Send but -1 for InGain. Exact answers belong in the example table.
TEST(LevelParse, OddTextsGiveMinusOneOrALevelInRange) {
    const ParserRange parsers[] = {
        {"InGain", InGainTextToLevel, 0, 120},
        {"ExpGateTh", ExpGateThTextToLevel, 0, 51},
        {"DynAtk", DynAtkTextToLevel, 0, 30},
        {"DynRls", DynRlsTextToLevel, 0, 30},
        {"PreDelay", PreDelayTextToLevel, 0, 240},
        {"RevDecay", RevDecayTextToLevel, 0, 99},
        {"ReverbTime", ReverbTimeTextToLevel, 0, 240},
        {"CompTh", CompThTextToLevel, 0, 60},
        {"CompDepth1", CompDepth1TextToLevel, 2, 22},
        {"CompDepth2", CompDepth2TextToLevel, 2, 22},
        {"CompDepth1_2", CompDepth1TextToLevel2, 0, 20},
        {"CompDepth2_2", CompDepth2TextToLevel2, 0, 20},
        {"DlyRevBal", DlyRevBalTextToLevel, 0, 198},
        {"Pan", PanTextToLevel, 0, 32},
        {"CompGain", CompGainTextToLevel, 0, 24},
        {"EqF", EqFTextToLevel, 3, 123},
        {"EqFFine", EqFFineTextToLevel, 0, 480},
        {"EqQ", EqQTextToLevel, 6, 36},
        {"Eq1Q", Eq1QTextToLevel, 4, 36},
        {"Eq8Q", Eq8QTextToLevel, 5, 36},
        {"EqGain", EqGainTextToLevel, 0, 60},
        {"EqGainFine", EqGainFineTextToLevel, 0, 300},
        {"Input", InputTextToLevel, 0, 64},
        {"Input2", Input2TextToLevel, 0, 64},
        {"Send", SendTextToLevel, 0, 127},
        {"Fader", FaderTextToLevel, 0, 255},
        {"Fader3", FaderTextToLevel2, 0, 255},
        {"Send3", SendTextToLevel2, 0, 255},
    };
    // Held as `std::string` with a given length where a NUL is part of the text. The literal "1\0"
    // "5" is written in two pieces because "\05" in one piece would be a single octal escape; the
    // three bytes are '1', NUL and '5'. The list also steps one past both int32 ends, goes beyond
    // the range of a float and of a double, and has bytes above 0x7F, which are negative where
    // `char` is signed.
    const std::string odd[] = {
        "",
        " ",
        "  ",
        "-",
        "+",
        ".",
        "e5",
        "1e",
        "--1",
        "1..2",
        "0x10",
        "0X1p3",
        "inf",
        "-INF",
        "nan",
        "infinity",
        "1e400",
        "-1e400",
        "1e-400",
        "1e38",
        "-1e38",
        "3.4e39",
        "99999999999",
        "-99999999999",
        "2147483648",
        "-2147483649",
        "1,5",
        "\x82\x50",
        "\xff\xfe\xfd",
        std::string("1\0"
                    "5",
                    3),
        std::string("\0", 1),
        "K",
        "kk",
        "1kk",
        "12345678",
        "S10 ",
        "\t7",
        "7\n",
    };
    for (const ParserRange& p : parsers) {
        for (const std::string& text : odd) {
            int level = p.toLevel(AnsiString(text));
            // -1 needs its own test because it lies outside every `lo` to `hi` range. The message
            // gives the size too, since printing through `c_str()` stops at the first NUL.
            EXPECT_TRUE(level == -1 || (level >= p.lo && level <= p.hi))
                << p.name << " gave " << level << " for a text of " << text.size() << " bytes: " << text.c_str();
        }
    }
    // The words for infinity and not-a-number and hexadecimal numbers are
    // not numbers of a parameter; a NUL inside the text leaves it unread.
    EXPECT_EQ(InGainTextToLevel("inf"), -1);
    // The C library's `strtod` accepts "inf", "nan" and "0x10" (as 16), so a parser resting on its
    // answer alone would find a row for such a text.
    EXPECT_EQ(InGainTextToLevel("nan"), -1);
    EXPECT_EQ(InGainTextToLevel("0x10"), -1);
    // Reading only as far as the NUL would see "1" and answer 74, so -1 shows that the whole
    // length is looked at.
    EXPECT_EQ(InGainTextToLevel(AnsiString(std::string("1\0"
                                                       "5",
                                                       3))),
              -1);
    // The same rule on a whole-number scale, here with the NUL as the very last byte.
    EXPECT_EQ(PreDelayTextToLevel(AnsiString(std::string("1\0", 2))), -1);
}

// Checks the helper functions directly, so that a fault in a common step can be told from one in a
// single parameter's scale. The output variables are compared only after a call that succeeded;
// nothing is expected of their value after a refusal.
TEST(LevelParse, SharedSteps) {
    // Starts at -1 so that the 0 expected for empty text must have been written by the call.
    float f = -1;
    EXPECT_TRUE(TryParseFloat("", f));
    EXPECT_EQ(f, 0.0f);
    // Leading blanks, a sign and an exponent are accepted; a trailing blank or unit, tried below,
    // is refused.
    EXPECT_TRUE(TryParseFloat(" -1.5e1", f));
    EXPECT_EQ(f, -15.0f);
    EXPECT_TRUE(TryParseFloat("+2", f));
    EXPECT_EQ(f, 2.0f);
    EXPECT_FALSE(TryParseFloat("1.5 ", f));
    EXPECT_FALSE(TryParseFloat("1.5dB", f));

    int i = -1;
    EXPECT_TRUE(TryParseInt("", i));
    EXPECT_EQ(i, 0);
    // The int32 range is not symmetric: -2147483648 fits, while 2147483648 is one too many and
    // must be refused rather than wrapped or clamped.
    EXPECT_TRUE(TryParseInt("-2147483648", i));
    EXPECT_EQ(i, INT32_MIN);
    EXPECT_FALSE(TryParseInt("2147483648", i));
    EXPECT_FALSE(TryParseInt("12.5", i));
    EXPECT_FALSE(TryParseInt("1e3", i));
    // A lone blank is refused although empty text counts as 0, so the two must not be folded
    // together by trimming.
    EXPECT_FALSE(TryParseInt(" ", i));

    // Rounds towards minus infinity; a plain cast would turn -0.5 into 0.
    EXPECT_EQ(FloorToInt(-0.5f), -1);
    EXPECT_EQ(FloorToInt(2.999f), 2);
    // Converting a float outside the int range is undefined in C++, so the limits have to be
    // applied before the cast. 3e9 lies above 2147483647 and gives the upper end, and infinity
    // does the same.
    EXPECT_EQ(FloorToInt(3e9f), INT32_MAX);
    EXPECT_EQ(FloorToInt(-3e9f), INT32_MIN);
    EXPECT_EQ(FloorToInt(INFINITY), INT32_MAX);

    // An ascending column with even steps, so the distances below are easy to follow. Values
    // outside it take the first or last index.
    const float column[] = {0.0f, 1.0f, 2.0f};
    EXPECT_EQ(NearestFloatIndex(column, 3, -5.0f), 0);
    EXPECT_EQ(NearestFloatIndex(column, 3, 0.5f), 1);      // half-way: upper
    // The distances are 0.49997 to the lower entry and 0.50003 to the upper; they differ by
    // 0.00006, which counts as a tie. In the next check they are 0.4999 and 0.5001, a difference
    // of 0.0002, so the lower entry wins.
    EXPECT_EQ(NearestFloatIndex(column, 3, 0.49997f), 1);  // lower nearer by less than 0.0001: upper
    EXPECT_EQ(NearestFloatIndex(column, 3, 0.4999f), 0);   // lower nearer by more than 0.0001
    EXPECT_EQ(NearestFloatIndex(column, 3, 1.0f), 1);
    EXPECT_EQ(NearestFloatIndex(column, 3, 9.0f), 2);
    // Uneven steps, so the half-way points are 15 and 30. 29 is 9 away from 20 and 11 from 40,
    // hence index 1; 30 is 10 away from both, hence the upper index 2.
    const std::int32_t ints[] = {10, 20, 40};
    EXPECT_EQ(NearestIntIndex(ints, 3, 15), 1);  // tie: upper
    EXPECT_EQ(NearestIntIndex(ints, 3, 14), 0);
    EXPECT_EQ(NearestIntIndex(ints, 3, 29), 1);
    EXPECT_EQ(NearestIntIndex(ints, 3, 30), 2);
    // The distance from INT32_MIN to 10 is 2147483658, more than a 32-bit int holds, so a plain
    // int subtraction would overflow.
    EXPECT_EQ(NearestIntIndex(ints, 3, INT32_MIN), 0);
    EXPECT_EQ(NearestIntIndex(ints, 3, INT32_MAX), 2);
}

TEST(LevelParse, UpperCasingLeavesTheCallersTextAlone) {
    // A named variable rather than a temporary, so its bytes can be looked at after the call.
    // "off" in lower case makes the parser fold case to find its word, and that folding must not
    // reach the caller's bytes.
    AnsiString text("off");
    EXPECT_EQ(ExpGateThTextToLevel(text), 0);
    EXPECT_EQ(text.bytes(), "off");
}

// Puts a locale whose decimal point is a comma in force for the process: an
// installed one, or else one built for the test from a few lines with the C
// library's locale compiler. False when neither is at hand.
bool UseCommaLocale(const QTemporaryDir& dir) {
    // `setlocale` returns null for a locale that isn't installed and leaves the current one in
    // force, so the names can be tried in turn. Only LC_NUMERIC is changed.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_NUMERIC, name)) return true;
    QFile source(dir.filePath("comma.src"));
    if (!source.open(QIODevice::WriteOnly)) return false;
    source.write("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n");
    // Closing writes out the buffered text; the child process must find the complete file.
    source.close();
    // Its warnings about the categories left out are not looked at.
    hvtest::RunChild("localedef", {"-c", "-i", source.fileName().toStdString(), "-f", "ANSI_X3.4-1968",
                                   dir.filePath("xx_XX").toStdString()});
    // Points the C library at the folder of the newly built locale. The outcome of the build isn't
    // examined here: if it failed, the `setlocale` below finds nothing and returns null.
    setenv("LOCPATH", dir.path().toLocal8Bit().constData(), 1);
    bool ok = std::setlocale(LC_NUMERIC, "xx_XX") != nullptr;
    // Needed only for the lookup above; removed so that later lookups and child processes don't
    // search the temporary folder. The locale itself stays in force, and the caller has to put "C"
    // back.
    unsetenv("LOCPATH");
    return ok;
}

// The decimal point is '.' whatever the process locale says.
TEST(LevelParse, DecimalPointIgnoresTheLocale) {
    // Holds the locale source and the built locale, and is deleted with its contents when the test
    // ends.
    QTemporaryDir dir;
    // GTEST_SKIP leaves the test at once. That needs no restoring, because a false answer means
    // that no `setlocale` call took effect.
    if (!UseCommaLocale(dir)) GTEST_SKIP() << "no locale with a decimal comma is at hand";
    // Copied into a `std::string` because a later `setlocale` may overwrite what `localeconv`
    // points to.
    std::string point = localeconv()->decimal_point;
    // From here to the return to "C" the results are only collected. No check runs in between, so
    // none can leave the test with the comma still in force for the tests that follow.
    int half = InGainTextToLevel("0.5");
    // A locale-aware `strtod` would accept this text as one half; the parser has to refuse it.
    int withComma = InGainTextToLevel("0,5");
    int fine = EqFFineTextToLevel("1.01k");
    // Covers writing as well as reading, since `printf`-style formatting would give "0,52" here.
    // This line and the next are not a round trip: they use different level scales, where the text
    // "0.52" stands for level 25 in one and 2500 in the other.
    std::string delay = DelayLevelToText1(25).bytes();
    int delayLevel = DelayTextToLevel2("0.52");
    std::setlocale(LC_NUMERIC, "C");
    // Without this check the expectations below could pass under an ordinary '.' locale and prove
    // nothing. It comes after the locale is restored because a failed ASSERT returns immediately.
    ASSERT_EQ(point, ",");  // the locale was in force while the parsers ran
    EXPECT_EQ(half, 73);
    EXPECT_EQ(withComma, -1);
    EXPECT_EQ(fine, 273);
    EXPECT_EQ(delay, "0.52");
    EXPECT_EQ(delayLevel, 2500);
}

}  // namespace
