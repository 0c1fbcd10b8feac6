// The main window's edit handlers of the patch grids: the input, output and
// insert patch pages' cells.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditpatch.cpp (which includes this header
// and not the window's) and bound by its view's bind routine; the window
// holds every view's as one TMainEditHandlers (Mainedithandlers.h), so a
// new one here recompiles this view's units and the tests that reach them,
// not the window's.
#pragma once

#include "Windows.h"

class TPatchEditHandlers {
public:
    // The patch grids' cell events (channel of the grid row, no Sender).
    void EvtInputPatchChange(WORD channel, WORD item, bool selected);
    void EvtOutputPatchChange(WORD channel, WORD item, bool selected);
    void EvtInsPatchChange(WORD channel, WORD inputnum, WORD col, bool selected);
    void EvtParamPatchChange(WORD channel, WORD inputnum, DWORD col, bool selected);

protected:
    TPatchEditHandlers() = default;
    ~TPatchEditHandlers() = default;
};
