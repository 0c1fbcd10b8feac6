// The main window's handle on its frames: the option and library frames that
// slide open beside the console, and the project frame.
//
// The main window feeds them from the data image when it repaints, hides them
// when the user's rights change and refreshes the project frame. A frame
// overrides what it has; the others do nothing.
#pragma once

#include "Controls.h"
#include "Meterdata.h"
#include "Mixerdata.h"

class IHvFrame {
public:
    virtual ~IHvFrame() = default;

    // The frame as a control (owned by its owner component).
    virtual TControl* FrameControl() = 0;
    // Invisible at once, height 0, sliding stopped (option and library frames).
    virtual void Hide() {}

    // Option frames: the settings of a channel from the current data.
    virtual void SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470* cur) {}
    virtual void SetCurDataOld(int ch, const GST_CMN_CURRENT_DATA_FMT* cur) {}
    // D-NOTCH option frame: the measured notches of a channel from the meter record.
    virtual void SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470* meter, bool on) {}
    virtual void SetCurData(int ch, const GST_PKT_METER_DISTRIBUTION_FMT* meter) {}

    // Option and library frames: placed on a parent at a place, hidden and
    // closed, until Open slides them open; Close slides them closed.
    // The channel option frame of the older family, with or without its
    // MONO/ST row.
    virtual void Attach(TWinControl* parent, int left, int top, bool monoStRow) {}
    // The channel option frame of the HV470, by its row type (1: the MANU
    // and MONO/ST rows).
    virtual void AttachEx(TWinControl* parent, int left, int top, int rowType) {}
    // The library frames: kind 1 the EQ library, 2 the dynamics library.
    virtual void AttachLibrary(TWinControl* parent, int left, int top, int kind, int ch) {}
    // The D-NOTCH option frame and the PRE/POST frames of the send panels.
    virtual void Attach(TWinControl* parent, int left, int top) {}
    virtual void Open() {}
    virtual void Close() {}
    // The channel option frame, attached already, laid out anew at once for
    // the channel the main window now shows: the older family with or
    // without its MONO/ST row, the HV470 by row type; the MONO/ST choice
    // enabled or greyed.
    virtual void SetLayout(bool monoStRow, bool enableMonoSt) {}
    virtual void SetLayoutEx(int rowType, bool enableMonoSt) {}
    // The library frames: the channel whose EQ the Read button is judged
    // for (-1 keeps the last), and the names read again.
    virtual void SetCh(int ch) {}

    // Project frame.
    virtual void Refresh() {}
    virtual void UpdatePermit() {}
    virtual void SetSimpleMode(int mode) {}
    // Appends one line of the event log to the system messages.
    virtual void AddSysMsg(const AnsiString& line) {}
};
