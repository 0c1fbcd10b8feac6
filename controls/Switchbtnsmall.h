// The small LED switch of the strip modules and composite controls.
#pragma once

#include "Switchbase.h"

enum TEnumImage { csSGreen = 0, csSOrange = 1, csSBlue = 2, csSRed = 3, csSOff = 4 };

class TSwitchBtnSmall : public TSwitchBase {
public:
    explicit TSwitchBtnSmall(TComponent* owner);
    TEnumImage BtnCode() const { return btnCode_; }
    void SetBtnCode(TEnumImage code);
    // The face: the lamp of the state, the caption centred over it. Faces
    // alike are drawn once and shared (see the source).
    void MakeBtnImage(TBitmap* target);
    void MakeCmpImg() override { MakeBtnImage(GetDBuf()); }
    // How many faces small switches drew rather than took from one drawn
    // before (UI thread, all switches together), for checks.
    static unsigned long long FacesDrawn();

protected:
    void Paint() override;

private:
    void DrawFace(TBitmap* target, TBitmap* led, bool captioned);

    TEnumImage btnCode_ = csSGreen;
};
