#include "Mainsnghandler.h"

#include "Chtopology.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "Main.h"

int EditDspChHv470(int ch) {
    TDataCriticalSection lock(false);
    return GetDspChHv470(ch, GetCurDataHv470());
}

// The hooks of the Parts that come later keep the main window whole meanwhile.
void TFmMain::SetStatusChName(int ch) {}
void TFmMain::NotifyActiveChannel() {}
void TFmMain::ControlPnotch(int type, int ch) {}
