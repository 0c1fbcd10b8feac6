// The status bar's two panels: the channel the mouse points at (or the active
// channel, which the view switching and the edit handlers name) in panel 0,
// and the value text of the control under the mouse, or the source and
// destination of a patch or send grid cell, in panel 1.
//
// Every control of the control library passes its mouse moves on to the main
// window; the window asks the window control under the pointer for its
// status text (its provider's, or its nearest wired ancestor's). The mouse
// coming onto or leaving any control reaches the window too: over a control
// that is not ours the value text is cleared. The texts reach the panel as
// Unicode: they do not pass through the 8-bit code page, which would turn
// the characters it lacks into '?'.
#pragma once

#include <functional>

#include "Windows.h"

class TConsoleViews;
class TStatusBar;

// The panels of one status bar, with the views whose grids send their hover
// messages.
class TStatusBarPanels {
public:
    TStatusBarPanels(TStatusBar* bar, const TConsoleViews& views) : bar_(bar), views_(views) {}

    // Panel 0: console channel `ch` of the open model kind, "<kind>n : name"
    // (the pair of a stereo channel), empty for a channel without a name.
    void ShowChannelName(int ch) const;
    // Writes panel 1 from a message of the window: the mouse moves, the
    // mouse coming onto or leaving a control, the grids' hover messages.
    // A mouse move over one of our controls names its channel through
    // `nameChannel`. True when the message is finished here (a mouse move,
    // which is never routed further by its point); the others go on to the
    // form.
    bool Take(TMessage& message, const std::function<void(int ch)>& nameChannel) const;

private:
    TStatusBar* bar_;
    const TConsoleViews& views_;
};
