// The option and library frames as they look, open, with fixture data, saved
// under build/ to be looked at (frames-options.png): the bus PRE/POST frame,
// the channel option frame in its MONO/ST and full filter layouts, the
// D-NOTCH status and the EQ and dynamics libraries. The checks are of what a
// picture shows at once: the dark frames with their grey title bars, the
// picked library row.
#include <QImage>

#include <cstring>
#include <vector>

#include "Auxoptionpnl.h"
#include "BoardFixture.h"
#include "Choptionpnl.h"
#include "Dnotchoptionpnl.h"
#include "Librarypnl.h"
#include "OptionFrameSupport.h"
#include "TextFitGrab.h"

using namespace optframetest;

namespace {

// Zero bytes fill the rest of a short name; text beyond eight characters is cut, and a full name
// has no terminator.
void Name(char (&field)[8], const char* text) {
    std::memset(field, 0, sizeof field);
    std::memcpy(field, text, strnlen(text, sizeof field));
}

// Keeps the bit pattern instead of converting the value: a cast would turn 4.5 into 4, while the
// copy lets a reader get 4.5 back.
int32_t FloatBits(float v) {
    int32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

class OptionGalleryTest : public FrameTest {
protected:
    // Expects a frame that is already attached and filled. The slide must end and the pending
    // events be handled before the grab, or the picture could show a frame half open.
    QImage OpenAndGrab(TSlideFrame* f) {
        f->Open();
        TicksUntilIdle(f);
        hvtest::Pump();
        return hvtest::GrabTextsWhole(f, "OptionFramesGalleryTest f");
    }
};

}  // namespace

TEST_F(OptionGalleryTest, TheFramesOpenWithFixtureData) {
    std::vector<QImage> shots;

    // Bits 0, 5, 10 and 15 are set, which mixes both states across the buses. The cast is needed
    // because 0x8421 is above the largest signed 16-bit value.
    hvtest::Dsp470OfCh(3).Assign.AuxPrePost = static_cast<int16_t>(0x8421);
    auto* aux = new TFmAuxOptionPnl(area);
    aux->Attach(area, 10, 10);
    aux->SetCurData(3, GetCurDataHv470());
    shots.push_back(OpenAndGrab(aux));

    hvtest::MakeLinked470(4);
    hvtest::Cur470().ChOptManuSw[5] = 1;
    auto* option = new TFmChOptionPnl(area);
    option->AttachEx(area, 230, 10, TFmChOptionPnl::kRowsMonoSt);
    option->SetCurData(5, GetCurDataHv470());
    shots.push_back(OpenAndGrab(option));

    auto& eq = hvtest::Dsp470OfCh(70).Eq;
    eq.HpfType = 3;
    eq.HpfTypeEx = 2;
    eq.LpfType = 0;
    eq.LpfTypeEx = 1;
    auto* filters = new TFmChOptionPnl(area);
    filters->AttachEx(area, 490, 10, TFmChOptionPnl::kRowsAll);
    filters->SetCurData(70, GetCurDataHv470());
    shots.push_back(OpenAndGrab(filters));

    auto& meter = *GetMeterDataHv470();
    // Each row holds its three numbers in another order than the data: row 0 stores -12 in
    // Value[0], 4.5 in Value[1] and 2500 in Value[2].
    const float notches[4][3] = {{4.5f, 2500.0f, -12.0f}, {0, 0, 0}, {0.8f, 1000.0f, -6.0f}, {10.0f, 125.0f, -3.0f}};
    for (int n = 0; n < 4; ++n) {
        GST_CMN_D_NOTCH_DATA_INFO_HV470& e = meter.DNotchData[2][n];
        // The second notch, whose values are all zero, gets a state of its own, so the picture
        // shows both states.
        e.DNotchState = n == 1 ? 3 : 2;
        e.Value[0] = FloatBits(notches[n][2]);
        e.Value[1] = FloatBits(notches[n][0]);
        e.Value[2] = FloatBits(notches[n][1]);
    }
    auto* dnotch = new TFmDNotchOptionPnl(area);
    dnotch->Attach(area, 750, 10);
    // The first argument is the same index 2 under which the notches were stored above.
    dnotch->SetCurDataHv470(2, &meter, true);
    shots.push_back(OpenAndGrab(dnotch));

    Name(GetLibraryDataHv470()->Entry[0].Name, "VOCAL");
    Name(GetLibraryDataHv470()->Entry[1].Name, "GUITAR");
    Name(GetLibraryDataHv470()->Entry[2].Name, "PIANO-L");
    Name(GetDspLibraryHv470()->Entry[0].Name, "COMP-V");
    std::memcpy(GetDspLibraryHv470()->Entry[1].Name, "LIMIT-12", 8);
    auto* eqLib = new TFmLibraryPnl(area);
    eqLib->SetSimpleMode(3);
    eqLib->Attach(area, 750, 200, 1, 5);
    // Attach picks the first entry, so the row is moved after it and before the grab; row 2 is
    // entry 1, "GUITAR".
    eqLib->CtlGridLib->SetRow(2);
    shots.push_back(OpenAndGrab(eqLib));
    auto* dynLib = new TFmLibraryPnl(area);
    dynLib->SetSimpleMode(3);
    dynLib->Attach(area, 1000, 200, 2, 5);
    shots.push_back(OpenAndGrab(dynLib));

    // The picture is written before the checks below, so it is there to look at even when one of
    // them fails.
    ASSERT_TRUE(hvtest::SideBySide(shots).save(hvtest::BuildFilePath("frames-options.png")));

    // The indexes follow the order of the pushes: 0 PRE/POST, 2 the full filter layout, 3 D-NOTCH,
    // 4 equalizer, 5 dynamics.
    const QImage& prePost = shots[0];
    EXPECT_EQ(prePost.size(), QSize(204, 463));
    EXPECT_EQ(QColor(prePost.pixel(3, 3)), QColor(49, 52, 52)) << "the dark frame";
    EXPECT_EQ(QColor(prePost.pixel(3, 460)), QColor(127, 127, 127)) << "the grey title bar at the bottom";
    EXPECT_EQ(shots[2].height(), 310);
    EXPECT_EQ(shots[3].size(), QSize(420, 120));
    const QImage& lib = shots[4];
    const TRect picked = eqLib->CtlGridLib->CellRect(1, 2);
    // CellRect counts from the grid's corner and the picture from the frame's, hence the added 5.
    EXPECT_EQ(QColor(lib.pixel(5 + picked.Left + 60, 5 + picked.Top + 8)), QColor(128, 128, 128)) << "the picked entry";
    const TRect other = eqLib->CtlGridLib->CellRect(1, 3);
    // Row 3 holds "PIANO-L", so the point is taken far to the right, clear of the letters.
    EXPECT_EQ(QColor(lib.pixel(5 + other.Left + 150, 5 + other.Top + 8)), QColor(Qt::white));
    EXPECT_EQ(eqLib->GetEditName(), "GUITAR");
    const TRect first = dynLib->CtlGridLib->CellRect(1, 1);
    EXPECT_EQ(QColor(shots[5].pixel(5 + first.Left + 150, 5 + first.Top + 8)), QColor(128, 128, 128))
        << "entry 1 is picked when a library opens";
}
