// Standard controls: a value set by program raises no change event, operator
// input does, with the class library's own exceptions.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include <string>
#include <vector>

#include "Forms.h"
#include "GuiInput.h"
#include "ExtCtrls.h"
#include "Spin.h"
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

TEST_F(StdCtrlsTest, RadioButtonsOfOneParentAreOneChoiceAndCheckingClicks) {
    auto* group = new TGroupBox(form);
    group->SetBounds(10, 10, 200, 120);
    group->SetCaption("Start-up");
    group->SetParent(form);
    std::vector<TRadioButton*> radios;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        auto* r = new TRadioButton(form);
        r->SetBounds(10, 20 + 25 * i, 150, 20);
        r->SetCaption(UnicodeString("choice ") + IntToStr(i));
        r->SetParent(group);
        r->OnClick = [&log, i](TObject*) { log.push_back("click " + std::to_string(i)); };
        radios.push_back(r);
    }
    auto* elsewhere = new TRadioButton(form);  // another parent, another choice
    elsewhere->SetBounds(220, 10, 100, 20);
    elsewhere->SetParent(form);
    elsewhere->SetChecked(true);
    auto checks = [&] {
        std::vector<bool> v;
        for (TRadioButton* r : radios) v.push_back(r->Checked());
        return v;
    };
    radios[1]->SetChecked(true);  // by program: a click, the others off
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
    radios[1]->SetChecked(false);  // unchecking raises nothing
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, false}));
    hvtest::MouseClick(radios[2], 5, 10);
    hvtest::MouseClick(radios[2], 5, 10);  // the checked one again: nothing
    radios[0]->SetChecked(true);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log, (std::vector<std::string>{"click 1", "click 2", "click 0"}));
    EXPECT_TRUE(elsewhere->Checked());
    // An aligned child of the group box keeps inside its frame, below the caption.
    auto* fill = new TPanel(form);
    fill->SetAlign(alClient);
    fill->SetParent(group);
    EXPECT_GT(fill->Top(), 10);
    EXPECT_EQ(fill->Left(), 2);
    EXPECT_EQ(fill->Width(), 196);
}

TEST_F(StdCtrlsTest, ASpinEditReadsItsTextAsANumberInsideItsRange) {
    auto* spin = new TSpinEdit(form);
    spin->SetParent(form);
    spin->SetMinValue(1);
    spin->SetMaxValue(16);
    spin->SetMaxLength(2);
    int changes = 0;
    spin->OnChange = [&](TObject*) { ++changes; };
    spin->SetValue(40);
    EXPECT_EQ(spin->Text(), "16");
    EXPECT_EQ(changes, 1);
    struct Case {
        const char* text;
        int value;
    };
    for (const Case& c : {Case{"", 1}, Case{"x7", 1}, Case{" 9 ", 9}, Case{"0", 1}, Case{"-3", 1}}) {
        spin->SetText(c.text);
        EXPECT_EQ(spin->Value(), c.value) << c.text;
    }
    spin->SetMaxValue(1);  // equal limits hold nothing
    spin->SetText("70");
    EXPECT_EQ(spin->Value(), 70);
    spin->SetMaxValue(16);
    spin->SetValue(3);
    spin->SetFocus();
    hvtest::Pump();
    hvtest::KeyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->Value(), 4);
    hvtest::KeyClick(spin, Qt::Key_Down);
    hvtest::KeyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->Value(), 2);
    spin->SelectAll();
    hvtest::TypeText(spin, "1a2");  // letters do not go in
    EXPECT_EQ(spin->Text(), "12");
}

TEST_F(StdCtrlsTest, ALabeledEditsLabelGoesWhereTheEditGoes) {
    auto* edit = new TLabeledEdit(form);
    edit->EditLabel()->SetCaption("");  // the dialogs empty it and use labels of their own
    edit->SetBounds(50, 80, 120, 21);
    edit->SetParent(form);
    TBoundLabel* label = edit->EditLabel();
    EXPECT_EQ(label->Parent(), form);
    EXPECT_EQ(label->Left(), 50);
    EXPECT_EQ(label->Top() + label->Height() + 3, 80);
    edit->SetLeft(70);
    EXPECT_EQ(label->Left(), 70);
    edit->SetLabelPosition(lpLeft);
    EXPECT_EQ(label->Left() + label->Width() + 3, 70);
    edit->Hide();
    EXPECT_FALSE(label->Visible());
    edit->SetEnabled(false);
    EXPECT_FALSE(label->Enabled());
    delete edit;  // the label goes with it
    EXPECT_EQ(form->ControlCount(), 0);
}

// A password edit masks every character with its own password character,
// not the style's, and shows the text again when the character is cleared.
TEST_F(StdCtrlsTest, APasswordEditShowsItsPasswordCharacter) {
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    auto* q = qobject_cast<QLineEdit*>(edit->ClientWidget());
    ASSERT_NE(q, nullptr);
    edit->SetText("Secret1");
    edit->SetPasswordChar(u'*');
    EXPECT_EQ(q->displayText(), QStringLiteral("*******"));
    EXPECT_EQ(edit->Text(), "Secret1");
    edit->SetPasswordChar(0);
    EXPECT_EQ(q->displayText(), QStringLiteral("Secret1"));
}
