// The default channel label pictures of the HV680 family: 64 pictures of
// 128 x 60 pixels at 24 bits (blue, green, red; rows top first), each the
// channel's short name in black, smoothed, on the colour of its kind.
// Pictures 0..47 belong to the label records of the second system data
// (INPUT 1-32, BUS 1-14, MAIN L/R, one unused), 48..63 to the MATRIX 1-16
// records of the system data.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kLabelImageWidth = 128;
constexpr int kLabelImageHeight = 60;
constexpr size_t kLabelImageSize = kLabelImageWidth * kLabelImageHeight * 3;  // 23,040
constexpr int kDefaultLabelImageCount = 64;

// Picture `index` (0..63), made once on first use and kept for the run;
// null for another index.
const uint8_t* DefaultLabelImage(int index);
