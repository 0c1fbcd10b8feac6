// Value tables of the mixer parameters and the level-to-text conversions.
//
// A parameter level is the small integer that the data records store and the
// controls move. For a tabled parameter it indexes a value table whose rows
// carry the place on the control's scale and the text the operator sees.
// Every table, and every numeric column that the parsers search, lives in
// Leveltable.cpp as constant data; nothing here is computed or loaded at run
// time, and no operation keeps state or looks at the model kind: which of a
// pair (older family or HV470) is used is always the caller's choice.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "System.h"

// One row of a value table.
struct TLevelTextRow {
    std::int32_t position;  // place of the row on the scale of the control that shows it
    char text[8];           // display text, ASCII, NUL-terminated within the 8 bytes
};
static_assert(sizeof(TLevelTextRow) == 12);
static_assert(offsetof(TLevelTextRow, text) == 4);

template <std::size_t N>
using TLevelTable = std::array<TLevelTextRow, N>;

// ------------------------------------------------------------------ tables
// Row index = level minus the level offset of the operation that reads it.

extern const TLevelTable<121> InGainTable;      // -36 .. 24 dB in 0.5 dB
extern const TLevelTable<52> ExpGateThTable;    // "OFF", -90 .. -40
extern const TLevelTable<241> PreDelayTable;    // 0 .. 240
extern const TLevelTable<100> RevDecayTable;    // 0 .. 99
extern const TLevelTable<241> ReverbTimeTable;  // 0 .. 2400 in 10
extern const TLevelTable<31> DynTimeTable;      // attack and release, 0 .. 2000
extern const TLevelTable<61> CompThTable;       // 24 .. -36
extern const TLevelTable<31> CompRatioTable;    // "1.00:1" .. "inf:1"
extern const TLevelTable<21> CompDepth1Table;   // "S10" .. "N" .. "H10"
extern const TLevelTable<21> CompDepth2Table;   // the same texts
extern const TLevelTable<199> DlyRevBalTable;   // "D99" .. "0" .. "R99"
extern const TLevelTable<25> CompGainTable;     // 0.0 .. 12.0 in 0.5
extern const TLevelTable<121> EqFTable;         // 1/12 octave, 20 Hz .. 20 kHz (levels 3 .. 123)
extern const TLevelTable<481> EqFFineTable;     // 1/48 octave, 20 Hz .. 20 kHz
extern const TLevelTable<31> EqQTable;          // 0.30 .. 30.0 (levels 6 .. 36)
extern const TLevelTable<33> Eq1QTable;         // "SHL" twice, then the Q texts (levels 4 .. 36)
extern const TLevelTable<33> Eq8QTable;         // "SHH" twice, then the Q texts (levels 4 .. 36)
extern const TLevelTable<61> EqGainTable;       // -15.0 .. 15.0 in 0.5 dB
extern const TLevelTable<301> EqGainFineTable;  // -15 .. 15 in 0.1 dB
extern const TLevelTable<33> PanTable;          // "L16" .. "C" .. "R16"
extern const TLevelTable<128> SendTable;        // older family: "inf", -90.0 .. 10.0
extern const TLevelTable<256> Send3Table;       // HV470: "inf", -117 .. "+10"
extern const TLevelTable<65> InputTable;        // 4.0 .. -60.0
extern const TLevelTable<65> Input2Table;       // -6.0 .. -70.0
extern const TLevelTable<256> FaderTable;       // older family: "inf", -90.0 .. 10.0
extern const TLevelTable<256> Fader3Table;      // HV470: "inf", -117 .. 10
extern const TLevelTable<2> DNotchTable;        // "30", "60"
extern const TLevelTable<6> DNotch2Table;       // 0.0 .. -15.0

// Numeric columns searched by the parsers: entry i holds the value that row i
// of its table shows. Each is strictly ascending, except the two equal
// shelving entries at the start of the Q1 and Q8 columns.
extern const std::array<float, 121> InGainValues;  // dB
extern const std::array<float, 31> DynTimeValues;  // ms
extern const std::array<float, 31> EqQValues;
extern const std::array<float, 33> Eq1QValues;                 // 0, 0, then the EqQ values
extern const std::array<float, 33> Eq8QValues;                 // the same
extern const std::array<float, 256> FaderDbValues;             // -100 for the "inf" row
extern const std::array<float, 256> Fader3DbValues;            // -121.5 for the "inf" row
extern const std::array<std::int32_t, 121> EqFFreqValues;      // tenths of a hertz
extern const std::array<std::int32_t, 481> EqFFineFreqValues;  // tenths of a hertz

// SendTable level for a value in tenths of a dB: entry t + 901 for
// t = -901 .. 100. Entry 0 is "inf"; every other entry is the largest row
// k >= 2 whose dB value x 10 is at most t + 2 (level 1 is never produced).
extern const std::array<std::int32_t, 1002> SendTenthsTable;

// ------------------------------------------------------------ generic lookups

// The row's text, or "err" when the row is outside 0 .. count - 1.
AnsiString TableLevelToText(const TLevelTextRow* table, int count, int row);
// The row's position, or -1 when the row is outside 0 .. count - 1.
int TablePosOf(const TLevelTextRow* table, int count, int row);
// The element at index, or element 0 when the index is outside 0 .. count - 1.
int IntTableAt(const std::int32_t* table, int count, int index);

// ------------------------------------------------------- level to text
// Each gives the text of its table's row for the level ("err" outside).

AnsiString InGainLevelToText(int level);
AnsiString ExpGateThLevelToText(int level);
AnsiString PreDelayLevelToText(int level);
AnsiString RevDecayLevelToText(int level);
AnsiString ReverbTimeLevelToText(int level);
AnsiString DynAtkLevelToText(int level);
AnsiString DynRlsLevelToText(int level);
AnsiString CompThLevelToText(int level);
AnsiString CompRatioLevelToText(int level);
AnsiString CompDepth1LevelToText(int level);   // older family: levels 2 .. 22
AnsiString CompDepth2LevelToText(int level);   // older family: levels 2 .. 22
AnsiString CompDepth1LevelToText2(int level);  // HV470: levels 0 .. 20
AnsiString CompDepth2LevelToText2(int level);  // HV470: levels 0 .. 20
AnsiString DlyRevBalLevelToText(int level);
AnsiString CompGainLevelToText(int level);
AnsiString EqFLevelToText(int level);  // levels 3 .. 123
AnsiString EqFFineLevelToText(int level);
AnsiString EqQLevelToText(int level);   // levels 6 .. 36
AnsiString Eq1QLevelToText(int level);  // levels 4 .. 36
AnsiString Eq8QLevelToText(int level);  // levels 4 .. 36
AnsiString EqGainLevelToText(int level);
AnsiString EqGainFineLevelToText(int level);
AnsiString PanLevelToText(int level);
AnsiString SendLevelToText(int level);
AnsiString SendLevel3ToText(int level);
AnsiString InputLevelToText(int level);
AnsiString Input2LevelToText(int level);
AnsiString FaderLevelToText(int level);
AnsiString FaderLevel3ToText(int level);
AnsiString DNotchLevelToText(int level);
AnsiString DNotchFreqLevelToText(int level);
AnsiString DNotchLevelToText2(int level);
