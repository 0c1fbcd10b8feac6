// The routines the edit handlers hand on to that come with the status bar
// and the mixer operations: the status bar's channel name and the P-NOTCH
// control. Until they are built they do nothing.
#include "Main.h"

void TFmMain::SetStatusChName(int ch) {}
void TFmMain::ControlPnotch(int type, int ch) {}
