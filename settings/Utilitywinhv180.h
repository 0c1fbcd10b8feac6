// The HV180's system settings window (model kind 2).
#pragma once

#include "Utilitywinold.h"

// The HV180's window: the same four pages with far fewer settings and no
// editing rules.
class TFmUtilityWinHv180 : public TFmUtilityWinOld {
public:
    explicit TFmUtilityWinHv180(TComponent* owner);

    void LoadData() override;

    TStaticText* IoSlot1ItemNameView;
    TComboBox *IoSlot1ItemInputCtlCmb, *IoSlot1ItemOutputCtlCmb;

protected:
    int ReadBack(TOldSettingsImage& image) override;

private:
    void SetCaptions();
};
