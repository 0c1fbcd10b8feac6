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
#include "Hvcustomcontrol.h"
#include "Mixex.h"
#include "Panelparts.h"

class TAuxPanel : public THvCustomControl {
public:
    static constexpr int kSends = 19;

    explicit TAuxPanel(TComponent* owner);
    // Also makes the OPT switch and gives the sends their component types.
    TAuxPanel(TComponent* owner, unsigned char simpleMode);
    ~TAuxPanel() override;

    void MakeCmpImg() override { RefreshBack(); }
    // Raises OnMouseMove.
    void MouseMoveProcess() override;

    int ChNumber() const { return chNumber_; }
    void SetChNumber(int ch);
    void SetColor(TColor c) override;
    int Type() const { return type_; }

    // Each takes the pair flags of the sends (14, or 19 on the HV470), lays the
    // panel out for the Type and shows the record; on every call.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info, const unsigned char* pairFlags);
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags);
    // The HV470 form that also shows the master send from a reverb record.
    void SetChData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info, const unsigned char* pairFlags,
                   GST_CMN_DSPCTL_REVERB_INFO_HV470& reverb);
    void SetMixExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    void SetMixExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info);
    void SetMixExData(int ch, int type, GST_CMN_DSPCTL_ASSIGN_INFO_HV470& info,
                      GST_CMN_DSPCTL_REVERB_INFO_HV470& reverb);
    void RefreshModule() { RefreshCmp(); }
    void RefreshCmp();
    void HideEditBox();
    void RefreshBack();

    TPnlSwitchEvent OnOptSwitchChange;
    THvBaseEvent OnMouseMove;
    unsigned char SimpleMode = 1;

    // Send n at index n.
    TMixEx* MixEx[kSends] = {};
    // Null from the owner-only constructor.
    TSwPanel* OptSwitch() const { return opt_; }
    // The sends in use: all 19 on the HV470, else 14.
    int SendsInUse() const { return SimpleMode == 3 ? kSends : 14; }

protected:
    void CreateWnd() override;
    void Paint() override;
    void BtnOptChange(TObject* sender, bool state);

private:
    void Init(bool withSimpleMode);
    void TakePairFlags(const unsigned char* pairFlags, int count);
    void Relayout(int ch, int type);

    int type_ = 0;
    int chNumber_ = 255;
    unsigned char pairFlags_[kSends] = {};
    TSwPanel* opt_ = nullptr;
};
