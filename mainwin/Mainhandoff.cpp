// The routines the edit handlers hand on to that come with the view
// hosting, the status bar and the mixer operations: the status bar's channel
// name, the single-channel display command, the console's channel selection
// and the P-NOTCH control. Until they are built they do nothing.
#include "Main.h"

void TFmMain::SetStatusChName(int ch) {}
void TFmMain::MnView_SingleClick(TObject* Sender) {}
void TFmMain::NotifyActiveChannel() {}
void TFmMain::ControlPnotch(int type, int ch) {}
