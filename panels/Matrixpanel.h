// The matrix mixing panel ("MATRIX MIXING"): the inputs of one matrix
// channel, one send control each: buses 1 to 14 with MAIN L and MAIN R on the
// older family, buses 1 to 16 on the HV470.
//
// The send controls are public: the owner binds their own events, which
// carry the send's number and, from the SimpleMode constructor, a component
// type 178 + n. The panel raises no event of its own.
#pragma once

#include "Dspctl.h"
#include "Mixerdatahv470.h"
#include "Panelparts.h"

class TMatrixPanel : public TParamPanel {
public:
    static constexpr int kSends = 16;

    // Type 0, the older family's layout.
    explicit TMatrixPanel(TComponent* owner);
    // Type 1, the HV470's layout; the sends take the SimpleMode and their
    // component types.
    TMatrixPanel(TComponent* owner, unsigned char simpleMode);
    ~TMatrixPanel() override;

    // Lays the panel out for a new channel, then shows the record: the
    // older family's matrix channel record, or the HV470 current data, from
    // which each bus's send into this matrix is read (channels 67 to 82).
    void SetChData(int ch, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    void SetChData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void SetMixExData(int ch, GST_CMN_DSPCTL_ASSIGN_INFO& info);
    void SetMixExData(int ch, GST_CMN_CURRENT_DATA_FMT_HV470& cur);
    void RefreshCmp() override;
    void HideEditBox() override;
    void RefreshBack() override;

    // Send n at index n.
    TMixEx* MixEx[kSends] = {};

protected:
    void CreateWnd() override;
    void ColorFollowers(TColor c) override;

private:
    void Init(bool withSimpleMode);
};
