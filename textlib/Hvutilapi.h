// HVUtil: draws a text, centred and bold, into a bitmap with the typeface
// embedded in the library, which registers it for the process when loaded.
#pragma once

#include "Graphics.h"
#include "System.h"
#include "Windows.h"

#define HVUTIL_API __attribute__((visibility("default")))

extern "C" {

// Registers the embedded typeface (resource "MyFont" of type "RT_FONT") as a
// private font of the process; the handle of the registration, null when it
// failed. Called by the entry point when the library is loaded.
HVUTIL_API HANDLE HvutilInitialize();

// Draws `text` bold, centred, with the embedded face in `size` points and
// `color`, with the canvas's current brush under it. Mode 3 keeps the size;
// any other mode shrinks it (not below 8) until as many "W" as the text has
// characters, plus 8 pixels, fit the bitmap's width. An empty text changes
// nothing. The caller keeps the bitmap.
HVUTIL_API void HvutilTextOut(TBitmap* bitmap, UnicodeString text, int size, TColor color, int mode);

// The load notifications: stores the module instance each time and registers
// the typeface at process attach. Always succeeds.
HVUTIL_API BOOL HvutilEntryPoint(HINSTANCE instance, DWORD reason, void* reserved);
}
