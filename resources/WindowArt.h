// Artwork of the main window and its start-up windows, and the program's
// version block: our own pictures, drawn on first use, listed as resources
// of the program.
//
// - "ToolOnline" (4 cells of 97 x 24) and "ToolOpen", "ToolSave",
//   "ToolPatch", "ToolSend", "ToolSingle", "ToolMulti", "ToolMeter" (4 cells
//   of 27 x 27): the tool bar's glyphs, cells up, down, pressed, disabled.
// - "ToolMuteGroup" (2 cells of 31 x 19): a mute-group button off and on.
// - "TabFrameLeft" (2 x 27), "MainBanner" (1097 x 105), "MainSide" (6 x 753),
//   "Splash" (390 x 380), "VersionIcon" (32 x 32).
// - The version block (type RT_VERSION, name "1").
#pragma once

#include <cstddef>

#include "Windows.h"

extern const TResourceEntry kWindowArt[];
extern const std::size_t kWindowArtCount;
