// The composite controls at typical values, composited on a board and saved
// as build/composites-gallery.png to be looked at (with an enlarged copy).
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "Faderex.h"
#include "Knobeditex.h"
#include "Levelmeter.h"
#include "Levelparse.h"
#include "Leveltable.h"
#include "Mixex.h"
#include "StdCtrls.h"
#include "Switchbtnsmallex.h"

namespace {

constexpr TColor kArc = static_cast<TColor>(0x158FE7);

TKnobEditEx* KnobAt(TComponent* owner, const TPnlTypeIni& row, const char* caption, const char* unit) {
    auto* k = new TKnobEditEx(owner, 0, 3);
    k->SetKnobParam(&row);
    k->SetLabel(caption);
    k->SetUnit(unit);
    return k;
}

}  // namespace

class CompositesGallery : public hvtest::BoardTest {};

TEST_F(CompositesGallery, TheCompositeControlsAreRenderedToAPng) {
    form->SetBounds(0, 0, 900, 360);
    board->SetBounds(0, 0, 900, 360);
    auto caption = [&](int x, int y, const char* text) { hvtest::GalleryCaption(form, board, x, y, text); };

    // Fader strips: HV470 at 0 dB with a signal, at -30 dB with the box open,
    // the active strip's colour, and an older model's stereo strip.
    const TFaderExParam mono3{0, 255, 205, true, kArc, 0.471f, true, false};
    const TFaderExParam stereo{0, 255, 200, true, kArc, 0.471f, false, true};
    auto* f1 = new TFaderEx(form, 3);
    f1->SetFaderExParam(mono3);
    Place(f1, 10, 20);
    f1->SetFaderLevel(205);
    auto* f2 = new TFaderEx(form, 3);
    f2->SetFaderExParam(mono3);
    Place(f2, 60, 20);
    f2->SetFaderLevel(80);
    auto* f3 = new TFaderEx(form, 3);
    f3->SetFaderExParam(mono3);
    Place(f3, 110, 20);
    f3->SetColor(static_cast<TColor>(0x717171));
    f3->SetFaderLevel(255);
    auto* st = new TFaderSTEx(form, 1);
    st->SetFaderExParam(stereo);
    Place(st, 160, 20);
    st->SetFaderLevel(200);
    // One meter cycle, stamped as the views do.
    board->SetTickTime(1000);
    f1->SetLevelMeterPos(-6, 0, 1);
    f2->SetLevelMeterPos(-30, 0, 0);
    f3->SetLevelMeterPos(12, 0, 0);
    st->SetLevelMeterPos(MeterDbToValue(-3), MeterDbToValue(-15), 0);
    caption(10, 4, "TFaderEx 0 dB, -30 (typing), active; TFaderSTEx");

    // Knobs with value text: input gain, EQ gain with the default mark, a delay
    // time and a ratio list.
    const TPnlTypeIni gain{0, 120, 72, -1, 1, 1.0f, 0, TKnobImage::kRed, kArc, kArc, kArc};
    const TPnlTypeIni eq{0, 300, 150, -1, 1, 1.0f, 0, TKnobImage::kBlueL, kArc, kArc, kArc};
    const TPnlTypeIni ratio{0, 30, 0, -1, 1, 3.3f, 0, TKnobImage::kGrayL, kArc, kArc, kArc};
    auto* k1 = KnobAt(form, gain, "GAIN", "dB");
    k1->SetLevelToString(InGainLevelToText);
    k1->SetStringToLevel(InGainTextToLevel);
    Place(k1, 220, 20);
    k1->SetKnobPos(96);
    auto* k2 = KnobAt(form, eq, "EQ GAIN", "dB");
    k2->SetLevelToString(EqGainFineLevelToText);
    k2->SetStringToLevel(EqGainFineTextToLevel);
    Place(k2, 310, 20);
    k2->SetKnobPos(105);
    k2->SetDefVal(true);
    auto* k3 = KnobAt(form, eq, "DELAY", "ms");
    k3->SetLevelToString([](int) { return AnsiString("1000.00"); });
    Place(k3, 400, 20);
    k3->SetKnobPos(200);
    static TStringList ratios;
    for (int r = 0; r < 31; ++r) ratios.Add(UnicodeString(CompRatioLevelToText(r)));
    auto* k4 = new TKnobEditEx(form, 1, 3);
    k4->SetKnobParam(&ratio);
    k4->SetLabel("RATIO");
    k4->SetComboItems(&ratios);
    k4->SetLevelToString(CompRatioLevelToText);
    Place(k4, 490, 20);
    k4->SetKnobPos(12);
    caption(220, 4, "TKnobEditEx: gain, EQ gain (default mark), delay, ratio (list form)");

    // A column of send rows: HV470 level, older level switched off, a pan row.
    const TPnlTypeIni level3{0, 255, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};
    const TPnlTypeIni level1{0, 300, 0, 240, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};
    const TPnlTypeIni pan{0, 32, 16, -1, 1, 3.3f, 0, TKnobImage::kGraySmall, kArc, kArc, kArc};
    auto* m1 = new TMixEx(form, 0, 3);
    m1->SetKnobParam(&level3, 0);
    m1->SetLabel("BUS 1");
    Place(m1, 220, 150);
    m1->SetKnobPos(205);
    auto* m2 = new TMixEx(form, 1, 1);
    m2->SetKnobParam(&level1, 0);
    m2->SetLabel("BUS 2");
    Place(m2, 220, 190);
    m2->SetKnobPos(SendLevelToKnobPos(63));
    m2->SetBtnState(false);
    auto* m3 = new TMixEx(form, 2, 3);
    m3->SetKnobParam(&pan, 1);
    m3->SetLabel("BUS 3");
    m3->SetEven(false);
    Place(m3, 220, 230);
    m3->SetKnobPos(24);
    auto* m4 = new TMixEx(form, 3, 3);
    m4->SetKnobParam(&level3, 0);
    m4->SetLabel("BUS 4");
    Place(m4, 220, 270);
    m4->SetKnobPos(1);
    caption(220, 134, "TMixEx: HV470 0 dB, older -22 dB off, pan R8, HV470 -117");

    // Labelled small switches: the delay switch with its bar, and switched off.
    const TDataBarAcc bar{0, 0, 46, 25, 0, 100, 0, -1, 0, static_cast<TColor>(0x277FFF), static_cast<TColor>(0x277FFF)};
    for (int i = 0; i < 2; ++i) {
        auto* sw = new TSwitchBtnSmallEx(form, 3);
        sw->SetParam(bar);
        sw->SetLabel("DLY");
        Place(sw, 500 + 60 * i, 150);
        sw->SetPosition(40 + 35 * i);
        sw->SetBtnState(i == 0);
    }
    caption(500, 134, "TSwitchBtnSmallEx on, off");

    board->GetCmpImg(nullptr, nullptr);
    board->Invalidate();
    // The typing look: the box open over the value of the second strip.
    hvtest::MouseDoubleClick(f2->ValueLabel(), 20, 8);
    f2->EditBox()->SelectAll();
    hvtest::TypeText(form, "-6");
    hvtest::Pump(20);
    QImage shot = hvtest::Grab(form);
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("composites-gallery.png")));
    ASSERT_TRUE(shot.copy(0, 0, 300, 200).scaled(1200, 800).save(hvtest::BuildFilePath("composites-gallery-zoom.png")));
    // The screen shows the board's image where no live box lies above it.
    EXPECT_EQ(shot.pixel(2, 2), board->GetDBuf()->Image().pixel(2, 2));
    EXPECT_EQ(shot.pixel(240 + 7, 150 + 2), board->GetDBuf()->Image().pixel(240 + 7, 150 + 2));
}
