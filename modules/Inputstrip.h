// What the mono and stereo input strips share: the assign block with the
// channel's bus sends, the dynamics and EQ graphs, the DLY switch with its
// delay bar, the reverb-return flags, and the events of the HPF, PFL and DLY
// switches.
#pragma once

#include "Assignswitchmodule.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Moduledata.h"
#include "Moduleframe.h"
#include "Switchbtnsmallex.h"

class TInputStripBase : public TStripModule {
public:
    ~TInputStripBase() override;

    // The curves of the strip's (left) channel, also refreshed alone by the views.
    void RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq);
    void RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq);

    // Older family: the reverb returns on channels 28-29 and 30-31. Passed to
    // the assign block; re-lays out.
    bool Reverb1() const { return reverb1_; }
    void SetReverb1(bool v);
    bool Reverb2() const { return reverb2_; }
    void SetReverb2(bool v);

    void BtnHpfChange(TObject* Sender, bool BtnState) { Raise(OnHpfChange, BtnState); }
    void BtnPflChange(TObject* Sender, bool BtnState) { Raise(OnPflChange, BtnState); }
    void BtnDlyChange(TObject* Sender, bool BtnState) { Raise(OnDlyChange, BtnState); }

    TModuleSwitchEvent OnHpfChange;
    // Bound by the main window; no control of the input strips raises it.
    TModuleSwitchEvent OnPflChange;
    TModuleSwitchEvent OnDlyChange;

    TAssignSwitchModule* AssignModule = nullptr;
    TDynGrafEx* DynGrafEx = nullptr;
    TEqGrafEx* EqGrafEx = nullptr;
    TSwitchBtnSmallEx* DlySwitch = nullptr;

    // Where the shared children go.
    struct Places {
        TModulePlace assign, dyn, eq, dly;
    };

protected:
    TInputStripBase(TComponent* owner, unsigned char simpleMode, int width, const char* traceName);

    // The assign block (Mode 3 in the SimpleMode form); the fader
    // submodules come between it and the graphs, so Build is in two steps.
    void BuildAssign(bool withMode, const Places& at);
    void BuildGraphsAndDelay(bool withMode, const Places& at);
    // The CreateWnd steps: the block's caption and Mode, the DLY switch's
    // place and texts, the curves' colour and the DLY switch's handler.
    void ArmShared(const Places& at);
    void ColorShared(TColor c);
    // The DLY switch from the record; true when it was shown or hidden.
    bool ShowDelay(int time, bool on, bool assigned);
    bool ReverbReturn(int ch) const;

private:
    bool reverb1_ = false;
    bool reverb2_ = false;
};
