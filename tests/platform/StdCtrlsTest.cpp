// Standard controls: a value set by program raises no change event, operator
// input does, with the class library's own exceptions.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Spin.h"
#include "StdCtrls.h"
#include "TestSupport.h"
#include "TextDrawWatch.h"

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

// The dark pixels of each column of an edit's picture: the characters shown,
// wherever the line edit puts them vertically.
std::vector<int> InkColumns(const QImage& shot) {
    std::vector<int> ink(static_cast<size_t>(shot.width()));
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y) ink[static_cast<size_t>(x)] += qGray(shot.pixel(x, y)) < 128;
    return ink;
}

// The list a simple-style combo box shows, wherever the box keeps it.
QListView* SimpleListOf(TComboBox* combo) {
    auto* q = static_cast<QComboBox*>(combo->ClientWidget());
    for (QWidget* home : {q->parentWidget(), static_cast<QWidget*>(q)}) {
        if (!home) continue;
        for (QListView* list : home->findChildren<QListView*>(QString(), Qt::FindDirectChildrenOnly))
            if (list->model() == q->model()) return list;
    }
    return nullptr;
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

// OnCloseUp ends what OnDropDown began: once for each list that was open,
// when it closes (by a pick, or with the box hidden while it is open), and
// never for a box hidden while its list is closed.
TEST_F(StdCtrlsTest, ComboClosesUpOnlyAListThatWasOpen) {
    auto* combo = new TComboBox(form);
    combo->SetStyle(csDropDownList);
    combo->SetParent(form);
    combo->Items()->SetText("one\ntwo");
    std::vector<std::string> log;
    combo->OnDropDown = [&](TObject*) { log.push_back("drop-down"); };
    combo->OnCloseUp = [&](TObject*) { log.push_back("close-up"); };
    PickInList(combo, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"drop-down", "close-up"}));
    combo->Hide();
    combo->Show();
    form->Hide();
    hvtest::ShowActive(form);
    EXPECT_EQ(log, (std::vector<std::string>{"drop-down", "close-up"})) << "hidden with the list closed";
    static_cast<QComboBox*>(combo->ClientWidget())->showPopup();
    hvtest::Pump();
    combo->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"drop-down", "close-up", "drop-down", "close-up"}));
}

// The items of a box given as one text: a line each, in order, set without
// a change event and read back the same way.
TEST_F(StdCtrlsTest, ComboItemsTakeAndGiveTheirTextAsLines) {
    auto* combo = new TComboBox(form);
    combo->SetStyle(csDropDownList);
    combo->SetParent(form);
    combo->Items()->Add("old");
    combo->SetItemIndex(0);
    int changes = 0;
    combo->OnChange = [&](TObject*) { ++changes; };
    combo->Items()->SetText("オフ\r\nA\nB\rC");
    ASSERT_EQ(combo->Items()->Count(), 4);
    EXPECT_EQ(combo->Items()->Strings(0), "オフ");
    EXPECT_EQ(combo->Items()->Strings(3), "C");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Items()->Text(), "オフ\nA\nB\nC\n");
    combo->Items()->SetText("");
    EXPECT_EQ(combo->Items()->Count(), 0);
    EXPECT_EQ(changes, 0);
}

// A simple-style box shows its list below the edit line as far as its height
// reaches: a tall box opens it, a box one line high closes it. A click on an
// item picks it as a pick from a drop-down list does.
TEST_F(StdCtrlsTest, ASimpleComboShowsItsListAsFarAsItsHeightReaches) {
    auto* combo = new TComboBox(form);
    combo->SetStyle(csSimple);
    combo->SetParent(form);
    for (const char* s : {"MAIN CPU", "MAIN DSP", "AEC DSP"}) combo->Items()->Add(s);
    std::vector<std::string> log;
    combo->OnSelect = [&](TObject*) { log.push_back("select " + std::to_string(combo->ItemIndex())); };
    combo->OnChange = [&](TObject*) { log.push_back("change " + std::to_string(combo->ItemIndex())); };
    QListView* list = SimpleListOf(combo);
    ASSERT_NE(list, nullptr);
    struct Case {
        int height;
        bool open;
    };
    for (const Case& c : {Case{84, true}, Case{26, false}, Case{84, true}}) {
        combo->SetBounds(10, 10, 150, c.height);
        hvtest::Pump();
        EXPECT_EQ(list->isVisible(), c.open) << c.height;
        // The list starts below the edit line and stays inside the box.
        if (c.open) {
            QRect shown(list->mapTo(form->Widget(), QPoint(0, 0)), list->size());
            QRect box(combo->ClientWidget()->mapTo(form->Widget(), QPoint(0, 0)), combo->ClientWidget()->size());
            EXPECT_GT(shown.top(), box.top() + 15) << c.height;
            EXPECT_EQ(shown.bottom(), box.bottom()) << c.height;
            EXPECT_EQ(shown.left(), box.left()) << c.height;
            EXPECT_EQ(shown.right(), box.right()) << c.height;
            EXPECT_TRUE(list->viewport()->rect().contains(list->visualRect(list->model()->index(1, 0)))) << c.height;
        }
    }
    QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    hvtest::Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"select 1", "change 1"}));
    EXPECT_EQ(combo->Text(), "MAIN DSP");
    // A selection by program shows in the list and raises nothing.
    combo->SetItemIndex(2);
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(log.size(), 2u);
    // The style given up, the box drops its list again.
    combo->SetStyle(csDropDownList);
    EXPECT_EQ(SimpleListOf(combo), nullptr);
}

// The open list of a simple-style box reads as a list: one row per item at
// the font's height, one below the other, on the box's own colour, the
// chosen row marked, and nothing of the window shows through it: neither a
// panel laid over the box's edit line (as the firmware update window shows
// its choice) nor a text placed after the box below it.
TEST_F(StdCtrlsTest, TheOpenListOfASimpleComboIsALineOfRowsInFrontOfItsWindow) {
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetStyle(csSimple);
    combo->Font()->SetName("Tahoma");
    combo->Font()->SetHeight(-12);
    combo->SetBounds(20, 14, 178, 26);
    for (const char16_t* s : {u"  本体CPU", u"  MAIN DSP", u"  AEC DSP"}) combo->Items()->Add(s);
    combo->SetItemIndex(1);
    const TColor cover = TColor(0x0000FF);
    const TColor text = TColor(0x00FF00);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(20, 14, 178, 26);
    panel->SetColor(cover);
    auto* label = new TPanel(form);
    label->SetParent(form);
    label->SetBounds(20, 54, 60, 14);
    label->SetColor(text);
    combo->SetHeight(84);
    hvtest::Pump();

    QListView* list = SimpleListOf(combo);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const int row = QFontMetrics(combo->Font()->Q()).height();
    for (int i = 0; i < 3; ++i) {
        const QRect r = list->visualRect(list->model()->index(i, 0));
        EXPECT_EQ(r.height(), row) << "row " << i;
        EXPECT_EQ(r.top(), i * row) << "row " << i;
    }
    const QImage shot = hvtest::Grab(form);
    const QRect shown(list->mapTo(form->Widget(), QPoint(0, 0)), list->size());
    const QColor highlight = list->palette().color(QPalette::Active, QPalette::Highlight);
    int covered = 0, box = 0, marked = 0;
    const QRect chosen =
        list->visualRect(list->model()->index(1, 0)).translated(list->viewport()->mapTo(form->Widget(), QPoint(0, 0)));
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        for (int x = shown.left(); x <= shown.right(); ++x) {
            const TColor c = QColorToColor(shot.pixelColor(x, y));
            covered += c == cover || c == text;
            box += c == static_cast<TColor>(ColorToRGB(clWindow));
            marked += chosen.contains(x, y) && shot.pixelColor(x, y) == highlight;
        }
    EXPECT_EQ(covered, 0) << "pixels of the panel or the text in the open list";
    EXPECT_GT(box, shown.width() * shown.height() / 2) << "the list's own colour";
    EXPECT_GT(marked, chosen.width() * chosen.height() / 2) << "the chosen row";

    // The list goes and comes with the box, follows it to another parent and
    // goes with it when it is freed.
    combo->SetVisible(false);
    EXPECT_FALSE(list->isVisible());
    combo->SetVisible(true);
    EXPECT_TRUE(list->isVisible());
    auto* other = new TPanel(form);
    other->SetParent(form);
    other->SetBounds(220, 10, 178, 200);
    combo->SetParent(other);
    combo->SetBounds(0, 0, 178, 84);
    hvtest::Pump();
    EXPECT_EQ(list->parentWidget(), other->ClientWidget());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->geometry(), QRect(0, combo->ClientWidget()->height() - list->height(), 178, list->height()));
    combo->SetParent(nullptr);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(list->isWindow());
    combo->SetParent(form);
    // Closed again, the list has gone and the panel shows the choice.
    combo->SetHeight(26);
    hvtest::Pump();
    EXPECT_FALSE(list->isVisible());
    QPointer<QListView> gone(list);
    delete combo;
    EXPECT_TRUE(gone.isNull());
}

// A list added to a combo box in one call (AddStrings) is one change of
// Qt's list, not one per item, and leaves the box as the same items added
// one by one do: the texts, the objects, the selection (none in a list that
// had none, also for an editable box, whose typed text stays) and the text.
TEST_F(StdCtrlsTest, AComboTakesAListAsOneChangeAndEndsAsWithItsItemsOneByOne) {
    struct Case {
        const char* name;
        TComboBoxStyle style;
        std::vector<const char*> first;  // the items before
        int selected;                    // selected before
        const char* typed;               // typed in an editable box before
    };
    const Case cases[] = {
        {"empty list", csDropDownList, {}, -1, nullptr},
        {"items, one selected", csDropDownList, {"A", "B"}, 1, nullptr},
        {"editable, text typed", csDropDown, {}, -1, "typed"},
    };
    TStringList more;
    int tags[3] = {};
    for (int i = 0; i < 3; ++i) more.AddObject(UnicodeString("item ") + UnicodeString(i), &tags[i]);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = [&] {
            auto* combo = new TComboBox(form);
            combo->SetParent(form);
            combo->SetStyle(c.style);
            for (const char* s : c.first) combo->Items()->Add(s);
            combo->SetItemIndex(c.selected);
            if (c.typed) combo->SetText(c.typed);
            return combo;
        };
        TComboBox* oneByOne = made();
        for (int i = 0; i < more.Count(); ++i) oneByOne->Items()->AddObject(more.Strings(i), more.Objects(i));
        TComboBox* atOnce = made();
        QAbstractItemModel* model = static_cast<QComboBox*>(atOnce->ClientWidget())->model();
        int changes = 0;
        QObject::connect(model, &QAbstractItemModel::rowsInserted, [&] { ++changes; });
        atOnce->Items()->AddStrings(more);
        EXPECT_EQ(changes, 1);
        ASSERT_EQ(atOnce->Items()->Count(), oneByOne->Items()->Count());
        for (int i = 0; i < oneByOne->Items()->Count(); ++i) {
            EXPECT_EQ(atOnce->Items()->Strings(i), oneByOne->Items()->Strings(i));
            EXPECT_EQ(atOnce->Items()->Objects(i), oneByOne->Items()->Objects(i));
        }
        EXPECT_EQ(atOnce->ItemIndex(), c.selected);
        EXPECT_EQ(atOnce->ItemIndex(), oneByOne->ItemIndex());
        EXPECT_EQ(atOnce->Text(), oneByOne->Text());
        delete atOnce;
        delete oneByOne;
    }
}

// A box made a drop-down list before its first use never builds the edit line
// of the editable style it starts with, nor the popup of its list before it
// first opens, and shows, closed and open, what a box that had both first
// shows. A box that stays editable builds its edit line when first used, and
// its edit line follows the box's colours as one built with the box does.
TEST_F(StdCtrlsTest, AComboBuildsItsEditLineOnlyForAnEditableStyleAndLooksTheSameForIt) {
    const auto lineEdits = [](TComboBox* c) { return c->ClientWidget()->findChildren<QLineEdit*>().size(); };
    // Each box in the same place in turn, so that the pointer is over both or neither.
    struct Shots {
        QImage closed, open;
    };
    const auto list = [&](bool editableFirst) {
        auto* combo = new TComboBox(form);
        if (editableFirst) combo->SetStyle(csDropDown);
        combo->SetStyle(csDropDownList);
        if (!editableFirst) {
            EXPECT_EQ(lineEdits(combo), 0);
        }
        const auto popups = [&] {
            int n = 0;
            for (QObject* child : combo->ClientWidget()->children())
                n += child->isWidgetType() && static_cast<QWidget*>(child)->isWindow();
            return n;
        };
        combo->SetDropDownCount(16);
        combo->SetBounds(10, 10, 150, 24);
        combo->SetParent(form);
        combo->Font()->SetSize(13);  // the open list too
        for (int i = 0; i < 40; ++i) combo->Items()->Add(UnicodeString("item ") + UnicodeString(i));
        combo->SetItemIndex(3);
        hvtest::Pump();
        if (!editableFirst) {
            EXPECT_EQ(popups(), 0);
        }
        Shots shots{hvtest::Grab(combo), {}};
        combo->SetDroppedDown(true);
        hvtest::Pump();
        shots.open = static_cast<QComboBox*>(combo->ClientWidget())->view()->window()->grab().toImage();
        combo->SetDroppedDown(false);
        delete combo;
        hvtest::Pump();
        return shots;
    };
    const Shots never = list(false), before = list(true);
    EXPECT_EQ(never.closed, before.closed);
    ASSERT_FALSE(never.open.isNull());
    EXPECT_EQ(never.open, before.open);

    // Editable: the edit line built at the first use, after the box got its
    // colours, and the box coloured again later.
    const auto editable = [&](bool usedAtOnce) {
        auto* combo = new TComboBox(form);
        if (usedAtOnce) combo->SetText("");
        combo->SetColor(clRed);
        combo->SetBounds(10, 10, 150, 24);
        combo->SetParent(form);
        combo->SetText("typed");
        combo->SetColor(clYellow);
        combo->Font()->SetColor(clBlue);
        EXPECT_EQ(lineEdits(combo), 1);
        EXPECT_EQ(combo->Text(), "typed");
        hvtest::Pump();
        QImage shot = hvtest::Grab(combo);
        delete combo;
        hvtest::Pump();
        return shot;
    };
    EXPECT_EQ(editable(false), editable(true));
}

// A closed drop-down list stepped by the arrow keys or the wheel changes as a
// pick from the list does; an index beyond the items selects nothing; the
// list closing without a pick raises OnCloseUp only.
TEST_F(StdCtrlsTest, ComboSteppedByKeyOrWheelRaisesOnChangeAndClosingWithoutAPickDoesNot) {
    auto* combo = new TComboBox(form);
    combo->SetStyle(csDropDownList);
    combo->SetParent(form);
    for (const char* s : {"a", "b", "c"}) combo->Items()->Add(s);
    combo->SetItemIndex(7);
    EXPECT_EQ(combo->ItemIndex(), -1);
    combo->SetItemIndex(0);
    std::vector<std::string> log;
    combo->OnChange = [&](TObject*) { log.push_back("change " + std::to_string(combo->ItemIndex())); };
    combo->OnCloseUp = [&](TObject*) { log.push_back("closeup"); };
    combo->SetFocus();
    hvtest::Pump();
    hvtest::KeyClick(combo, Qt::Key_Down);
    hvtest::Wheel(combo, 10, 10, -120);
    hvtest::KeyClick(combo, Qt::Key_Up);
    combo->SetDroppedDown(true);
    hvtest::Pump();
    combo->SetDroppedDown(false);
    hvtest::Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"change 1", "change 2", "change 1", "closeup"}));
}

// A wheel that the focused combo box leaves unhandled goes on to its parent
// windows, the nearest first, up to the form: the one that takes it ends the
// wheel there and the box does not step; when none takes it, the box steps.
TEST_F(StdCtrlsTest, AnUnhandledWheelGoesOnToTheParentWindowsBeforeTheBoxSteps) {
    auto* outer = new TPanel(form);
    outer->SetBounds(10, 10, 300, 200);
    outer->SetParent(form);
    auto* inner = new TPanel(form);
    inner->SetBounds(10, 10, 200, 100);
    inner->SetParent(outer);
    auto* combo = new TComboBox(form);
    combo->SetBounds(10, 10, 120, 21);
    combo->SetParent(inner);
    for (const char* s : {"a", "b", "c"}) combo->Items()->Add(s);
    std::vector<std::string> asked;
    const char* taker = nullptr;
    const auto ask = [&](const char* name) {
        return [&, name](TObject*, TShiftState, TPoint, bool& handled) {
            asked.push_back(name);
            handled = taker && std::string(taker) == name;
        };
    };
    inner->OnMouseWheelDown = ask("inner");
    outer->OnMouseWheelDown = ask("outer");
    form->OnMouseWheelDown = ask("form");
    combo->SetFocus();
    hvtest::Pump();
    const struct {
        const char* taker;
        std::vector<std::string> asked;
        int index;  // the box's item afterwards, from item 0
    } cases[] = {
        {"inner", {"inner"}, 0},
        {"outer", {"inner", "outer"}, 0},
        {nullptr, {"inner", "outer"}, 1},
    };
    for (const auto& c : cases) {
        taker = c.taker;
        asked.clear();
        combo->SetItemIndex(0);
        hvtest::Wheel(combo, 10, 10, -120);
        EXPECT_EQ(asked, c.asked) << (c.taker ? c.taker : "none");
        EXPECT_EQ(combo->ItemIndex(), c.index) << (c.taker ? c.taker : "none");
    }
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
    edit->SetSelStart(2);  // the caret after the text (the focus selected it)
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

// An edit that gets the focus by program or by Tab selects its whole text,
// so that typing replaces it (a name box opened on "IN3" and typed "Vox1"
// holds "Vox1"); a press on the edit places the caret instead, and without
// AutoSelect the text is left as it is.
TEST_F(StdCtrlsTest, AnEditSelectsItsTextWhenItGetsTheFocusOtherThanByAPress) {
    auto make = [&](int x) {
        auto* e = new TEdit(form);
        e->SetBounds(x, 10, 80, 21);
        e->SetMaxLength(5);
        e->SetText("IN3");
        e->SetParent(form);
        return e;
    };
    TEdit* byProgram = make(10);
    TEdit* byTab = make(100);
    TEdit* byPress = make(190);
    TEdit* plain = make(280);
    plain->SetAutoSelect(false);
    EXPECT_TRUE(byProgram->AutoSelect());

    byProgram->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(byProgram->SelLength(), 3);
    hvtest::TypeText(byProgram, "Vox1");
    EXPECT_EQ(byProgram->Text(), "Vox1");

    hvtest::KeyClick(byProgram, Qt::Key_Tab, "\t");
    ASSERT_TRUE(byTab->Focused());
    EXPECT_EQ(byTab->SelLength(), 3);

    hvtest::MouseClick(byPress, 70, 10);
    ASSERT_TRUE(byPress->Focused());
    EXPECT_EQ(byPress->SelLength(), 0);
    hvtest::TypeText(byPress, "A");
    EXPECT_EQ(byPress->Text(), "IN3A");

    plain->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(plain->SelLength(), 0);
    hvtest::TypeText(plain, "B");
    EXPECT_NE(plain->Text(), "B");
}

// A masked edit shows the mask character once per character of the text, as
// a plain edit showing those characters does, whatever the character; the
// text stays whole.
TEST_F(StdCtrlsTest, APasswordEditShowsItsOwnCharacterForEachCharacterTyped) {
    auto place = [&](int top) {
        auto* e = new TEdit(form);
        e->SetBounds(10, top, 150, 21);
        e->SetParent(form);
        return e;
    };
    auto* masked = place(10);
    auto* plain = place(40);
    auto* elsewhere = place(70);
    const char16_t masks[] = {u'*', u'\u25CF', u'#'};
    for (char16_t mask : masks) {
        masked->SetPasswordChar(mask);
        masked->SetText("");
        masked->SetFocus();
        hvtest::Pump();
        hvtest::TypeText(masked, "ab");
        masked->SetText(masked->Text() + "1");
        elsewhere->SetFocus();  // neither shows a caret
        plain->SetText(UnicodeString(QString(3, QChar(mask))));
        hvtest::Pump(10);
        EXPECT_EQ(masked->Text(), "ab1");
        EXPECT_EQ(InkColumns(hvtest::Grab(masked)), InkColumns(hvtest::Grab(plain))) << static_cast<int>(mask);
    }
    // Without a mask the text shows as it is.
    masked->SetPasswordChar(0);
    plain->SetText("ab1");
    hvtest::Pump(10);
    EXPECT_EQ(InkColumns(hvtest::Grab(masked)), InkColumns(hvtest::Grab(plain)));
}

// The edit commands of an edit box: undo of the operator's change, the
// system clipboard, the first line of a paste cut to MaxLength; a read-only
// box gives its text but takes none, a masked one gives nothing.
TEST_F(StdCtrlsTest, EditUndoesCutsCopiesAndPastesAsItsKeysDo) {
    QClipboard* clipboard = QApplication::clipboard();
    const QString kept = clipboard->text();
    auto* edit = new TEdit(form);
    edit->SetParent(form);
    edit->SetText("hello world");
    EXPECT_FALSE(edit->CanUndo());
    edit->SetSelStart(6);
    edit->SetSelLength(5);
    edit->CopyToClipboard();
    EXPECT_EQ(clipboard->text(), "world");
    edit->CutToClipboard();
    EXPECT_EQ(edit->Text(), "hello ");
    EXPECT_TRUE(edit->CanUndo());
    edit->Undo();
    EXPECT_EQ(edit->Text(), "hello world");

    edit->SetText("abc");
    edit->SetMaxLength(6);
    edit->SetSelStart(3);
    clipboard->setText("defghijk\r\nxyz");
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), "abcdef");
    edit->SelectAll();
    edit->PasteFromClipboard();  // over a selection the whole limit is free
    EXPECT_EQ(edit->Text(), "defghi");

    edit->SetReadOnly(true);
    edit->SelectAll();
    edit->CutToClipboard();
    EXPECT_EQ(clipboard->text(), "defghi");
    clipboard->setText("new");
    edit->PasteFromClipboard();
    EXPECT_EQ(edit->Text(), "defghi");
    EXPECT_FALSE(edit->CanUndo());

    edit->SetReadOnly(false);
    edit->SetPasswordChar(u'*');
    edit->SelectAll();
    edit->CopyToClipboard();
    edit->CutToClipboard();
    EXPECT_EQ(clipboard->text(), "new");
    EXPECT_EQ(edit->Text(), "defghi");
    clipboard->setText(kept);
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

// A fixed-size label whose caption is a little too wide for it (its width
// made for a narrower face) draws it in a smaller size of its face that
// holds it; one far too narrow, or one that sizes itself or wraps, keeps its
// font.
TEST_F(StdCtrlsTest, AFixedLabelDrawsACaptionALittleTooWideSmaller) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->Font()->SetHeight(-13);
    label->SetCaption("GAIN REDUCTION");
    const int wide = label->Width();
    EXPECT_EQ(label->TextFont().pixelSize(), 13) << "sized to its text";
    label->SetAutoSize(false);
    EXPECT_EQ(label->TextFont().pixelSize(), 13) << "as wide as its text";
    label->SetWidth(wide - 6);
    const QFont smaller = label->TextFont();
    EXPECT_LT(smaller.pixelSize(), 13);
    EXPECT_GE(smaller.pixelSize(), 10);
    EXPECT_LE(QFontMetrics(smaller).horizontalAdvance("GAIN REDUCTION"), wide - 6);
    label->SetWidth(wide / 2);
    EXPECT_EQ(label->TextFont().pixelSize(), 13) << "far too narrow: cut as it stands";
    label->SetWidth(wide - 6);
    label->SetWordWrap(true);
    EXPECT_EQ(label->TextFont().pixelSize(), 13) << "wrapped";
    // The size follows each change of caption, width and font, and comes back
    // with them.
    label->SetWordWrap(false);
    EXPECT_EQ(label->TextFont().pixelSize(), smaller.pixelSize()) << "the same again";
    label->SetCaption("GAIN");
    EXPECT_EQ(label->TextFont().pixelSize(), 13) << "a shorter caption";
    label->SetCaption("GAIN REDUCTION");
    label->SetWidth(wide);
    EXPECT_EQ(label->TextFont().pixelSize(), 13) << "wide enough again";
    label->SetWidth(wide - 6);
    label->Font()->SetHeight(-10);
    EXPECT_EQ(label->TextFont().pixelSize(), 10) << "a smaller font that fits";
    label->Font()->SetHeight(-13);
    EXPECT_EQ(label->TextFont().pixelSize(), smaller.pixelSize()) << "back to the first font";
}

// An opaque label drawn into a bitmap, as a composited control's image
// takes it, draws again from the picture it left for the same look: every
// change of what its face is drawn from (each row below, then back) gives
// the picture the label itself draws, as it draws it while a text watch
// stands (then it always draws itself).
TEST_F(StdCtrlsTest, AnOpaqueLabelsKeptPictureFollowsEveryChangeOfItsLook) {
    auto* label = new TLabel(form);
    label->SetParent(form);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 44, 16);
    label->SetColor(clBlack);
    label->Font()->SetColor(clYellow);
    label->SetCaption("-12.5");
    TBitmap into(60, 20);
    auto drawn = [&] {
        into.Canvas()->Brush()->SetColor(clRed);
        into.Canvas()->FillRect(Rect(0, 0, 60, 20));
        label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(into.Canvas()->Handle()), 0);
        return into.Image().copy();
    };
    auto itself = [&] {
        TTextDrawWatch kept = SetTextDrawWatch([](const TDrawnText&) {});
        QImage image = drawn();
        SetTextDrawWatch(std::move(kept));
        return image;
    };
    struct Change {
        const char* what;
        std::function<void(bool)> set;  // true: the change, false: back
    };
    const std::vector<Change> changes = {
        {"caption", [&](bool on) { label->SetCaption(on ? "-12.0" : "-12.5"); }},
        {"font colour", [&](bool on) { label->Font()->SetColor(on ? clLime : clYellow); }},
        {"colour", [&](bool on) { label->SetColor(on ? clNavy : clBlack); }},
        {"font size", [&](bool on) { label->Font()->SetHeight(on ? -9 : -11); }},
        {"font style", [&](bool on) { label->Font()->SetStyle(on ? TFontStyles() << fsBold : TFontStyles()); }},
        {"font face", [&](bool on) { label->Font()->SetName(on ? "Courier New" : "Tahoma"); }},
        {"alignment", [&](bool on) { label->SetAlignment(on ? taRightJustify : taLeftJustify); }},
        {"layout", [&](bool on) { label->SetLayout(on ? tlBottom : tlTop); }},
        {"enabled", [&](bool on) { label->SetEnabled(!on); }},
        {"width", [&](bool on) { label->SetWidth(on ? 30 : 44); }},
        {"height", [&](bool on) { label->SetHeight(on ? 12 : 16); }},
    };
    const QImage first = drawn();
    EXPECT_EQ(first, itself());
    EXPECT_EQ(drawn(), first) << "drawn again from its picture";
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.set(true);
        const QImage changed = drawn();
        EXPECT_NE(changed, first);
        EXPECT_EQ(changed, itself());
        c.set(false);
        EXPECT_EQ(drawn(), first);
    }
    label->SetTransparent(true);
    EXPECT_EQ(drawn(), itself()) << "a transparent label draws itself over what lies under it";
}

// A combo box says how wide it must be for its widest item to show whole in
// its closed field; at that width it needs no more.
TEST_F(StdCtrlsTest, AComboSaysTheWidthAtWhichEveryItemShows) {
    auto* combo = new TComboBox(form);
    combo->SetParent(form);
    combo->SetStyle(csDropDownList);
    combo->SetBounds(10, 10, 300, 24);
    combo->Items()->Add("OFF");
    EXPECT_EQ(combo->WidthForItems(), 300);
    combo->Items()->Add("A TEXT FAR WIDER THAN THE BOX THAT HOLDS ITS ITEMS, MADE FOR ANOTHER FACE");
    const int width = combo->WidthForItems();
    EXPECT_GT(width, 300);
    combo->SetWidth(width);
    EXPECT_EQ(combo->WidthForItems(), width);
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
