/*
 * Supplies the building blocks for a choice dialog: DesignChoiceDialog sets up the form, and the
 * other functions each create one control on it, owned by that form.
 */
#include "Choicedesign.h"

#include "Dialogstyle.h"
#include "Hvcommon.h"

void DesignChoiceDialog(TForm* form, const char* name) {
    form->Name = name;
    form->SetWidth(339);
    form->SetHeight(205);
    form->SetPosition(poScreenCenter);
    form->SetBorderStyle(bsDialog);
    StyleDialog(*form, {.fontPixels = 12});
}

TLabel* MakeChoiceHeading(TForm* form, int textId) {
    auto* label = new TLabel(form);
    label->Name = "LabelItem";
    label->SetParent(form);
    label->SetBounds(16, 10, 291, 16);
    label->SetCaption(LoadResStr(textId));
    return label;
}

TRadioButton* MakeChoiceRadio(TForm* form, TWinControl* parent, const char* name, int textId, int left, int top,
                              bool checked) {
    auto* radio = new TRadioButton(form);
    radio->Name = name;
    // The form owns the button but the parent shows it: left and top count from the parent, and
    // radio buttons under one parent exclude each other.
    radio->SetParent(parent);
    radio->SetBounds(left, top, 240, 20);
    radio->SetCaption(LoadResStr(textId));
    radio->SetChecked(checked);
    return radio;
}

TButton* MakeChoiceButton(TForm* form, const char* name, int textId, bool ok) {
    auto* button = new TButton(form);
    button->Name = name;
    button->SetParent(form);
    button->SetBounds(ok ? 152 : 240, kChoiceButtonTop, 75, 25);
    button->SetCaption(LoadResStr(textId));
    // OK gets no modal result here, so a press does not close the dialog until a handler sets one.
    if (ok) {
        button->SetDefault(true);
    } else {
        button->SetCancel(true);
        button->SetModalResult(mrCancel);
    }
    return button;
}
