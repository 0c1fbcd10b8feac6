// The small LED switch of the strip modules and composite controls.
#pragma once

#include "Switchbase.h"

enum TEnumImage { csSGreen = 0, csSOrange = 1, csSBlue = 2, csSRed = 3, csSOff = 4 };

class TSwitchBtnSmall : public TSwitchBase {
public:
    explicit TSwitchBtnSmall(TComponent* owner);
    TEnumImage BtnCode() const { return btnCode_; }
    void SetBtnCode(TEnumImage code);
    void MakeBtnImage(TBitmap* target);
    void MakeCmpImg() override { MakeBtnImage(GetDBuf()); }

protected:
    void Paint() override;

private:
    TEnumImage btnCode_ = csSGreen;
};
