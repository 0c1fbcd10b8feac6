// The patch grids on their pages as they look with fixture data, saved under
// build/ to be looked at (frames-inpatch.png, frames-outpatch.png and, with
// its delay panel open, frames-outpatch-delay.png,
// frames-inspatch.png). The checks are of what a picture shows at once: the
// dark header, a dot in a routed cell, white empty cells.
#include <QImage>

#include "Hv470inputpatchpanel.h"
#include "Hv470insertpatchpanel.h"
#include "Hv470outputpatchpanel.h"
#include "Inpatchpnl.h"
#include "Inspatchpnl.h"
#include "Outpatchpnl.h"
#include "PatchGridSupport.h"
#include "TextFitGrab.h"

using namespace patchtest;

namespace {

class PatchGalleryTest : public PatchGridTest {
protected:
    // The picture of a page, and a point of a cell of its grid in it.
    QImage Shot(TWinControl* page, const char* file) {
        hvtest::Pump();
        QImage shot = hvtest::GrabTextsWhole(page, "PatchGridsGalleryTest page");
        EXPECT_TRUE(shot.save(hvtest::BuildFilePath(file)));
        return shot;
    }
    static QPoint At(TStringGrid* g, int col, int row, int dx = 0, int dy = 0) {
        const TPoint c = CellCentre(g, col, row);
        const TPoint o = g->ClientToScreen(TPoint(0, 0)) - g->Parent()->Parent()->ClientToScreen(TPoint(0, 0));
        return QPoint(o.X + c.X + dx, o.Y + c.Y + dy);
    }
    // Whether any pixel of a cell's middle third is black.
    static bool Dark(const QImage& img, TStringGrid* g, int col, int row) {
        const TRect r = g->CellRect(col, row);
        const QPoint o = At(g, col, row) - QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        for (int y = r.Top + r.Height() / 3; y < r.Bottom - r.Height() / 3; ++y)
            for (int x = r.Left + r.Width() / 3; x < r.Right - r.Width() / 3; ++x)
                if (qGray(img.pixel(o.x() + x, o.y() + y)) < 64) return true;
        return false;
    }
};

TEST_F(PatchGalleryTest, TheInputPatchGrid) {
    auto& patch = hvtest::Cur470().PatchUnit.InputPatch;
    for (int ch = 0; ch < 32; ++ch) patch[ch] = static_cast<BYTE>(ch % 34 + 1);
    for (int b = 0; b < 16; ++b) patch[48 + b] = static_cast<BYTE>(19 + b);
    for (int m = 0; m < 16; ++m) patch[67 + m] = static_cast<BYTE>(m % 3 == 0 ? 0 : 9 + m);
    auto* page = ShowPage<TFmHV470InputPatchPanel>();
    auto* g = page->FrameAs<TFmInPatchPnl>()->GridInputGrp;
    const QImage shot = Shot(page, "frames-inpatch.png");
    EXPECT_EQ(shot.size(), QSize(1568, 676));
    EXPECT_TRUE(Dark(shot, g, 3, 2)) << "INPUT 1 from Analog 1";
    EXPECT_TRUE(Dark(shot, g, 35, 20)) << "BUS 1 from Dante 1";
    EXPECT_FALSE(Dark(shot, g, 4, 2));
    EXPECT_EQ(QColor(shot.pixel(At(g, 4, 2))), QColor(Qt::white));
    EXPECT_EQ(QColor(shot.pixel(At(g, 10, 1, -6, 0))), QColor(72, 76, 82)) << "the header";
    EXPECT_FALSE(Dark(shot, g, 51, 10)) << "MATRIX 1 takes nothing";
}

}  // namespace

namespace {

TEST_F(PatchGalleryTest, TheOutputPatchGrid) {
    auto& u = hvtest::Cur470().PatchUnit;
    for (int n = 0; n < 34; ++n) {
        static const BYTE codes[] = {67, 70, 48, 55, 204, 205, 82, 63, 0};
        u.OutputPatch[n] = codes[n % 9];
        u.ParamPatch[n].Source = n % 3 == 0 ? 1 : 0;
        u.ParamPatch[n].Value = n * 9600;
        u.ParamPatchSel[n] = static_cast<BYTE>(72 + (n % 5) * 4 - 8);
    }
    auto* page = ShowPage<TFmHV470OutputPatchPanel>();
    auto* g = page->FrameAs<TFmOutPatchPnl>()->GridOutputGrp;
    const QImage shot = Shot(page, "frames-outpatch.png");
    EXPECT_EQ(shot.size(), QSize(1568, 604));
    EXPECT_TRUE(Dark(shot, g, 3, 2)) << "output 1 from MATRIX 1";
    EXPECT_TRUE(Dark(shot, g, 37, 2)) << "its delay is on";
    EXPECT_FALSE(Dark(shot, g, 37, 3));
    EXPECT_EQ(QColor(shot.pixel(At(g, 4, 2))), QColor(Qt::white));
    EXPECT_TRUE(Dark(shot, g, 39, 2)) << "a gain text";

    // The delay panel open over output 4's delay cell.
    auto* f = page->FrameAs<TFmOutPatchPnl>();
    ClickCell(g, 38, 5);
    ASSERT_TRUE(f->DelayShown);
    const QImage open = Shot(page, "frames-outpatch-delay.png");
    const TRect cell = g->CellRect(38, 5);
    const QPoint corner = At(g, 38, 5) - QPoint(cell.Width() / 2, cell.Height() / 2);
    EXPECT_NE(QColor(open.pixel(corner + QPoint(40, 40))), QColor(Qt::white)) << "the panel covers the grid";
}

}  // namespace

namespace {

TEST_F(PatchGalleryTest, TheInsertionGrid) {
    const BYTE entries[6][4] = {{4, 3, 18, 1}, {255, 0, 0, 0},  {31, 49, 64, 0},
                                {0, 16, 1, 1}, {12, 0, 0, 255}, {255, 0, 0, 0}};
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k) hvtest::Cur470().PatchUnit.InsPatch[i][k] = entries[i][k];
    auto* page = ShowPage<TFmHV470InsertPatchPanel>();
    auto* g = page->FrameAs<TFmInsPatchPnl>()->CtlGridPtn;
    const QImage shot = Shot(page, "frames-inspatch.png");
    EXPECT_EQ(shot.size(), QSize(1568, 748));
    EXPECT_TRUE(Dark(shot, g, 3, 2)) << "Analog-3";
    EXPECT_EQ(QColor(shot.pixel(At(g, 8, 3))), QColor(Qt::white));
}

}  // namespace
