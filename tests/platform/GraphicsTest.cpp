// Drawing rules of the canvas that the controls' pixel arithmetic relies on.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "DeviceContext.h"
#include "Graphics.h"
#include "Windows.h"

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

// A white bitmap of the given size.
std::unique_ptr<TBitmap> White(int w, int h) {
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas()->Brush()->SetColor(clWhite);
    b->Canvas()->FillRect(Rect(0, 0, w, h));
    return b;
}

QRgb Px(TBitmap& b, int x, int y) { return b.Image().pixel(x, y); }

// Draws into a white 20 x 16 bitmap with a navy line along its bottom, on
// its own canvas or through a context inside it (a graphic control painted in
// its parent's picture: origin (3, 2), a 10 x 9 clip), with the bitmap's
// painter open before the draw or not, and expects the pixels `expect` gives
// with a painter set to the same origin and clip.
void ExpectThePaintersPixels(bool inside, bool painterOpen, const std::function<void(TCanvas*)>& draw,
                             const std::function<void(QPainter&)>& expect, const std::string& what) {
    auto dst = White(20, 16);
    const auto line = [&] {
        dst->Canvas()->Pen()->SetColor(clNavy);
        dst->Canvas()->MoveTo(0, 15);
        dst->Canvas()->LineTo(20, 15);
    };
    line();
    const QPoint origin = inside ? QPoint(3, 2) : QPoint(0, 0);
    const QRect clip = inside ? QRect(3, 2, 10, 9) : QRect(0, 0, 20, 16);
    QImage expected = dst->Image().copy();
    {
        QPainter p(&expected);
        p.setClipRect(clip);
        p.translate(origin);
        expect(p);
    }
    if (painterOpen) line();  // the same pixels again, with the painter left open
    TDeviceContext sub(dst->Canvas()->Handle(), origin, clip.size());
    TCanvas own;
    own.SetHandle(&sub);
    draw(inside ? &own : dst->Canvas());
    sub.Release();
    EXPECT_EQ(dst->Image(), expected) << what << " inside " << inside << " painter " << painterOpen;
}

}  // namespace

TEST(Canvas, FillRectAndRectangleLeaveOutRightAndBottomEdges) {
    auto b = White(10, 10);
    TCanvas* c = b->Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(Rect(2, 2, 5, 6));
    EXPECT_EQ(Px(*b, 2, 2), kBlack);
    EXPECT_EQ(Px(*b, 4, 5), kBlack);
    EXPECT_EQ(Px(*b, 5, 5), kWhite);
    EXPECT_EQ(Px(*b, 4, 6), kWhite);

    auto r = White(10, 10);
    r->Canvas()->Pen()->SetColor(clRed);
    r->Canvas()->Brush()->SetColor(clBlue);
    r->Canvas()->Rectangle(1, 1, 6, 5);
    EXPECT_EQ(Px(*r, 1, 1), qRgb(255, 0, 0));  // outline
    EXPECT_EQ(Px(*r, 5, 4), qRgb(255, 0, 0));  // last outline pixel is right - 1, bottom - 1
    EXPECT_EQ(Px(*r, 6, 4), kWhite);
    EXPECT_EQ(Px(*r, 5, 5), kWhite);
    EXPECT_EQ(Px(*r, 3, 2), qRgb(0, 0, 255));  // inside: the brush

    // Without a pen the fill stops one pixel earlier.
    auto n = White(10, 10);
    n->Canvas()->Pen()->SetStyle(psClear);
    n->Canvas()->Brush()->SetColor(clBlack);
    n->Canvas()->Rectangle(0, 0, 4, 4);
    EXPECT_EQ(Px(*n, 2, 2), kBlack);
    EXPECT_EQ(Px(*n, 3, 3), kWhite);
}

TEST(Canvas, LineToLeavesOutItsEndPointInEveryDirection) {
    struct Case {
        TPoint from, to;
        TPoint lastDrawn;
    } cases[] = {
        {{1, 5}, {8, 5}, {7, 5}},  // right
        {{8, 6}, {1, 6}, {2, 6}},  // left
        {{3, 1}, {3, 8}, {3, 7}},  // down
        {{4, 8}, {4, 1}, {4, 2}},  // up
        {{0, 0}, {6, 6}, {5, 5}},  // diagonal
        {{9, 9}, {3, 3}, {4, 4}},  // diagonal back
    };
    for (const Case& k : cases) {
        auto b = White(10, 10);
        TCanvas* c = b->Canvas();
        c->MoveTo(k.from.X, k.from.Y);
        c->LineTo(k.to.X, k.to.Y);
        EXPECT_EQ(Px(*b, k.from.X, k.from.Y), kBlack) << k.from.X << "," << k.from.Y;
        EXPECT_EQ(Px(*b, k.lastDrawn.X, k.lastDrawn.Y), kBlack);
        EXPECT_EQ(Px(*b, k.to.X, k.to.Y), kWhite) << "end point " << k.to.X << "," << k.to.Y;
        EXPECT_EQ(c->PenPos(), k.to);
    }
}

TEST(Canvas, PieRunsCounterClockwiseAndCoincidentRadialsFillTheEllipse) {
    auto b = White(40, 40);
    TCanvas* c = b->Canvas();
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlack);
    // From the radial to the right round to the radial to the top: the upper right quarter.
    c->Pie(0, 0, 40, 40, 40, 20, 20, 0);
    EXPECT_EQ(Px(*b, 30, 10), kBlack);
    EXPECT_EQ(Px(*b, 10, 10), kWhite);
    EXPECT_EQ(Px(*b, 10, 30), kWhite);
    EXPECT_EQ(Px(*b, 30, 30), kWhite);

    // Swapping the radials takes the other three quarters.
    auto o = White(40, 40);
    o->Canvas()->Brush()->SetColor(clBlack);
    o->Canvas()->Pie(0, 0, 40, 40, 20, 0, 40, 20);
    EXPECT_EQ(Px(*o, 30, 10), kWhite);
    EXPECT_EQ(Px(*o, 10, 10), kBlack);
    EXPECT_EQ(Px(*o, 30, 30), kBlack);

    auto full = White(40, 40);
    full->Canvas()->Brush()->SetColor(clBlack);
    full->Canvas()->Pie(0, 0, 40, 40, 40, 20, 40, 20);
    for (TPoint p : {TPoint(30, 10), TPoint(10, 10), TPoint(10, 30), TPoint(30, 30)})
        EXPECT_EQ(Px(*full, p.X, p.Y), kBlack) << p.X << "," << p.Y;
    EXPECT_EQ(Px(*full, 1, 1), kWhite);  // outside the ellipse
}

TEST(Canvas, FocusRectInvertsSoThatASecondOneRestores) {
    auto b = White(12, 12);
    b->Canvas()->Brush()->SetColor(clRed);
    b->Canvas()->FillRect(Rect(0, 0, 6, 12));
    QImage before = b->Image().copy();
    b->Canvas()->DrawFocusRect(Rect(2, 2, 10, 10));
    QImage once = b->Image().copy();
    EXPECT_NE(once, before);
    EXPECT_EQ(once.pixel(2, 2), qRgb(0, 255, 255));   // red inverted
    EXPECT_EQ(once.pixel(8, 2), kBlack);              // white inverted
    EXPECT_EQ(once.pixel(5, 5), before.pixel(5, 5));  // inside untouched
    b->Canvas()->DrawFocusRect(Rect(2, 2, 10, 10));
    EXPECT_EQ(b->Image(), before);
}

TEST(Canvas, TransparentDrawSkipsExactlyTheKeyColour) {
    TBitmap src(3, 1);
    src.Canvas()->Pixels[0][0] = static_cast<TColor>(RGB(255, 0, 0));
    src.Canvas()->Pixels[1][0] = static_cast<TColor>(RGB(254, 0, 0));
    src.Canvas()->Pixels[2][0] = static_cast<TColor>(RGB(255, 0, 1));
    src.SetTransparent(true);
    src.SetTransparentColor(clRed);
    auto dst = White(3, 1);
    dst->Canvas()->Draw(0, 0, &src);
    EXPECT_EQ(Px(*dst, 0, 0), kWhite);
    EXPECT_EQ(Px(*dst, 1, 0), qRgb(254, 0, 0));
    EXPECT_EQ(Px(*dst, 2, 0), qRgb(255, 0, 1));

    // Automatic mode takes the bottom-left pixel as the key.
    TBitmap autoKey(2, 2);
    autoKey.Canvas()->Brush()->SetColor(clLime);
    autoKey.Canvas()->FillRect(Rect(0, 0, 2, 2));
    autoKey.Canvas()->Pixels[1][0] = clBlue;
    autoKey.SetTransparent(true);
    EXPECT_EQ(autoKey.TransparentColor(), clLime);
    auto d2 = White(2, 2);
    d2->Canvas()->Draw(0, 0, &autoKey);
    EXPECT_EQ(Px(*d2, 0, 1), kWhite);
    EXPECT_EQ(Px(*d2, 1, 0), qRgb(0, 0, 255));
}

TEST(Canvas, TextOutFillsTheTextCellOnlyWithASolidBrush) {
    auto b = White(120, 40);
    TCanvas* c = b->Canvas();
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(10);
    c->Font()->SetColor(clBlack);
    c->Brush()->SetColor(clYellow);
    TSize size = c->TextExtent("W");
    c->TextOut(5, 5, "W");
    EXPECT_EQ(Px(*b, 5, 5), qRgb(255, 255, 0));                              // cell corner
    EXPECT_EQ(Px(*b, 5 + size.cx - 1, 5 + size.cy - 1), qRgb(255, 255, 0));  // far corner
    EXPECT_EQ(Px(*b, 5 + size.cx, 5), kWhite);
    EXPECT_EQ(Px(*b, 5, 5 + size.cy), kWhite);
    EXPECT_EQ(c->PenPos(), TPoint(5 + size.cx, 5));

    c->Brush()->SetStyle(bsClear);
    c->TextOut(60, 5, "W");
    EXPECT_EQ(Px(*b, 60, 5), kWhite);
    int dark = 0;
    for (int y = 5; y < 5 + size.cy; ++y)
        for (int x = 60; x < 60 + size.cx; ++x) dark += qGray(Px(*b, x, y)) < 100;
    EXPECT_GT(dark, 10);
}

// Texts are measured and drawn through caches keyed by text and font: the
// same text in fonts of one size that differ in weight, slant or underline
// takes each font's own width and picture, in whatever order they come.
TEST(Canvas, TheSameTextInFontsOfOneSizeKeepsEachFontsWidthAndPicture) {
    const struct {
        const char* name;
        TFontStyles style;
    } fonts[] = {{"regular", TFontStyles()},
                 {"bold", TFontStyles() << fsBold},
                 {"italic", TFontStyles() << fsItalic},
                 {"underlined", TFontStyles() << fsUnderline}};
    const UnicodeString text = "WWmmii";
    std::vector<QImage> pictures;
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(fonts); ++i) {
            SCOPED_TRACE(fonts[i].name);
            auto b = White(120, 30);
            TCanvas* c = b->Canvas();
            c->Font()->SetName("Tahoma");
            c->Font()->SetSize(12);
            c->Font()->SetStyle(fonts[i].style);
            c->Font()->SetColor(clBlack);
            c->Brush()->SetStyle(bsClear);
            const QFontMetrics fm(c->Font()->Q());
            EXPECT_EQ(c->TextExtent(text), TSize(fm.horizontalAdvance(text.Q()), fm.height()));
            c->TextOut(2, 2, text);
            const QImage picture = b->Image().copy();
            if (round == 0) pictures.push_back(picture);
            else EXPECT_EQ(picture, pictures[i]) << "drawn again from the cache";
        }
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j)
            EXPECT_NE(pictures[i], pictures[j]) << fonts[i].name << " and " << fonts[j].name;
}

// The text alignment of a canvas's context places the text cell against the
// point given (x the centre or the right end, y the bottom or the baseline);
// a text in a box is centred on x there and stays clipped to the box.
TEST(Canvas, TextAlignmentPlacesTheTextAgainstItsPoint) {
    auto b = White(120, 60);
    TCanvas* c = b->Canvas();
    c->Font()->SetName("Tahoma");
    c->Font()->SetSize(10);
    c->Font()->SetColor(clBlack);
    c->Brush()->SetColor(clYellow);
    const TSize size = c->TextExtent("WW");
    const int ascent = QFontMetrics(c->Font()->Q()).ascent();
    struct Case {
        UINT align;
        int left, top;  // of the text cell, for the point (60, 30)
    };
    const Case cases[] = {
        {TA_LEFT | TA_TOP, 60, 30},
        {TA_CENTER | TA_TOP, 60 - size.cx / 2, 30},
        {TA_RIGHT | TA_TOP, 60 - size.cx, 30},
        {TA_LEFT | TA_BOTTOM, 60, 30 - size.cy},
        {TA_CENTER | TA_BASELINE, 60 - size.cx / 2, 30 - ascent},
    };
    constexpr QRgb kYellow = 0xFFFFFF00;
    for (const Case& k : cases) {
        c->Brush()->SetColor(clWhite);
        c->FillRect(Rect(0, 0, 120, 60));
        c->Brush()->SetColor(clYellow);
        SetTextAlign(c->Handle(), k.align);
        c->TextOut(60, 30, "WW");
        EXPECT_EQ(Px(*b, k.left, k.top), kYellow) << k.align;
        EXPECT_EQ(Px(*b, k.left + size.cx - 1, k.top + size.cy - 1), kYellow) << k.align;
        EXPECT_EQ(Px(*b, k.left - 1, k.top), kWhite) << k.align;
        EXPECT_EQ(Px(*b, k.left, k.top - 1), kWhite) << k.align;
        EXPECT_EQ(c->PenPos(), TPoint(60 + size.cx, 30)) << k.align;
    }
    EXPECT_EQ(GetTextAlign(c->Handle()), TA_CENTER | TA_BASELINE);
    EXPECT_EQ(SetTextAlign(c->Handle(), TA_CENTER), TA_CENTER | TA_BASELINE);

    // In a box: centred on x, the box filled, the text clipped to it.
    c->Brush()->SetColor(clWhite);
    c->FillRect(Rect(0, 0, 120, 60));
    c->Brush()->SetColor(clSilver);
    c->TextRect(Rect(10, 10, 100, 30), 55, 12, "WW");
    int first = -1, last = -1;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 60; ++y)
            if (qGray(Px(*b, x, y)) < 100) {
                if (first < 0) first = x;
                last = x;
            }
    ASSERT_GE(first, 0);
    EXPECT_GE(first, 55 - size.cx / 2);
    EXPECT_LT(first, 55);
    EXPECT_GT(last, 55);
    EXPECT_LT(last, 55 - size.cx / 2 + size.cx);
    EXPECT_EQ(Px(*b, 10, 10), qRgb(192, 192, 192));
    EXPECT_EQ(Px(*b, 9, 10), kWhite);
    SetTextAlign(c->Handle(), TA_LEFT | TA_TOP);
    EXPECT_EQ(GetTextAlign(nullptr), GDI_ERROR);
}

TEST(Bitmap, ResizeKeepsThePixelsThatStayAndFillsNewOnesWithTheBrush) {
    TBitmap b(4, 4);
    b.Canvas()->Brush()->SetColor(clNavy);
    b.Canvas()->FillRect(Rect(0, 0, 4, 4));
    b.Canvas()->Brush()->SetColor(clWhite);
    b.SetSize(6, 3);
    EXPECT_EQ(b.Width(), 6);
    EXPECT_EQ(b.Height(), 3);
    EXPECT_EQ(Px(b, 3, 2), qRgb(0, 0, 128));
    EXPECT_EQ(Px(b, 4, 0), kWhite);
    b.SetWidth(0);
    EXPECT_TRUE(b.Empty());
}

TEST(Bitmap, ANewBitmapHasItsColourHoweverItIsFirstDrawnOrRead) {
    // A bitmap made at a size has every pixel in the brush colour it was
    // made with, whatever first draws into it or reads it: each use reads
    // (or leaves) the pixel at (7, 5), which nothing draws. Each case makes
    // its bitmap in a colour of its own (a bitmap freed before may leave
    // its pixels in the memory the next one gets).
    QRgb made = 0;
    const QRgb red = qRgb(255, 0, 0);
    const auto rgb = [](TColor c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); };
    auto filled = [](TColor colour) {
        auto b = std::make_unique<TBitmap>(8, 6);
        b->Canvas()->Brush()->SetColor(colour);
        b->Canvas()->FillRect(Rect(0, 0, 8, 6));
        return b;
    };
    struct Case {
        const char* use;
        std::function<QRgb(TBitmap&)> run;
        QRgb expected;
    };
    const Case cases[] = {
        {"read whole", [](TBitmap& b) { return b.Image().pixel(7, 5); }, 0},
        {"read a pixel", [&](TBitmap& b) { return rgb(b.Canvas()->Pixels[7][5]); }, 0},
        {"read a row", [](TBitmap& b) { return static_cast<QRgb*>(b.ScanLine(5))[7]; }, 0},
        {"its transparent colour", [&](TBitmap& b) { return rgb(b.TransparentColor()); }, 0},
        {"part filled",
         [](TBitmap& b) {
             b.Canvas()->Brush()->SetColor(clRed);
             b.Canvas()->FillRect(Rect(0, 0, 4, 4));
             EXPECT_EQ(b.Image().pixel(3, 3), qRgb(255, 0, 0));
             return b.Image().pixel(7, 5);
         },
         0},
        {"all filled",
         [](TBitmap& b) {
             b.Canvas()->Brush()->SetColor(clRed);
             b.Canvas()->FillRect(Rect(-1, -1, 9, 7));
             return b.Image().pixel(7, 5);
         },
         red},
        {"filled all of a control's part",
         [](TBitmap& b) {
             TDeviceContext sub(b.Canvas()->Handle(), QPoint(1, 1), QSize(6, 4));
             TCanvas c;
             c.SetHandle(&sub);
             c.Brush()->SetColor(clRed);
             c.FillRect(Rect(-1, -1, 7, 5));
             sub.Release();
             return b.Image().pixel(7, 5);
         },
         0},
        {"a line drawn",
         [](TBitmap& b) {
             b.Canvas()->MoveTo(0, 0);
             b.Canvas()->LineTo(8, 0);
             return b.Image().pixel(7, 5);
         },
         0},
        {"a part copied in",
         [&](TBitmap& b) {
             auto from = filled(clRed);
             b.Canvas()->CopyRect(Rect(0, 0, 2, 2), from->Canvas(), Rect(0, 0, 2, 2));
             return b.Image().pixel(7, 5);
         },
         0},
        {"drawn into another",
         [&](TBitmap& b) {
             auto into = filled(clRed);
             into->Canvas()->Draw(0, 0, &b);
             return into->Image().pixel(7, 5);
         },
         0},
        {"copied into another",
         [&](TBitmap& b) {
             auto into = filled(clRed);
             into->Canvas()->CopyRect(Rect(0, 0, 8, 6), b.Canvas(), Rect(0, 0, 8, 6));
             return into->Image().pixel(7, 5);
         },
         0},
        {"stretched into another",
         [&](TBitmap& b) {
             auto into = filled(clRed);
             into->Canvas()->StretchDraw(Rect(0, 0, 4, 3), &b);
             return into->Image().pixel(3, 2);
         },
         0},
        {"assigned to another",
         [](TBitmap& b) {
             TBitmap other;
             other.Assign(&b);
             return other.Image().pixel(7, 5);
         },
         0},
        {"made larger",
         [](TBitmap& b) {
             b.Canvas()->Brush()->SetColor(clRed);
             b.SetSize(10, 8);
             return b.Image().pixel(7, 5);
         },
         0},
        {"made one bit",
         [](TBitmap& b) {
             b.SetPixelFormat(pf1bit);
             return b.Image().pixel(7, 5);
         },
         kWhite},
    };
    // Expected: the colour made with, unless given.
    int shade = 255;
    for (const Case& c : cases) {
        made = qRgb(0, shade, 255);
        shade -= 5;
        TBitmap b;
        b.Canvas()->Brush()->SetColor(static_cast<TColor>(RGB(qRed(made), qGreen(made), qBlue(made))));
        b.SetSize(8, 6);
        EXPECT_EQ(c.run(b), c.expected ? c.expected : made) << c.use;
    }
}

TEST(Bitmap, FloodFillSurfaceFillsTheConnectedAreaOfOneColour) {
    auto b = White(10, 10);
    TCanvas* c = b->Canvas();
    c->Brush()->SetColor(clBlack);
    c->FillRect(Rect(5, 0, 6, 10));  // a wall
    c->Brush()->SetColor(clRed);
    c->FloodFill(0, 0, clWhite, fsSurface);
    EXPECT_EQ(Px(*b, 4, 9), qRgb(255, 0, 0));
    EXPECT_EQ(Px(*b, 6, 0), kWhite);  // beyond the wall
    EXPECT_EQ(Px(*b, 5, 5), kBlack);
    // A start pixel of another colour changes nothing.
    QImage before = b->Image().copy();
    c->Brush()->SetColor(clBlue);
    c->FloodFill(5, 5, clWhite, fsSurface);
    EXPECT_EQ(b->Image(), before);
}

TEST(Colors, ClassLibraryLayoutAndSystemColours) {
    COLORREF c = ColorToRGB(0x158FE7);
    EXPECT_EQ(GetRValue(c), 231);
    EXPECT_EQ(GetGValue(c), 143);
    EXPECT_EQ(GetBValue(c), 21);
    EXPECT_EQ(ToQColor(clRed).rgb(), qRgb(255, 0, 0));
    EXPECT_EQ(ToQColor(clBtnFace).rgb(), qRgb(240, 240, 240));
    EXPECT_EQ(ToQColor(cl3DLight).rgb(), qRgb(227, 227, 227));
    EXPECT_EQ(ToQColor(clGrayText).rgb(), qRgb(109, 109, 109));
    EXPECT_EQ(ToQColor(clMedGray).rgb(), qRgb(160, 160, 164));
}

TEST(Fonts, PointSizesArePixelsAt96Dpi) {
    TFont f;
    f.SetSize(8);
    EXPECT_EQ(f.Height(), -11);
    f.SetSize(10);
    EXPECT_EQ(f.Height(), -13);
    EXPECT_EQ(f.Q().pixelSize(), 13);
    f.SetHeight(-16);
    EXPECT_EQ(f.Size(), 12);
    f.SetStyle(TFontStyles{fsBold});
    EXPECT_TRUE(f.Q().bold());
    // The layouts are measured in a face with Tahoma's metrics.
    EXPECT_EQ(QFontInfo(TFont().Q()).family(), "Tahoma");
}

TEST(Canvas, CopyRectCopiesAndStretchesFromAnotherBitmap) {
    TBitmap src(2, 2);
    src.Canvas()->Pixels[0][0] = clRed;
    src.Canvas()->Pixels[1][0] = clLime;
    src.Canvas()->Pixels[0][1] = clBlue;
    src.Canvas()->Pixels[1][1] = clWhite;
    auto dst = White(8, 8);
    dst->Canvas()->CopyRect(Rect(1, 1, 3, 3), src.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(Px(*dst, 1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(Px(*dst, 2, 2), kWhite);
    dst->Canvas()->CopyRect(Rect(4, 4, 8, 8), src.Canvas(), Rect(0, 0, 2, 2));
    EXPECT_EQ(Px(*dst, 5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(Px(*dst, 7, 4), qRgb(0, 255, 0));
    EXPECT_EQ(Px(*dst, 4, 7), qRgb(0, 0, 255));
}

TEST(Canvas, PlainCopiesBetweenBitmapsGiveThePaintersPixelsWhereverTheyLand) {
    // A source of distinct pixels, copied whole or in part to places inside,
    // across every edge of and outside a destination, and also stretched;
    // the pixels must be those a painter copying the same rectangles gives.
    TBitmap src(12, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x) src.Canvas()->Pixels[x][y] = static_cast<TColor>(RGB(20 * x, 25 * y, 7 * x + y));
    struct Case {
        TRect dest, from;
    };
    const Case cases[] = {
        {Rect(3, 2, 15, 11), Rect(0, 0, 12, 9)},    // whole, inside
        {Rect(-4, -3, 8, 6), Rect(0, 0, 12, 9)},    // over the left and top edges
        {Rect(14, 12, 26, 21), Rect(0, 0, 12, 9)},  // over the right and bottom edges
        {Rect(30, 30, 42, 39), Rect(0, 0, 12, 9)},  // wholly outside
        {Rect(5, 5, 9, 8), Rect(6, 4, 10, 7)},      // a part
        {Rect(0, 0, 4, 3), Rect(10, 7, 14, 10)},    // a part reaching out of the source
        {Rect(1, 1, 19, 10), Rect(2, 2, 11, 5)},    // stretched
    };
    for (const Case& c : cases) {
        auto dst = White(20, 16);
        // A line leaves the bitmap's painter open (a solid fill makes none).
        const auto line = [&](int y) {
            dst->Canvas()->Pen()->SetColor(clNavy);
            dst->Canvas()->MoveTo(0, y);
            dst->Canvas()->LineTo(20, y);
        };
        line(0);
        QImage expected = dst->Image().copy();
        {
            QPainter p(&expected);
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(QRect(c.dest.Left, c.dest.Top, c.dest.Width(), c.dest.Height()), src.Image(),
                        QRect(c.from.Left, c.from.Top, c.from.Width(), c.from.Height()));
        }
        line(0);
        dst->Canvas()->CopyRect(c.dest, src.Canvas(), c.from);
        EXPECT_EQ(dst->Image(), expected) << c.dest.Left << "," << c.dest.Top;
        // Drawing with the painter after the copy keeps the copied pixels.
        line(15);
        EXPECT_EQ(dst->Image().copy(0, 0, 20, 15), expected.copy(0, 0, 20, 15));
        EXPECT_EQ(Px(*dst, 7, 15), qRgb(0, 0, 128));
    }
    // Draw places the whole bitmap the same way.
    auto dst = White(20, 16);
    dst->Canvas()->Draw(-2, 10, &src);
    EXPECT_EQ(Px(*dst, 0, 10), src.Image().pixel(2, 0));
    EXPECT_EQ(Px(*dst, 9, 15), src.Image().pixel(11, 5));
    EXPECT_EQ(Px(*dst, 10, 10), kWhite);
}

TEST(Canvas, FillsGiveThePaintersPixelsInsideTheClipWhereverTheyLand) {
    // Solid and patterned fills inside, across every edge of and outside a
    // bitmap, straight on its canvas and through a context inside it (a
    // graphic control painted in its parent's picture: its own origin and
    // clip), each with the bitmap's painter open before or not: the pixels
    // must be those a painter filling the same rectangle through the same
    // origin and clip gives.
    const TRect rects[] = {Rect(2, 3, 9, 7),     Rect(-3, -2, 5, 4), Rect(14, 10, 25, 20),
                           Rect(30, 30, 40, 40), Rect(6, 5, 7, 6),   Rect(-5, -5, 30, 30)};
    for (const TRect& r : rects)
        for (TBrushStyle style : {bsSolid, bsCross})
            for (bool inside : {false, true})
                for (bool painterOpen : {false, true})
                    ExpectThePaintersPixels(
                        inside, painterOpen,
                        [&](TCanvas* c) {
                            c->Brush()->SetColor(clGreen);
                            c->Brush()->SetStyle(style);
                            c->FillRect(r);
                        },
                        [&](QPainter& p) {
                            p.fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()),
                                       style == bsSolid ? QBrush(QColor(0, 128, 0))
                                                        : QBrush(QColor(0, 128, 0), Qt::CrossPattern));
                        },
                        std::to_string(r.Left) + "," + std::to_string(r.Top) + " style " +
                            std::to_string(static_cast<int>(style)));
}

TEST(Canvas, RectanglesGiveThePaintersPixelsInsideTheClipWhereverTheyLand) {
    // A one-pixel outline with a solid fill, with none, and with a pattern,
    // at places inside, across every edge of and outside a bitmap, of one
    // and two pixels wide or high, given corner to corner either way round:
    // the pixels must be those a painter gives filling the rectangle and
    // then its four edges (the last pixels at right - 1 and bottom - 1).
    const TRect rects[] = {Rect(2, 3, 9, 7),     Rect(-3, -2, 5, 4), Rect(14, 10, 25, 20),
                           Rect(30, 30, 40, 40), Rect(6, 5, 7, 9),   Rect(4, 5, 10, 6),
                           Rect(4, 5, 10, 7),    Rect(9, 7, 2, 3),   Rect(-5, -5, 30, 30)};
    for (const TRect& given : rects)
        for (TBrushStyle style : {bsSolid, bsClear, bsCross})
            for (bool inside : {false, true})
                for (bool painterOpen : {false, true})
                    ExpectThePaintersPixels(
                        inside, painterOpen,
                        [&](TCanvas* c) {
                            c->Pen()->SetColor(clRed);
                            c->Brush()->SetColor(clGreen);
                            c->Brush()->SetStyle(style);
                            c->Rectangle(given);
                        },
                        [&](QPainter& p) {
                            const int l = std::min(given.Left, given.Right), r = std::max(given.Left, given.Right);
                            const int t = std::min(given.Top, given.Bottom), b = std::max(given.Top, given.Bottom);
                            const int w = r - l, h = b - t;
                            const QColor green(0, 128, 0), red(255, 0, 0);
                            if (style == bsSolid) p.fillRect(QRect(l, t, w, h), green);
                            if (style == bsCross) p.fillRect(QRect(l, t, w, h), QBrush(green, Qt::CrossPattern));
                            p.fillRect(QRect(l, t, w, 1), red);
                            if (h > 1) p.fillRect(QRect(l, b - 1, w, 1), red);
                            if (h > 2) {
                                p.fillRect(QRect(l, t + 1, 1, h - 2), red);
                                if (w > 1) p.fillRect(QRect(r - 1, t + 1, 1, h - 2), red);
                            }
                        },
                        std::to_string(given.Left) + "," + std::to_string(given.Top) + " style " +
                            std::to_string(static_cast<int>(style)));
}

TEST(Canvas, APlainRectangleOnABitmapOpensNoPainter) {
    // A fader's data bar is two such rectangles on every move of its level:
    // they are set as pixels, as a solid fill is, not through a painter.
    auto b = White(12, 12);
    TCanvas* c = b->Canvas();
    ASSERT_EQ(c->Handle()->painter, nullptr) << "a solid fill opened a painter";
    c->Pen()->SetColor(clBlack);
    c->Brush()->SetColor(clBlue);
    c->Rectangle(1, 1, 8, 10);
    c->Brush()->SetStyle(bsClear);
    c->Rectangle(3, 3, 6, 6);
    EXPECT_EQ(c->Handle()->painter, nullptr);
    EXPECT_EQ(Px(*b, 1, 9), kBlack);
    EXPECT_EQ(Px(*b, 2, 2), qRgb(0, 0, 255));
    EXPECT_EQ(Px(*b, 4, 4), qRgb(0, 0, 255));
    EXPECT_EQ(Px(*b, 5, 5), kBlack);
}

TEST(Canvas, TransparentDrawIntoABitmapGivesThePaintersPixels) {
    // A colour-keyed picture drawn into a bitmap at places inside, across the
    // edges and outside, straight or through a context with its own origin
    // and clip, with the bitmap's painter open before or not: the pixels must
    // be those of a painter drawing the picture with the key colour made
    // see-through.
    TBitmap src(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            src.Canvas()->Pixels[x][y] = (x + y) % 3 == 0 ? clRed : static_cast<TColor>(RGB(20 * x, 40 * y, 200));
    src.Canvas()->Pixels[6][4] = static_cast<TColor>(RGB(254, 0, 0));  // near the key is drawn
    src.SetTransparent(true);
    src.SetTransparentColor(clRed);
    QImage masked = src.Image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < masked.height(); ++y)
        for (int x = 0; x < masked.width(); ++x)
            if ((masked.pixel(x, y) & 0xFFFFFF) == 0xFF0000) masked.setPixel(x, y, 0);
    const QPoint places[] = {{2, 3}, {-3, -2}, {16, 13}, {30, 30}, {0, 0}};
    for (const QPoint& at : places)
        for (bool inside : {false, true})
            for (bool painterOpen : {false, true})
                ExpectThePaintersPixels(
                    inside, painterOpen, [&](TCanvas* c) { c->Draw(at.x(), at.y(), &src); },
                    [&](QPainter& p) { p.drawImage(at, masked); },
                    std::to_string(at.x()) + "," + std::to_string(at.y()));
    // A bitmap drawn into itself, keyed, is left to the painter and still
    // skips the key colour.
    TBitmap self(4, 1);
    self.Canvas()->Pixels[0][0] = clRed;
    self.Canvas()->Pixels[1][0] = clBlue;
    self.Canvas()->Pixels[2][0] = clLime;
    self.Canvas()->Pixels[3][0] = clWhite;
    self.SetTransparent(true);
    self.SetTransparentColor(clRed);
    self.Canvas()->Draw(1, 0, &self);
    EXPECT_EQ(Px(self, 0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(Px(self, 1, 0), qRgb(0, 0, 255));  // the key pixel left what was there
    EXPECT_EQ(Px(self, 2, 0), qRgb(0, 0, 255));
    EXPECT_EQ(Px(self, 3, 0), qRgb(0, 255, 0));
}

namespace {

// A drawn picture with a half-transparent corner, as a bitmap's file drops
// the alpha; and the count of times its file was made.
int filesMade = 0;
QImage DrawnPicture() {
    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(10, 120, 230));
    image.setPixel(0, 0, qRgba(200, 40, 40, 128));
    image.setPixel(5, 3, qRgb(1, 2, 3));
    return image;
}
void DrawnFile(std::string& bytes) {
    ++filesMade;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    DrawnPicture().convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
}
const TResourceEntry kDrawn[] = {
    {RT_BITMAP, u"Drawn", nullptr, 0, DrawnFile, [](QImage& image) { image = DrawnPicture(); }},
    {RT_BITMAP, u"FileOnly", nullptr, 0, DrawnFile},
};
const TResourceModule kDrawnModule{kDrawn, std::size(kDrawn)};

}  // namespace

TEST(BitmapResources, ADrawnBitmapLoadsFromItsPictureWithTheSamePixelsAsItsFile) {
    HINSTANCE module = ModuleOfResources(&kDrawnModule);
    filesMade = 0;
    TBitmap fromPicture, fromFile;
    fromPicture.LoadFromResourceName(module, "Drawn");
    EXPECT_EQ(filesMade, 0) << "a load by name never makes the file";
    fromFile.LoadFromResourceName(module, "FileOnly");
    EXPECT_EQ(filesMade, 1);
    ASSERT_EQ(fromPicture.Width(), 6);
    ASSERT_EQ(fromPicture.Height(), 4);
    EXPECT_EQ(fromPicture.PixelFormat(), pf24bit);
    EXPECT_EQ(fromFile.PixelFormat(), pf24bit);
    EXPECT_EQ(fromPicture.Image(), fromFile.Image());
    // A reader of the bytes still gets the file.
    HRSRC res = FindResource(module, u"Drawn", RT_BITMAP);
    EXPECT_GT(SizeofResource(module, res), 54u);
    EXPECT_EQ(filesMade, 2);
}
