// The bus send panel ("BUS SEND"): a column of send controls, one a bus (14
// on the older family; 16 on the HV470, whose record also holds the sends to
// REV1 and REV2 and a master send). The second send of a linked bus pair is
// the pair's pan control.
//
// The send controls are public: the owner binds their own events, which
// carry the send's number and, from the SimpleMode constructor, a component
// type 143 + n. The panel reports only its OPT switch and pointer moves.
#pragma once

#include "Dspctl.h"
#include "Panelparts.h"

class TAuxPanel : public TParamPanel {
public:
    static constexpr int kSends = 19;

    explicit TAuxPanel(TComponent* owner);
    // Also makes the OPT switch and gives the sends their component types.
    TAuxPanel(TComponent* owner, unsigned char simpleMode);
    ~TAuxPanel() override;

    // Raises OnMouseMove.
    void MouseMoveProcess() override;

    // Each takes the pair flags of the sends (14, or 19 on the HV470), lays the
    // panel out for the Type and shows the record; on every call.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info, const unsigned char* pairFlags);
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags);
    // The HV470 form that also shows the master send from a reverb record.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags,
                   GST_CMN_DSPCTL_REVERB_INFO_HV470& reverb);
    // The older family's sends 0 to 13; the others keep what they showed.
    void SetMixExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    // The HV470's sends 0 to 17; the master send keeps what it showed.
    void SetMixExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info);
    void SetMixExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info,
                      GST_CMN_DSPCTL_REVERB_INFO_HV470& reverb);
    void RefreshCmp() override;
    void HideEditBox() override;
    // The panel colour and, but in Type 6, the title.
    void RefreshBack() override;

    TPanelSwitchEvent OnOptSwitchChange;
    THvBaseEvent OnMouseMove;

    // Send n at index n.
    TMixEx* MixEx[kSends] = {};
    // Null from the owner-only constructor.
    TSwPanel* OptSwitch() const { return opt_; }
    // The sends in use: all 19 on the HV470, else 14.
    int SendsInUse() const { return SimpleMode == 3 ? kSends : 14; }

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;
    void BtnOptChange(TObject* sender, bool state);

private:
    void Init(bool withSimpleMode);
    void TakePairFlags(const unsigned char* pairFlags, int count);
    void Relayout(int ch, int type);

    unsigned char pairFlags_[kSends] = {};
    TSwPanel* opt_ = nullptr;
};
