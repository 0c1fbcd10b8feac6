// The main window's edit handlers of the PRE/POST frames.
//
// Stateless, each turns one operator edit into one setter call on the data
// image (and so the mixer), by the contract of Mainhandler.h. A handler is
// declared here, defined in Maineditprepost.cpp (which includes this header
// and not the window's) and bound by its view's bind routine; the window
// holds every view's as one TMainEditHandlers (Mainedithandlers.h), so a
// new one here recompiles this view's units and the tests that reach them,
// not the window's.
#pragma once

#include "Classes.h"

class TPrePostEditHandlers {
public:
    // A send point of the PRE/POST frames: bit mixnum - 1
    // of the word, POST when PrePost is not 0.
    void EvtAuxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost);
    void EvtMtxOptExitPrePostChange(TObject* Sender, int ch, int mixnum, int PrePost);

protected:
    TPrePostEditHandlers() = default;
    ~TPrePostEditHandlers() = default;
};
