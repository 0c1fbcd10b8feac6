// The matrix send panel ("MATRIX SEND", HV470): a column of send controls,
// one a matrix. The second send of a linked matrix pair is the pair's pan
// control.
//
// The send controls are public: the owner binds their own events, which
// carry the send's number and, from the SimpleMode constructor, a component
// type 162 + n. The panel reports only its OPT switch and pointer moves.
#pragma once

#include "Dspctl.h"
#include "Panelparts.h"

class TAuxMixPanel : public TParamPanel {
public:
    static constexpr int kSends = 16;

    explicit TAuxMixPanel(TComponent* owner);
    // Also makes the OPT switch and gives the sends their component types.
    TAuxMixPanel(TComponent* owner, unsigned char simpleMode);
    ~TAuxMixPanel() override;

    // Raises OnMouseMove.
    void MouseMoveProcess() override;

    // Takes the 16 pair flags, lays the panel out for the Type and shows the
    // record; on every call.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags);
    void SetMtxExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info);
    void RefreshCmp() override;
    void HideEditBox() override;
    void RefreshBack() override;

    TPanelSwitchEvent OnOptSwitchChange;
    THvBaseEvent OnMouseMove;

    // Send n (matrix n + 1) at index n.
    TMixEx* MixEx[kSends] = {};
    // Null from the owner-only constructor.
    TSwPanel* OptSwitch() const { return opt_; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    void BtnOptChange(TObject* sender, bool state);

private:
    void Init(bool withSimpleMode);

    unsigned char pairFlags_[kSends] = {};
    TSwPanel* opt_ = nullptr;
};
