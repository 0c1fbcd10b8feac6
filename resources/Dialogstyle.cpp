/*
 * Applies a dialog's look in a fixed order, form colour, then shared font, then a place offset
 * from the owner, and leaves each optional part the style does not set as it was.
 */
#include "Dialogstyle.h"

void StyleDialog(TForm& form, const TDialogStyle& style) {
    if (style.face) form.SetColor(*style.face);
    StyleFont(form, style.fontPixels, style.text);
    if (!style.fromOwner) return;
    if (auto* owner = dynamic_cast<TControl*>(form.Owner()))
        form.SetBounds(owner->Left() + style.fromOwner->X, owner->Top() + style.fromOwner->Y, form.Width(),
                       form.Height());
}

void StyleFont(TControl& control, int fontPixels, std::optional<TColor> text) {
    control.Font()->SetName("Tahoma");
    control.Font()->SetHeight(-fontPixels);
    if (text) control.Font()->SetColor(*text);
}
