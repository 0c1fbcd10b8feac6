/*
 * Creates, arms and refreshes the children that the input strips have in common, in steps that a
 * derived strip calls from its own construction and CreateWnd. Both build steps must come before
 * the other methods that reach the children, because those use the pointers unchecked. Record
 * values go straight into the children, while a changed reverb flag also lays the strip out again.
 */
#include "Inputstrip.h"

#include "Chnumber.h"
#include "Modulegraf.h"
#include "Striprows.h"

TInputStripBase::TInputStripBase(TComponent* owner, unsigned char simpleMode, int width, const char* traceName)
    : TStripModule(owner, simpleMode, width, 748, traceName) {}

TInputStripBase::~TInputStripBase() = default;

void TInputStripBase::BuildAssign(bool withMode, const Places& at) {
    AssignModule =
        PlaceChild(this, withMode ? new TAssignSwitchModule(this, SimpleMode, 3) : new TAssignSwitchModule(this),
                   at.assign.Left, at.assign.Top);
}

void TInputStripBase::BuildGraphsAndDelay(bool withMode, const Places& at) {
    const unsigned char m = SimpleMode;
    DynGrafEx = PlaceChild(this, withMode ? new TDynGrafEx(this, m) : new TDynGrafEx(this), at.dyn.Left, at.dyn.Top);
    EqGrafEx = PlaceChild(this, withMode ? new TEqGrafEx(this, m) : new TEqGrafEx(this), at.eq.Left, at.eq.Top);
    DlySwitch = withMode ? new TSwitchBtnSmallEx(this, m) : new TSwitchBtnSmallEx(this);
    DlySwitch->SetParam(kDelayBarRow);
    PlaceChild(this, DlySwitch, at.dly.Left, at.dly.Top);
}

void TInputStripBase::ArmShared(const Places& at) {
    AssignModule->SetCaption("BUS");
    // Set for both construction forms, so it also covers a block that was built without a mode
    // argument.
    AssignModule->SetMode(SimpleMode == 3 ? 3 : 0);
    DlySwitch->SetLeft(at.dly.Left);
    DlySwitch->SetTop(at.dly.Top);
    DlySwitch->SetBtnCaption("");
    DlySwitch->SetLabel("DLY");
    DynGrafEx->DynGraf()->SetWaveColor(clYellow);
    EqGrafEx->EqGraf->SetWaveColor(clYellow);
    // Goes through BtnDlyChange, so OnDlyChange is looked up at the click and may be assigned
    // after this step.
    DlySwitch->BtnSwitch->OnChange = [this](TObject* s, bool v) { BtnDlyChange(s, v); };
}

void TInputStripBase::ColorShared(TColor c) {
    AssignModule->SetColor(c);
    DynGrafEx->SetColor(c);
    EqGrafEx->SetColor(c);
    DlySwitch->SetColor(c);
}

bool TInputStripBase::ShowDelay(int time, bool on, bool assigned) {
    DlySwitch->SetPosition(time);
    DlySwitch->SetBtnState(on);
    return ShowChild(DlySwitch, assigned);
}

// The flag is stored before RefreshCmp, since a strip's layout may read it through ReverbReturn.
// An unchanged value causes no layout.
void TInputStripBase::SetReverb1(bool v) {
    if (v == reverb1_) return;
    reverb1_ = v;
    AssignModule->SetReverb1(v);
    RefreshCmp();
}

void TInputStripBase::SetReverb2(bool v) {
    if (v == reverb2_) return;
    reverb2_ = v;
    AssignModule->SetReverb2(v);
    RefreshCmp();
}

// The channel range and that return's own flag must both agree: channel 28 counts with reverb1_
// set, but not with reverb2_ alone.
bool TInputStripBase::ReverbReturn(int ch) const {
    return (OldCh::Rev1Return.Holds(ch) && reverb1_) || (OldCh::Rev2Return.Holds(ch) && reverb2_);
}

void TInputStripBase::RefreshDynGraf(const GST_CMN_DSPCTL_DYNAMICS_INFO& info) {
    ShowDynGraf(DynGrafEx, info, SimpleMode == 3);
}

void TInputStripBase::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO& eq) { ShowEqGraf(EqGrafEx, eq); }

void TInputStripBase::RefreshEqGraf(const GST_CMN_DSPCTL_EQ_INFO_HV470& eq) { ShowEqGraf(EqGrafEx, eq, GetCH()); }
