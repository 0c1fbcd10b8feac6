// The routines the edit handlers hand on to that come with the view
// hosting, the status bar and the single views' option frames: the status
// bar's channel name, the single-channel display command, the console's
// channel selection and the channel option frames. Until they are built they
// do nothing.
#include "Main.h"

void TFmMain::SetStatusChName(int ch) {}
void TFmMain::MnView_SingleClick(TObject* Sender) {}
void TFmMain::NotifyActiveChannel() {}
void TFmMain::ShowInputChOption(IHvBase* Sender, bool BtnState) {}
void TFmMain::ShowMatrixChOption(IHvBase* Sender, bool BtnState) {}
void TFmMain::ShowBusChOption(IHvBase* Sender, bool BtnState) {}
