// The big LED switch of the parameter panels, strip modules and send control.
#pragma once

#include "Switchbase.h"

enum TEnumBigImage { csLRed = 0, csLGreen = 1, csLOrange = 2, csLOff = 3 };

class TSwitchBtnBig : public TSwitchBase {
public:
    explicit TSwitchBtnBig(TComponent* owner);
    TEnumBigImage BtnCode() const { return btnCode_; }
    void SetBtnCode(TEnumBigImage code);
    // The switch's visibility.
    bool GetPanelVisible() const { return Visible(); }
    void SetPanelVisible(bool v);
    void MakeBtnImage(TBitmap* target);
    void MakeCmpImg() override { MakeBtnImage(GetDBuf()); }

protected:
    void Paint() override;

private:
    TEnumBigImage btnCode_ = csLRed;
};
