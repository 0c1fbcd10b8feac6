// The main window's option and library frames as its tests reach them,
// without its class: the frames' fields (to plug a test's frames in and take
// them out again before the window goes), the routines that feed the frames,
// the frames' events, the switches that open them, and whether a frame's
// event runs the window's own handler. One forwarding line each in
// FrameMain.cpp, which alone includes Main.h.
#pragma once

#include "Choptionpnl.h"
#include "Hvcontroller.h"
#include "Hvframe.h"
#include "Mainform.h"
#include "Windows.h"

namespace maintest {

class TFrameMain {
public:
    explicit TFrameMain(TFmMain& window) : window_(&window) {}

    TFmMain& Window() const { return *window_; }

    // The frames' fields (null while a frame does not exist).
    IHvFrame*& ChOptionFrame();
    IHvFrame*& DNotchOptionFrame();
    IHvFrame*& AuxOptionFrame();
    IHvFrame*& MixOptionFrame();
    IHvFrame*& EqLibFrame();
    IHvFrame*& DynLibFrame();
    IHvFrame*& ProjectFrame();

    // The frames fed with channel `ch`, or hidden where it has none of theirs.
    void SetChOptionData(int ch);
    void SetAuxOptionData(int ch);
    void SetMixOptionData(int ch);

    // The channel option frame's events, and the frames' EXIT.
    void EvtChOptManuSwChange(TObject* sender, bool state);
    void EvtChOptMonoSTChange(TObject* sender, int mono, int faderLinkStatus);
    void EvtChOptHpfTypeChange(TObject* sender, int hpf);
    void EvtChOptLpfTypeChange(TObject* sender, int lpf);
    void EvtChOptHpfTypeExChange(TObject* sender, int hpf);
    void EvtChOptLpfTypeExChange(TObject* sender, int lpf);

    // The switches that open the frames, and the D-NOTCH frame's closing.
    void ShowInputChOption(IHvBase* sender, bool state);
    void ShowMatrixChOption(IHvBase* sender, bool state);
    void EvtSngAuxOptSwitchChange(IHvBase* sender, bool state);
    void EvtSngMtxOptSwitchChange(IHvBase* sender, bool state);
    void EvtSngDNotchOptSwitchChange(IHvBase* sender, bool state);
    void HideDNotchOption();

    // Whether an event holds this window's own handler of it.
    bool RunsChOptManuSwChange(const TManuChangeEvent& event) const;
    bool RunsChOptMonoSTChange(const TMonoStChangeEvent& event) const;
    bool RunsChOptHpfTypeChange(const TFilterTypeChangeEvent& event) const;
    bool RunsChOptLpfTypeChange(const TFilterTypeChangeEvent& event) const;
    bool RunsChOptHpfTypeExChange(const TFilterTypeChangeEvent& event) const;
    bool RunsChOptLpfTypeExChange(const TFilterTypeChangeEvent& event) const;
    bool RunsOptExit(const TNotifyEvent& event) const;
    bool RunsDNotchOptExit(const TNotifyEvent& event) const;

private:
    TFmMain* window_;
};

}  // namespace maintest
