// What the program's drawn bitmap resources share: the bitmap file of a
// picture, and the resource table entry of a picture drawn on first use.
// Internal to the resource tables.
#pragma once

#include <QImage>

#include <string>

#include "Windows.h"

// A 24-bit bitmap file of the picture.
void EncodeBitmap(const QImage& image, std::string& bytes);

// The bitmap resource `name`, drawn by `expr` when first asked for: its
// picture for a bitmap loaded by name, its file's bytes for a reader of them.
#define HV_ART(name, expr)                                                                      \
    {                                                                                           \
        RT_BITMAP, u"" name, nullptr, 0, [](std::string& bytes) { EncodeBitmap(expr, bytes); }, \
            [](QImage& image) { image = expr; }                                                 \
    }
