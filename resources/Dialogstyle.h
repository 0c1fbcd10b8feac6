// The look the console's dialogs share, set in one place: the Tahoma face at
// a pixel height, the form's face and text colours where the dialog has its
// own (the dark dialogs take kConsoleColor), and a place at an offset from
// the main window that owns the dialog.
#pragma once

#include <optional>

#include "Forms.h"

struct TDialogStyle {
    int fontPixels = 13;              // the Tahoma face, as a font height of -fontPixels
    std::optional<TColor> face;       // the form's colour; none keeps the default face
    std::optional<TColor> text;       // the font's colour; none keeps the default text
    std::optional<TPoint> fromOwner;  // left and top from the owning control; none keeps the place
};

// Sets the style on the form. Call it once the client size is set: the place
// keeps the form's width and height. A form whose owner is no control keeps
// its place.
void StyleDialog(TForm& form, const TDialogStyle& style);

// The font step alone, for a form, frame or bar whose children take its
// font: the Tahoma face as a font height of -fontPixels, in `text` when
// given.
void StyleFont(TControl& control, int fontPixels, std::optional<TColor> text = std::nullopt);
