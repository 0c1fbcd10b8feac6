// Artwork of the fader, the knobs and the graph scales: our own pictures,
// drawn on first use as 24-bit bitmaps at the sizes and with the colour keys
// the controls rely on, and listed as bitmap resources of the program.
//
// - "Fader_Knob" (23 x 33): an opaque fader cap.
// - "Fader_Scale" (24 x 158): the fader slot and its marks on a uniform key
//   colour, which the fader takes from the top-left pixel.
// - "Geq_Knob" (22 x 22) and "Geq_Scale" (28 x 183): the same pair for the
//   graphic EQ window's band faders.
// - Twelve knobs of 66 x 62 ("KnobRed" ... "KnobGreenR"): the knob on the
//   solid colour of the panels that use it (the blue ones on the EQ panel's,
//   the green ones on the dynamics panel's, the others on the console grey),
//   ringed by a groove of pure red (the transparent colour) from
//   the lower left over the top to the lower right, open at the bottom; the
//   groove is centred on (33, 33) between the radii kKnobGrooveInner and
//   kKnobGrooveOuter.
// - "KnobGraySmall" (38 x 38): a small knob with pure red all around it.
// - "EqGrafScale" (435 x 110) and "DynGrafScale" (291 x 110): the level and
//   frequency labels of the detailed graphs; every other pixel is pure red.
#pragma once

#include <cstddef>

#include "Windows.h"

inline constexpr int kKnobGrooveInner = 26;
inline constexpr int kKnobGrooveOuter = 31;

extern const TResourceEntry kControlArt[];
extern const std::size_t kControlArtCount;
