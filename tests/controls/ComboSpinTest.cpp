// The combo control and the spin control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTest>

#include <vector>

#include "Board.h"
#include "Combocontrol.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Hvcustomcontrol.h"
#include "Spincontrol.h"
#include "TestSupport.h"

namespace {

// Clicks, types and moves focus on a shown form, then checks the state, events and image pixels of
// the combo and spin controls. Each fixture builds a new form for every test and hooks handlers
// that record events into its own members. Tests clear those records just before the step they
// judge, so an exact comparison also proves that nothing extra was raised. Changes made through
// setters are expected to stay silent, while operator actions report.
class ComboTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 320, 300);
        box = new TScrollBox(form);
        box->SetBounds(0, 0, 300, 280);
        box->SetParent(form);
        // The combo sits two levels below the scroll box, so a list position that ignored the
        // panel's offset would be seen.
        holder = new TPanel(form);
        holder->SetBounds(20, 30, 200, 60);
        holder->SetParent(box);
        combo = new TComboControl(form);
        combo->SetBounds(10, 12, 100, 20);
        combo->SetParent(holder);
        combo->OnChange = [this](TObject*) { events.push_back("change"); };
        combo->OnEnter = [this](TObject*) { events.push_back("enter"); };
        combo->OnExit = [this](TObject*) { events.push_back("exit"); };
        other = new TEdit(form);
        other->SetBounds(10, 200, 80, 21);
        other->SetParent(box);
        hvtest::ShowActive(form);
    }
    // Every control got the form as its owner, so deleting the form is the only cleanup.
    void TearDown() override { delete form; }
    // Captions count from 0, so the item at index 3 reads "item 3".
    void Fill(int n) {
        for (int i = 0; i < n; ++i) combo->Items()->Add(UnicodeString("item ") + UnicodeString(i));
    }
    // The label works as a toggle: with items present a click opens the list, and the next one
    // closes it.
    void Open() { hvtest::MouseClick(combo->TextLabel(), 5, 5); }
    TForm* form = nullptr;
    TScrollBox* box = nullptr;
    TPanel* holder = nullptr;
    TComboControl* combo = nullptr;
    TEdit* other = nullptr;
    std::vector<std::string> events;
};

}  // namespace

TEST_F(ComboTest, LabelClickWithoutItemsDoesNothing) {
    Open();
    EXPECT_FALSE(combo->ListBox()->Visible());
}

TEST_F(ComboTest, OpenListIsPlacedBelowTheControlInTheScrollBoxAndSizedByRows) {
    Fill(9);
    Open();
    TListBox* list = combo->ListBox();
    ASSERT_TRUE(list->Visible());
    // While open the list is a child of the scroll box, so its coordinates are the box's: left is
    // 20 + 10 = 30, and top is 42 plus the label's height.
    EXPECT_EQ(list->Parent(), box);
    EXPECT_EQ(list->Left(), 20 + 10);
    EXPECT_EQ(list->Top(), 30 + 12 + combo->TextLabel()->Height());
    EXPECT_EQ(list->Height(), 9 * list->ItemHeight() + 2 * list->BevelWidth());
    Open();  // a second click closes it without a pick
    EXPECT_FALSE(list->Visible());
    combo->Items()->Add("tenth");
    combo->Items()->Add("eleventh");
    Open();
    // With 11 items the height stops at 10 rows. The 9 items above were below that limit and each
    // got a row.
    EXPECT_EQ(list->Height(), 10 * list->ItemHeight() + 2 * list->BevelWidth());
}

TEST_F(ComboTest, ItemIndexByProgramRaisesNothingAndAPickRaisesOnChange) {
    Fill(5);
    // The same argument has two results: -1 stays -1 while nothing is selected, but becomes 0 once
    // item 3 has been selected.
    combo->SetItemIndex(-1);  // no selection: nothing changes
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(3);
    EXPECT_EQ(combo->Text(), "item 3");
    EXPECT_EQ(combo->TextLabel()->Caption(), "item 3");
    combo->SetItemIndex(-1);  // a negative index selects the first item
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_TRUE(events.empty());

    Open();
    // Opening may move the focus and record events, so the list is emptied before the pick. The
    // check below counts only "change" for the same reason.
    events.clear();
    auto* q = static_cast<QListWidget*>(combo->ListBox()->ClientWidget());
    // visualItemRect gives viewport coordinates, so the click must go to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, q->visualItemRect(q->item(2)).center());
    hvtest::Pump();
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(combo->TextLabel()->Caption(), "item 2");
    EXPECT_FALSE(combo->ListBox()->Visible());
    // Closing hands the list back from the scroll box to the combo.
    EXPECT_EQ(combo->ListBox()->Parent(), combo);
    EXPECT_EQ(std::count(events.begin(), events.end(), "change"), 1);
}

TEST_F(ComboTest, FocusIntoTheOwnListRaisesNoExitAndLeavingTheListRaisesItOnce) {
    Fill(3);
    combo->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"enter"}));
    events.clear();
    // The open list is a child of the scroll box and not of the combo, so focus moving into it
    // must still count as inside the combo.
    Open();
    hvtest::Pump();
    EXPECT_TRUE(combo->ListBox()->Focused());
    EXPECT_TRUE(events.empty());
    // The edit belongs to neither the combo nor its list, so this is a real exit, and it also
    // closes the list.
    other->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"exit"}));
    EXPECT_FALSE(combo->ListBox()->Visible());
}

TEST_F(ComboTest, DisabledControlIsGreyAndDoesNotOpen) {
    Fill(3);
    combo->SetEnabled(false);
    combo->UpdateLabel();
    EXPECT_EQ(combo->TextLabel()->Font()->Color(), clGrayText);
    EXPECT_EQ(combo->ArrowLabel()->Font()->Color(), clGrayText);
    // Items were filled in first, so the list stays closed because of the disabled state and not
    // because it is empty.
    Open();
    EXPECT_FALSE(combo->ListBox()->Visible());
}

TEST_F(ComboTest, OnAnIHvBaseParentItsPixelsAreComposedIntoTheParentImage) {
    auto* view = new hvtest::Board(form, clNavy);
    view->SetBounds(0, 100, 200, 60);
    view->SetParent(box);
    auto* c = new TComboControl(form);
    c->SetBounds(10, 10, 100, 20);
    c->SetParent(view);
    c->Items()->Add("W");
    c->SetItemIndex(0);  // its Invalidate makes the view recompose
    const QImage& img = view->GetDBuf()->Image();
    // This pixel lies left of and above the combo at (10, 10), so it keeps the view's navy. The
    // next one is 2 pixels inside the combo.
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 128));
    EXPECT_EQ(img.pixel(12, 12), qRgb(0, 0, 0));  // the black text label
    // Counts orange-like pixels over the combo's whole 100 x 20 area. Channel ranges are used
    // instead of one exact colour, so blended glyph edges count too.
    int orange = 0;
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 110; ++x) {
            QRgb p = img.pixel(x, y);
            orange += qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 160 && qBlue(p) < 80;
        }
    EXPECT_GT(orange, 5);
}

// --- Spin control -------------------------------------------------------------------------

namespace {

class SpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 200, 100);
        spin = new TSpinControl(form);
        spin->SetBounds(10, 10, 88, 24);
        spin->SetParent(form);
        spin->OnChange = [this](IHvBase*, int ch) { changes.push_back(ch); };
        spin->OnEditExit = [this](IHvBase*) { ++exits; };
        // A second focus target, needed to make the spin's edit lose the focus.
        other = new TEdit(form);
        other->SetBounds(10, 50, 60, 21);
        other->SetParent(form);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    void Left() { hvtest::MouseClick(spin->LeftButton(), 10, 10); }
    void Right() { hvtest::MouseClick(spin->RightButton(), 10, 10); }
    // Selects the old text first so that typing replaces it: with 12 shown, typing 34 gives "34"
    // and not a mix of both. The value is not committed here; the test then presses Enter or moves
    // the focus away.
    void Type(const QString& text) {
        spin->Edit()->SetFocus();
        hvtest::Pump();
        spin->Edit()->SelectAll();
        hvtest::TypeText(spin->Edit(), text);
    }
    TForm* form = nullptr;
    TSpinControl* spin = nullptr;
    TEdit* other = nullptr;
    std::vector<int> changes;
    int exits = 0;
};

}  // namespace

TEST_F(SpinTest, ArrowsStepWithinTheRangeAndReportTheNewPosition) {
    EXPECT_EQ(spin->LeftButton()->Width(), 24);  // the arrow pictures are 22 plus the frame
    spin->SetMax(8);
    spin->SetMin(1);
    spin->SetPosition(1);
    // The position already equals Min, so there is no lower value to step to and no event either.
    Left();
    EXPECT_EQ(spin->Position(), 1);
    EXPECT_TRUE(changes.empty());
    Right();
    EXPECT_EQ(spin->Position(), 2);
    EXPECT_EQ(changes, (std::vector<int>{2}));
    EXPECT_FALSE(spin->RightButton()->BtnState());  // the arrow never stays pressed
    EXPECT_EQ(spin->Edit()->Text(), "2");
}

TEST_F(SpinTest, ArrowsSkipValuesTheValidatorRefuses) {
    spin->OnIsValid = [](IHvBase*, int v) { return v % 2 == 0; };
    spin->SetPosition(4);
    // From 4 the step passes over the refused 5 and lands on 6.
    Right();
    EXPECT_EQ(spin->Position(), 6);
    spin->SetMax(9);
    spin->SetPosition(8);
    changes.clear();
    // From 8 the only value left up to Max is 9, which is odd. With nothing acceptable the
    // position stays and OnChange is not raised.
    Right();
    EXPECT_EQ(spin->Position(), 8);
    EXPECT_TRUE(changes.empty());
    spin->SetPosition(7);  // refused by the validator
    EXPECT_EQ(spin->Position(), 8);
}

TEST_F(SpinTest, SettersIgnoreWhatBreaksTheRangeAndRaiseNothing) {
    spin->SetMax(5);
    // Min must stay strictly below Max. Min = 5 with Max = 5 is ignored, and so is Max = 0 with
    // Min = 0 below.
    spin->SetMin(5);
    EXPECT_EQ(spin->Min(), 0);
    spin->SetMax(0);
    EXPECT_EQ(spin->Max(), 5);
    spin->SetPosition(3);
    // A position past Max is ignored, not clamped: 6 leaves 3 in place and does not give 5.
    spin->SetPosition(6);
    EXPECT_EQ(spin->Position(), 3);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SpinTest, TypedValueIsTakenOnEnterOnlyWhenItIsANumberInRange) {
    spin->SetMax(50);
    spin->SetPosition(12);
    Type("7x");
    hvtest::KeyClick(spin->Edit(), Qt::Key_Return, "\r");
    EXPECT_EQ(spin->Position(), 12);
    Type("34");
    std::vector<WORD> keys;
    // Hooked only after the digits are typed, so the list holds just the Enter key. It also shows
    // that the owner still hears of Enter when the edit takes the value.
    spin->OnKeyDown = [&](IHvBase*, WORD& key, TShiftState) { keys.push_back(key); };
    hvtest::KeyClick(spin->Edit(), Qt::Key_Return, "\r");
    EXPECT_EQ(spin->Position(), 34);
    EXPECT_EQ(keys, (std::vector<WORD>{VK_RETURN}));
    EXPECT_TRUE(changes.empty());  // typed values never raise OnChange

    Type("99");  // outside the range
    other->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(spin->Position(), 34);
    // One exit in the whole test: neither press of Enter above counted as leaving the edit.
    EXPECT_EQ(exits, 1);
    spin->RefreshCmpImg(nullptr);  // the next rebuild restores the text
    EXPECT_EQ(spin->Edit()->Text(), "34");
}

TEST_F(SpinTest, EditstrIsShownAndLeavingTheEditDoesNotParse) {
    spin->SetPosition(4);
    spin->SetEditstr("--");
    EXPECT_EQ(spin->Edit()->Text(), "--");
    Type("9");
    // Leaving raises OnEditExit but does not take the typed 9. Only Enter commits a value.
    other->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(spin->Position(), 4);
    EXPECT_EQ(exits, 1);
}

TEST_F(SpinTest, ButtonsOffMakesAReadOnlyDisplayAndLockingDisablesTheEdit) {
    // Buttons off and locked differ: the first hides the arrows and makes the edit read-only, the
    // second disables the edit and the arrows.
    spin->SetBtnEnabled(0);
    EXPECT_FALSE(spin->LeftButton()->Visible());
    EXPECT_FALSE(spin->RightButton()->Visible());
    EXPECT_TRUE(spin->Edit()->ReadOnly());
    spin->SetBtnEnabled(1);
    spin->SetLocked(1);
    EXPECT_FALSE(spin->Edit()->Enabled());
    EXPECT_FALSE(spin->LeftButton()->BtnEnabled());
    // The click on the locked arrow must change nothing, so the position is still the initial 0.
    Right();
    EXPECT_EQ(spin->Position(), 0);
    spin->SetLocked(0);
    EXPECT_TRUE(spin->Edit()->Enabled());
    EXPECT_TRUE(spin->RightButton()->BtnEnabled());
}

TEST_F(SpinTest, FaceIsDarkWithABlackStripBetweenTheArrows) {
    spin->RefreshCmpImg(nullptr);
    const QImage& img = spin->GetDBuf()->Image();
    EXPECT_EQ(img.pixel(30, 1), qRgb(0, 0, 0));  // the strip, above the edit box
    EXPECT_EQ(img.pixel(62, 1), qRgb(0, 0, 0));
    // The control is 88 wide and an arrow 24, so the right arrow starts at x = 64 and column 63
    // still shows the face.
    EXPECT_EQ(img.pixel(63, 1), qRgb(49, 52, 52));  // one pixel before the right arrow
    // The arrows are off: raised (black on the right and bottom edge) and grey.
    EXPECT_EQ(img.pixel(23, 10), qRgb(0, 0, 0));
    // Equal channels prove a grey without fixing its shade.
    QRgb arrow = img.pixel(11, 11);
    EXPECT_EQ(qRed(arrow), qGreen(arrow));
    EXPECT_EQ(qGreen(arrow), qBlue(arrow));
}
