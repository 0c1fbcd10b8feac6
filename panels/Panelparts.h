// Pieces that several parameter panels share beyond their frame: the
// console grey, numbered captions made at compile time, the small switches'
// image kinds, panel titles and the columns of send controls.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>

#include "Consolecolor.h"
#include "Mixex.h"
#include "Parampanel.h"
#include "Switchbtnsmall.h"

// The console's panel grey, the background of most panels.
inline constexpr TColor kPanelColor = kConsoleColor;

// "1" to "16", for the numbered captions of the tables.
inline constexpr const char* kPanelNumbers[16] = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                                  "9", "10", "11", "12", "13", "14", "15", "16"};

// The text of a row's fixed-size field, which a zero ends early.
template <std::size_t N>
AnsiString RowText(const char (&field)[N]) {
    return AnsiString(field, static_cast<int>(strnlen(field, N)));
}

// Copies texts one after the other into a row's field (for tables made at
// compile time); what does not fit is cut, and the field stays zero-ended.
template <std::size_t N>
constexpr void PutRowText(char (&field)[N], std::initializer_list<const char*> parts) {
    std::size_t at = 0;
    for (const char* p : parts)
        for (; *p && at + 1 < N; ++p) field[at++] = *p;
    while (at < N) field[at++] = 0;
}

// The small switch look of a row's image kind: 1 green, 2 red, any other orange.
constexpr TEnumImage SmallImageOfKind(int kind) { return kind == 1 ? csSGreen : kind == 2 ? csSRed : csSOrange; }

// The title of a panel drawn into its image: bold silver text of 11 points
// with the ANSI character set, over what lies under it.
void DrawPanelTitle(TCanvas* canvas, int x, int y, const char* text, const char* face = "Tahoma");

// --- Send columns ---------------------------------------------------------------------
//
// The send panels stack send controls, one a destination. The second send of
// a linked pair of destinations (an odd send whose pair flag is set) is the
// pair's pan control; every other send is a level control.

// Whether send n is the pan control of its pair.
inline bool IsPanSend(int n, const unsigned char* pairFlags) { return pairFlags && (n & 1) && pairFlags[n]; }

// Lays a send control out: place and caption from its row (the caption cut
// before "/LVL" for a pan control), the pan or level set-up row, and the
// visibility of all five parts.
void LaySend(TMixEx* send, const TPanelLabelRow& row, const TPnlTypeIni& level, const TPnlTypeIni& pan, bool asPan,
             bool visible);

// Readies the first count sends once the panel has its window: even sends put
// their knob at x 110, odd ones at 150; the panel's colour.
void ArmSends(TMixEx* const* sends, int count, TColor colour);
