// An empty window the program creates at start-up with the other resident
// windows; nothing shows it.
#pragma once

#include "Forms.h"

class TFmDumpWin : public TForm {
public:
    explicit TFmDumpWin(TComponent* owner);
};
