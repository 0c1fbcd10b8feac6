// Static texts: a windowed text with border and bevels that hears the mouse.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

class StaticTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        form->SetColor(clNavy);
        text = new TStaticText(form);
        text->SetAutoSize(false);
        text->SetBounds(10, 10, 120, 20);
        text->SetCaption("MULTI");
        text->SetParent(form);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    TColor At(int x, int y) { return QColorToColor(hvtest::Grab(form).pixelColor(x, y)); }
    TForm* form = nullptr;
    TStaticText* text = nullptr;
};

}  // namespace

TEST_F(StaticTextTest, BorderAndBevelsInsetTheText) {
    // Inside a line drawn the text keeps a pixel clear of it, and half an
    // "x" of its font on the side it is aligned to; a bevel of space is room
    // already.
    const int indent = QFontMetrics(text->Font()->Q()).horizontalAdvance(u'x') / 2;
    ASSERT_GT(indent, 1);
    struct Case {
        TStaticBorderStyle border;
        TBevelKind kind;
        TBevelCut inner, outer;
        TAlignment align;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        // without a bevel kind the cuts take no room
        {sbsNone, bkNone, bvSpace, bvSpace, taLeftJustify, 0, 0, 0, 0},
        {sbsSingle, bkNone, bvRaised, bvLowered, taLeftJustify, 1 + indent, 2, 2, 2},
        {sbsSingle, bkNone, bvRaised, bvLowered, taRightJustify, 2, 2, 1 + indent, 2},
        {sbsSingle, bkNone, bvRaised, bvLowered, taCenter, 2, 2, 2, 2},
        {sbsSingle, bkFlat, bvSpace, bvSpace, taLeftJustify, 3, 3, 3, 3},  // the frame and room of the tab bar texts
        {sbsSunken, bkFlat, bvNone, bvRaised, taLeftJustify, 2 + indent, 3, 3, 3},
        {sbsNone, bkFlat, bvRaised, bvLowered, taCenter, 3, 3, 3, 3},  // the pattern number box of the tool bar
        {sbsNone, bkFlat, bvRaised, bvLowered, taLeftJustify, 2 + indent, 3, 3, 3},  // and its name box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "insets " << c.left << "," << c.top << "," << c.right << "," << c.bottom);
        text->SetBorderStyle(c.border);
        text->SetBevelKind(c.kind);
        text->SetBevelInner(c.inner);
        text->SetBevelOuter(c.outer);
        text->SetAlignment(c.align);
        EXPECT_EQ(text->TextRect(), TRect(c.left, c.top, 120 - c.right, 20 - c.bottom));
    }
    // An auto-sized text fits the text and the insets, and follows its
    // alignment.
    text->SetAutoSize(true);
    EXPECT_EQ(text->Width() - text->TextRect().Width(), 5 + indent);
    EXPECT_GT(text->TextRect().Width(), 0);
    text->SetAlignment(taCenter);
    EXPECT_EQ(text->Width() - text->TextRect().Width(), 6);
}

// The text is drawn where TextRect puts it: its letters start (or end) at
// the indent from the frame on the side it is aligned to.
TEST_F(StaticTextTest, AFramedTextIsDrawnAtItsIndent) {
    text->SetBorderStyle(sbsSingle);
    text->SetTransparent(false);
    text->SetColor(clWhite);
    text->Font()->SetColor(clBlack);
    text->Font()->SetHeight(-16);  // an indent of a few pixels, well past the pixel of the other sides
    ASSERT_GT(QFontMetrics(text->Font()->Q()).horizontalAdvance(u'x') / 2, 3);
    for (TAlignment align : {taLeftJustify, taRightJustify}) {
        SCOPED_TRACE(align == taLeftJustify ? "left" : "right");
        text->SetAlignment(align);
        hvtest::Pump();
        const QImage shot = hvtest::Grab(form);
        // The columns inside the frame line where a letter shows.
        int first = -1, last = -1;
        for (int x = 1; x < text->Width() - 1; ++x)
            for (int y = 1; y < text->Height() - 1; ++y)
                if (qGray(shot.pixel(text->Left() + x, text->Top() + y)) < 128) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
        const TRect r = text->TextRect();
        ASSERT_GE(first, 0);
        if (align == taLeftJustify) {
            EXPECT_GE(first, r.Left);
            EXPECT_LE(first, r.Left + 2);
        } else {
            EXPECT_LT(last, r.Right);
            EXPECT_GE(last, r.Right - 3);
        }
    }
}

TEST_F(StaticTextTest, TransparentLetsTheParentShowAndOpaqueFillsWithItsColour) {
    text->SetColor(clYellow);
    hvtest::Pump();
    EXPECT_EQ(At(128, 18), clNavy);  // transparent by default
    text->SetTransparent(false);
    hvtest::Pump();
    EXPECT_EQ(At(128, 18), clYellow);
    text->SetBorderStyle(sbsSingle);
    hvtest::Pump();
    EXPECT_EQ(At(10, 18), ColorToRGB(clWindowFrame));
}

TEST_F(StaticTextTest, TheMouseComingAndGoingAndClicksReachTheText) {
    std::vector<std::string> log;
    text->OnMouseEnter = [&](TObject*) {
        log.push_back("enter");
        TFontStyles s;
        text->Font()->SetStyle(s << fsUnderline);  // the tab bar underlines on hover
    };
    text->OnMouseLeave = [&](TObject*) {
        log.push_back("leave");
        text->Font()->SetStyle(TFontStyles());
    };
    text->OnClick = [&](TObject*) { log.push_back("click"); };
    text->OnDblClick = [&](TObject*) { log.push_back("double"); };
    hvtest::MouseMove(text, 5, 5);
    hvtest::Pump();
    EXPECT_TRUE(text->Font()->Style().Contains(fsUnderline));
    hvtest::MouseClick(text, 5, 5);
    hvtest::MouseMove(form, 250, 150);
    hvtest::Pump();
    EXPECT_FALSE(text->Font()->Style().Contains(fsUnderline));
    hvtest::MouseMove(text, 6, 6);
    hvtest::MouseDoubleClick(text, 6, 6);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "click", "leave", "enter", "click", "double"}));
    EXPECT_TRUE(text->HandleAllocated());  // a window of its own
}

// An underlined or struck-out text shows its line inside the control, as it
// is drawn in its window: for a windowed text and for a label, each placed
// away from its window's corner (the line had fallen outside them, so the
// window looked as without the style).
TEST_F(StaticTextTest, TheLinesOfAnUnderlinedOrStruckOutTextAreDrawnUnderItsLetters) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetBounds(150, 60, 100, 20);
    label->SetCaption("PATTERN");
    text->SetTop(60);
    text->SetCaption("PATTERN");
    for (TControl* c : std::vector<TControl*>{text, label}) {
        c->Font()->SetName("Tahoma");
        c->Font()->SetHeight(-11);
        c->Font()->SetColor(clWhite);
    }
    hvtest::Pump();
    for (TFontStyle style : {fsUnderline, fsStrikeOut}) {
        for (TControl* c : std::vector<TControl*>{text, label}) {
            const QRect box(c->Left(), c->Top(), c->Width(), c->Height());
            c->Font()->SetStyle(TFontStyles());
            const QImage plain = hvtest::Grab(form);
            c->Font()->SetStyle(TFontStyles() << style);
            const QImage styled = hvtest::Grab(form);
            // One row of the control gains ink across the text; nothing outside it changes.
            int across = 0, outside = 0;
            for (int y = 0; y < plain.height(); ++y) {
                int row = 0;
                for (int x = 0; x < plain.width(); ++x) {
                    if (plain.pixel(x, y) == styled.pixel(x, y)) continue;
                    if (box.contains(x, y)) ++row;
                    else ++outside;
                }
                across = std::max(across, row);
            }
            const int letters = QFontMetrics(c->Font()->Q()).horizontalAdvance(QStringLiteral("PATTERN"));
            EXPECT_GE(across, letters - 2) << static_cast<int>(style) << " " << (c == text ? "text" : "label");
            EXPECT_EQ(outside, 0) << static_cast<int>(style) << " " << (c == text ? "text" : "label");
            c->Font()->SetStyle(TFontStyles());
        }
    }
}
