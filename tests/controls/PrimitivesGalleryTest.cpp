// One of each primitive control at a few values, composited on a board and
// saved as build/primitives-gallery.png to be looked at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include "Aecmeter.h"
#include "Bitmaps.h"
#include "BoardFixture.h"
#include "Databar.h"
#include "Dyngraf.h"
#include "Eqgraf.h"
#include "Fader.h"
#include "Knobedit.h"
#include "Levelmeter.h"
#include "StdCtrls.h"
#include "Vmeter.h"

namespace {

TBitmap* Art(const char* name) {
    auto* b = new TBitmap;
    b->LoadFromResourceName(HInstance, name);
    return b;
}

// A peaking band, a low shelf and a high shelf on a 12-band channel with
// both crossover filters.
TEqGrafAcc SampleEq() {
    TEqGrafAcc a{};
    a.EqOnFlag = 1;
    a.FilterKind = 5;
    a.HpfFreqPos = 23;
    a.LpfFreqPos = 115;
    a.HpfCurve = 3;
    a.LpfCurve = 9;
    a.LowShelf2 = 1;
    a.HighShelf2 = 2;
    a.BandCount = 12;
    for (int b = 0; b < 12; ++b) {
        a.BandType[b] = 16;
        a.BandFreq[b] = 3 + 10 * b;
        a.BandGain[b] = 30;
    }
    a.BandType[4] = 4;
    a.BandGain[4] = 42;  // +6 dB low shelf at 110 Hz
    a.BandFreq[6] = 68;
    a.BandType[6] = 26;
    a.BandGain[6] = 6;  // -12 dB at 850 Hz, Q 6
    a.BandFreq[8] = 95;
    a.BandGain[8] = 48;  // +9 dB at 3.8 kHz
    a.BandType[11] = 5;
    a.BandFreq[11] = 108;
    a.BandGain[11] = 20;  // -5 dB high shelf at 8 kHz
    return a;
}

}  // namespace

class PrimitivesGallery : public hvtest::BoardTest {};

TEST_F(PrimitivesGallery, OneOfEachControlIsRenderedToAPng) {
    form->SetBounds(0, 0, 940, 430);
    board->SetBounds(0, 0, 940, 430);
    static TBitmap* knob = Art("Fader_Knob");
    static TBitmap* scale = Art("Fader_Scale");
    auto caption = [&](int x, int y, const char* text) { hvtest::GalleryCaption(form, board, x, y, text); };

    // Faders at +10 dB, 0 dB (the reference) and -30 dB, with the data bar from 0 dB.
    const int levels[] = {255, 205, 80};
    for (int i = 0; i < 3; ++i) {
        auto* f = new TFader(form, 3);
        f->SetKnobGlyph(knob);
        f->SetScaleGlyph(scale);
        f->SetColor(static_cast<TColor>(0x343431));
        f->SetMin(0);
        f->SetMax(255);
        f->SetRef(205);
        f->SetKnobShow(true);
        f->SetDataBarColor(static_cast<TColor>(0x158FE7));
        f->SetDataBarRef(205);
        f->SetPosition(levels[i]);
        Place(f, 10 + 30 * i, 20);
    }
    caption(10, 4, "TFader");

    // Level meters: mono at 0 dB with a held peak, stereo, and the HV470 scale at +20 dB.
    board->SetTickTime(1000);
    auto* mono = new TLevelmeter(form);
    mono->SetIsDataValue(true);
    mono->PeakHold = 1;
    Place(mono, 110, 30);
    mono->SetPosition(MeterDbToValue(6));
    mono->SetPosition(MeterDbToValue(0));
    auto* stereo = new TLevelmeter(form);
    stereo->SetMono(false);
    Place(stereo, 135, 30);
    stereo->SetPosition(-12);
    stereo->SetPosition2(-3);
    auto* wide = new TLevelmeter(form, 3);
    Place(wide, 160, 30);
    wide->PeakHold = 2;
    wide->SetPosition(20);
    caption(110, 4, "TLevelmeter");

    // Knobs of each style.
    struct KnobCase {
        TKnobImage image;
        int type, min, max, ref, position;
        TColor upper, lower;
    };
    const KnobCase knobs[] = {
        {TKnobImage::kRed, 0, 0, 100, 0, 65, RGB(255, 127, 39), clBlue},
        {TKnobImage::kBlueL, 0, -15, 15, 0, -9, clWhite, RGB(80, 160, 255)},
        {TKnobImage::kGrayL, 1, 0, 100, 0, 30, RGB(255, 127, 39), clBlue},
        {TKnobImage::kGreenL, 2, 0, 32, 16, 10, RGB(60, 220, 90), clBlue},
        {TKnobImage::kOrange, 3, 0, 100, 0, 40, clWhite, RGB(80, 160, 255)},
        {TKnobImage::kWhite, 0, 0, 100, 50, 50, clWhite, clBlue},
    };
    int kx = 200;
    for (const KnobCase& k : knobs) {
        auto* e = new TKnobEdit(form);
        e->SetKnobImage(k.image);
        e->SetColor(RGB(49, 52, 52));
        e->SetType(k.type);
        e->SetMin(k.min);
        e->SetMax(k.max);
        e->SetRef(k.ref);
        e->SetUpperColor(k.upper);
        e->SetLowerColor(k.lower);
        e->SetStartColor(RGB(255, 127, 39));
        e->SetPosition(k.position);
        Place(e, kx, 20);
        kx += 70;
    }
    auto* smallKnob = new TKnobEdit(form);
    smallKnob->SetKnobImage(TKnobImage::kGraySmall);
    Place(smallKnob, kx, 30);
    caption(200, 4, "TKnobEdit: styles 0, 0 (centre), 1, 2, 3, pointer at Ref; small grey");

    // Gain-reduction meter at -20 dB, echo-canceller meters at +20 dB and (ERL) 0 dB.
    auto* vm = new TVmeter(form);
    vm->SetMin(-40);
    vm->SetMax(0);
    vm->SetPosition(-20);
    Place(vm, 200, 110);
    auto* aec = new TAECmeter(form);
    aec->SetPosition(20);
    Place(aec, 280, 110);
    auto* erl = new TAECmeter(form);
    erl->Id = "erl";
    erl->SetPosition(0);
    Place(erl, 320, 110);
    caption(200, 94, "TVmeter, TAECmeter (+20 dB, ERL 0 dB)");

    // Data bars: a run from the reference, a cut below it, a pointer; the composites.
    auto* run = new TDataBar(form);
    run->SetRef(30);
    run->SetNominal(70);
    run->SetPosition(80);
    Place(run, 370, 115);
    auto* cut = new TDataBar(form);
    cut->SetRef(50);
    cut->SetPosition(20);
    cut->SetLowerColor(RGB(80, 160, 255));
    Place(cut, 370, 130);
    auto* pointer = new TDataBar(form);
    pointer->SetType(1);
    pointer->SetMin(0);
    pointer->SetMax(32);
    pointer->SetRef(16);
    pointer->SetPosition(24);
    Place(pointer, 370, 145);
    auto* ex0 = new TDataBarEx(form);
    Place(ex0, 430, 115);
    ex0->SetBtnCaption("1");
    ex0->SetPosition(60);
    auto* ex1 = new TDataBarEx(form, 3);
    TDataBarExAcc row{{1, 20, 46, 25, 0, 64, 0, -1, 0, static_cast<TColor>(0x277FFF), static_cast<TColor>(0x277FFF)},
                      "INPUT",
                      8,
                      false,
                      1};
    ex1->SetParam(row);
    ex1->SetPosition(40);
    Place(ex1, 430, 135);
    caption(370, 94, "TDataBar, TDataBarEx");

    // Graphs: dynamics and EQ, small and detailed, and the composites.
    const TDynGrafAcc dyn{1, 0, 0, 31, 44, 19};
    auto* dynSmall = new TDynGraf(form);
    dynSmall->SetBounds(0, 0, 44, 26);
    dynSmall->SetDynData(dyn);
    Place(dynSmall, 500, 115);
    auto* dynEx = new TDynGrafEx(form);
    dynEx->DynGraf()->SetDynData(TDynGrafAcc{0, 0, 1, 0, 24, 13});
    Place(dynEx, 560, 100);
    auto* eqEx = new TEqGrafEx(form);
    eqEx->EqGraf->SetEqData(SampleEq());
    Place(eqEx, 620, 100);
    auto* dynBig = new TDynGraf(form);
    dynBig->Setdtl(false);
    dynBig->SetBounds(0, 0, 291, 110);
    dynBig->SetDynData(TDynGrafAcc{0, 1, 0, 31, 44, 30});
    Place(dynBig, 10, 280);
    auto* eqBig = new TEqGraf(form);
    eqBig->Setdtl(false);
    eqBig->SetBounds(0, 0, 435, 110);
    eqBig->SetEqData(SampleEq());
    Place(eqBig, 320, 280);
    caption(500, 94, "TDynGraf, TDynGrafEx, TEqGrafEx");
    caption(10, 264, "TDynGraf detailed (gate only)");
    caption(320, 264, "TEqGraf detailed (12 bands, both crossovers)");

    board->GetCmpImg(nullptr, nullptr);
    board->Invalidate();
    hvtest::Pump(20);
    QImage shot = hvtest::Grab(form);
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("primitives-gallery.png")));
    // The small controls four times enlarged, to look at single pixels.
    ASSERT_TRUE(shot.copy(0, 0, 240, 180).scaled(960, 720).save(hvtest::BuildFilePath("primitives-gallery-zoom.png")));
    EXPECT_EQ(shot.pixel(2, 2), board->GetDBuf()->Image().pixel(2, 2));
}
