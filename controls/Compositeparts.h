// Children that the data bar and graph composites share: their caption label
// and their small orange on/off switch.
#pragma once

#include <functional>

#include "StdCtrls.h"

class TSwitchBtnSmall;

// A caption label: no automatic size, text centred both ways, "Tahoma" 8 in
// clSilver with the default character set, opaque in its own colour.
TLabel* NewCaptionLabel(TWinControl* parent, const TRect& bounds, TColor colour, const AnsiString& text);

// A small switch at a place, sized by itself, reporting to onChange.
TSwitchBtnSmall* NewSmallSwitch(TWinControl* parent, int left, int top,
                                std::function<void(TObject* Sender, bool State)> onChange);

// Enables the switch with the orange look, once the composite has its window.
void ArmSmallSwitch(TSwitchBtnSmall* sw);

// The graph composites (46 x 42): the switch at (25, 1), the caption at
// (1, 0) in 23 x 16, and the graph at (1, 15) in 44 x 26, whose double click
// goes to onDblClick.
void PlaceGrafParts(TWinControl* composite, TColor colour, const AnsiString& caption, TControl* graf,
                    std::function<void(TObject* Sender, bool State)> onSwitch, std::function<void()> onDblClick,
                    TSwitchBtnSmall*& sw, TLabel*& label);
