// Owners and parents: a control owned by one window and placed in another,
// re-parented at run time, parked, stacked, or left without a parent; the
// first-realised hook (CreateWnd); label double clicks, edit keys and the
// input method per edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

int deletions = 0;

// A strip module's stand-in: counts its deletions, its CreateWnd runs and
// what had happened to it before each run.
class Module : public TCustomControl {
public:
    explicit Module(TComponent* owner) : TCustomControl(owner) { SetBounds(0, 0, 40, 60); }
    ~Module() override { ++deletions; }
    int created = 0;
    int paints = 0;
    int clicks = 0;
    bool paintedBeforeCreated = false;
    bool clickedBeforeCreated = false;

protected:
    void CreateWnd() override {
        TCustomControl::CreateWnd();
        if (created == 0) {
            paintedBeforeCreated = paints > 0;
            clickedBeforeCreated = clicks > 0;
        }
        ++created;
    }
    void Paint() override {
        ++paints;
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(ClientRect());
    }
    void Click() override { ++clicks; }
};

class Reparent : public ::testing::Test {
protected:
    void SetUp() override {
        deletions = 0;
        form = new TForm(nullptr);
        form->SetClientWidth(400);
        form->SetClientHeight(300);
        lender = new TPanel(form);
        lender->SetParent(form);
        lender->SetBounds(0, 0, 200, 300);
        borrower = new TPanel(form);
        borrower->SetParent(form);
        borrower->SetBounds(200, 0, 200, 300);
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
    TPanel* lender = nullptr;
    TPanel* borrower = nullptr;
};

}  // namespace

TEST_F(Reparent, ABorrowerLetsGoOfWhatItDoesNotOwnAndTheOwnerFreesItOnce) {
    auto* module = new Module(lender);  // owned by the lender
    module->SetParent(lender);
    module->SetParent(borrower);
    EXPECT_EQ(module->Owner(), lender);
    EXPECT_EQ(lender->ControlCount(), 0);
    EXPECT_EQ(borrower->ControlCount(), 1);
    auto* unowned = new Module(nullptr);  // nobody owns it: its parent frees it
    unowned->SetParent(borrower);
    auto alive = module->AliveToken();

    delete borrower;
    EXPECT_EQ(deletions, 1);  // only the unowned one
    ASSERT_FALSE(alive.expired());
    EXPECT_EQ(module->Parent(), nullptr);
    EXPECT_FALSE(module->Widget()->isVisible());
    // Given back, it works as before.
    module->SetParent(lender);
    EXPECT_TRUE(module->Showing());

    // Its owner going while another window holds it frees it, once.
    auto* holder = new TPanel(form);
    holder->SetParent(form);
    module->SetParent(holder);
    delete lender;
    EXPECT_EQ(deletions, 2);
    EXPECT_TRUE(alive.expired());
    EXPECT_EQ(holder->ControlCount(), 0);
}

TEST_F(Reparent, AControlMovedToAnotherParentOfItsWindowNeverLeavesTheWindow) {
    auto* module = new Module(lender);
    module->SetParent(lender);
    auto* inner = new Module(module);  // a child of its own goes along
    inner->SetParent(module);
    // Every parent its widget passes through on the way, as Qt tells it.
    struct Watch : QObject {
        std::vector<QWidget*> parents;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::ParentChange) parents.push_back(static_cast<QWidget*>(o)->parentWidget());
            return false;
        }
    } watch;
    module->Widget()->installEventFilter(&watch);
    module->SetParent(borrower);
    ASSERT_FALSE(watch.parents.empty());
    for (QWidget* p : watch.parents) EXPECT_NE(p, nullptr) << "out of the window on the way";
    EXPECT_EQ(module->Widget()->window(), form->Widget()->window());
    EXPECT_EQ(module->Parent(), borrower);
    EXPECT_EQ(lender->ControlCount(), 0);
    EXPECT_EQ(module->created, 2) << "a new handle, as after any move";
    EXPECT_TRUE(module->Showing());
    EXPECT_TRUE(inner->Showing());
    ASSERT_TRUE(hvtest::PumpUntil([&] { return inner->paints > 0; }));
    // Taken out of every window, it leaves the window and shows nowhere.
    watch.parents.clear();
    module->SetParent(nullptr);
    EXPECT_EQ(watch.parents, std::vector<QWidget*>{nullptr});
    EXPECT_FALSE(module->Widget()->isVisible());
    module->Widget()->removeEventFilter(&watch);
    // The old parent going takes nothing with it.
    delete lender;
    lender = nullptr;
    EXPECT_EQ(deletions, 2) << "the lender owned both";
}

// A window shown inside a shown window gets its handles first and is then
// shown with everything inside it in one pass: Qt shows the tree from its
// top, so when the top's widget comes on the screen its windows are in it
// already (shown one by one, each would have Qt work out the enter and leave
// under the pointer on its own).
TEST_F(Reparent, AWindowComesOnTheScreenWithItsWindowsInIt) {
    auto* module = new Module(lender);
    module->SetVisible(false);
    module->SetParent(lender);
    std::vector<Module*> inner;
    for (int i = 0; i < 3; ++i) {
        inner.push_back(new Module(module));
        inner.back()->SetParent(module);
    }
    inner.push_back(new Module(inner[0]));  // one level further in
    inner.back()->SetParent(inner[0]);
    struct Watch : QObject {
        std::vector<Module*>* inner = nullptr;
        int shows = 0;
        int innerShownBefore = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Show) return false;
            ++shows;
            for (Module* m : *inner) innerShownBefore += m->Widget()->isVisible();
            return false;
        }
    } watch;
    watch.inner = &inner;
    module->Widget()->installEventFilter(&watch);
    module->SetVisible(true);
    module->Widget()->removeEventFilter(&watch);
    EXPECT_EQ(watch.shows, 1);
    EXPECT_EQ(watch.innerShownBefore, 4);
    for (Module* m : inner) {
        EXPECT_TRUE(m->Showing());
        EXPECT_EQ(m->created, 1);
    }
    ASSERT_TRUE(hvtest::PumpUntil([&] { return inner.back()->paints > 0; }));
}

TEST_F(Reparent, AControlWithoutAParentIsNeverShown) {
    auto* module = new Module(form);
    module->Show();
    EXPECT_TRUE(module->Visible());
    EXPECT_FALSE(module->Showing());
    module->Widget()->show();  // not even when asked directly
    EXPECT_FALSE(module->Widget()->isVisible());
    module->SetParent(borrower);
    EXPECT_TRUE(module->Widget()->isVisible());
    module->SetParent(nullptr);
    EXPECT_FALSE(module->Widget()->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_FALSE(w == module->Widget() && w->isVisible());
}

TEST_F(Reparent, CreateWndRunsWhenTheHandleIsMadeBeforeAnyPaintOrClickAndAgainWithANewParent) {
    auto* module = new Module(form);
    module->Hide();
    module->SetParent(lender);
    hvtest::Pump(20);
    EXPECT_EQ(module->created, 0);  // hidden: no handle yet
    module->Show();
    EXPECT_EQ(module->created, 1);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return module->paints > 0; }));
    hvtest::MouseClick(module, 5, 5);
    EXPECT_EQ(module->clicks, 1);
    EXPECT_FALSE(module->paintedBeforeCreated);
    EXPECT_FALSE(module->clickedBeforeCreated);

    // Re-parenting gives the control a new handle, and CreateWnd runs again;
    // what was posted to the old handle is dropped.
    HWND before = module->Handle();
    PostMessage(before, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    PostMessage(before, WM_LBUTTONUP, 0, 0);
    module->SetParent(borrower);
    EXPECT_EQ(module->created, 2);
    EXPECT_NE(module->Handle(), before);
    EXPECT_FALSE(IsWindow(before));
    hvtest::Pump(20);
    EXPECT_EQ(module->clicks, 1);
}

TEST_F(Reparent, AControlParkedOutsideItsParentShowsNothingAndTakesNoClick) {
    const QImage empty = hvtest::Grab(borrower);
    auto* module = new Module(form);
    module->SetParent(borrower);
    module->SetLeft(borrower->Width() + 1);
    hvtest::Pump(20);
    EXPECT_TRUE(module->Showing());  // shown, but outside the parent's area
    EXPECT_EQ(hvtest::Grab(borrower), empty);
    for (int x : {0, 100, borrower->Width() - 1})
        EXPECT_EQ(borrower->ControlAtPos(TPoint(x, 10), false, true), nullptr) << x;
    module->SetLeft(10);
    hvtest::Pump(20);
    EXPECT_NE(hvtest::Grab(borrower), empty);
}

TEST_F(Reparent, TheWindowInFrontIsTheOneUnderThePointerAndSendToBackPutsItBehind) {
    auto* first = new Module(form);
    auto* second = new Module(form);
    for (Module* m : {first, second}) {
        m->SetParent(lender);
        m->SetBounds(10, 10, 50, 50);
    }
    // What the window system finds under the pointer, and what the parent does.
    auto front = [&] {
        TWinControl* onScreen = FindVCLWindow(lender->ClientToScreen(TPoint(20, 20)));
        EXPECT_EQ(lender->ControlAtPos(TPoint(20, 20), false, true), onScreen);
        return onScreen;
    };
    EXPECT_EQ(front(), second);  // placed last, in front
    second->SendToBack();
    EXPECT_EQ(front(), first);
    second->BringToFront();
    EXPECT_EQ(front(), second);
}

TEST_F(Reparent, ALabelGivesItsClickThenItsDoubleClick) {
    auto* label = new TLabel(form);
    label->SetParent(lender);
    label->SetBounds(10, 10, 60, 15);
    label->SetCaption("IN1");
    std::vector<std::string> seen;
    label->OnClick = [&](TObject*) { seen.push_back("click"); };
    label->OnDblClick = [&](TObject*) { seen.push_back("double click"); };
    label->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
        seen.push_back(s.Contains(ssDouble) ? "down double" : "down");
    };
    hvtest::MouseDoubleClick(label, 5, 5);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "click", "down double", "double click"}));
}

TEST_F(Reparent, AnEditSeesEnterAndEscapeAndCanSwallowThem) {
    auto* edit = new TEdit(form);
    edit->SetParent(lender);
    edit->SetBounds(10, 10, 100, 21);
    edit->SetText("CH 1");
    std::vector<int> downs, presses;
    edit->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { downs.push_back(key); };
    edit->OnKeyPress = [&](TObject*, char16_t& key) {
        presses.push_back(key);
        if (key == 13 || key == 27) key = 0;  // no beep, nothing further
    };
    edit->SetFocus();
    hvtest::KeyClick(edit, Qt::Key_Return, "\r");
    hvtest::KeyClick(edit, Qt::Key_Escape, QString(QChar(27)));
    EXPECT_EQ(downs, (std::vector<int>{VK_RETURN, VK_ESCAPE}));
    EXPECT_EQ(presses, (std::vector<int>{13, 27}));
    EXPECT_EQ(edit->Text(), "CH 1");
}

TEST_F(Reparent, TheInputMethodIsSwitchedPerEdit) {
    struct Case {
        TImeMode mode;
        bool on;
    } cases[] = {{imDisable, false}, {imClose, false}, {imOpen, true}, {imDontCare, true}};
    std::vector<TEdit*> edits;
    for (const Case& c : cases) {
        auto* e = new TEdit(form);
        e->SetParent(lender);
        e->SetImeMode(c.mode);
        edits.push_back(e);
    }
    for (size_t i = 0; i < edits.size(); ++i)
        EXPECT_EQ(ImmGetOpenStatus(ImmGetContext(edits[i]->Handle())) != FALSE, cases[i].on) << i;
    // Entering a name edit switches its input method off; the others keep theirs.
    HIMC context = ImmGetContext(edits[2]->Handle());
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(ImmSetOpenStatus(context, FALSE));
    EXPECT_TRUE(ImmReleaseContext(edits[2]->Handle(), context));
    EXPECT_FALSE(ImmGetOpenStatus(ImmGetContext(edits[2]->Handle())));
    EXPECT_TRUE(ImmGetOpenStatus(ImmGetContext(edits[3]->Handle())));
    HWND gone = edits[3]->Handle();
    delete edits[3];
    EXPECT_EQ(ImmGetContext(gone), nullptr);
}
