// The check that every text is shown whole (tests/support/platform/TextFit.h):
// for each kind of control a text that fits and one that does not, as the
// check measures them at the fonts in use, and a text a control's own
// painting draws past its edge.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <functional>
#include <memory>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Spin.h"
#include "StdCtrls.h"
#include "TestSupport.h"
#include "TextDrawWatch.h"
#include "TextFit.h"

namespace {

const char* const kLong = "A CAPTION FAR TOO LONG FOR ITS BOX";

int Advance(TControl* c, const char* text) { return QFontMetrics(c->Font()->Q()).horizontalAdvance(text); }

// One control of a kind on a shown form, with a text, and whether the
// check finds it cut.
struct Case {
    const char* name;
    std::function<TControl*(TForm*)> make;
    bool cut;
};

template <class C>
C* Place(TForm* form, int x, int y, int w, int h) {
    auto* c = new C(form);
    c->SetParent(form);
    c->SetBounds(x, y, w, h);
    return c;
}

TLabel* Label(TForm* f, const char* text, int width, TAlignment align, bool autoSize, int left = 10) {
    auto* l = Place<TLabel>(f, left, 10, width, 16);
    l->SetAutoSize(autoSize);
    l->SetAlignment(align);
    l->SetCaption(text);
    return l;
}

// A static text in a flat bevel (two lines a side), `spare` pixels wider
// than its text and a pixel's clearance each side.
TStaticText* Framed(TForm* f, const char* text, int spare) {
    auto* t = Place<TStaticText>(f, 10, 10, 10, 22);
    t->SetAutoSize(false);
    t->SetBevelKind(bkFlat);
    t->SetCaption(text);
    t->SetWidth(Advance(t, text) + 6 + spare);
    return t;
}

template <class C>
C* Captioned(TForm* f, const char* text, int width) {
    auto* c = Place<C>(f, 10, 10, width, 24);
    c->SetCaption(text);
    return c;
}

// A captioned control `spare` pixels wider than its caption.
template <class C>
C* WiderThan(TForm* f, const char* text, int spare) {
    auto* c = Place<C>(f, 10, 10, 0, 24);
    c->SetCaption(text);
    c->SetWidth(Advance(c, text) + spare);
    return c;
}

TComboBox* Combo(TForm* f, TComboBoxStyle style, const char* item, int width) {
    auto* c = Place<TComboBox>(f, 10, 10, width, 24);
    c->SetStyle(style);
    c->Items()->Add("ONE");
    c->Items()->Add(item);
    c->SetItemIndex(0);
    return c;
}

template <class E>
E* Edit(TForm* f, const char* text, int width) {
    auto* e = Place<E>(f, 10, 10, width, 21);
    e->SetText(text);
    return e;
}

std::vector<Case> Cases() {
    return {
        {"a label that fits", [](TForm* f) { return Label(f, "GATE", 100, taCenter, false); }, false},
        {"a centred label too narrow", [](TForm* f) { return Label(f, kLong, 100, taCenter, false); }, true},
        {"a label a little narrow, its caption drawn smaller",
         [](TForm* f) {
             auto* l = Label(f, "GAIN REDUCTION", 10, taCenter, false);
             l->SetWidth(Advance(l, "GAIN REDUCTION") - 4);
             return l;
         },
         false},
        {"a right-aligned label too narrow", [](TForm* f) { return Label(f, kLong, 100, taRightJustify, false); },
         true},
        {"a label that grows to its text", [](TForm* f) { return Label(f, kLong, 20, taLeftJustify, true); }, false},
        {"a label that grows past its parent's edge",
         [](TForm* f) { return Label(f, kLong, 20, taLeftJustify, true, f->ClientWidth() - 40); }, true},
        {"a framed static text with room", [](TForm* f) { return Framed(f, "PATTERN 1", 8); }, false},
        {"a framed static text too narrow", [](TForm* f) { return Framed(f, "PATTERN", -8); }, true},
        // Room for its letters a pixel clear of the frame each side, but its
        // text starts half an "x" in from the line it is aligned to.
        {"a framed static text that keeps only a pixel from its frame",
         [](TForm* f) {
             auto* t = Framed(f, "PATTERN", 0);
             t->SetWidth(6 + LetterPixels(t->Font()->Q(), "PATTERN").right() + 1);
             return t;
         },
         true},
        {"a static text without a frame",
         [](TForm* f) {
             auto* t = Place<TStaticText>(f, 10, 10, 10, 22);
             t->SetCaption("PATTERN 1");
             return t;
         },
         false},
        {"a button that fits", [](TForm* f) { return Captioned<TButton>(f, "OK", 75); }, false},
        {"a button too narrow", [](TForm* f) { return Captioned<TButton>(f, kLong, 75); }, true},
        {"a button whose caption fills it inside its bevel",
         [](TForm* f) { return WiderThan<TButton>(f, "PASSWORD", 3); }, true},
        {"a button with room for its caption and a button's margins",
         [](TForm* f) { return WiderThan<TButton>(f, "PASSWORD", 10); }, false},
        {"a speed button whose caption fills it",
         [](TForm* f) { return WiderThan<TSpeedButton>(f, "UNIT SETTINGS", 2); }, true},
        {"a speed button with a button's margins",
         [](TForm* f) { return WiderThan<TSpeedButton>(f, "UNIT SETTINGS", 10); }, false},
        {"a check box too narrow", [](TForm* f) { return Captioned<TCheckBox>(f, kLong, 75); }, true},
        // Its box and the gap beside it take twenty pixels.
        {"a check box whose caption reaches its focus frame's margin",
         [](TForm* f) { return WiderThan<TCheckBox>(f, "LINK", 22); }, true},
        {"a radio button that fits", [](TForm* f) { return Captioned<TRadioButton>(f, "ON", 75); }, false},
        {"a radio button too narrow", [](TForm* f) { return Captioned<TRadioButton>(f, kLong, 75); }, true},
        {"a group box caption too long", [](TForm* f) { return Captioned<TGroupBox>(f, kLong, 75); }, true},
        {"a drop-down list that fits", [](TForm* f) { return Combo(f, csDropDownList, "TWO", 100); }, false},
        {"a drop-down list with an item too long", [](TForm* f) { return Combo(f, csDropDownList, kLong, 100); }, true},
        {"an editable combo box with an item too long", [](TForm* f) { return Combo(f, csDropDown, kLong, 100); },
         true},
        {"an edit that fits", [](TForm* f) { return Edit<TEdit>(f, "Mic1", 100); }, false},
        {"an edit too narrow", [](TForm* f) { return Edit<TEdit>(f, kLong, 100); }, true},
        {"a spin edit whose buttons cover its text",
         [](TForm* f) {
             auto* e = Edit<TSpinEdit>(f, "", 0);
             e->SetText("123456");
             e->SetWidth(Advance(e, "123456") + 10);
             return e;
         },
         true},
        {"a paint box whose own drawing leaves it",
         [](TForm* f) {
             auto* box = Place<TPaintBox>(f, 10, 10, 60, 20);
             box->OnPaint = [box](TObject*) { box->Canvas()->TextOut(4, 2, kLong); };
             return box;
         },
         true},
    };
}

TEST(TextFit, FindsEachKindOfControlWhoseTextIsCut) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        TForm form(nullptr);
        form.SetBounds(0, 0, 400, 120);
        TControl* control = c.make(&form);
        hvtest::ShowActive(&form);
        hvtest::TTextFitCheck check(c.name);
        hvtest::Grab(&form);
        check.Walk(&form);
        EXPECT_EQ(check.Faults().size(), c.cut ? 1u : 0u) << check.Report();
        if (c.cut && !check.Faults().empty()) {
            EXPECT_NE(check.Report().find(hvtest::DescribeControl(control)), std::string::npos) << check.Report();
        }
    }
}

// What the watch sees of a text drawn inside its room and past it: where
// it starts and the room the drawing had.
TEST(TextFit, TheWatchSeesWhereATextFallsAndWhereItCould) {
    std::vector<TDrawnText> seen;
    TTextDrawWatch before = SetTextDrawWatch([&](const TDrawnText& d) { seen.push_back(d); });
    TBitmap picture;
    picture.SetSize(50, 20);
    picture.Canvas()->TextOut(2, 2, "AB");
    picture.Canvas()->TextRect(TRect(0, 0, 10, 20), 0, 2, "WIDE TEXT");
    SetTextDrawWatch(std::move(before));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].text, QString("AB"));
    EXPECT_EQ(seen[0].at, QPoint(2, 2));
    EXPECT_EQ(seen[0].room, QRect(0, 0, 50, 20));
    EXPECT_EQ(seen[1].at, QPoint(0, 2));
    EXPECT_EQ(seen[1].room, QRect(0, 0, 10, 20));
    EXPECT_EQ(seen[1].control, nullptr);
}

}  // namespace
