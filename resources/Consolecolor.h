// The console's colours. The panel grey (red 49, green 52, blue 52): the
// strips, frames and tool bar of the console, the dark dialogs and the
// artwork drawn to sit on them. Beside it, the other colours that units of
// more than one folder paint with. Every unit names them from here (the
// layer check refuses them in any other spelling); the artwork takes them
// through ToQColor.
#pragma once

#include "Graphics.h"

inline constexpr TColor kConsoleColor = 0x343431;

// Red 231, green 143, blue 21: knob arcs, fader bars and meters, lit lamps,
// the graphic EQ's data bars.
inline constexpr TColor kConsoleAmber = 0x158FE7;
// Red 255, green 127, blue 39: values and names written on the console, the
// indicators, a MATRIX label's background.
inline constexpr TColor kConsoleOrange = 0x277FFF;
// Red 232, green 145, blue 21: a lamp that is on or stands by.
inline constexpr TColor kLampAmber = 0x1591E8;
// Red 35, green 37, blue 37: the wells of meters and selectors.
inline constexpr TColor kMeterWellColor = 0x252523;
// The face of the active strip (red, green and blue 113).
inline constexpr TColor kActiveStripColor = 0x717171;
// Red, green and blue 127: titles, guides and bands.
inline constexpr TColor kTitleGrey = 0x7F7F7F;
// Red 72, green 76, blue 82: fixed grid cells, buttons and switch panels.
inline constexpr TColor kSlateColor = 0x524C48;
// The EQ panel (red 36, green 36, blue 64) and the dynamics panel (red 23,
// green 53, blue 50), and the knobs drawn to sit on them.
inline constexpr TColor kEqPanelColor = 0x402424;
inline constexpr TColor kDynPanelColor = 0x323517;
// Red 34, green 177, blue 76: the INPUT label's background, the level
// meter's green zone. Red 0, green 162, blue 232: the BUS and MAIN labels'
// background.
inline constexpr TColor kConsoleGreen = 0x4CB122;
inline constexpr TColor kConsoleBlue = 0xE8A200;
