#include "Dialogstyle.h"

void StyleDialog(TForm& form, const TDialogStyle& style) {
    if (style.face) form.SetColor(*style.face);
    form.Font()->SetName("Tahoma");
    form.Font()->SetHeight(-style.fontPixels);
    if (style.text) form.Font()->SetColor(*style.text);
    if (!style.fromOwner) return;
    if (auto* owner = dynamic_cast<TControl*>(form.Owner()))
        form.SetBounds(owner->Left() + style.fromOwner->X, owner->Top() + style.fromOwner->Y, form.Width(),
                       form.Height());
}
