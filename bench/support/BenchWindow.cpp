/*
 * Builds the main window the benchmarks run on and passes their calls to it. NewBenchWindow makes
 * a TBenchWindow but hands it out as the base form; ShowInputView and ConnectMixer cast it back
 * through Opened, while the other routines use the base form directly.
 */
#include "BenchWindow.h"

#include "Main.h"

namespace hvbench {

namespace {

class TBenchWindow : public TFmMain {
public:
    TBenchWindow() : TFmMain(nullptr) {}
    using TFmMain::ConnectMixer;
    using TFmMain::ShowInputView;
};

// The window must come from NewBenchWindow: static_cast checks nothing at run time, and another
// kind of TFmMain here is undefined behaviour.
TBenchWindow& Opened(TFmMain& main) { return static_cast<TBenchWindow&>(main); }

}  // namespace

TMainFormPtr NewBenchWindow() { return TMainFormPtr(new TBenchWindow); }

void ShowInputView(TFmMain& main, int tab) { Opened(main).ShowInputView(tab); }
void ShowBusView(TFmMain& main) { main.ShowBusView(); }
void ShowMatrixView(TFmMain& main) { main.ShowMatrixView(); }
void ShowCustomView(TFmMain& main) { main.ShowCustomView(); }
void ShowMeterView(TFmMain& main) { main.ShowMeterView(); }
void TimerPaintTimer(TFmMain& main) { main.TimerPaintTimer(nullptr); }
void StopPaintThrottle(TFmMain& main) { main.StopPaintThrottle(); }
void StoreMixerImage(TFmMain& main, int registNo) { main.StoreMixerImage(registNo); }
void SetOffline(TFmMain& main) { main.SetOffline(); }
int ConnectMixer(TFmMain& main, int registNo, bool takeImage) { return Opened(main).ConnectMixer(registNo, takeImage); }
void BindHv470InputPanelEvents(TFmMain& main) { main.BindHv470InputPanelEvents(); }
bool StartupDone(TFmMain& main) { return main.StartupDone == 1; }

}  // namespace hvbench
