// Standard controls: a value set by program raises no change event, operator
// input does, with the class library's own exceptions.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

class StdCtrlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
};

// Picks a row of the combo's open list as the operator does.
void PickInList(TComboBox* combo, int row) {
    auto* q = static_cast<QComboBox*>(combo->ClientWidget());
    q->showPopup();
    hvtest::Pump();
    QAbstractItemView* view = q->view();
    QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    hvtest::Pump();
}

}  // namespace

TEST_F(StdCtrlsTest, ComboRaisesOnChangeOnlyForTheOperatorsPickAlsoOfTheSameItem) {
    auto* combo = new TComboBox(form);
    combo->SetStyle(csDropDownList);
    combo->SetParent(form);
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->Items()->Add("one");
    EXPECT_EQ(combo->ItemIndex(), -1);  // the first item is not selected by itself
    combo->Items()->Add("two");
    combo->Items()->Add("three");
    combo->SetItemIndex(1);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "two");
    EXPECT_EQ(changes, 0);
    PickInList(combo, 2);
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    PickInList(combo, 2);  // the item already selected
    EXPECT_EQ(changes, 2);
    combo->Items()->Delete(2);  // the selected one
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(0);
    combo->Items()->Delete(1);  // another one keeps the selection
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(StdCtrlsTest, ComboDropDownEventComesBeforeTheListOpens) {
    auto* combo = new TComboBox(form);
    combo->SetStyle(csDropDownList);
    combo->SetParent(form);
    int itemsWhenOpened = -1;
    combo->OnDropDown = [&](TObject*) {
        combo->Items()->Add("built when opened");
        itemsWhenOpened = combo->Items()->Count();
    };
    PickInList(combo, 0);
    EXPECT_EQ(itemsWhenOpened, 1);
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(StdCtrlsTest, ListBoxSelectionByProgramIsSilentAndClicksAreNot) {
    auto* list = new TListBox(form);
    list->SetBounds(10, 10, 120, 120);
    list->SetParent(form);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    list->Items()->Add("a");
    EXPECT_EQ(list->ItemIndex(), -1);
    list->Items()->Add("b");
    list->Items()->AddObject("c", &clicks);
    EXPECT_EQ(list->Items()->Objects(2), &clicks);
    list->SetItemIndex(1);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);
    auto* q = static_cast<QListWidget*>(list->ClientWidget());
    QPoint row0 = q->visualItemRect(q->item(0)).center();
    QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, row0);
    EXPECT_EQ(list->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, row0);  // again the same row
    EXPECT_EQ(clicks, 2);
    list->Items()->Delete(0);  // the selected one
    EXPECT_EQ(list->ItemIndex(), -1);
    EXPECT_EQ(clicks, 2);
}

TEST_F(StdCtrlsTest, CheckBoxCheckedByProgramRaisesOnClickOnceWhenItChanges) {
    auto* box = new TCheckBox(form);
    box->SetParent(form);
    int clicks = 0;
    box->OnClick = [&](TObject*) { ++clicks; };
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    hvtest::MouseClick(box, 5, 8);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(StdCtrlsTest, EditRaisesOnChangeForADifferentTextAndForTyping) {
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    int changes = 0;
    edit->OnChange = [&](TObject*) { ++changes; };
    edit->SetText("12");
    EXPECT_EQ(changes, 1);
    edit->SetText("12");
    EXPECT_EQ(changes, 1);
    edit->SetFocus();
    hvtest::Pump();
    hvtest::TypeText(edit, "3");
    EXPECT_EQ(edit->Text(), "123");
    EXPECT_EQ(changes, 2);
    edit->SetMaxLength(2);
    edit->SetText("");
    hvtest::TypeText(edit, "456");
    EXPECT_EQ(edit->Text(), "45");
    // The limit is the operator's: a longer text set by program stays whole,
    // can be shortened, and typing over a selection stays within the limit.
    edit->SetText("-117.0");
    EXPECT_EQ(edit->Text(), "-117.0");
    hvtest::TypeText(edit, "7");
    EXPECT_EQ(edit->Text(), "-117.0");
    hvtest::KeyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "-117.");
    edit->SelectAll();
    hvtest::TypeText(edit, "89");
    EXPECT_EQ(edit->Text(), "89");
}

TEST_F(StdCtrlsTest, ScrollBarPositionByProgramIsSilent) {
    auto* bar = new TScrollBar(form);
    bar->SetParent(form);
    bar->SetParams(0, 0, 50);
    int changes = 0;
    bar->OnChange = [&](TObject*) { ++changes; };
    bar->SetPosition(20);
    EXPECT_EQ(bar->Position(), 20);
    EXPECT_EQ(changes, 0);
    static_cast<QScrollBar*>(bar->ClientWidget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->Position(), 21);
    EXPECT_EQ(changes, 1);
}

TEST_F(StdCtrlsTest, LabelFitsItsTextAndAlignsIt) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetCaption("WWWW");
    int wide = label->Width();
    label->SetCaption("W");
    EXPECT_LT(label->Width(), wide);
    EXPECT_GT(label->Height(), 8);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 100, 30);
    label->SetAlignment(taRightJustify);
    label->SetLayout(tlBottom);
    label->SetColor(clWhite);
    label->Font()->SetColor(clBlack);
    QImage shot = hvtest::Grab(form);
    int minX = 100, minY = 30;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            if (qGray(shot.pixel(x, y)) < 100) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
            }
    EXPECT_GT(minX, 80);  // at the right edge
    EXPECT_GT(minY, 10);  // at the bottom
}
