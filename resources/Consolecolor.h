// The console's panel grey (red 49, green 52, blue 52): the strips, frames
// and tool bar of the console, the dark dialogs and the artwork drawn to sit
// on them. Every unit names it from here.
#pragma once

#include "Graphics.h"

inline constexpr TColor kConsoleColor = 0x343431;
