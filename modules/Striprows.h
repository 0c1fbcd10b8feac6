// Layout rows that several strip modules and the meter views share: the
// fader presets, the head-amp and delay bars, and the module row helpers.
#pragma once

#include <cstddef>

#include "Consolecolor.h"
#include "Databar.h"
#include "Faderex.h"
#include "Moduleframe.h"

// --- Fader presets (every one: Min 0, knob shown, bar 0x158FE7) --------------------
inline constexpr TColor kFaderBarColor = kConsoleAmber;
// Every older-family preset takes meter values: the older meter record holds
// unsigned meter values, where 0 is no level.
// A: older-family mono strips.
inline constexpr TFaderExParam kFaderPresetA{0, 255, 205, true, kFaderBarColor, 0.471f, true, true};
// B: HV470 mono strips and both sides of the stereo strips.
inline constexpr TFaderExParam kFaderPresetB{0, 255, 205, true, kFaderBarColor, 0.471f, true, false};
// C: the older monitor strip's stereo fader.
inline constexpr TFaderExParam kFaderPresetC{0, 255, 205, true, kFaderBarColor, 0.471f, false, true};
// D: announcement, HV180 mono rows, the older meter view's mono strips.
inline constexpr TFaderExParam kFaderPresetD{0, 255, 200, true, kFaderBarColor, 0.471f, true, true};
// E: AIR, HV180 stereo rows, the older meter view's stereo strips.
inline constexpr TFaderExParam kFaderPresetE{0, 255, 200, true, kFaderBarColor, 0.471f, false, true};
// F: the older master L/R strip.
inline constexpr TFaderExParam kFaderPresetF{0, 255, 200, true, kFaderBarColor, 0.471f, false, true};
// G: every strip of the HV470 meter view.
inline constexpr TFaderExParam kFaderPresetG{0, 255, 205, true, kFaderBarColor, 0.417f, true, false};

// The fader row of a module at (0, 532), the place every channel strip uses.
constexpr TModuleFaderRow FaderRowAt(int left, const TFaderExParam& param) { return {{left, 532, 0, 0}, param}; }

// The fader rows 1, 2 and 3 of the mono channel strips (input, bus, matrix,
// oscillator): data-value meters on the older pages, decibels on the HV470's.
inline constexpr TModuleFaderRow kMonoFaderRows[3] = {FaderRowAt(0, kFaderPresetA), FaderRowAt(0, kFaderPresetA),
                                                      FaderRowAt(0, kFaderPresetB)};
// The row of a SimpleMode; a value without a row reads row 1.
constexpr const TModuleFaderRow& RowOfMode(const TModuleFaderRow (&rows)[3], unsigned char simpleMode) {
    return rows[simpleMode >= 1 && simpleMode <= 3 ? simpleMode - 1 : 0];
}

// --- Bars -------------------------------------------------------------------------------

// A caption-over-bar row of 46 x 25 at a place.
template <std::size_t N>
constexpr TDataBarExAcc BarRow(int left, int top, int max, int ref, int type, const char (&caption)[N]) {
    static_assert(N <= 16);
    TDataBarExAcc row{};
    row.Left = left;
    row.Top = top;
    row.Width = 46;
    row.Height = 25;
    row.Min = 0;
    row.Max = max;
    row.Ref = ref;
    row.Nominal = -1;
    row.Type = type;
    row.UpperColor = kIndicatorColor;
    row.LowerColor = kIndicatorColor;
    for (std::size_t i = 0; i < N; ++i) row.Caption[i] = caption[i];
    row.FontSize = 8;
    row.Bold = false;
    row.LayoutType = 1;
    return row;
}
// The head-amp input trim (0..64) and gain (0..120, 72 the reference).
constexpr TDataBarExAcc InputBarRow(int left, int top) { return BarRow(left, top, 64, 0, 0, "INPUT"); }
constexpr TDataBarExAcc GainBarRow(int left, int top) { return BarRow(left, top, 120, 72, 0, "GAIN"); }
// The older family's head-amp gain (0..96, 48 the reference).
constexpr TDataBarExAcc OldGainBarRow(int left, int top) { return BarRow(left, top, 96, 48, 0, "GAIN"); }
// Pan or balance, a centred bar 0..32.
template <std::size_t N>
constexpr TDataBarExAcc PanBarRow(int left, int top, const char (&caption)[N]) {
    return BarRow(left, top, 32, 16, 1, caption);
}

// The delay bar of the DLY switch: 0..1440000 (the HV470's longest delay).
inline constexpr TDataBarAcc kDelayBarRow{0, 0, 0, 0, 0, 1440000, 0, -1, 0, kIndicatorColor, kIndicatorColor};

// A small switch row of 19 x 13.
template <std::size_t N>
constexpr TModuleSwitchRow SwitchRow(int left, int top, int type, const char (&caption)[N]) {
    static_assert(N <= 8);
    TModuleSwitchRow row{{left, top, 19, 13}, type, {}};
    for (std::size_t i = 0; i < N; ++i) row.Caption[i] = caption[i];
    return row;
}
