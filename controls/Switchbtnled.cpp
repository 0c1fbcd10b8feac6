// The LED switches: each class keeps one table of its LED bitmaps for all
// its instances, filled by the first one made and kept until the end.
#include "Bitmaps.h"
#include "Hvcommon.h"
#include "Switchbtnbig.h"
#include "Switchbtnsmall.h"

namespace {

template <size_t N>
void LoadMissing(TBitmap* (&table)[N], const char* const (&names)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (table[i]) continue;
        table[i] = new TBitmap;
        table[i]->LoadFromResourceName(HInstance, names[i]);
    }
}

TBitmap* smallLeds[5] = {};
const char* const kSmallNames[5] = {"SLed_GreenSmall", "SLed_OrangeSmall", "SLed_BlueSmall", "SLed_RedSmall",
                                    "SLed_OffSmall"};
TBitmap* bigLeds[4] = {};
const char* const kBigNames[4] = {"LLed_RedBig", "LLed_GreenBig", "LLed_OrangeBig", "LLed_OffBig"};

}  // namespace

TSwitchBtnSmall::TSwitchBtnSmall(TComponent* owner) : TSwitchBase(owner) {
    SetBounds(0, 0, 19, 13);
    LoadMissing(smallLeds, kSmallNames);
}

void TSwitchBtnSmall::SetBtnCode(TEnumImage code) {
    if (code == btnCode_) return;
    btnCode_ = code;
    Redraw();
}

void TSwitchBtnSmall::MakeBtnImage(TBitmap* target) {
    target->SetTransparent(false);
    // Drawn over what is there: where the LED is smaller, the old pixels stay.
    target->Canvas()->Draw(0, 0, smallLeds[BtnState() ? btnCode_ : csSOff]);
    if (Caption().IsEmpty()) return;
    TCanvas* c = target->Canvas();
    c->SetFont(Font());
    DrawCaption(c, 17, 11);
}

void TSwitchBtnSmall::Paint() {
    FuncTracer trace("TSwitchBtnSmall::Paint");
    TSwitchBase::Paint();
}

TSwitchBtnBig::TSwitchBtnBig(TComponent* owner) : TSwitchBase(owner) {
    SetBounds(0, 0, 38, 23);
    LoadMissing(bigLeds, kBigNames);
}

void TSwitchBtnBig::SetBtnCode(TEnumBigImage code) {
    if (code == btnCode_) return;
    btnCode_ = code;
    Redraw();
}

void TSwitchBtnBig::SetPanelVisible(bool v) {
    if (v == Visible()) return;
    SetVisible(v);
    Redraw();
}

void TSwitchBtnBig::MakeBtnImage(TBitmap* target) {
    target->SetTransparent(false);
    target->Canvas()->Draw(0, 0, bigLeds[BtnState() ? btnCode_ : csLOff]);
    if (Caption().IsEmpty()) return;
    TCanvas* c = target->Canvas();
    c->SetFont(Font());
    c->Font()->SetSize(GetCaption().Length() > 4 ? 7 : 8);
    if (btnCode_ == csLRed && BtnState() && BtnEnabled()) c->Font()->SetColor(clWhite);
    DrawCaption(c, 34, 17);
}

void TSwitchBtnBig::Paint() {
    FuncTracer trace("TSwitchBtnBig::Paint");
    TSwitchBase::Paint();
}
