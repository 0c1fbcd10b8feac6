// The stereo fader submodule: the fader block of the stereo strips and of the
// older family's meter view, with a two-bar meter (see Metermodule.h). A
// narrow form, given its width and the places of its fader and switch, has
// its CH switch hidden.
#pragma once

#include "Metermodule.h"

class TMeterSTModule : public TFaderModuleBase {
public:
    explicit TMeterSTModule(TComponent* owner);
    TMeterSTModule(TComponent* owner, unsigned char simpleMode);
    // The narrow form (the monitor merge strip passes 47, 2, 6).
    TMeterSTModule(TComponent* owner, unsigned char simpleMode, int width, int faderLeft, int switchLeft);

    TFaderSTEx* Fader = nullptr;

private:
    void Build(bool withMode, int width, int faderLeft, int switchLeft, bool narrow);
};
