/*
 * Adds only an out-of-line constructor and destructor to THvControlBase over TPaintBox.
 */
#include "Hvpaintbox.h"

THvPaintBox::THvPaintBox(TComponent* owner) : THvControlBase<TPaintBox>(owner) {}

THvPaintBox::~THvPaintBox() = default;
