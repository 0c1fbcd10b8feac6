/*
 * Sets up a fader block around a stereo fader: each constructor hands its mode and width to the
 * base, then Build creates the fader and passes it to BuildParts with the places of the other
 * parts.
 */
#include "Meterstmodule.h"

TMeterSTModule::TMeterSTModule(TComponent* owner) : TFaderModuleBase(owner, 1, 95, "TMeterSTModule::Paint") {
    Build(false, 95, 25, 31, false);
}

TMeterSTModule::TMeterSTModule(TComponent* owner, unsigned char simpleMode)
    : TFaderModuleBase(owner, simpleMode, 95, "TMeterSTModule::Paint") {
    Build(true, 95, 25, 31, false);
}

TMeterSTModule::TMeterSTModule(TComponent* owner, unsigned char simpleMode, int width, int faderLeft, int switchLeft)
    : TFaderModuleBase(owner, simpleMode, width, "TMeterSTModule::Paint") {
    Build(true, width, faderLeft, switchLeft, true);
}

void TMeterSTModule::Build(bool withMode, int width, int faderLeft, int switchLeft, bool narrow) {
    // Without a mode argument the fader uses its own one-argument constructor, although the base
    // was given mode 1.
    Fader = withMode ? new TFaderSTEx(this, SimpleMode) : new TFaderSTEx(this);
    Fader->SetLeft(faderLeft);
    Fader->SetTop(26);
    Fader->SetParent(this);
    if (narrow) {
        // With width 47 and fader left 2, the first label area starts at 2 and is 47 wide.
        BuildParts(Fader, Bounds(switchLeft, 4, 0, 0), Bounds(faderLeft, 200, width, 16), Bounds(0, 200, 95, 16), true);
        CHSwitch->SetVisible(false);
        SetBtnVisible(false);
    } else {
        BuildParts(Fader, Bounds(switchLeft, 4, 0, 0), Bounds(0, 200, 95, 16), Bounds(0, 200, 95, 16), false);
    }
}
