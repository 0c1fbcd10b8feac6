// What the edit handlers of the single-channel and send views share beyond
// the handler contract (Mainhandler.h): the DSP channel of the handlers that
// always take the HV470 path, the channel option frame, and the places of
// the frames that slide open beside the views.
#pragma once

#include <functional>

#include "Hvview.h"
#include "Windows.h"

// The DSP channel byte of console channel `ch` in the HV470 channel status
// table, whatever model is open (the handlers bound only in HV470 views
// read it without a family test); 255 for a channel outside the table.
int EditDspChHv470(int ch);

class TFmMain;

// The channel option frame beside a single view: closed (on false), or
// opened for the active channel of a multi-channel view, in the HV470 form
// with its MONO/ST row (from `hv470View`) or in the older form (from
// `oldView`) with the row shown as `oldRow` decides for that channel.
// The frame's events are bound as it opens: MONO/ST and MANU, on the HV470
// also the HPF slope, and with `allFilters` (the matrix view) the LPF slope
// and both filter kinds.
void ShowChOptionFrame(TFmMain& m, bool on, IHvView* hv470View, IHvView* oldView,
                       const std::function<bool(int ch)>& oldRow, bool allFilters = false);

// Where the frames of the single views open, in the client area: the channel
// option frame, the library frames, the D-NOTCH option frame and the PRE/POST
// frames of the send panels. Each x is the right edge the frame's width is
// taken from.
constexpr int kChOptionRight = 400, kChOptionTop = 92;
constexpr int kDynLibRight = 370, kEqLibRight = 781, kLibTop = 575;
constexpr int kDNotchOptionRight = 979, kDNotchOptionTop = 235;
constexpr int kAuxOptionRight = 1310, kMixOptionRight = 1595, kSendOptionTop = 129;
// The library kinds of the library frame.
constexpr int kLibraryEq = 1, kLibraryDyn = 2;
