// Closure types that the primitive controls and their owners share.
#pragma once

#include <functional>

#include "Hvcontroller.h"

// The operator moved a fader or knob; `Hpf` carries the new position.
using TPositionChangeEvent = std::function<void(TObject* Sender, int Hpf)>;
// A press, release or move on a control, reported with its own interface.
using THvBaseEvent = std::function<void(IHvBase* Sender)>;
