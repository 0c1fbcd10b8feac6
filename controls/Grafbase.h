// What the EQ and dynamics graphs share, and what their strip composites
// share.
//
// A graph has two looks: the small one, whose 1-pixel lines fill the control,
// and the detailed one, a plot frame with a scale picture laid over it. It
// keeps a copy of the record its owner hands it and redraws on every change
// of the record, the look, the wave colour or its colour.
//
// A graph composite (46 x 42) is a caption, a small on/off switch and a small
// graph; the switch and a double click on the graph are reported to the
// owner through the composite's own events.
#pragma once

#include <cstring>
#include <functional>

#include "Controlevents.h"
#include "Hvcustomcontrol.h"
#include "Hvpaintbox.h"
#include "StdCtrls.h"

class TSwitchBtnSmall;

// A scale picture of the program's resources, with pure red as its
// transparent colour. Each graph kind loads its own once and never frees it.
TBitmap* LoadGrafScale(const char* name);

class TGrafBase : public THvPaintBox {
public:
    // True: the small look; false: the detailed look.
    bool dtl() const { return dtl_; }
    void Setdtl(bool v);
    TColor WaveColor() const { return waveColor_; }
    void SetWaveColor(TColor c);

protected:
    explicit TGrafBase(TComponent* owner);
    ~TGrafBase() override;

    void ColorChanged() override { Redraw(); }
    void Redraw();

    // Copies the owner's record over the kept one and redraws, only when the
    // two differ. Records are compared and copied whole.
    template <class Acc>
    void StoreData(Acc& kept, const Acc& data) {
        if (std::memcmp(&data, &kept, sizeof data) == 0) return;
        std::memcpy(&kept, &data, sizeof data);
        Redraw();
    }

    // The canvas of the graph's image, filled with the graph's colour and
    // with a solid pen; null while the graph has no image.
    TCanvas* ClearImage();
    // A line between two pixels.
    static void DrawLine(TCanvas* c, TPoint from, TPoint to, int width, TColor colour);
    // Lays the scale over the image of the detailed look; the small look has none.
    void DrawScale(TCanvas* c, TBitmap* scale) const;

private:
    bool dtl_ = true;
    TColor waveColor_ = clYellow;
};

class TGrafExBase : public THvCustomControl {
public:
    ~TGrafExBase() override;

    void MakeCmpImg() override;
    // The composite keeps its own colour.
    void SetColor(TColor) override {}
    unsigned char SimpleMode() const { return simpleMode_; }

    TSwitchBtnSmall* GrafSwitch() const { return switch_; }
    TLabel* CaptionLabel() const { return label_; }

protected:
    TGrafExBase(TComponent* owner, unsigned char simpleMode, TColor colour);

    // Sizes the composite and places its children: the switch at (25, 1)
    // reporting to onSwitch, the caption at (1, 0) in 23 x 16, and the graph
    // at (1, 15) in 44 x 26, whose double click goes to onDblClick. The
    // composite frees the graph with the other children.
    void PlaceParts(const AnsiString& caption, TControl* graf,
                    std::function<void(TObject* Sender, bool State)> onSwitch, std::function<void()> onDblClick);
    // The same, with the switch and the double click raising two events of
    // the composite `Ex` itself, the composite as their Sender.
    template <class Ex>
    void PlaceParts(const AnsiString& caption, TControl* graf,
                    std::function<void(IHvBase* Sender, bool BtnState)> Ex::*onChange, THvBaseEvent Ex::*onDblClick) {
        Ex* self = static_cast<Ex*>(this);
        PlaceParts(
            caption, graf,
            [self, onChange](TObject*, bool state) {
                if (self->*onChange) (self->*onChange)(self, state);
            },
            [self, onDblClick] {
                if (self->*onDblClick) (self->*onDblClick)(self);
            });
    }

    void CreateWnd() override;

private:
    TColor colour_;
    unsigned char simpleMode_;
    TSwitchBtnSmall* switch_ = nullptr;
    TLabel* label_ = nullptr;
    TControl* graf_ = nullptr;
};
