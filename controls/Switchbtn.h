// The picture switch: a picture given by the owner, shown pressed in colour
// while on and raised in grey while off (the spin control's arrows).
#pragma once

#include <memory>

#include "Switchbase.h"

class TSwitchBtn : public TSwitchBase {
public:
    explicit TSwitchBtn(TComponent* owner);
    ~TSwitchBtn() override;

    TBitmap* BtnImage() const { return btnImage_.get(); }
    // Takes a copy of the picture (nothing when given the own picture again)
    // and sizes itself to it plus a two-pixel frame.
    void SetBtnImage(TBitmap* bitmap);
    void SetAutoSize(bool v) override;
    // Draws the on and off faces from the source picture.
    void MakeBtnImage(TBitmap* source);
    void MakeCmpImg() override;

    // The faces, for tests.
    TBitmap* OnImage() const { return onImage_.get(); }
    TBitmap* OffImage() const { return offImage_.get(); }

protected:
    void Paint() override;

private:
    std::unique_ptr<TBitmap> btnImage_;
    std::unique_ptr<TBitmap> onImage_;
    std::unique_ptr<TBitmap> offImage_;
};
