// The text-drawing library: registration of its typeface, fitting, centring
// and the drawn text.
#include <gtest/gtest.h>

#include <QFontDatabase>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "Hvutilapi.h"
#include "TestSupport.h"

namespace {

// A white bitmap whose brush paints the text cell in yellow, so that the
// cell that HvutilTextOut fills shows where it drew.
std::unique_ptr<TBitmap> Label(int w, int h) {
    auto b = std::make_unique<TBitmap>(w, h);
    b->Canvas()->Brush()->SetColor(clWhite);
    b->Canvas()->FillRect(Rect(0, 0, w, h));
    b->Canvas()->Brush()->SetColor(clYellow);
    return b;
}

// The bounding box of the yellow cell, or an empty rectangle.
TRect Cell(TBitmap& b) {
    const QImage& img = b.Image();
    TRect r(img.width(), img.height(), -1, -1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != qRgb(255, 255, 255)) {
                r.Left = std::min(r.Left, x);
                r.Top = std::min(r.Top, y);
                r.Right = std::max(r.Right, x + 1);
                r.Bottom = std::max(r.Bottom, y + 1);
            }
    return r.Right < 0 ? TRect() : r;
}

int Dark(TBitmap& b) {
    int n = 0;
    const QImage& img = b.Image();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qGray(img.pixel(x, y)) < 90;
    return n;
}

}  // namespace

TEST(Hvutil, TheEmbeddedTypefaceIsRegisteredForTheProcessWhenLoaded) {
    // Loading the library registered it: its family is among the
    // application's own fonts (not only the system's).
    bool found = false;
    for (int id = 0; id < 32 && !found; ++id) found = QFontDatabase::applicationFontFamilies(id).contains("IPAGothic");
    EXPECT_TRUE(found);
    EXPECT_NE(HvutilInitialize(), nullptr);
}

TEST(Hvutil, EmptyTextTouchesNeitherTheBitmapNorTheFont) {
    auto b = Label(64, 38);
    QImage before = b->Image().copy();
    b->Canvas()->Font()->SetName("Arial");
    b->Canvas()->Font()->SetSize(9);
    HvutilTextOut(b.get(), "", 12, clBlack, 3);
    EXPECT_EQ(b->Image(), before);
    EXPECT_EQ(b->Canvas()->Font()->Name(), "Arial");
    EXPECT_EQ(b->Canvas()->Font()->Size(), 9);
}

TEST(Hvutil, TextIsCentredWithHalvesTruncatedAndDrawnBoldInTheFace) {
    auto b = Label(64, 38);
    HvutilTextOut(b.get(), "CH1", 12, clBlack, 3);
    TFont* f = b->Canvas()->Font();
    EXPECT_EQ(f->Name(), "IPAGothic");
    EXPECT_EQ(f->Size(), 12);
    EXPECT_TRUE(f->Style().Contains(fsBold));
    EXPECT_EQ(f->Color(), clBlack);
    TSize extent = b->Canvas()->TextExtent("CH1");
    TRect cell = Cell(*b);
    EXPECT_EQ(cell.Left, 64 / 2 - extent.cx / 2);
    EXPECT_EQ(cell.Top, 38 / 2 - extent.cy / 2);
    EXPECT_EQ(cell.Width(), extent.cx);
    EXPECT_GT(Dark(*b), 20);
}

TEST(Hvutil, JapaneseNamesAreDrawn) {
    auto b = Label(128, 60);
    HvutilTextOut(b.get(), u"入力１", 32, clBlack, 1);
    EXPECT_GT(Dark(*b), 100);
}

TEST(Hvutil, FittingShrinksUntilTheWProbeAndEightPixelsFit) {
    auto b = Label(128, 60);
    HvutilTextOut(b.get(), "ABCDEFGH", 32, clBlack, 1);
    int chosen = b->Canvas()->Font()->Size();
    EXPECT_LT(chosen, 32);
    EXPECT_GE(chosen, 8);
    TBitmap probe(10, 10);
    TFont* f = probe.Canvas()->Font();
    f->SetName("IPAGothic");
    f->SetStyle(TFontStyles{fsBold});
    f->SetSize(chosen);
    EXPECT_GT(128, probe.Canvas()->TextWidth("WWWWWWWW") + 8);
    f->SetSize(chosen + 1);
    EXPECT_LE(128, probe.Canvas()->TextWidth("WWWWWWWW") + 8);  // the size above did not fit
}

TEST(Hvutil, FittingStopsAtEightAndTheTextMayOverhang) {
    auto b = Label(128, 60);
    UnicodeString longText = UnicodeString::StringOfChar(u'M', 40);
    HvutilTextOut(b.get(), longText, 32, clBlack, 1);
    EXPECT_EQ(b->Canvas()->Font()->Size(), 8);
    EXPECT_LT(128 / 2 - b->Canvas()->TextWidth(longText) / 2, 0);  // starts left of the bitmap
    EXPECT_EQ(Cell(*b).Left, 0);
    EXPECT_EQ(Cell(*b).Right, 128);
}

TEST(Hvutil, SizesBelowEightAndModeThreeAreNotFitted) {
    auto b = Label(128, 60);
    HvutilTextOut(b.get(), "ABCDEFGH", 7, clBlack, 1);
    EXPECT_EQ(b->Canvas()->Font()->Size(), 7);
    auto c = Label(64, 38);
    HvutilTextOut(c.get(), "MMMMMMMMMM", 12, clBlack, 3);  // wider than the bitmap
    EXPECT_EQ(c->Canvas()->Font()->Size(), 12);
    EXPECT_EQ(Cell(*c).Left, 0);  // clipped at both edges
    EXPECT_EQ(Cell(*c).Right, 64);
}

TEST(Hvutil, WithoutItsTypefaceTheLibraryTellsTheFourFailuresLoadsAndDraws) {
    std::vector<std::string> lines;
    TDebugOutputHook previous = SetDebugOutputHook([&](const char* line) { lines.emplace_back(line); });
    void* lib = dlopen(HV_NOFACE_MODULE, RTLD_NOW | RTLD_LOCAL);
    SetDebugOutputHook(previous);
    ASSERT_NE(lib, nullptr) << dlerror();
    EXPECT_EQ(lines, (std::vector<std::string>{"hFontResource is ERROR", "hRes is ERROR", "lpFontImage is ERROR",
                                               "hFontResource2 is ERROR"}));
    using TextOutFn = void (*)(TBitmap*, UnicodeString, int, TColor, int);
    auto textOut = reinterpret_cast<TextOutFn>(dlsym(lib, "HvutilTextOut"));
    ASSERT_NE(textOut, nullptr);
    auto b = Label(64, 38);
    textOut(b.get(), "CH1", 12, clBlack, 3);
    EXPECT_GT(Dark(*b), 20);
    // The second library's load hooks ran its own entry point: the library
    // linked in still finds its typeface, before and after the other goes.
    lines.clear();
    previous = SetDebugOutputHook([&](const char* line) { lines.emplace_back(line); });
    const bool stillFound = HvutilInitialize() != nullptr;
    SetDebugOutputHook(previous);
    ASSERT_TRUE(stillFound) << (lines.empty() ? "" : lines.front());
    dlclose(lib);
    EXPECT_NE(HvutilInitialize(), nullptr);
}
