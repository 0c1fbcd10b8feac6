// The LED switches: each class keeps one table of its LED bitmaps for all
// its instances, filled by the first one made and kept until the end.
#include <QFont>
#include <QHash>
#include <QImage>
#include <QString>

#include "Bitmaps.h"
#include "Hvcommon.h"
#include "Sharedfaces.h"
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
// Small switches come by the hundred (every send slot of a strip has one),
// and most look like many others: the same lamp and caption in the same
// font. Where the lamp covers the whole switch the face depends on nothing
// else, so each such face is drawn once and its pixels shared by every
// switch that shows it, until one of them draws into its own.
struct TSmallFaceKey {
    int lamp;
    QString caption;
    QFont font;
    TColor colour;
    bool operator==(const TSmallFaceKey&) const = default;
};

struct TSmallFaceHash {
    size_t operator()(const TSmallFaceKey& k) const {
        return qHash(k.caption) ^ (static_cast<size_t>(k.lamp) << 56) ^
               (static_cast<size_t>(static_cast<unsigned>(k.font.pixelSize())) * 0x9E3779B97F4A7C15ull) ^
               static_cast<size_t>(k.colour);
    }
};

// The pixels, and where the caption left the pen.
struct TSmallFace {
    QImage image;
    TPoint penPos;
};

using TSmallFaces = TSharedFaces<TSmallFaceKey, TSmallFace, TSmallFaceHash, 1024>;

unsigned long long smallFacesDrawn = 0;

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

unsigned long long TSwitchBtnSmall::FacesDrawn() { return smallFacesDrawn; }

void TSwitchBtnSmall::MakeBtnImage(TBitmap* target) {
    target->SetTransparent(false);
    const int lamp = BtnState() ? btnCode_ : csSOff;
    TBitmap* led = smallLeds[lamp];
    const bool covers = !led->Transparent() && led->Width() == target->Width() && led->Height() == target->Height();
    const bool captioned = !Caption().IsEmpty();
    TCanvas* c = target->Canvas();
    if (covers) {
        TSmallFaceKey key{lamp, Caption().Q(), Font()->Q(), Font()->Color()};
        if (const TSmallFace* face = TSmallFaces::Find(key)) {
            target->SetImage(face->image);
            // The canvas is left as drawing the face leaves it.
            if (captioned) {
                c->SetFont(Font());
                c->Brush()->SetStyle(bsClear);
            }
            c->SetPenPos(face->penPos);
            return;
        }
        DrawFace(target, led, captioned);
        TSmallFaces::Keep(std::move(key), TSmallFace{target->Image(), c->PenPos()});
        return;
    }
    // Drawn over what is there: where the LED is smaller, the old pixels stay.
    DrawFace(target, led, captioned);
}

void TSwitchBtnSmall::DrawFace(TBitmap* target, TBitmap* led, bool captioned) {
    ++smallFacesDrawn;
    target->Canvas()->Draw(0, 0, led);
    if (!captioned) return;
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
