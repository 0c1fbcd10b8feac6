// Value tables and level-to-text conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "Levelparse.h"
#include "Leveltable.h"

namespace {

using ToText = AnsiString (*)(int);

// Gives the text as a std::string so that it can be compared with a literal by content and is
// readable in a failure message.
std::string Str(const AnsiString& s) { return s.bytes(); }

// One expected conversion: the function, the level handed to it and the exact text it must return.
struct TextCase {
    // Goes into the failure message only. Functions whose own name ends in 2 carry the 2 here as
    // well, so that the two CompDepth1 conversions can be told apart.
    const char* name;
    ToText toText;
    int level;
    const char* expected;
};

// The examples take the ends of the scales, levels just outside them and places where the format
// changes. Several scales do not start at level 0: EqF level 3 is row 0 ("20"), so level 5 is row
// 2 ("22.4") and level 123 is row 120 ("20.00k"), while level 2 gives "err".
TEST(LevelTable, LevelToTextExamples) {
    // Expected texts are exact, trailing zeros included: EqF writes "1.00k" where EqGainFine
    // writes plain "0". The values can be traced by the step, as in InGain, where level 71 is -36
    // + 71 * 0.5 = -0.5. The INT32_MIN entries are there because subtracting a scale's first level
    // from them does not fit an int, and the answer must still be "err".
    const TextCase cases[] = {
        {"InGain", InGainLevelToText, 0, "-36"},
        {"InGain", InGainLevelToText, 1, "-35.5"},
        {"InGain", InGainLevelToText, 71, "-0.5"},
        {"InGain", InGainLevelToText, 72, "0"},
        {"InGain", InGainLevelToText, 73, "0.5"},
        {"InGain", InGainLevelToText, 120, "24"},
        {"InGain", InGainLevelToText, 121, "err"},
        {"InGain", InGainLevelToText, -1, "err"},
        {"ExpGateTh", ExpGateThLevelToText, 0, "OFF"},
        {"ExpGateTh", ExpGateThLevelToText, 1, "-90"},
        {"ExpGateTh", ExpGateThLevelToText, 51, "-40"},
        {"ExpGateTh", ExpGateThLevelToText, 52, "err"},
        {"PreDelay", PreDelayLevelToText, 240, "240"},
        {"RevDecay", RevDecayLevelToText, 99, "99"},
        {"RevDecay", RevDecayLevelToText, 100, "err"},
        {"ReverbTime", ReverbTimeLevelToText, 1, "10"},
        {"ReverbTime", ReverbTimeLevelToText, 240, "2400"},
        {"DynAtk", DynAtkLevelToText, 0, "0"},
        {"DynAtk", DynAtkLevelToText, 1, "0.25"},
        {"DynRls", DynRlsLevelToText, 30, "2000"},
        {"DynRls", DynRlsLevelToText, 31, "err"},
        {"CompTh", CompThLevelToText, 0, "24"},
        {"CompTh", CompThLevelToText, 24, "0"},
        {"CompTh", CompThLevelToText, 60, "-36"},
        {"CompRatio", CompRatioLevelToText, 0, "1.00:1"},
        {"CompRatio", CompRatioLevelToText, 26, "10.0:1"},
        {"CompRatio", CompRatioLevelToText, 30, "inf:1"},
        {"CompDepth1", CompDepth1LevelToText, 1, "err"},
        {"CompDepth1", CompDepth1LevelToText, 2, "S10"},
        {"CompDepth1", CompDepth1LevelToText, 12, "N"},
        {"CompDepth2", CompDepth2LevelToText, 22, "H10"},
        {"CompDepth2", CompDepth2LevelToText, 23, "err"},
        {"CompDepth1_2", CompDepth1LevelToText2, 0, "S10"},
        {"CompDepth1_2", CompDepth1LevelToText2, 10, "N"},
        {"CompDepth1_2", CompDepth1LevelToText2, 21, "err"},
        {"CompDepth2_2", CompDepth2LevelToText2, 11, "H1"},
        {"DlyRevBal", DlyRevBalLevelToText, 0, "D99"},
        {"DlyRevBal", DlyRevBalLevelToText, 98, "D1"},
        {"DlyRevBal", DlyRevBalLevelToText, 99, "0"},
        {"DlyRevBal", DlyRevBalLevelToText, 198, "R99"},
        {"CompGain", CompGainLevelToText, 0, "0.0"},
        {"CompGain", CompGainLevelToText, 1, "0.5"},
        {"CompGain", CompGainLevelToText, 24, "12.0"},
        {"EqF", EqFLevelToText, 2, "err"},
        {"EqF", EqFLevelToText, 3, "20"},
        {"EqF", EqFLevelToText, 5, "22.4"},
        {"EqF", EqFLevelToText, 32, "105"},
        {"EqF", EqFLevelToText, 70, "960"},
        {"EqF", EqFLevelToText, 71, "1.00k"},
        {"EqF", EqFLevelToText, 72, "1.05k"},
        {"EqF", EqFLevelToText, 115, "12.50k"},
        {"EqF", EqFLevelToText, 122, "19.20k"},
        {"EqF", EqFLevelToText, 123, "20.00k"},
        {"EqF", EqFLevelToText, 124, "err"},
        {"EqFFine", EqFFineLevelToText, 0, "20"},
        {"EqFFine", EqFFineLevelToText, 1, "20.3"},
        {"EqFFine", EqFFineLevelToText, 271, "990"},
        {"EqFFine", EqFFineLevelToText, 272, "1.00k"},
        {"EqFFine", EqFFineLevelToText, 431, "9.90k"},
        {"EqFFine", EqFFineLevelToText, 432, "10.0k"},
        {"EqFFine", EqFFineLevelToText, 480, "20.0k"},
        {"EqFFine", EqFFineLevelToText, 481, "err"},
        {"DNotchFreq", DNotchFreqLevelToText, 0, "20"},
        {"DNotchFreq", DNotchFreqLevelToText, 480, "20.0k"},
        {"EqQ", EqQLevelToText, 5, "err"},
        {"EqQ", EqQLevelToText, 6, "0.30"},
        {"EqQ", EqQLevelToText, 14, "1.0"},
        {"EqQ", EqQLevelToText, 36, "30.0"},
        {"EqQ", EqQLevelToText, 37, "err"},
        {"Eq1Q", Eq1QLevelToText, 3, "err"},
        {"Eq1Q", Eq1QLevelToText, 4, "SHL"},
        {"Eq1Q", Eq1QLevelToText, 5, "SHL"},
        {"Eq1Q", Eq1QLevelToText, 6, "0.30"},
        {"Eq1Q", Eq1QLevelToText, 36, "30.0"},
        {"Eq8Q", Eq8QLevelToText, 4, "SHH"},
        {"Eq8Q", Eq8QLevelToText, 5, "SHH"},
        {"Eq8Q", Eq8QLevelToText, 6, "0.30"},
        {"EqGain", EqGainLevelToText, 0, "-15.0"},
        {"EqGain", EqGainLevelToText, 30, "0.0"},
        {"EqGain", EqGainLevelToText, 60, "15.0"},
        {"EqGainFine", EqGainFineLevelToText, 0, "-15"},
        {"EqGainFine", EqGainFineLevelToText, 1, "-14.9"},
        {"EqGainFine", EqGainFineLevelToText, 10, "-14"},
        {"EqGainFine", EqGainFineLevelToText, 149, "-0.1"},
        {"EqGainFine", EqGainFineLevelToText, 150, "0"},
        {"EqGainFine", EqGainFineLevelToText, 300, "15"},
        {"Pan", PanLevelToText, 0, "L16"},
        {"Pan", PanLevelToText, 15, "L1"},
        {"Pan", PanLevelToText, 16, "C"},
        {"Pan", PanLevelToText, 32, "R16"},
        {"Pan", PanLevelToText, 33, "err"},
        {"Send", SendLevelToText, 0, "inf"},
        {"Send", SendLevelToText, 1, "-90.0"},
        {"Send", SendLevelToText, 2, "-90.0"},
        {"Send", SendLevelToText, 3, "-88.0"},
        {"Send", SendLevelToText, 17, "-60.0"},
        {"Send", SendLevelToText, 18, "-59.0"},
        {"Send", SendLevelToText, 47, "-30.0"},
        {"Send", SendLevelToText, 48, "-29.5"},
        {"Send", SendLevelToText, 107, "0.0"},
        {"Send", SendLevelToText, 127, "10.0"},
        {"Send", SendLevelToText, 128, "err"},
        {"Send3", SendLevel3ToText, 0, "inf"},
        {"Send3", SendLevel3ToText, 1, "-117"},
        {"Send3", SendLevel3ToText, 204, "-0.2"},
        {"Send3", SendLevel3ToText, 205, "0"},
        {"Send3", SendLevel3ToText, 206, "+0.2"},
        {"Send3", SendLevel3ToText, 210, "+1"},
        {"Send3", SendLevel3ToText, 255, "+10"},
        {"Send3", SendLevel3ToText, 256, "err"},
        {"Input", InputLevelToText, 0, "4.0"},
        {"Input", InputLevelToText, 4, "0.0"},
        {"Input", InputLevelToText, 64, "-60.0"},
        {"Input2", Input2LevelToText, 0, "-6.0"},
        {"Input2", Input2LevelToText, 64, "-70.0"},
        {"Fader", FaderLevelToText, 0, "inf"},
        {"Fader", FaderLevelToText, 1, "-90.0"},
        {"Fader", FaderLevelToText, 200, "0.0"},
        {"Fader", FaderLevelToText, 255, "10.0"},
        {"Fader", FaderLevelToText, 256, "err"},
        {"Fader3", FaderLevel3ToText, 0, "inf"},
        {"Fader3", FaderLevel3ToText, 1, "-117"},
        {"Fader3", FaderLevel3ToText, 2, "-108"},
        {"Fader3", FaderLevel3ToText, 3, "-99"},
        {"Fader3", FaderLevel3ToText, 6, "-84"},
        {"Fader3", FaderLevel3ToText, 7, "-80"},
        {"Fader3", FaderLevel3ToText, 17, "-60"},
        {"Fader3", FaderLevel3ToText, 18, "-59.2"},
        {"Fader3", FaderLevel3ToText, 22, "-56"},
        {"Fader3", FaderLevel3ToText, 23, "-55.2"},
        {"Fader3", FaderLevel3ToText, 27, "-52.1"},
        {"Fader3", FaderLevel3ToText, 30, "-50"},
        {"Fader3", FaderLevel3ToText, 31, "-49.6"},
        {"Fader3", FaderLevel3ToText, 105, "-20"},
        {"Fader3", FaderLevel3ToText, 106, "-19.8"},
        {"Fader3", FaderLevel3ToText, 205, "0"},
        {"Fader3", FaderLevel3ToText, 206, "0.2"},
        {"Fader3", FaderLevel3ToText, 255, "10"},
        {"DNotch", DNotchLevelToText, 0, "30"},
        {"DNotch", DNotchLevelToText, 1, "60"},
        {"DNotch", DNotchLevelToText, 2, "err"},
        {"DNotch2", DNotchLevelToText2, 0, "0.0"},
        {"DNotch2", DNotchLevelToText2, 5, "-15.0"},
        {"DNotch2", DNotchLevelToText2, 6, "err"},
        // A level far outside never wraps into a row.
        {"EqF", EqFLevelToText, INT32_MIN, "err"},
        {"CompDepth1", CompDepth1LevelToText, INT32_MIN + 1, "err"},
        {"Fader3", FaderLevel3ToText, INT32_MAX, "err"},
    };
    // Goes on after a mismatch, so one run lists every wrong case. The function name and level are
    // added because the two texts alone would not tell which entry failed.
    for (const TextCase& c : cases) EXPECT_EQ(Str(c.toText(c.level)), c.expected) << c.name << "(" << c.level << ")";
}

// The three lookups answer an index outside the table in different ways: TablePosOf gives -1,
// IntTableAt gives the first entry and TableLevelToText gives "err". Callers depend on these
// results, so they must not be made alike without looking at each use.
TEST(LevelTable, GenericLookups) {
    EXPECT_EQ(TablePosOf(SendTable.data(), SendTable.size(), 0), 0);
    // SendTable has 128 rows spread over positions 0 to 300, so the last row, 127, sits at 300.
    // Row number and position are different things here.
    EXPECT_EQ(TablePosOf(SendTable.data(), SendTable.size(), 127), 300);
    EXPECT_EQ(TablePosOf(SendTable.data(), SendTable.size(), 128), -1);
    EXPECT_EQ(TablePosOf(SendTable.data(), SendTable.size(), -1), -1);
    // In this table the last row number and its position are the same, 255, unlike in SendTable.
    EXPECT_EQ(TablePosOf(Send3Table.data(), Send3Table.size(), 255), 255);
    // Positions in this table run from 1 to 481 for rows 0 to 480, so a position taken for a row
    // number would be one too high.
    EXPECT_EQ(TablePosOf(EqFFineTable.data(), EqFFineTable.size(), 0), 1);  // row + 1

    // The first entry is 7 and not 0, so the checks below can tell a fallback to the first entry
    // from a plain zero.
    const std::int32_t knobToLevel[] = {7, 8, 9};
    EXPECT_EQ(IntTableAt(knobToLevel, 3, 1), 8);
    EXPECT_EQ(IntTableAt(knobToLevel, 3, 2), 9);
    // An index below or beyond the table gives entry 0, here 7. The caller cannot tell this from a
    // real index 0.
    EXPECT_EQ(IntTableAt(knobToLevel, 3, -1), 7);
    EXPECT_EQ(IntTableAt(knobToLevel, 3, 3), 7);

    EXPECT_EQ(Str(TableLevelToText(PanTable.data(), PanTable.size(), 16)), "C");
    EXPECT_EQ(Str(TableLevelToText(PanTable.data(), PanTable.size(), 33)), "err");
    // A row whose 8 bytes hold no NUL gives its 8 characters and nothing beyond.
    const TLevelTextRow full[] = {{0, {'1', '2', '3', '4', '5', '6', '7', '8'}}, {0, "x"}};
    EXPECT_EQ(Str(TableLevelToText(full, 2, 0)), "12345678");
}

// Every table: its positions never go down and end where the scale ends, its
// texts fit the row, and the values its texts show run the way the scale does.
struct TableShape {
    // Names the table in the trace of a failure, since the messages inside the loop give only the
    // row.
    const char* name;
    const TLevelTextRow* rows;
    // Written out by hand because rows is a bare pointer. It has to change together with the
    // table: too large a count would read past the end, too small a one would leave the last rows
    // unchecked.
    int count;
    int firstPosition;
    int lastPosition;
    int firstValueRow;  // rows before this one carry words ("inf", "OFF", "SHL")
    // Needed when the words stand at the end: CompRatioTable has 31 rows but stops at 29, because
    // row 30 shows "inf:1".
    int lastValueRow;   // -1: up to the last row
    int direction;      // +1 ascending, -1 descending, 0 the texts are words
    // False lets neighbouring rows show the same number. It has no effect when direction is 0,
    // because the value loop is skipped then.
    bool strict;
};

// The number a text shows: "1.05k" is 1050, "2.10:1" is 2.1.
double ShownValue(const char* text) {
    // Reads up to the first NUL, so the text has to be terminated within its row.
    std::string s(text);
    double scale = 1;
    // The k must come off before parsing and is put back as a factor: "12.50k" becomes 12.5 * 1000
    // = 12500.
    if (!s.empty() && s.back() == 'k') {
        s.pop_back();
        scale = 1000;
    }
    // The length check keeps size() - 2 from wrapping round on a one-character text, and leaves a
    // bare ":1" whole so that it fails to parse rather than turning into an empty string.
    if (s.size() > 2 && s.compare(s.size() - 2, 2, ":1") == 0) s.resize(s.size() - 2);
    // Starts as NaN so that a failed parse that leaves v alone also fails the comparisons made
    // with the result: no ordered comparison with NaN is true.
    float v = NAN;
    EXPECT_TRUE(TryParseFloat(AnsiString(s), v)) << text;
    // The number was parsed as a float, so the product can be slightly off: 1.05 times 1000 comes
    // out a little below 1050. Callers that need whole numbers have to round.
    return static_cast<double>(v) * scale;
}

TEST(LevelTable, EveryTableIsOrderedAndFitsItsRows) {
    // The -1 directions are scales whose shown value falls as the row number rises, such as
    // CompThTable from 24 down to -36. A first value row of 1 or 2 steps over the leading "OFF",
    // "inf" or shelving words, which have no number to compare.
    const TableShape shapes[] = {
        {"InGainTable", InGainTable.data(), 121, 0, 120, 0, -1, +1, true},
        {"ExpGateThTable", ExpGateThTable.data(), 52, 0, 300, 1, -1, +1, true},
        {"PreDelayTable", PreDelayTable.data(), 241, 0, 240, 0, -1, +1, true},
        {"RevDecayTable", RevDecayTable.data(), 100, 0, 99, 0, -1, +1, true},
        {"ReverbTimeTable", ReverbTimeTable.data(), 241, 0, 240, 0, -1, +1, true},
        {"DynTimeTable", DynTimeTable.data(), 31, 0, 300, 0, -1, +1, true},
        {"CompThTable", CompThTable.data(), 61, 0, 300, 0, -1, -1, true},
        {"CompRatioTable", CompRatioTable.data(), 31, 0, 300, 0, 29, +1, true},
        {"CompDepth1Table", CompDepth1Table.data(), 21, 0, 300, 0, -1, 0, false},
        {"CompDepth2Table", CompDepth2Table.data(), 21, 0, 300, 0, -1, 0, false},
        {"DlyRevBalTable", DlyRevBalTable.data(), 199, 0, 198, 0, -1, 0, false},
        {"CompGainTable", CompGainTable.data(), 25, 0, 300, 0, -1, +1, true},
        {"EqFTable", EqFTable.data(), 121, 0, 300, 0, -1, +1, true},
        {"EqFFineTable", EqFFineTable.data(), 481, 1, 481, 0, -1, +1, true},
        {"EqQTable", EqQTable.data(), 31, 0, 300, 0, -1, +1, true},
        {"Eq1QTable", Eq1QTable.data(), 33, 0, 300, 2, -1, +1, true},
        {"Eq8QTable", Eq8QTable.data(), 33, 0, 300, 2, -1, +1, true},
        {"EqGainTable", EqGainTable.data(), 61, 0, 300, 0, -1, +1, true},
        {"EqGainFineTable", EqGainFineTable.data(), 301, 0, 300, 0, -1, +1, true},
        {"PanTable", PanTable.data(), 33, 0, 300, 0, -1, 0, false},
        {"SendTable", SendTable.data(), 128, 0, 300, 1, -1, +1, false},  // rows 1 and 2 are both -90.0
        {"Send3Table", Send3Table.data(), 256, 0, 255, 1, -1, +1, true},
        {"InputTable", InputTable.data(), 65, 0, 300, 0, -1, -1, true},
        {"Input2Table", Input2Table.data(), 65, 0, 300, 0, -1, -1, true},
        {"FaderTable", FaderTable.data(), 256, 0, 120, 1, -1, +1, true},
        {"Fader3Table", Fader3Table.data(), 256, 0, 255, 1, -1, +1, true},
        {"DNotchTable", DNotchTable.data(), 2, 0, 1, 0, -1, +1, true},
        {"DNotch2Table", DNotch2Table.data(), 6, 0, 5, 0, -1, -1, true},
    };
    for (const TableShape& t : shapes) {
        // Adds the table's name to each failure in this pass of the loop, including those raised
        // inside ShownValue.
        SCOPED_TRACE(t.name);
        EXPECT_EQ(t.rows[0].position, t.firstPosition);
        EXPECT_EQ(t.rows[t.count - 1].position, t.lastPosition);
        for (int r = 0; r < t.count; ++r) {
            const char* text = t.rows[r].text;
            // The limit of 8 stops the scan at the end of the row. A row without a NUL gives 8 and
            // fails the next check instead of being read beyond its end.
            size_t length = strnlen(text, 8);
            EXPECT_TRUE(length >= 1 && length <= 7) << "row " << r;
            // The bytes after the text must all be zero, not just the first: for "inf" these are
            // bytes 3 to 7.
            for (size_t i = length; i < 8; ++i) EXPECT_EQ(text[i], '\0') << "row " << r;
            if (r > 0) {
                // Equal positions are allowed and needed: FaderTable has 256 rows on positions 0
                // to 120, so some neighbours must share one.
                EXPECT_LE(t.rows[r - 1].position, t.rows[r].position) << "row " << r;
            }
        }
        // Texts such as "S10", "L16" or "D99" are not plain numbers, so only the layout and the
        // positions of these tables are checked.
        if (t.direction == 0) continue;
        int last = t.lastValueRow < 0 ? t.count - 1 : t.lastValueRow;
        // Starts one row after the first value row because each pass looks back one row. For
        // ExpGateThTable the first pair is rows 1 and 2, so "OFF" in row 0 is never parsed.
        for (int r = t.firstValueRow + 1; r <= last; ++r) {
            // Multiplying by the direction turns a proper step into a positive number for both
            // kinds of scale: on a descending one a fall of 1 becomes -1 * -1 = 1.
            double step = (ShownValue(t.rows[r].text) - ShownValue(t.rows[r - 1].text)) * t.direction;
            if (t.strict) EXPECT_GT(step, 0) << "row " << r << " " << t.rows[r].text;
            else EXPECT_GE(step, 0) << "row " << r << " " << t.rows[r].text;
        }
    }
}

// Some tables have a second column with the same values as numbers. The test parses each row's
// text and compares it with that column, so a change made to only one of the two is found.
TEST(LevelTable, NumericColumnsHoldWhatTheRowsShow) {
    // The argument from skips the leading rows that hold words; their numbers are checked one by
    // one after the calls.
    auto checkFloats = [](const char* name, const float* column, const TLevelTextRow* rows, int count, int from) {
        for (int r = from; r < count; ++r) {
            float v = NAN;
            // A failed ASSERT leaves only this lambda, so the remaining columns are still checked.
            ASSERT_TRUE(TryParseFloat(AnsiString(rows[r].text), v)) << name << " row " << r;
            // Compares without a tolerance: the column must hold the very float that TryParseFloat
            // gives for the text.
            EXPECT_EQ(column[r], v) << name << " row " << r;
        }
    };
    checkFloats("InGainValues", InGainValues.data(), InGainTable.data(), 121, 0);
    checkFloats("DynTimeValues", DynTimeValues.data(), DynTimeTable.data(), 31, 0);
    checkFloats("EqQValues", EqQValues.data(), EqQTable.data(), 31, 0);
    // Starts at row 2 because rows 0 and 1 show "SHL", which has no number.
    checkFloats("Eq1QValues", Eq1QValues.data(), Eq1QTable.data(), 33, 2);
    checkFloats("Eq8QValues", Eq8QValues.data(), Eq8QTable.data(), 33, 2);
    checkFloats("FaderDbValues", FaderDbValues.data(), FaderTable.data(), 256, 1);
    checkFloats("Fader3DbValues", Fader3DbValues.data(), Fader3Table.data(), 256, 1);
    // The shelving rows hold 0 in the numeric column, a value below the smallest one shown, 0.30.
    EXPECT_EQ(Eq1QValues[0], 0.0f);
    EXPECT_EQ(Eq1QValues[1], 0.0f);
    EXPECT_EQ(Eq8QValues[1], 0.0f);
    // The row that shows "inf" holds a finite number below the next row's: -100 under -90.0 here,
    // and -121.5 under -117 in the other fader table. This keeps the columns ascending from row 0
    // on.
    EXPECT_EQ(FaderDbValues[0], -100.0f);
    EXPECT_EQ(Fader3DbValues[0], -121.5f);

    // These columns hold ten times the shown number as an integer, so "22.4" is stored as 224.
    // Rounding is needed because 22.4 as a float is slightly too small, and cutting off the
    // fraction would give 223.
    auto checkFreqs = [](const char* name, const std::int32_t* column, const TLevelTextRow* rows, int count) {
        for (int r = 0; r < count; ++r)
            EXPECT_EQ(column[r], std::lround(ShownValue(rows[r].text) * 10)) << name << " row " << r;
    };
    checkFreqs("EqFFreqValues", EqFFreqValues.data(), EqFTable.data(), 121);
    checkFreqs("EqFFineFreqValues", EqFFineFreqValues.data(), EqFFineTable.data(), 481);
    // Fixed numbers that do not pass through ShownValue, so a mistake there cannot hide in them.
    // Row 69 shows "1.05k", which is 1050 * 10 = 10500.
    EXPECT_EQ(EqFFreqValues[2], 224);
    EXPECT_EQ(EqFFreqValues[69], 10500);
    EXPECT_EQ(EqFFreqValues[120], 200000);

    // Numeric columns are strictly ascending (the shelving pair excepted).
    for (size_t i = 1; i < FaderDbValues.size(); ++i) EXPECT_LT(FaderDbValues[i - 1], FaderDbValues[i]);
    for (size_t i = 1; i < Fader3DbValues.size(); ++i) EXPECT_LT(Fader3DbValues[i - 1], Fader3DbValues[i]);
    for (size_t i = 1; i < EqFFineFreqValues.size(); ++i) EXPECT_LT(EqFFineFreqValues[i - 1], EqFFineFreqValues[i]);
    // Starts at 3 so that the first pair is rows 2 and 3. Rows 0 and 1 are both 0 and would fail a
    // strict comparison.
    for (size_t i = 3; i < Eq1QValues.size(); ++i) EXPECT_LT(Eq1QValues[i - 1], Eq1QValues[i]);
}

// The table turns a value in tenths into a send level. In the samples a level takes over 2 tenths
// below its own value, not halfway: level 18 shows -59.0 and begins at -592, and level 3 shows
// -88.0 and begins at -882.
TEST(LevelTable, SendTenthsTableTellingEntries) {
    // Entry 0 stands for -901, so 0 tenths is entry 901. An argument below -901 would turn into a
    // huge index, so the calls have to stay within the table.
    auto at = [](int tenths) { return SendTenthsTable[static_cast<size_t>(tenths + 901)]; };
    // One tenth below -90.0 is already level 0, which shows "inf".
    EXPECT_EQ(at(-901), 0);
    // Levels 1 and 2 both show -90.0, and the table answers with the higher one. This is why the
    // loop at the end demands that no entry is 1.
    EXPECT_EQ(at(-900), 2);
    EXPECT_EQ(at(-883), 2);
    EXPECT_EQ(at(-882), 3);
    EXPECT_EQ(at(-593), 17);
    EXPECT_EQ(at(-592), 18);
    EXPECT_EQ(at(-298), 47);
    EXPECT_EQ(at(-297), 48);
    // Level 107 shows 0.0 and covers -2 to 2; from 3 on the next level takes over.
    for (int t = -2; t <= 2; ++t) EXPECT_EQ(at(t), 107) << t;
    for (int t = 3; t <= 7; ++t) EXPECT_EQ(at(t), 108) << t;
    for (int t = 98; t <= 100; ++t) EXPECT_EQ(at(t), 127) << t;
    for (size_t i = 0; i < SendTenthsTable.size(); ++i) {
        EXPECT_NE(SendTenthsTable[i], 1);
        if (i > 0) {
            // Entries may repeat but never fall, so a larger value cannot give a lower level.
            EXPECT_LE(SendTenthsTable[i - 1], SendTenthsTable[i]);
        }
    }
}

}  // namespace
