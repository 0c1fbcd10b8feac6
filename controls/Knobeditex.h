// The labelled knob of the parameter panels: a rotary knob with the
// parameter's value as text above it, a unit beside the value and a caption
// under the knob. The operator turns the knob, or double-clicks the value and
// types one (edit form) or picks one from a list (list form).
//
// The knob knows nothing of its parameter: the owning panel gives it a set-up
// row for range and looks and two closures that turn a level into its text and
// a typed text back into a level. Turning raises OnKnobChange, an accepted
// typed or picked value OnEditChange; the data comes back through SetKnobPos,
// which raises nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "Compositeparts.h"
#include "Controlevents.h"
#include "Hvcustomcontrol.h"
#include "Knobedit.h"
#include "StdCtrls.h"

class TComboControl;

// The knob set-up row that panels keep in static tables.
struct TPnlTypeIni {
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t Ref;
    std::int32_t Nominal;
    std::int32_t Direction;
    float Response;
    std::int32_t Type;
    TKnobImage KnobImage;
    TColor UpperColor;
    TColor LowerColor;
    TColor StartColor;
};
static_assert(sizeof(TPnlTypeIni) == 44);
static_assert(sizeof(TKnobImage) == 4);

// Sets a knob's range, reference, nominal value, drag direction, response,
// indicator style, image (unless withImage is false) and colours from a row,
// in the row's order, through the knob's own setters (Min before Max).
void ApplyKnobRow(TKnobEdit* knob, const TPnlTypeIni& row, bool withImage);

// A knob or typed change; ChNum carries the new level.
using TKnobExChangeEvent = std::function<void(IHvBase* Sender, int ChNum)>;
// Typed text to level; -1 when the text holds no number.
using TStringToLevelEvent = std::function<int(const AnsiString& string)>;
// Level to display text.
using TLevelToStringEvent = std::function<AnsiString(int level)>;

class TKnobEditEx : public THvCustomControl {
public:
    // form non-zero: the list form (a list to pick from); 0: the edit form.
    TKnobEditEx(TComponent* owner, int form);
    TKnobEditEx(TComponent* owner, int form, unsigned char simpleMode);
    ~TKnobEditEx() override;

    void MakeCmpImg() override;

    // The knob's range and looks from a set-up row (Min before Max).
    void SetKnobParam(const TPnlTypeIni* row);
    int KnobPos() const { return knobPos_; }
    // The level from the data; raises nothing.
    void SetKnobPos(int level);
    // The text of the level last shown, without the DefVal mark.
    UnicodeString KnobStrVal() const { return knobStrVal_; }
    AnsiString Label() const { return label_; }
    // A caption makes the control 110 high (for good).
    void SetLabel(const AnsiString& text);
    AnsiString Unit() const { return unit_; }
    void SetUnit(const AnsiString& text);
    // Shows or hides the control and its parts (an open input box stays).
    void SetVisible(bool v);
    void SetColor(TColor c) override;
    bool DefVal() const { return defVal_; }
    // Marks the value text with a trailing ".".
    void SetDefVal(bool v);
    void SetStringToLevel(TStringToLevelEvent closure);
    void SetLevelToString(TLevelToStringEvent closure);
    // The list form's item texts; not owned, copied in each time the list opens.
    TStringList* ComboItems() const { return comboItems_; }
    void SetComboItems(TStringList* items) { comboItems_ = items; }
    // Closes an open input box, dropping what was typed.
    void HideEditBox();
    // Fills the list box with the item texts.
    void ComboBoxAddList();
    // Ends an open input box, taking its text as the new value when it
    // changed (the AEC view commits every knob's box on a click).
    void OnKnobExEditExit(TObject* Sender);
    // Shows the text of a level.
    void SetPLabelVal(int level);

    // Handed to the knob; the control itself does not read it.
    unsigned char SimpleMode = 1;

    TKnobExChangeEvent OnKnobChange;
    // Sender is the inner knob.
    THvBaseEvent OnKnobMouseDown;
    THvBaseEvent OnKnobMouseUp;
    THvBaseEvent OnEditClick;
    TKnobExChangeEvent OnEditChange;

    // The parts, for owners and tests.
    TKnobEdit* Knob() const { return knob_; }
    TLabel* CaptionLabel() const { return captionLabel_; }
    TLabel* UnitLabel() const { return unitLabel_; }
    TLabel* ValueLabel() const { return valueLabel_; }
    // Made by the first call; null for a knob with a list.
    TEdit* EditBox();
    TComboControl* ListBox() const { return list_; }
    bool InputOpen() const { return inputOpen_; }

protected:
    void Paint() override;

    void KnobChange(TObject* Sender, int position);
    void KnobMouseDown(IHvBase* Sender);
    void KnobMouseUp(IHvBase* Sender);
    void LabelDblClick();
    void OnKnobExEditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void OnEditKeyPress(TObject* Sender, char16_t& Key);
    void OnEditEnter(TObject* Sender);
    void ComboBoxChange(TObject* Sender);

private:
    void Init(int form, unsigned char simpleMode, bool withSimpleMode);
    void Redraw();
    TWinControl* InputBox();
    // Selects the list item of a text; none when no item has it.
    void SelectListText(const UnicodeString& text);

    AnsiString label_;
    AnsiString unit_;
    UnicodeString knobStrVal_;
    int knobPos_ = 0;
    bool defVal_ = false;
    TStringToLevelEvent stringToLevel_;
    TLevelToStringEvent levelToString_;
    TStringList* comboItems_ = nullptr;

    std::optional<TValueEditSlot> edit_;
    TComboControl* list_ = nullptr;
    bool inputOpen_ = false;
    int form_ = 0;
    bool dragging_ = false;
    TKnobEdit* knob_ = nullptr;
    TLabel* captionLabel_ = nullptr;
    TLabel* unitLabel_ = nullptr;
    TLabel* valueLabel_ = nullptr;
};
