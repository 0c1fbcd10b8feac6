// The option and library frames from the main window: the bindings of the
// frames' own events, which the switches that open the frames make, and the
// start-up bindings of the library buttons and of the tool bar's mixer
// choice and mute-group masters.
#pragma once

#include "Hvframe.h"

class TFmMain;

// The frame class behind a frame handle; null without a frame or for another class.
template <class F>
F* FrameAs(IHvFrame* frame) {
    return frame ? dynamic_cast<F*>(frame->FrameControl()) : nullptr;
}

// The channel option frame's MONO/ST and MANU events; with `hpf` also its HPF
// slope, with `allFilters` its LPF slope and both filter kinds.
void BindChOptionEvents(TFmMain& m, bool hpf, bool allFilters);
// A PRE/POST frame's exit and PRE/POST events (the bus or the matrix handler).
void BindPrePostEvents(TFmMain& m, IHvFrame* frame, bool matrix);
// The D-NOTCH status frame's exit event.
void BindDNotchOptionEvents(TFmMain& m);
// The Read, Write and Clear buttons of both library frames.
void BindLibraryButtons(TFmMain& m);
// The tool bar's mixer combo and its PATTERN label (its buttons and
// mute-group masters are bar button rows, Mainmenu.h).
void BindToolBarOptionCommands(TFmMain& m);

// Older family: whether the channel option frame shows its MONO/ST row for
// console channel `ch` (the HV680's inputs and buses 1-14, unless a reverb
// return takes the pair).
bool OldChOptionMonoStRowShown(int ch);
