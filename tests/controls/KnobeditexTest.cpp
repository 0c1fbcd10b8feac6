// The knob with value text: knob moves and data levels, the value text and
// its sizing, typed entry through the owner's closures (clamped to the knob's
// range), the list form, locking, and the transparent face on pixels.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Combocontrol.h"
#include "KnobRowCheck.h"
#include "Knobeditex.h"
#include "Levelparse.h"
#include "Leveltable.h"

namespace {

// The board colour expected at pixels where the control has no child, which is how the last test
// of the edit form shows that the control's own face is not drawn.
constexpr TColor kBoard = RGB(49, 52, 52);

// Every handler that Make installs appends to the one events list, so a test compares both which
// callbacks came and their order across knob, text and box. SetUp gives each test a control in the
// edit form, and the list fixture further down builds on the same helpers.
class KnobExTest : public hvtest::TypingBoardTest {
protected:
    void SetUp() override {
        TypingBoardTest::SetUp();
        knob = Make(0);
    }

    // A listForm of 0 gives a control with an EditBox and a null ListBox, and 1 gives the reverse.
    // The handlers capture k, so the sender check holds for whichever control was made.
    TKnobEditEx* Make(int listForm) {
        auto* k = new TKnobEditEx(form, listForm, 3);
        Place(k, 40, 20);
        k->OnKnobChange = [this, k](IHvBase* sender, int level) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(k));
            events.push_back("knob " + std::to_string(level));
        };
        k->OnEditChange = [this, k](IHvBase* sender, int level) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(k));
            events.push_back("edit " + std::to_string(level));
        };
        k->OnEditClick = [this, k](IHvBase* sender) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(k));
            events.push_back("open");
        };
        // The press is reported with the inner knob as sender, whereas the change and click
        // handlers above get the whole control.
        k->OnKnobMouseDown = [this, k](IHvBase* sender) {
            EXPECT_EQ(sender, static_cast<IHvBase*>(k->Knob()));
            events.push_back("down");
        };
        k->OnKnobMouseUp = [this](IHvBase*) { events.push_back("up"); };
        return k;
    }
    // The input gain texts and parser, on a knob of their range.
    void InGain() {
        // Levels run in half steps around 72, so the text is (level - 72) / 2: level 0 reads
        // "-36", 72 reads "0" and 120 reads "24". Direction 1 with a response of 1.0 makes one
        // pixel sideways one level, which the Turn calls rely on.
        TPnlTypeIni row{0, 120, 72, -1, 1, 1.0f, 0, TKnobImage::kBlue, 0x158FE7, 0x158FE7, 0x158FE7};
        knob->SetKnobParam(&row);
        knob->SetLevelToString(InGainLevelToText);
        knob->SetStringToLevel(InGainTextToLevel);
    }
    std::string Text() const { return knob->ValueLabel()->Caption().ToUtf8(); }
    void OpenBox() { hvtest::MouseDoubleClick(knob->ValueLabel(), 20, 10); }
    void Type(const QString& text) { TypeOver(knob->EditBox(), text); }
    // Drags the knob sideways by dx pixels.
    void Turn(int dx) {
        // The drag counts from the press point, so only dx matters. Turn(0) is a bare press and
        // release that leaves the level alone.
        hvtest::MousePress(knob->Knob(), 33, 30);
        hvtest::MouseMoveHeld(knob->Knob(), 33 + dx, 30);
        hvtest::MouseRelease(knob->Knob(), 33 + dx, 30);
    }

    TKnobEditEx* knob = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(KnobExTest, ChildrenSitWhereTheControlPutsThem) {
    EXPECT_EQ(knob->BoundsRect(), Bounds(40, 20, 80, 94));
    // The caption spans rows 92 to 108, past the control's height of 94, so it only fits once
    // SetLabel has made the control taller.
    EXPECT_EQ(knob->CaptionLabel()->BoundsRect(), Bounds(0, 92, 80, 17));
    EXPECT_EQ(knob->UnitLabel()->BoundsRect(), Bounds(65, 13, 32, 16));
    EXPECT_EQ(knob->Knob()->BoundsRect(), Bounds(7, 30, 66, 62));
    EXPECT_EQ(knob->EditBox()->BoundsRect(), Bounds(17, 10, 46, 20));
    // The label has the same rectangle as the edit box, so the opened box covers the value
    // exactly.
    EXPECT_EQ(knob->ValueLabel()->BoundsRect(), Bounds(17, 10, 46, 20));
    EXPECT_EQ(knob->EditBox()->MaxLength(), 6);
    EXPECT_EQ(knob->ListBox(), nullptr);
    EXPECT_EQ(knob->Knob()->KnobImage(), TKnobImage::kGray);
    EXPECT_EQ(knob->Knob()->Max(), 300);
    EXPECT_EQ(knob->Knob()->Direction(), 1);
    EXPECT_EQ(knob->Knob()->SimpleMode(), 3);
    EXPECT_EQ(Text(), "");
}

TEST_F(KnobExTest, ASetUpRowReachesEveryKnobProperty) {
    knob->SetKnobParam(&hvtest::kEveryFieldRow);
    hvtest::ExpectKnobTakesRow(knob->Knob(), hvtest::kEveryFieldRow);
    EXPECT_EQ(knob->Knob()->KnobImage(), TKnobImage::kRed);
}

TEST_F(KnobExTest, WithoutLevelToStringATurnOnlyMovesKnobPos) {
    Turn(25);
    EXPECT_EQ(knob->KnobPos(), 25);
    EXPECT_EQ(Text(), "");
    // No "knob 25" appears: with no text conversion set, the level moves but OnKnobChange is not
    // raised.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(KnobExTest, ATurnShowsTheTextAndReportsTheLevel) {
    InGain();
    knob->SetKnobPos(72);
    Turn(4);
    EXPECT_EQ(knob->KnobPos(), 76);
    EXPECT_EQ(Text(), "2");
    EXPECT_EQ(knob->KnobStrVal(), "2");
    EXPECT_EQ(events, (std::vector<std::string>{"down", "knob 76", "up"}));
}

TEST_F(KnobExTest, DataLevelsMoveKnobAndTextAndRaiseNothing) {
    InGain();
    knob->SetKnobPos(72);
    // A marker pixel in the control's own image: any redraw would paint over it, so its survival
    // shows that setting the same level again does no drawing.
    knob->GetDBuf()->Canvas()->SetPixel(1, 1, clFuchsia);
    knob->SetKnobPos(72);
    EXPECT_EQ(hvtest::PixelOf(knob, 1, 1), clFuchsia);  // nothing redrawn
    knob->SetKnobPos(0);
    EXPECT_EQ(knob->Knob()->Position(), 0);
    EXPECT_EQ(Text(), "-36");
    EXPECT_TRUE(events.empty());
}

TEST_F(KnobExTest, TypedValuesAreClampedToTheKnobAndBadTextsChangeNothing) {
    InGain();
    // The typed text is parsed first and the level is then limited to the knob's range. With a max
    // of 60, "24" means level 120 and ends at 60; "-100" ends at 0. A trailing space is refused,
    // not trimmed. Since Min is 0, -1 cannot be a real level and can mark refusal.
    struct Case {
        int max;
        const char* typed;
        int level;  // -1: nothing changes
    };
    const Case cases[] = {
        {120, "0", 72},   {120, "24.1", 120}, {120, "-100", 0}, {60, "24", 60},
        {120, "abc", -1}, {120, "1 ", -1},    {120, "", -1},
    };
    for (const Case& c : cases) {
        TPnlTypeIni row{0, c.max, 72, -1, 1, 1.0f, 0, TKnobImage::kBlue, 0x158FE7, 0x158FE7, 0x158FE7};
        knob->SetKnobParam(&row);
        // Starting from 10 makes every accepted row a real change, and the box must then open with
        // "-31", from (10 - 72) / 2.
        knob->SetKnobPos(10);
        events.clear();
        OpenBox();
        ASSERT_TRUE(knob->EditBox()->Visible()) << c.typed;
        EXPECT_TRUE(knob->EditBox()->Focused());
        EXPECT_EQ(knob->EditBox()->Text(), "-31");
        Type(c.typed);
        Enter();
        EXPECT_FALSE(knob->EditBox()->Visible()) << c.typed;
        if (c.level == -1) {
            EXPECT_EQ(events, std::vector<std::string>{"open"}) << c.typed;
            EXPECT_EQ(knob->KnobPos(), 10) << c.typed;
            EXPECT_EQ(Text(), "-31") << c.typed;
        } else {
            EXPECT_EQ(events, (std::vector<std::string>{"open", "edit " + std::to_string(c.level)})) << c.typed;
            EXPECT_EQ(knob->KnobPos(), c.level) << c.typed;
            EXPECT_EQ(knob->Knob()->Position(), c.level) << c.typed;
            EXPECT_EQ(knob->ValueLabel()->Caption(), UnicodeString(InGainLevelToText(c.level))) << c.typed;
        }
    }
}

TEST_F(KnobExTest, EscapeDropsAndFocusLossAccepts) {
    InGain();
    knob->SetKnobPos(10);
    OpenBox();
    Type("0");
    hvtest::KeyClick(form, Qt::Key_Escape);
    EXPECT_FALSE(knob->EditBox()->Visible());
    // Losing focus normally accepts the text, so this checks that Escape has already discarded the
    // "0" and nothing is taken late.
    Leave();
    EXPECT_EQ(knob->KnobPos(), 10);
    OpenBox();
    Type("0");
    Leave();
    EXPECT_EQ(knob->KnobPos(), 72);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "open", "edit 72"}));
}

TEST_F(KnobExTest, AnOpenBoxFollowsTheDataAndAKnobPressTakesTheTypedValueFirst) {
    InGain();
    knob->SetKnobPos(10);
    OpenBox();
    Type("3");
    // Data arriving while the box is open replaces what was typed: the "3" gives way to "1", from
    // (74 - 72) / 2, and the box keeps the focus.
    knob->SetKnobPos(74);
    EXPECT_TRUE(knob->EditBox()->Visible());
    EXPECT_TRUE(knob->EditBox()->Focused());
    EXPECT_EQ(knob->EditBox()->Text(), "1");
    Type("0");
    events.clear();
    Turn(0);
    // The typed level must be reported before "down", so that a drag begins from the accepted 72
    // and not from the old 74.
    EXPECT_EQ(events, (std::vector<std::string>{"edit 72", "down", "up"}));
    EXPECT_FALSE(knob->EditBox()->Visible());
    // HideEditBox drops what is typed.
    OpenBox();
    Type("24");
    knob->HideEditBox();
    EXPECT_FALSE(knob->EditBox()->Visible());
    Leave();
    EXPECT_EQ(knob->KnobPos(), 72);
}

TEST_F(KnobExTest, LongTextsLoseTheirZeroDecimalsOrTakeTheSmallFont) {
    struct Case {
        const char* text;
        const char* shown;
        int size;
    };
    for (Case c : {Case{"-12.5", "-12.5", 10}, Case{"1234.56", "1234.56", 8}, Case{"1000.00", "1000", 8},
                   Case{"30.00", "30.00", 10}}) {
        knob->ValueLabel()->Font()->SetSize(8);  // a ".00" text keeps the size it had
        // Setting the closure refreshes the text at once, without a move of the knob. It captures
        // c by value because the control keeps the closure after this pass of the loop has ended.
        knob->SetLevelToString([c](int) { return AnsiString(c.text); });
        EXPECT_EQ(Text(), c.shown) << c.text;
        // Shortening affects only the label; KnobStrVal keeps the full text, "1000.00" included.
        EXPECT_EQ(knob->KnobStrVal(), UnicodeString(c.text));
        EXPECT_EQ(knob->ValueLabel()->Font()->Size(), c.size) << c.text;
    }
}

TEST_F(KnobExTest, TheDefaultMarkIsShownButNotTyped) {
    knob->SetLevelToString([](int) { return AnsiString("3.0"); });
    knob->SetDefVal(true);
    // The mark is a full stop added to the label alone. KnobStrVal and the edit box stay without
    // it, so it never reaches the parser.
    EXPECT_EQ(Text(), "3.0.");
    EXPECT_EQ(knob->KnobStrVal(), "3.0");
    OpenBox();
    EXPECT_EQ(knob->EditBox()->Text(), "3.0");
    hvtest::KeyClick(form, Qt::Key_Escape);
    knob->SetDefVal(false);
    EXPECT_EQ(Text(), "3.0");
}

TEST_F(KnobExTest, ACaptionMakesTheControlTallForGood) {
    knob->SetLabel("FREQ");
    EXPECT_EQ(knob->Height(), 110);
    EXPECT_EQ(knob->CaptionLabel()->Caption(), "FREQ");
    knob->SetLabel("");
    // Clearing the caption does not shrink the control back to 94.
    EXPECT_EQ(knob->Height(), 110);
    EXPECT_EQ(knob->CaptionLabel()->Caption(), "");
    knob->SetUnit("dB");
    EXPECT_EQ(knob->UnitLabel()->Caption(), "dB");
}

TEST_F(KnobExTest, ALockedControlNeitherOpensNorTurns) {
    InGain();
    knob->SetKnobPos(10);
    knob->SetLocked(1);
    OpenBox();
    EXPECT_FALSE(knob->EditBox()->Visible());
    Turn(20);
    EXPECT_EQ(knob->KnobPos(), 10);
    // An empty list also rules out "down" and "up": a locked knob does not even report the press.
    EXPECT_TRUE(events.empty());
}

TEST_F(KnobExTest, OnlyTheChildrenAreSeenOnTheParent) {
    InGain();
    knob->SetKnobPos(72);
    knob->SetLabel("GAIN");
    board->GetCmpImg(nullptr, nullptr);  // the board's own face under the control
    // Board coordinates are the control's origin, plus the knob's place in it (7, 30), plus a
    // point near the middle of the knob's image.
    TColor knobCentre = hvtest::PixelOf(board, 40 + 7 + 33, 20 + 30 + 33);
    EXPECT_EQ(hvtest::PixelOf(board, 40 + 2, 20 + 2), kBoard);  // no child there
    EXPECT_EQ(hvtest::PixelOf(board, 40 + 2, 20 + 60), kBoard);
    EXPECT_NE(knobCentre, kBoard);                                 // the knob cap
    EXPECT_EQ(hvtest::PixelOf(board, 40 + 18, 20 + 11), clBlack);  // the value field
    // 0x343431 is the same colour as kBoard, with red in the low byte (0x31 is 49, 0x34 is 52).
    // The SetColor step below is what tells the caption's field from the board, while the value
    // field stays black.
    EXPECT_EQ(hvtest::PixelOf(board, 40 + 1, 20 + 93), 0x343431);  // the caption's field
    knob->SetColor(static_cast<TColor>(0x717171));
    EXPECT_EQ(hvtest::PixelOf(board, 40 + 1, 20 + 93), 0x717171);
    EXPECT_EQ(hvtest::PixelOf(board, 40 + 18, 20 + 11), clBlack);
    knob->SetVisible(false);
    EXPECT_FALSE(knob->Knob()->Visible());
    EXPECT_FALSE(knob->ValueLabel()->Visible());
}

// --- List form --------------------------------------------------------------------------

namespace {

// The levels here are indexes into items, and a level outside them reads "err". The base SetUp
// still makes its edit-form knob, and both controls write to the same events list.
class KnobExListTest : public KnobExTest {
protected:
    void SetUp() override {
        KnobExTest::SetUp();
        for (const char* t : {"1.00:1", "1.50:1", "2.10:1", "inf:1"}) items.Add(t);
        list = Make(1);
        list->SetComboItems(&items);
        list->SetLevelToString([this](int level) {
            return level >= 0 && level < items.Count() ? AnsiString(items[level]) : AnsiString("err");
        });
    }
    TStringList items;
    TKnobEditEx* list = nullptr;
};

}  // namespace

TEST_F(KnobExListTest, TheListOpensOnTheShownValueAndAPickIsAccepted) {
    ASSERT_NE(list->ListBox(), nullptr);
    EXPECT_EQ(list->EditBox(), nullptr);
    EXPECT_EQ(list->ListBox()->BoundsRect(), Bounds(17, 10, 66, 20));
    list->SetKnobPos(2);
    events.clear();
    hvtest::MouseDoubleClick(list->ValueLabel(), 20, 10);
    ASSERT_TRUE(list->ListBox()->Visible());
    EXPECT_EQ(list->ListBox()->ItemIndex(), 2);
    EXPECT_EQ(list->ListBox()->Items()->Count(), 4);

    // The operator opens the list and picks the last item.
    hvtest::MouseClick(list->ListBox()->TextLabel(), 5, 5);
    auto* q = static_cast<QListWidget*>(list->ListBox()->ListBox()->ClientWidget());
    // visualItemRect is in the viewport's coordinates, so the click has to go to the viewport and
    // not to the list widget itself.
    QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, q->visualItemRect(q->item(3)).center());
    hvtest::Pump();
    // No StringToLevel is set in this fixture; the level reported for a pick is the item's index.
    EXPECT_EQ(events, (std::vector<std::string>{"open", "edit 3"}));
    EXPECT_EQ(list->KnobPos(), 3);
    EXPECT_EQ(list->ValueLabel()->Caption(), "inf:1");
    EXPECT_FALSE(list->ListBox()->Visible());
}

TEST_F(KnobExListTest, AValueWithoutAnItemSelectsNothing) {
    list->SetKnobPos(2);
    hvtest::MouseDoubleClick(list->ValueLabel(), 20, 10);
    // An open list follows the data like the edit box does. A text that matches no item clears the
    // selection but leaves the list open, and the next valid level selects again.
    list->SetKnobPos(7);  // "err" is no item
    EXPECT_TRUE(list->ListBox()->Visible());
    EXPECT_EQ(list->ListBox()->ItemIndex(), -1);
    list->SetKnobPos(1);
    EXPECT_EQ(list->ListBox()->ItemIndex(), 1);
    list->HideEditBox();
    EXPECT_FALSE(list->ListBox()->Visible());
}
