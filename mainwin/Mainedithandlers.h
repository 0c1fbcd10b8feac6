// The main window's edit handlers that need no state of the window, all
// views' together: each turns one operator edit into one setter call on the
// data image (and so the mixer), by the contract of Mainhandler.h.
//
// Each view's handlers are a class of their own, declared in their view's
// header (Maineditinput.h, Maineditbus.h, ...) and defined in its edit unit
// (Mainedit<view>.cpp, which includes that header and not the main
// window's, so that a handler cannot reach the window's state). The window
// holds them as this one object (TFmMain::EditHandlers); a bind routine
// names a handler by its view's class and writes it into an event with
// Bound (Mainbind.h), whose closure holds the window's part of that class,
// and its trace line keeps the window's name ("TFmMain::EvtFaderChange() ...").
// Handlers that act on the window (its views, frames, menus or the active
// channel) are TFmMain's own. This header is for what reaches every view's
// handlers at once (the window's making, a test's table of handlers of
// several views); a bind routine or a test of one view includes its view's
// header alone.
#pragma once

#include "Maineditaec.h"
#include "Maineditbus.h"
#include "Maineditinput.h"
#include "Maineditmatrix.h"
#include "Maineditpatch.h"
#include "Maineditprepost.h"
#include "Maineditsend.h"
#include "Maineditsimpleinput.h"
#include "Maineditsnginput.h"
#include "Maineditsngmatrix.h"
#include "Maineditsngpanel.h"

class TMainEditHandlers final : public TSngInputEditHandlers,
                                public TSngPanelEditHandlers,
                                public TSngMatrixEditHandlers,
                                public TSendEditHandlers,
                                public TBusEditHandlers,
                                public TInputEditHandlers,
                                public TPatchEditHandlers,
                                public TMatrixEditHandlers,
                                public TPrePostEditHandlers,
                                public TAecEditHandlers,
                                public TSimpleInputEditHandlers {};
