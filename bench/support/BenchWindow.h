// The main window as the benchmarks drive it, without its class: the routines
// they measure, some of which the window keeps to its own units, are reached
// here through one subclass that only opens them.
#pragma once

#include "Mainform.h"

namespace hvbench {

// A main window built but neither raised nor shown, as NewMainForm makes it;
// the routines below run on a window made here.
TMainFormPtr NewBenchWindow();

// Each runs the window's routine of the same name.
void ShowInputView(TFmMain& main, int tab);
void ShowBusView(TFmMain& main);
void ShowMatrixView(TFmMain& main);
void ShowCustomView(TFmMain& main);
void ShowMeterView(TFmMain& main);
void TimerPaintTimer(TFmMain& main);
void StopPaintThrottle(TFmMain& main);
void StoreMixerImage(TFmMain& main, int registNo);
void SetOffline(TFmMain& main);
int ConnectMixer(TFmMain& main, int registNo, bool takeImage);
void BindHv470InputPanelEvents(TFmMain& main);
// Whether the window's start-up (its first show) has ended.
bool StartupDone(TFmMain& main);

}  // namespace hvbench
