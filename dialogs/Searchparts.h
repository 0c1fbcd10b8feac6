// What the two device search windows (mixers, operation units) share: the
// PC's address panel below the list, and the link's search events, which
// only post the found device's index (WM_APP + 1) and the search's end
// (WM_APP + 2, LParam 0 ended or 1 failed) to the window.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

// The bevel and the two labels at the window's lower left; the address is
// the link's adapter address, left empty while it has none.
void MakePcAddressPanel(TForm* form, TBevel*& bevel, TLabel*& title, TLabel*& address);
// Routes the link's search events to the window.
void PostSearchEventsTo(HWND window);
// Stops a running search and clears the link's three device events.
void DropSearchEvents(bool searching);
