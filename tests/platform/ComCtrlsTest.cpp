// Common controls: status bar, page control, progress bar, date and time
// pickers, list views.
#include <gtest/gtest.h>

#include <QDateTimeEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// A status bar that notes what each of its paint passes covers.
class ClipBar : public TStatusBar {
public:
    using TStatusBar::TStatusBar;
    // One entry for each paint pass, oldest first, so the size counts the passes and back() is the
    // latest one.
    std::vector<TRect> clips;

protected:
    void Paint() override {
        clips.push_back(Canvas()->ClipRect());
        TStatusBar::Paint();
    }
};

// The bar is 800 wide with panels of 200 and 300 and a third left at its default width, which
// shows that the last panel's extent doesn't come from its own width. The form owns the bar, so
// deleting the form is the whole cleanup.
class StatusBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetClientWidth(800);
        form->SetClientHeight(300);
        bar = new ClipBar(form);
        bar->SetParent(form);
        bar->Panels()->Add()->SetWidth(200);
        bar->Panels()->Add()->SetWidth(300);
        bar->Panels()->Add();
        hvtest::ShowActive(form);
        hvtest::Pump(20);
        // Showing the form paints the bar as well; those passes are dropped here so that each test
        // counts only the paints it causes itself.
        bar->clips.clear();
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
    ClipBar* bar = nullptr;
};

}  // namespace

TEST_F(StatusBarTest, ItSitsAtTheBottomWithItsPanelsSideBySideTheLastToTheEnd) {
    EXPECT_EQ(bar->BoundsRect(), TRect(0, 300 - 19, 800, 300));
    // Widths add up to right edges, and a panel after the first starts 2 pixels past the edge
    // before it: 200 and 200 + 300 = 500 are the ends, 202 and 502 the starts.
    EXPECT_EQ(bar->PanelRect(0), TRect(0, 2, 200, 19));
    EXPECT_EQ(bar->PanelRect(1), TRect(202, 2, 500, 19));
    EXPECT_EQ(bar->PanelRect(2), TRect(502, 2, 800 - 17, 19));  // up to the grip
    // An index past the last panel gives an empty rectangle.
    EXPECT_EQ(bar->PanelRect(3), TRect());
    bar->SetSizeGrip(false);
    EXPECT_EQ(bar->PanelRect(2).Right, 800);
    // A client area beside it fills the rest of the form.
    auto* area = new TScrollBox(form);
    area->SetParent(form);
    area->SetAlign(alClient);
    EXPECT_EQ(area->BoundsRect(), TRect(0, 0, 800, 300 - 19));
    // With the third panel gone, the second one's width of 300 no longer counts: it runs to 800,
    // since the grip is still off.
    bar->Panels()->Delete(2);
    EXPECT_EQ(bar->PanelRect(1), TRect(202, 2, 800, 19));  // now the last one
    // In simple mode the bar is one panel across the full width. Index 0 stands for it, and index
    // 1 is empty although two panels still exist in the collection.
    bar->SetSimplePanel(true);
    EXPECT_EQ(bar->PanelRect(0), TRect(0, 2, 800, 19));
    EXPECT_EQ(bar->PanelRect(1), TRect());
}

TEST_F(StatusBarTest, ATextChangeRepaintsOnlyItsPanelAndShowsThere) {
    bar->Panels()->Items(1)->SetText("Fader : -12.0dB");
    EXPECT_EQ(bar->Panels()->Items(1)->Text(), "Fader : -12.0dB");
    hvtest::Pump(20);
    // The size is asserted before the element is read: with no paint at all, clips[0] would be out
    // of bounds.
    ASSERT_EQ(bar->clips.size(), 1u);
    EXPECT_EQ(bar->clips[0], bar->PanelRect(1));
    bar->clips.clear();
    bar->Panels()->Items(1)->SetText("Fader : -12.0dB");  // the same text: no paint
    hvtest::Pump(20);
    EXPECT_TRUE(bar->clips.empty());
    // The text is drawn inside its panel, and nowhere else.
    QImage img = hvtest::Grab(bar);
    // Looks for a pixel of exactly the text colour, staying 2 pixels inside the panel so that its
    // edges don't count as text. For panel 1 that is x from 204 to 497 and y from 4 to 16.
    auto inked = [&](TRect r) {
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                if (static_cast<COLORREF>(QColorToColor(img.pixelColor(x, y))) == ColorToRGB(clWindowText)) return true;
        return false;
    };
    EXPECT_TRUE(inked(bar->PanelRect(1)));
    EXPECT_FALSE(inked(bar->PanelRect(0)));
    EXPECT_FALSE(inked(bar->PanelRect(2)));
}

// A pass over one panel leaves the others as they were drawn: the bar looks
// as it does drawn whole.
TEST_F(StatusBarTest, APanelDrawnAloneLeavesTheBarAsDrawnWhole) {
    bar->Panels()->Items(0)->SetText("Ch5 : VOX");
    bar->Panels()->Items(2)->SetText("ONLINE");
    bar->Panels()->Items(1)->SetText("Fader : -12.0dB");
    hvtest::Pump(20);
    // This text is shorter than the one it replaces, so the pass over the panel has old letters to
    // clear as well as new ones to draw.
    bar->Panels()->Items(1)->SetText("Fader : 3.2dB");
    hvtest::Pump(20);
    // Makes sure that the latest pass really was confined to panel 1. Had the whole bar been
    // repainted, comparing the two images would prove nothing.
    ASSERT_EQ(bar->clips.back(), bar->PanelRect(1));
    const QImage partly = hvtest::Grab(bar);
    bar->Invalidate();
    hvtest::Pump(20);
    ASSERT_EQ(bar->clips.back(), bar->ClientRect());
    EXPECT_EQ(hvtest::Grab(bar), partly);
}

TEST_F(StatusBarTest, ADoubleClickReachesItsHandler) {
    std::vector<std::string> log;
    bar->OnClick = [&](TObject*) { log.push_back("click"); };
    bar->OnDblClick = [&](TObject*) { log.push_back("double"); };
    hvtest::MouseDoubleClick(bar, 300, 10);
    // The first press gives the click and the second only the double click, so a handler for both
    // sees one of each.
    EXPECT_EQ(log, (std::vector<std::string>{"click", "double"}));
}

// --- Page control ------------------------------------------------------------------------------------

namespace {

// Four pages in a control of 300 by 200, with both events logged. OnChanging notes the index
// before the change and OnChange the one after it, so the log shows the order as well as the pages
// involved.
class PageControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 400, 300);
        pages = new TPageControl(form);
        pages->SetBounds(10, 10, 300, 200);
        pages->SetParent(form);
        for (const char* caption : {"System", "I/O", "Audio", "PC"}) {
            auto* sheet = new TTabSheet(form);
            sheet->SetCaption(caption);
            sheet->SetPageControl(pages);
            sheets.push_back(sheet);
        }
        pages->OnChange = [this](TObject*) { log.push_back("change " + std::to_string(pages->ActivePageIndex())); };
        pages->OnChanging = [this](TObject*, bool& allow) {
            log.push_back("changing " + std::to_string(pages->ActivePageIndex()));
            // The answer goes back through the reference parameter; tests set allowChange to
            // refuse or permit the next change.
            allow = allowChange;
        };
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    // Visibility in the order the sheets were created, which is not the page order once a page has
    // been moved.
    std::vector<bool> Shown() const {
        std::vector<bool> v;
        for (TTabSheet* s : sheets) v.push_back(s->Visible());
        return v;
    }
    TForm* form = nullptr;
    TPageControl* pages = nullptr;
    std::vector<TTabSheet*> sheets;
    std::vector<std::string> log;
    bool allowChange = true;
};

}  // namespace

TEST_F(PageControlTest, PagesWithHiddenTabsAreChosenByIndexOneAtATime) {
    EXPECT_EQ(pages->ActivePageIndex(), 0);  // the first page added
    for (TTabSheet* s : sheets) {
        s->SetTabVisible(false);
        // Setting an inactive page visible must not bring it up over the active one, as the next
        // check shows.
        s->SetVisible(true);  // the settings windows do this; only the active page shows
    }
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    // A page with a hidden tab has no tab index and an empty tab rectangle, but keeps its page
    // index, by which it is activated below.
    EXPECT_EQ(sheets[2]->TabIndex(), -1);
    EXPECT_EQ(pages->TabRect(2), TRect());
    // Without tabs the pages take the whole inside.
    EXPECT_EQ(pages->DisplayRect(), TRect(4, 4, 296, 196));
    pages->SetActivePageIndex(2);
    EXPECT_EQ(pages->ActivePage(), sheets[2]);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(sheets[2]->BoundsRect(), pages->DisplayRect());
    EXPECT_TRUE(sheets[2]->Showing());
    EXPECT_TRUE(log.empty());      // by program: no events
    pages->SetActivePageIndex(9);  // no such page: nothing
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    // Moving the last page to the front makes the order PC, System, I/O, Audio. Audio stays the
    // active page, so its index goes from 2 to 3 without a page change.
    sheets[3]->SetPageIndex(0);
    EXPECT_EQ(pages->Pages(0), sheets[3]);
    EXPECT_EQ(pages->ActivePageIndex(), 3);
    delete sheets[2];  // the active page goes: the next one takes its place
    // The deleted sheet has taken itself out of the page control, but this vector still holds its
    // pointer, which Shown() would follow.
    sheets.erase(sheets.begin() + 2);
    EXPECT_EQ(pages->PageCount(), 3);
    EXPECT_NE(pages->ActivePage(), nullptr);
}

TEST_F(PageControlTest, AClickedTabAsksOnChangingThenChangesThePage) {
    TRect tab = pages->TabRect(1);
    ASSERT_FALSE(tab.IsEmpty());
    // Top greater than Bottom - 1 means that the page area starts at or below the tab's bottom
    // edge, so the two don't overlap.
    EXPECT_GT(pages->DisplayRect().Top, tab.Bottom - 1);
    allowChange = false;
    hvtest::MouseClick(pages, tab.Left + 3, tab.Top + 3);
    EXPECT_EQ(pages->ActivePageIndex(), 0);
    allowChange = true;
    hvtest::MouseClick(pages, tab.Left + 3, tab.Top + 3);
    EXPECT_EQ(pages->ActivePageIndex(), 1);
    // The refused click leaves only "changing 0". The permitted one asks again, still with index
    // 0, and then reports the new index 1.
    EXPECT_EQ(log, (std::vector<std::string>{"changing 0", "changing 0", "change 1"}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false, false}));
}

// --- Progress bar --------------------------------------------------------------------------------------

TEST(ProgressBar, PositionStaysBetweenMinAndMaxAndTheBarFollowsIt) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* bar = new TProgressBar(&form);
    bar->SetBounds(10, 10, 202, 20);
    bar->SetParent(&form);
    bar->SetSmooth(true);
    bar->SetMax(400);
    bar->SetPosition(100);
    // A width of 202 less a border of 1 on each side leaves 200 for the bar. Position 100 of 400
    // fills a quarter of it, 50 pixels, from x 1 to 51.
    EXPECT_EQ(bar->BarRect(), TRect(1, 1, 51, 19));
    bar->StepBy(250);  // the update window steps by differences
    EXPECT_EQ(bar->Position(), 350);
    // 350 + 100 would be 450; the position stops at the maximum and the bar fills its 200 pixels,
    // up to x 201.
    bar->StepBy(100);
    EXPECT_EQ(bar->Position(), 400);
    EXPECT_EQ(bar->BarRect().Right, 201);
    bar->SetPosition(-5);
    EXPECT_EQ(bar->Position(), 0);
    bar->SetStep(100);
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 100);
    bar->SetMax(50);  // a smaller range takes the position with it
    EXPECT_EQ(bar->Position(), 50);
    hvtest::ShowActive(&form);
    hvtest::Pump(20);
    QImage img = hvtest::Grab(bar);
    // Position and maximum are both 50 by now, so the bar is full and its middle must have the
    // highlight colour. Smooth mode draws it in one piece, without gaps a sample could hit.
    EXPECT_EQ(QColorToColor(img.pixelColor(100, 10)), ColorToRGB(clHighlight));
}

// --- Date and time picker --------------------------------------------------------------------------------

TEST(DateTimePicker, TheOperatorsChangeKeepsTheOtherPartAndValuesByProgramRaiseNothing) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 100);
    auto* date = new TDateTimePicker(&form);
    date->SetParent(&form);
    auto* time = new TDateTimePicker(&form);
    time->SetKind(dtkTime);
    time->SetDateMode(dmUpDown);
    time->SetTop(30);
    time->SetParent(&form);
    int changes = 0;
    date->OnChange = time->OnChange = [&](TObject*) { ++changes; };
    // Each picker gets a full date and time, down to milliseconds that neither of them displays.
    // That makes a lost hidden part visible in the decoded values further down.
    const TDateTime value = static_cast<double>(EncodeDate(2024, 3, 9)) + EncodeTime(13, 45, 30, 250);
    date->SetDateTime(value);
    time->SetDateTime(value);
    EXPECT_EQ(changes, 0);
    // The cast is unchecked: it relies on the picker's client widget being a QDateTimeEdit.
    auto* dateEdit = static_cast<QDateTimeEdit*>(date->ClientWidget());
    auto* timeEdit = static_cast<QDateTimeEdit*>(time->ClientWidget());
    EXPECT_EQ(dateEdit->text(), "2024/03/09");
    EXPECT_EQ(timeEdit->text(), "13:45:30");
    // The operator steps the day and the hour.
    dateEdit->setCurrentSection(QDateTimeEdit::DaySection);
    // stepBy acts on the current section, which is why the section is chosen first. It changes the
    // value inside the Qt widget, so the picker takes it as the operator's edit and raises
    // OnChange.
    dateEdit->stepBy(1);
    timeEdit->setCurrentSection(QDateTimeEdit::HourSection);
    timeEdit->stepBy(-1);
    EXPECT_EQ(changes, 2);
    WORD h = 0, n = 0, s = 0, ms = 0, y = 0, m = 0, d = 0;
    DecodeDate(date->DateTime(), y, m, d);
    DecodeTime(date->DateTime(), h, n, s, ms);
    EXPECT_EQ(std::vector<int>({y, m, d, h, n, s, ms}), std::vector<int>({2024, 3, 10, 13, 45, 30, 250}));
    DecodeDate(time->DateTime(), y, m, d);
    DecodeTime(time->DateTime(), h, n, s, ms);
    EXPECT_EQ(std::vector<int>({y, m, d, h, n, s, ms}), std::vector<int>({2024, 3, 9, 12, 45, 30, 250}));
    // Date and Time parts set alone.
    date->SetTime(EncodeTime(8, 0, 0, 0));
    // Setting the date after the time must leave 08:00 in place, just as setting the time left the
    // date alone.
    date->SetDate(EncodeDate(2025, 1, 2));
    DecodeDate(date->DateTime(), y, m, d);
    DecodeTime(date->DateTime(), h, n, s, ms);
    EXPECT_EQ(std::vector<int>({y, m, d, h, n, s, ms}), std::vector<int>({2025, 1, 2, 8, 0, 0, 0}));
    // Still the two changes from the steps: setting the parts by program raised nothing.
    EXPECT_EQ(changes, 2);
    // A picker is shown and hidden as any control, keeping its value.
    date->Hide();
    date->Show();
    EXPECT_TRUE(date->Visible());
    EXPECT_EQ(dateEdit->text(), "2025/01/02");
}

// --- List view -------------------------------------------------------------------------------------------

TEST(ListView, CheckChangesByOperatorAndProgramRaiseOnChangeAndAHandlerMayUncheckTheOthers) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 300, 300);
    auto* list = new TListView(&form);
    list->SetBounds(8, 8, 225, 198);
    list->SetViewStyle(vsReport);
    list->SetCheckboxes(true);
    list->SetReadOnly(true);
    list->SetColumnClick(false);
    list->SetParent(&form);
    TListColumn* no = list->Columns()->Add();
    no->SetCaption("No.");
    no->SetWidth(50);
    list->Columns()->Add()->SetCaption("Name");
    for (int i = 1; i <= 32; ++i) {
        TListItem* item = list->Items()->Add();
        item->SetCaption(IntToStr(i));
        item->SubItems()->Add("   PATTERN " + IntToStr(i));
    }
    auto* tree = static_cast<QTreeWidget*>(list->ClientWidget());
    EXPECT_EQ(tree->headerItem()->text(0), "No.");
    EXPECT_EQ(tree->columnWidth(0), 50);
    EXPECT_EQ(tree->topLevelItem(4)->text(1), "   PATTERN 5");
    EXPECT_FALSE(tree->topLevelItem(4)->flags() & Qt::ItemIsEditable);
    // As the pattern dialog does: a checked item unchecks the others.
    std::vector<std::string> log;
    list->OnChange = [&](TObject*, TListItem* item, TItemChange change) {
        // Only state changes matter here; other kinds of item change are passed over.
        if (change != ctState) return;
        log.push_back(item->Caption().ToUtf8() + (item->Checked() ? " on" : " off"));
        // Unchecking an item below raises this event again, from inside the loop. Without this
        // return the nested call would uncheck all items but its own, including the one just
        // checked.
        if (!item->Checked()) return;
        for (int i = 0; i < list->Items()->Count(); ++i)
            if (list->Items()->Item(i) != item) list->Items()->Item(i)->SetChecked(false);
    };
    hvtest::ShowActive(&form);
    list->Items()->Item(4)->SetChecked(true);  // by program
    // The operator clicks the check box of item 9.
    QRect r = tree->visualItemRect(tree->topLevelItem(8));
    // Asks the style where it puts the check box within the item's row. The option must say that
    // there is a check indicator, and the result is in viewport coordinates, which is why the
    // click goes to the viewport.
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = r;
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    EXPECT_TRUE(list->Items()->Item(8)->Checked());
    EXPECT_FALSE(list->Items()->Item(4)->Checked());
    EXPECT_EQ(std::count(log.begin(), log.end(), "5 on"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "9 on"), 1);
    // Checking item 9 makes the handler uncheck item 5, whose own "off" is logged once from the
    // nested call.
    EXPECT_EQ(std::count(log.begin(), log.end(), "5 off"), 1);
    int checked = 0;
    for (int i = 0; i < 32; ++i) checked += list->Items()->Item(i)->Checked();
    EXPECT_EQ(checked, 1);
    // Selection and deletion.
    std::vector<std::string> selected;
    list->OnSelectItem = [&](TObject*, TListItem* item, bool on) {
        selected.push_back(item->Caption().ToUtf8() + (on ? "+" : "-"));
    };
    list->SetItemIndex(2);
    list->SetItemIndex(3);
    // When the selection moves, the old item hears of its loss before the new one hears of its
    // gain.
    EXPECT_EQ(selected, (std::vector<std::string>{"3+", "3-", "4+"}));
    list->Items()->Delete(3);
    EXPECT_EQ(list->Items()->Count(), 31);
    // Deleting the item captioned "4" moves the later ones up: "5" now has index 3, while its
    // caption stays as it was set.
    EXPECT_EQ(list->Items()->Item(3)->Caption(), "5");
    EXPECT_EQ(list->Items()->Item(3)->Index(), 3);
}
