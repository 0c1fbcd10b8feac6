// What the parameter panels share: their layout row forms, the closure forms
// of their events, the image kinds of their switches and their caption labels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>

#include "Hvcontroller.h"
#include "Knobeditex.h"
#include "Mixex.h"
#include "StdCtrls.h"
#include "Switchbtnbig.h"
#include "Switchbtnsmall.h"
#include "Swpanel.h"

// The panels' grey, the background of most of them.
inline constexpr TColor kPanelColor = static_cast<TColor>(0x343431);
// The silver of captions.
inline constexpr TColor kPanelTextColor = static_cast<TColor>(0xC0C0C0);
// The dark field under a switch panel's text.
inline constexpr TColor kSwPanelColor = static_cast<TColor>(0x524C48);

// A panel's switch was clicked; BtnState is the state the switch reported.
using TPnlSwitchEvent = std::function<void(IHvBase* Sender, bool BtnState)>;
// The same, with the number of the destination the switch stands for.
using TPnlSwitchNumEvent = std::function<void(IHvBase* Sender, bool BtnState, int chnum)>;

// Layout rows, as the panels keep them in static tables.
struct TPnlSwitchRow {
    std::int32_t Left, Top, Width, Height;
    std::int32_t ImageKind;  // 1 green, 2 red, any other orange
    char Caption[8];
};
struct TPnlKnobRow {
    std::int32_t Left, Top;
    char Caption[16];
    char Unit[8];
};
struct TPnlLabelRow {
    std::int32_t Left, Top;
    char Text[24];
    std::int32_t FontSize;
    std::int32_t Flag;
};

// The text of a row's fixed-size field, which a zero ends early.
template <std::size_t N>
AnsiString RowText(const char (&field)[N]) {
    return AnsiString(field, static_cast<int>(strnlen(field, N)));
}

// Copies texts one after the other into a row's field (for tables made at
// compile time); what does not fit is cut, the last character stays zero.
template <std::size_t N>
constexpr void PutRowText(char (&field)[N], std::initializer_list<const char*> parts) {
    std::size_t at = 0;
    for (const char* p : parts)
        for (; *p && at + 1 < N; ++p) field[at++] = *p;
    while (at < N) field[at++] = 0;
}

// "1" to "16", for the numbered captions of the tables.
inline constexpr const char* kPanelNumbers[16] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                  "9", "10", "11", "12", "13", "14", "15", "16"};

// The LED of a switch row's image kind.
constexpr TEnumBigImage BigImageOfKind(int kind) {
    return kind == 1 ? csLGreen : kind == 2 ? csLRed : csLOrange;
}
constexpr TEnumImage SmallImageOfKind(int kind) {
    return kind == 1 ? csSGreen : kind == 2 ? csSRed : csSOrange;
}

// A caption label of a panel: no automatic size, the alignment given and
// vertically centred, not parent-coloured, silver "Tahoma" of the size given
// with the ANSI character set, in its own colour; placed on the parent.
TLabel* NewPanelLabel(TWinControl* parent, const TRect& bounds, const AnsiString& text, int size, TColor colour,
                      TAlignment alignment, bool transparent);

// A big switch placed on a panel at a row's place (and size, when asked).
TSwitchBtnBig* NewPanelSwitch(TWinControl* parent, const TPnlSwitchRow& row, bool withSize);

// Readies a big switch once the panel has its window: no automatic size, the
// row's caption and image kind, enabled, reporting to onChange.
void ArmPanelSwitch(TSwitchBtnBig* sw, const TPnlSwitchRow& row,
                    std::function<void(TObject* Sender, bool State)> onChange);

// Takes a switch row: place, caption and image kind (the size is not applied).
void ApplySwitchRow(TSwitchBtnBig* sw, const TPnlSwitchRow& row);

// Fills a panel's image with one colour.
void FillPanelImage(IHvBase* panel, int width, int height, TColor colour);

// Lays a knob with value text out from its rows: place, caption, unit,
// set-up row and visibility.
void LayKnob(TKnobEditEx* knob, const TPnlKnobRow& row, const TPnlTypeIni& setup, bool visible);

// The OPT switch panel of a panel at a place, 45 x 20; ArmOptSwitch readies
// it once the panel has its window: silver "OPT>>" while on and "<<OPT"
// while off, off, on the dark field, reporting to onChange.
TSwPanel* NewOptSwitch(TWinControl* parent, int left, int top);
void ArmOptSwitch(TSwPanel* opt, std::function<void(TObject* Sender, bool State)> onChange);

// --- Send columns ---------------------------------------------------------------------
//
// The send panels stack send controls, one a destination. The second send of
// a linked pair of destinations (an odd send whose pair flag is set) is the
// pair's pan control; every other send is a level control.

// Whether send n is the pan control of its pair.
inline bool IsPanSend(int n, const unsigned char* pairFlags) { return pairFlags && (n & 1) && pairFlags[n]; }

// Lays send control n out: place and caption from its row (the caption cut
// before "/LVL" for a pan control), the pan or level set-up row, and the five
// parts' visibility.
void LaySend(TMixEx* send, const TPnlLabelRow& row, const TPnlTypeIni& level, const TPnlTypeIni& pan, bool asPan,
             bool visible);

// Readies the first count sends once the panel has its window: even sends put
// their knob at x 110, odd ones at 150; the panel's colour.
void ArmSends(TMixEx* const* sends, int count, TColor colour);

// The title of a panel drawn into its image: bold silver "Tahoma" of 11
// points with the ANSI character set, on what lies under it (face "Arial" for
// the talkback panel's titles).
void DrawPanelTitle(TCanvas* canvas, int x, int y, const char* text, const char* face = "Tahoma");
