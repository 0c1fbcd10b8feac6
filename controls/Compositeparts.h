// Children that the data bar and graph composites share: their caption label
// and their small orange on/off switch.
#pragma once

#include <functional>

#include "Consolecolor.h"
#include "StdCtrls.h"

class TSwitchBtnSmall;

// The console's strip grey, the background of the composite controls.
inline constexpr TColor kCompositeColor = kConsoleColor;
// The colour of value texts: orange on black.
inline constexpr TColor kValueTextColor = kConsoleOrange;

// A silver text label: no automatic size, vertically centred, opaque in its
// own colour, "Tahoma" of the given size with the ANSI character set.
TLabel* NewSilverLabel(TWinControl* parent, const TRect& bounds, TColor colour, TAlignment alignment, int size);

// A caption label: no automatic size, text centred both ways, "Tahoma" 8 in
// clSilver with the default character set, opaque in its own colour.
TLabel* NewCaptionLabel(TWinControl* parent, const TRect& bounds, TColor colour, const AnsiString& text);

// A small switch at a place, sized by itself, reporting to onChange.
TSwitchBtnSmall* NewSmallSwitch(TWinControl* parent, int left, int top,
                                std::function<void(TObject* Sender, bool State)> onChange);

// Enables the switch with the orange look, once the composite has its window.
void ArmSmallSwitch(TSwitchBtnSmall* sw);

// Makes a composite's own image see-through: pure red is its transparent
// colour and fills it, so that only what is drawn over it shows on the parent.
// A see-through composite keys its image out from the start, since its
// children push it into the parent before its first face is drawn.
void KeyOutImage(TBitmap* image, int width, int height);

// --- Value texts and typed entry ----------------------------------------------------
//
// A composite shows its value in a black label; a double click on it opens an
// edit box in the same place, with the same look, for typing a value. Enter
// and the loss of focus hand the text to the composite's accept step, Escape
// drops it. The accept step first clears the open flag, so the focus loss
// that follows Enter or Escape finds the box closed and does nothing.

// The value label: no automatic size, black and opaque, text centred
// horizontally with the layout given, "Tahoma" 10 bold in the value colour
// with the ANSI character set; a double click goes to onDblClick.
TLabel* NewValueLabel(TWinControl* parent, const TRect& bounds, TTextLayout layout, std::function<void()> onDblClick);

// The edit box over a value label: the label's look, no border, centred, at
// most maxLength characters, input method disabled, hidden.
TEdit* NewValueEdit(TWinControl* parent, const TRect& bounds, int maxLength);

// Fills a hidden input box with a text, shows it and gives it the focus,
// the whole text selected at once (the box selects nothing when entered).
void OpenValueEdit(TEdit* box, const UnicodeString& text);

// A composite's value box (NewValueEdit), made by its first use: a view holds
// hundreds of value boxes and few are ever opened, while an edit box is the
// costliest control to build. The box is its composite's only window, so it
// stands where a box made with the composite would (in front of nothing, the
// only one in the tab order). `bind` gets the new box to set its events.
class TValueEditSlot {
public:
    TValueEditSlot(TWinControl* parent, const TRect& bounds, int maxLength, std::function<void(TEdit*)> bind)
        : parent_(parent), bounds_(bounds), maxLength_(maxLength), bind_(std::move(bind)) {}
    TValueEditSlot(const TValueEditSlot&) = delete;
    TValueEditSlot& operator=(const TValueEditSlot&) = delete;
    // The box, made now if it does not exist yet.
    TEdit* Box();
    // The box if it was made, else null.
    TEdit* Made() const { return edit_; }
    void SetMaxLength(int n);

private:
    TWinControl* parent_;
    TRect bounds_;
    int maxLength_;
    std::function<void(TEdit*)> bind_;
    TEdit* edit_ = nullptr;
};

// Key down in an open value box: Enter runs the accept step; Escape clears
// the open flag and hides the box, dropping the text. Other keys are the box's.
void ValueEditKeyDown(WORD key, bool& open, TControl* box, const std::function<void()>& accept);

// Key press in a value box: Enter ends as no character (no beep).
inline void SwallowEnter(char16_t& key) {
    if (key == 13) key = 0;
}

// Switches the input method of a window off, so typing starts as plain ASCII.
void CloseInputMethod(TWinControl* window);

// The level of a typed text through a parser; -1 (nothing changes) for an
// empty box, which the parsers would read as the number 0.
int TypedLevel(const UnicodeString& text, const std::function<int(const AnsiString&)>& parser);

// A value text for display: a plain whole number (optional sign, digits, no
// point) gets ".0" appended; every other text ("inf", "L16", "-0.2") stays.
AnsiString NormaliseLevelText(const AnsiString& text);
