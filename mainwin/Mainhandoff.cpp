// The routine the edit handlers hand on to that comes with the mixer
// operations: the P-NOTCH control. Until it is built it does nothing.
#include "Main.h"

void TFmMain::ControlPnotch(int type, int ch) {}
