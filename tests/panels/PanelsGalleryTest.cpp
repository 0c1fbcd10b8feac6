// The EQ, gain and dynamics panels at several Types with data, composited on
// a board and saved as build/panels-gallery-a.png to be looked at.
#include <gtest/gtest.h>

#include <QPainter>

#include "BoardFixture.h"
#include "Dynpanel.h"
#include "Eqpanel.h"
#include "Gainpanel.h"
#include "PanelRecords.h"

class PanelsGallery : public hvtest::BoardTest {};

TEST_F(PanelsGallery, TheEqGainAndDynamicsPanelsAreRenderedToAPng) {
    form->SetBounds(0, 0, 1640, 1010);
    board->SetBounds(0, 0, 1640, 1010);
    auto caption = [&](int x, int y, const char* text) { hvtest::GalleryCaption(form, board, x, y, text); };

    // EQ: an input with its high-pass, a 12-band matrix on bands 5-8 with
    // two bands through, and the crossover page of a 4-band channel.
    auto* eq1 = Place(new TEqPanel(form, 3), 5, 16);
    auto r1 = hvtest::EqRecord(0, 0);
    r1.EqBand[0].Q = 4;  // low shelf
    r1.EqBand[0].Gain = 210;
    r1.EqBand[2].Gain = 40;
    eq1->SetChData(12, 0, r1, 0);
    caption(5, 2, "TEqPanel input ch 12, Type 0");
    auto* eq2 = Place(new TEqPanel(form, 3), 445, 16);
    eq2->SetChData(70, 8, hvtest::EqRecord(0, 0x0030), 1);
    caption(445, 2, "TEqPanel ch 70, page 5-8, Type 8, bands 5 and 6 THRU");
    auto* eq3 = Place(new TEqPanel(form, 3), 885, 16);
    auto r3 = hvtest::EqRecord(3, 0);
    r3.HpfTypeEx = 2;  // Linkwitz-Riley -24
    r3.HpfType = 3;
    eq3->SetChData(78, 12, r3, 3);
    caption(885, 2, "TEqPanel ch 78, crossover page, Type 12");

    // Gain: HV470 with +48V, an older pair's two polarity switches.
    auto* g1 = Place(new TGainPanel(form, 3), 1330, 16);
    GST_CMN_IOCTL_IO_INFO io{1, 40, 0, {}};
    g1->SetChData(3, 0, io, 90, 1, 0, GST_CMN_DSPCTL_PEQ_INFO_HV470{40, 1});
    caption(1330, 2, "TGainPanel HV470 Type 0");
    auto* g2 = Place(new TGainPanel(form), 1485, 16);
    g2->SetChData(8, 2, io, 60, 1, 0, GST_CMN_DSPCTL_PEQ_INFO{20, 0});
    caption(1485, 2, "older Type 2 (pair)");

    // Dynamics: the compressor page, the gate page with the gate lamp lit,
    // and a compressor-only channel.
    auto* d1 = Place(new TDynPanel(form, 3), 5, 516);
    d1->SetChData(2, 14, hvtest::DynRecord(1, 1), 0, -12, -10);
    caption(5, 502, "TDynPanel ch 2, Type 14 (COMP page), reduction -12");
    auto* d2 = Place(new TDynPanel(form, 3), 305, 516);
    d2->SetChData(3, 1, hvtest::DynRecord(1, 0), 1, -3, -60);
    caption(305, 502, "Type 1 (GATE page), gate lamp lit");
    auto* d3 = Place(new TDynPanel(form, 3), 605, 516);
    d3->SetChData(40, 16, hvtest::DynRecord(0, 1), 0, -30, 0);
    caption(605, 502, "Type 16 (compressor only)");

    board->GetCmpImg(nullptr, nullptr);
    board->Invalidate();
    hvtest::Pump(20);
    QImage shot = hvtest::Grab(form);
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("panels-gallery-a.png")));
    // Closer: the two gain panels and the dynamics gate page.
    QImage zoom(2 * 600, 2 * 500, QImage::Format_RGB32);
    zoom.fill(Qt::black);
    QPainter p(&zoom);
    p.drawImage(QRect(0, 0, 2 * 310, 2 * 480), shot.copy(1325, 0, 310, 480));
    p.drawImage(QRect(2 * 310, 0, 2 * 290, 2 * 490), shot.copy(305, 505, 290, 490));
    p.end();
    ASSERT_TRUE(zoom.save(hvtest::BuildFilePath("panels-gallery-a-zoom.png")));
    EXPECT_EQ(shot.pixel(2, 600), board->GetDBuf()->Image().pixel(2, 600));
}
