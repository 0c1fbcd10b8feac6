// What the data-operation dialogs (clear, paste, pattern recall and store)
// ask of the window that opens them: the channel clipboard whose undo record
// an operation on whole areas discards, and the mark of a pattern-memory
// operation that waits for the mixer's mode change. The main window
// implements it; a dialog finds it as its owner.
#pragma once

#include "Classes.h"

class THvClipboard;

class IHvDataDialogHost {
public:
    // The main window's channel clipboard (null when it has none).
    virtual THvClipboard* ChannelClipboard() = 0;
    // Which PC operation waits for the mixer's mode change: 0 none, 1 a
    // pattern memory, 2 and 3 library operations.
    virtual void SetPcOperationKind(int kind) = 0;

protected:
    ~IHvDataDialogHost() = default;
};

// The owner as a host, or null when it is none.
inline IHvDataDialogHost* DataDialogHost(TComponent* owner) { return dynamic_cast<IHvDataDialogHost*>(owner); }
