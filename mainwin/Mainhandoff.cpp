// The routine the edit handlers hand on to that comes with the status bar:
// the status bar's channel name. Until it is built it does nothing.
#include "Main.h"

void TFmMain::SetStatusChName(int ch) {}
