// Windowed and windowless controls: parent notices, mouse routing and
// capture, double clicks, focus, the wheel, message dispatch and painting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFocusEvent>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Controls.h"
#include "DeviceContext.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

std::vector<std::string>* journal = nullptr;

void Note(const std::string& s) {
    if (journal) journal->push_back(s);
}

std::string Xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// A window that writes down its parent notices, button messages and events.
class Recorder : public TCustomControl {
public:
    Recorder(TComponent* owner, std::string name) : TCustomControl(owner), name_(std::move(name)) {}
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PARENTNOTIFY)
            Note(name_ + " notice " + std::to_string(LOWORD(m.WParam)) + " " + Xy(LOWORD(m.LParam), HIWORD(m.LParam)));
        else if (m.Msg == WM_LBUTTONDOWN)
            Note(name_ + " WM_LBUTTONDOWN " + Xy(GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)));
        TCustomControl::WndProc(m);
    }

protected:
    void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
        Note(name_ + " down " + Xy(x, y) + (s.Contains(ssDouble) ? " double" : ""));
    }
    void MouseUp(TMouseButton, TShiftState, int x, int y) override { Note(name_ + " up " + Xy(x, y)); }
    void Click() override { Note(name_ + " click"); }
    void DblClick() override { Note(name_ + " dblclick"); }
    std::string name_;
};

class GraphicRecorder : public TGraphicControl {
public:
    GraphicRecorder(TComponent* owner, std::string name) : TGraphicControl(owner), name_(std::move(name)) {}
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_PARENTNOTIFY) Note(name_ + " notice");
        TGraphicControl::WndProc(m);
    }

protected:
    void MouseDown(TMouseButton, TShiftState s, int x, int y) override {
        Note(name_ + " down " + Xy(x, y) + (s.Contains(ssDouble) ? " double" : ""));
    }
    void MouseMove(TShiftState, int x, int y) override {
        if (MouseCapture()) Note(name_ + " move " + Xy(x, y));
    }
    void MouseUp(TMouseButton, TShiftState, int x, int y) override { Note(name_ + " up " + Xy(x, y)); }
    void Click() override { Note(name_ + " click"); }
    void DblClick() override { Note(name_ + " dblclick"); }
    std::string name_;
};

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal = &log;
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        outer = new Recorder(form, "outer");
        outer->SetBounds(10, 20, 200, 150);
        outer->SetParent(form);
        inner = new Recorder(form, "inner");
        inner->SetBounds(30, 40, 100, 80);
        inner->SetParent(outer);
        graphic = new GraphicRecorder(form, "graphic");
        graphic->SetBounds(5, 5, 20, 20);
        graphic->SetParent(outer);
        hvtest::ShowActive(form);
        log.clear();
    }
    void TearDown() override {
        delete form;
        journal = nullptr;
    }
    std::vector<std::string> log;
    TForm* form = nullptr;
    Recorder* outer = nullptr;
    Recorder* inner = nullptr;
    GraphicRecorder* graphic = nullptr;
};

}  // namespace

TEST_F(ControlsTest, PressInAWindowNotifiesEveryWindowedAncestorFirst) {
    hvtest::MouseClick(inner, 7, 9);
    std::vector<std::string> want = {
        // point in each ancestor's client coordinates, nearest ancestor first
        "outer notice 513 37,49", "inner WM_LBUTTONDOWN 7,9", "inner down 7,9", "inner click", "inner up 7,9",
    };
    // The form is a plain window: it gets its notice too, which it does not write down.
    EXPECT_EQ(log, want);
}

TEST_F(ControlsTest, PressOnAGraphicControlReachesItsParentAsAnOrdinaryMessage) {
    hvtest::MouseClick(graphic, 3, 4);
    std::vector<std::string> want = {
        "outer WM_LBUTTONDOWN 8,9",  // the parent's own message, in its coordinates
        "graphic down 3,4",          // routed to the graphic control, in its coordinates
        "graphic click",
        "graphic up 3,4",
    };
    EXPECT_EQ(log, want);
}

TEST_F(ControlsTest, GraphicControlKeepsTheMouseForTheLengthOfAPress) {
    hvtest::MousePress(graphic, 3, 4);
    EXPECT_EQ(TControl::CaptureControl(), graphic);
    hvtest::MouseMove(outer, 150, 100);  // far outside the graphic control
    hvtest::MouseRelease(outer, 150, 100);
    EXPECT_EQ(TControl::CaptureControl(), nullptr);
    std::vector<std::string> want = {
        "outer WM_LBUTTONDOWN 8,9", "graphic down 3,4", "graphic move 145,95", "graphic up 145,95",  // no click outside
    };
    EXPECT_EQ(log, want);
}

TEST_F(ControlsTest, DoubleClickGivesAPressWithDoubleThenTheDoubleClick) {
    hvtest::MouseDoubleClick(graphic, 2, 2);
    std::vector<std::string> want = {
        "outer WM_LBUTTONDOWN 7,7", "graphic down 2,2", "graphic click",  "graphic up 2,2",
        "graphic down 2,2 double",  "graphic dblclick", "graphic up 2,2",
    };
    EXPECT_EQ(log, want);
}

TEST_F(ControlsTest, DisabledOrHiddenGraphicControlLeavesThePressToItsParent) {
    graphic->SetEnabled(false);
    hvtest::MouseClick(outer, 8, 9);
    graphic->SetEnabled(true);
    graphic->Hide();
    hvtest::MouseClick(outer, 8, 9);
    for (const std::string& s : log) EXPECT_EQ(s.rfind("graphic", 0), std::string::npos) << s;
    EXPECT_EQ(std::count(log.begin(), log.end(), "outer click"), 2);
}

TEST_F(ControlsTest, MessagesGoThroughWndProcThenTheMessageMapThenTheDefault) {
    class Mapped : public TCustomControl {
    public:
        using TCustomControl::TCustomControl;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_APP + 7) Note("wndproc");
            TCustomControl::WndProc(m);
        }
        void DefaultHandler(TMessage& m) override {
            if (m.Msg == WM_APP + 7) Note("default");
            TCustomControl::DefaultHandler(m);
        }
        void Handler(TMessage& m) {
            Note("map");
            m.Result = 42;
            TCustomControl::Dispatch(m);  // inherited
        }
        HV_BEGIN_MESSAGE_MAP
        HV_MESSAGE_HANDLER(WM_APP + 7, Handler)
        HV_END_MESSAGE_MAP(TCustomControl)
    };
    auto* m = new Mapped(form);
    m->SetParent(form);
    EXPECT_EQ(SendMessage(m->Handle(), WM_APP + 7, 0, 0), 42);
    EXPECT_EQ(log, (std::vector<std::string>{"wndproc", "map", "default"}));
    log.clear();
    EXPECT_TRUE(PostMessage(m->Handle(), WM_APP + 7, 0, 0));
    hvtest::PumpUntil([&] { return log.size() == 3; });
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ControlsTest, HandlesComeWithTheParentAndAreNotReused) {
    auto* p = new TPanel(nullptr);
    EXPECT_FALSE(p->HandleAllocated());
    p->SetParent(form);
    ASSERT_TRUE(p->HandleAllocated());
    HWND first = p->Handle();
    EXPECT_EQ(FindControl(first), p);
    p->SetParent(nullptr);
    EXPECT_FALSE(IsWindow(first));
    p->SetParent(form);
    EXPECT_NE(p->Handle(), first);
    HWND second = p->Handle();
    delete p;
    EXPECT_FALSE(IsWindow(second));
    EXPECT_EQ(FindControl(second), nullptr);
}

// What a climb through the parents finds is kept while the count of layout
// changes stands: every change that moves a control, hides or shows it,
// gives it another parent, handle or place in the stacking, or lays out a
// window's client area moves the count; what leaves every place as it was
// does not.
TEST_F(ControlsTest, EveryChangeOfPlaceVisibilityParentHandleOrStackingIsCounted) {
    auto* box = new TScrollBox(form);
    box->SetBounds(220, 10, 60, 60);
    box->SetParent(form);
    box->SetAutoScroll(false);
    box->VertScrollBar()->SetRange(200);
    auto* scrolled = new Recorder(form, "scrolled");
    scrolled->SetBounds(0, 0, 40, 200);
    scrolled->SetParent(box);
    // A window that lets go of its handle on request, in a parent without one.
    struct Loose : TCustomControl {
        using TCustomControl::TCustomControl;
        using TWinControl::DestroyHandle;
    };
    auto* holder = new TPanel(form);
    auto* loose = new Loose(form);
    loose->SetParent(holder);
    hvtest::Pump();
    struct Case {
        const char* what;
        std::function<void()> change;
        bool counted;
    };
    const Case cases[] = {
        {"a graphic control moved", [&] { graphic->SetBounds(6, 5, 20, 20); }, true},
        {"a window sized", [&] { inner->SetBounds(30, 40, 90, 80); }, true},
        {"a window hidden", [&] { inner->SetVisible(false); }, true},
        {"a window shown", [&] { inner->SetVisible(true); }, true},
        {"a graphic control hidden", [&] { graphic->SetVisible(false); }, true},
        {"a graphic control shown", [&] { graphic->SetVisible(true); }, true},
        {"a window raised", [&] { inner->SendToBack(); }, true},
        {"a window lowered", [&] { inner->BringToFront(); }, true},
        {"a graphic control taken out of its parent", [&] { graphic->SetParent(nullptr); }, true},
        {"and put back", [&] { graphic->SetParent(outer); }, true},
        {"a window moved to another parent", [&] { inner->SetParent(form); }, true},
        {"and back", [&] { inner->SetParent(outer); }, true},
        {"a handle made", [&] { loose->HandleNeeded(); }, true},
        {"a handle let go of", [&] { loose->DestroyHandle(); }, true},
        {"the contents scrolled", [&] { box->VertScrollBar()->SetPosition(20); }, true},
        {"the client area laid out by a new range", [&] { box->HorzScrollBar()->SetRange(200); }, true},
        {"the form's widget sized by the window system", [&] { form->Widget()->resize(310, 190); }, true},
        {"a menu bar above the form's client area", [&] { form->SetMenu(new TMainMenu(form)); }, true},
        {"the same bounds again", [&] { graphic->SetBounds(graphic->Left(), graphic->Top(), 20, 20); }, false},
        {"the same visibility again", [&] { inner->SetVisible(true); }, false},
        {"a colour", [&] { outer->SetColor(clRed); }, false},
        {"a caption", [&] { outer->SetCaption("outer"); }, false},
        {"an invalidation", [&] { inner->Invalidate(); }, false},
    };
    for (const Case& c : cases) {
        const unsigned long long before = TControl::LayoutChanges();
        c.change();
        EXPECT_EQ(TControl::LayoutChanges() != before, c.counted) << c.what;
    }
}

TEST_F(ControlsTest, SetRedrawSwitchesUpdatesOffAndOn) {
    SendMessage(outer->Handle(), WM_SETREDRAW, FALSE, 0);
    EXPECT_FALSE(outer->Widget()->updatesEnabled());
    SendMessage(outer->Handle(), WM_SETREDRAW, TRUE, 0);
    EXPECT_TRUE(outer->Widget()->updatesEnabled());
}

TEST_F(ControlsTest, GraphicChildrenArePaintedByTheirParentInChildOrder) {
    auto* panel = new TPanel(form);
    panel->SetBounds(220, 10, 60, 40);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(clBlue);
    panel->SetParent(form);
    auto* a = new TLabel(form);
    a->SetAutoSize(false);
    a->SetBounds(0, 0, 30, 20);
    a->SetColor(clRed);
    a->SetParent(panel);
    auto* b = new TLabel(form);
    b->SetAutoSize(false);
    b->SetBounds(20, 10, 30, 20);
    b->SetColor(clLime);
    b->SetParent(panel);
    QImage shot = hvtest::Grab(panel);
    EXPECT_EQ(shot.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(25, 15), qRgb(0, 255, 0));  // the later child lies on top
    EXPECT_EQ(shot.pixel(55, 35), qRgb(0, 0, 255));
}

TEST_F(ControlsTest, WmPaintWithADeviceContextPaintsALabelIntoABitmap) {
    auto* label = new TLabel(form);
    label->SetAutoSize(false);
    label->SetBounds(0, 0, 40, 16);
    label->SetColor(clYellow);
    label->Font()->SetColor(clBlack);
    label->SetCaption("Wg");
    label->SetParent(outer);
    TBitmap bmp(40, 16);
    bmp.Canvas()->Brush()->SetColor(clWhite);
    bmp.Canvas()->FillRect(Rect(0, 0, 40, 16));
    label->Perform(WM_PAINT, reinterpret_cast<WPARAM>(bmp.Canvas()->Handle()), 0);
    const QImage& img = bmp.Image();
    EXPECT_EQ(img.pixel(39, 15), qRgb(255, 255, 0));
    int dark = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 40; ++x) dark += qGray(img.pixel(x, y)) < 80;
    EXPECT_GT(dark, 5);
}

TEST_F(ControlsTest, GraphicControlsTakeTheCursorOfTheChildUnderTheMouse) {
    graphic->SetCursor(crHandPoint);
    hvtest::MouseMove(outer, 10, 10);
    EXPECT_EQ(outer->ClientWidget()->cursor().shape(), Qt::PointingHandCursor);
    hvtest::MouseMove(outer, 180, 10);
    EXPECT_EQ(outer->ClientWidget()->cursor().shape(), Qt::ArrowCursor);
    Screen->SetCursor(crSizeNS);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
    Screen->SetCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// While a move is handled, where the pointer is and what lies under it are
// the move's own (no question to the display server); a point another window
// of the program covers, and anything asked in a nested event loop, are the
// server's answers as outside a move.
TEST_F(ControlsTest, WhileAMoveIsHandledThePointerAndTheWindowUnderItAreTheMoves) {
    const QPoint away(250, 190);  // on the form, clear of its controls
    QCursor::setPos(form->ClientWidget()->mapToGlobal(away));
    hvtest::Pump();
    struct Seen {
        TPoint cursor;
        TWinControl* under = nullptr;
        TPoint cursorInNestedLoop;
    } seen;
    bool nested = false;
    inner->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        GetCursorPos(&seen.cursor);
        seen.under = FindVCLWindow(inner->ClientToScreen(TPoint(x, y)));
        if (!nested) return;
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            GetCursorPos(&seen.cursorInNestedLoop);
            loop.quit();
        });
        loop.exec();
    };
    TPoint outside;
    GetCursorPos(&outside);
    const QPoint cursor = QCursor::pos();
    EXPECT_EQ(outside, TPoint(cursor.x(), cursor.y()));

    hvtest::MouseMoveHeld(inner, 7, 9, Qt::NoButton);
    EXPECT_EQ(seen.cursor, inner->ClientToScreen(TPoint(7, 9)));
    EXPECT_EQ(seen.under, inner);
    EXPECT_EQ(QCursor::pos(), cursor);  // the move was the event's only

    nested = true;
    hvtest::MouseMoveHeld(inner, 8, 9, Qt::NoButton);
    EXPECT_EQ(seen.cursor, inner->ClientToScreen(TPoint(8, 9)));
    EXPECT_EQ(seen.cursorInNestedLoop, TPoint(cursor.x(), cursor.y()));
    nested = false;

    // A second window over the point: the server says which is in front,
    // whichever of the two the move came to.
    const auto cover = std::make_unique<TForm>(nullptr);
    const TPoint p = inner->ClientToScreen(TPoint(7, 9));
    cover->SetBounds(p.X - 10, p.Y - 10, 120, 120);
    hvtest::ShowActive(cover.get());
    const TWinControl* serverSays = FindVCLWindow(p);
    TWinControl* underCover = nullptr;
    cover->OnMouseMove = [&](TObject*, TShiftState, int x, int y) {
        underCover = FindVCLWindow(cover->ClientToScreen(TPoint(x, y)));
    };
    const TPoint onCover = cover->ScreenToClient(p);
    hvtest::MouseMoveHeld(cover.get(), onCover.X, onCover.Y, Qt::NoButton);
    EXPECT_EQ(underCover, serverSays);
    hvtest::MouseMoveHeld(inner, 7, 9, Qt::NoButton);
    EXPECT_EQ(seen.under, serverSays);
}

// --- Focus, keys and the wheel ------------------------------------------------------------

namespace {

// A window that writes down the clip box of each of its paints, and can
// run something once inside its next paint.
class PaintLog : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<TRect> clips;
    std::vector<QRegion> regions;  // what each paint was asked to paint
    std::function<void()> duringPaint;

protected:
    void Paint() override {
        clips.push_back(Canvas()->ClipRect());
        regions.push_back(Canvas()->Handle()->paintRegion);
        if (auto f = std::exchange(duringPaint, nullptr)) f();
    }
};

// Two windows on one form and one on another, shown and painted.
class InvalidationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (TForm*& f : forms) {
            f = new TForm(nullptr);
            f->SetBounds(0, 0, 300, 200);
        }
        a = Place(forms[0], 10, 10, 200, 150);
        b = Place(forms[0], 220, 10, 60, 60);
        c = Place(forms[1], 0, 0, 100, 100);
        for (TForm* f : forms) hvtest::ShowActive(f);
        hvtest::Pump(20);
        for (PaintLog* w : {a, b, c}) w->clips.clear();
    }
    void TearDown() override {
        for (TForm* f : forms) delete f;
    }
    static PaintLog* Place(TForm* form, int x, int y, int w, int h) {
        auto* p = new PaintLog(form);
        p->SetBounds(x, y, w, h);
        p->SetParent(form);
        return p;
    }
    static void Invalidate(TWinControl* w, TRect r) { ::InvalidateRect(w->Handle(), &r, FALSE); }
    TForm* forms[2] = {};
    PaintLog* a = nullptr;
    PaintLog* b = nullptr;
    PaintLog* c = nullptr;
};

class FocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        a = new TEdit(form);
        a->SetBounds(10, 10, 100, 21);
        a->SetParent(form);
        b = new TEdit(form);
        b->SetBounds(10, 50, 100, 21);
        b->SetParent(form);
        a->OnExit = [this](TObject*) { events.push_back("a exit"); };
        b->OnEnter = [this](TObject*) { events.push_back("b enter"); };
        hvtest::ShowActive(form);
    }
    void TearDown() override { delete form; }
    std::vector<std::string> events;
    TForm* form = nullptr;
    TEdit* a = nullptr;
    TEdit* b = nullptr;
};

}  // namespace

TEST_F(FocusTest, FocusLossFollowsMovesInsideTheProgramOnly) {
    a->SetFocus();
    hvtest::Pump();
    ASSERT_TRUE(a->Focused());
    events.clear();
    // Another program becoming active takes the focus away without a notice.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(a->ClientWidget(), &away);
    EXPECT_TRUE(events.empty());
    b->SetFocus();
    hvtest::Pump();
    EXPECT_EQ(events, (std::vector<std::string>{"a exit", "b enter"}));
}

TEST_F(FocusTest, KeysGoToTheFocusedEditAndHandlersCanDropThem) {
    b->SetFocus();
    hvtest::Pump();
    std::vector<WORD> downs;
    b->OnKeyDown = [&](TObject*, WORD& key, TShiftState) { downs.push_back(key); };
    b->OnKeyPress = [&](TObject*, char16_t& key) {
        if (key == u'x') key = 0;
    };
    hvtest::TypeText(b, "axb");
    hvtest::KeyClick(b, Qt::Key_Return, "\r");
    EXPECT_EQ(b->Text(), "ab");
    EXPECT_EQ(downs, (std::vector<WORD>{'A', 'X', 'B', VK_RETURN}));
    a->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ADD_FAILURE() << "key reached another edit"; };
}

TEST_F(FocusTest, WheelGoesToTheFocusedControlAfterTheFormsFirstLook) {
    b->SetFocus();
    hvtest::Pump();
    std::vector<std::string> seen;
    bool formHandles = false;
    form->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        seen.push_back("form " + std::to_string(delta));
        handled = formHandles;
    };
    a->OnMouseWheel = [&](TObject*, TShiftState, int, TPoint, bool&) { seen.push_back("a"); };
    b->OnMouseWheel = [&](TObject*, TShiftState, int delta, TPoint, bool& handled) {
        seen.push_back("b " + std::to_string(delta));
        handled = true;
    };
    hvtest::Wheel(a, 5, 5, -120);  // over a, but b has the focus
    EXPECT_EQ(seen, (std::vector<std::string>{"form -120", "b -120"}));
    seen.clear();
    formHandles = true;
    hvtest::Wheel(a, 5, 5, 120);
    EXPECT_EQ(seen, (std::vector<std::string>{"form 120"}));
}

// --- The mouse coming and going ------------------------------------------------------------

namespace {

// A form that writes down the controls the mouse came onto and left, as
// its window procedure hears of them.
class EnterLeaveForm : public TForm {
public:
    using TForm::TForm;
    std::vector<std::string> heard;

protected:
    void WndProc(TMessage& m) override {
        if ((m.Msg == CM_MOUSEENTER || m.Msg == CM_MOUSELEAVE) && m.LParam)
            heard.push_back((m.Msg == CM_MOUSEENTER ? "enter " : "leave ") +
                            reinterpret_cast<TControl*>(m.LParam)->Name.ToUtf8());
        TForm::WndProc(m);
    }
};

}  // namespace

// The mouse coming onto a control or leaving it runs that control's own
// events only, and its parents hear of it up to the form, with the control
// named: a label on a panel, the panel, a window of its own.
TEST(MouseEnterLeave, TheParentsUpToTheFormHearOfEveryControlTheMouseComesOntoOrLeaves) {
    auto* form = new EnterLeaveForm(nullptr);
    form->SetBounds(0, 0, 300, 200);
    auto* panel = new TPanel(form);
    panel->Name = "panel";
    panel->SetBounds(10, 10, 200, 100);
    panel->SetParent(form);
    auto* label = new TLabel(form);
    label->Name = "label";
    label->SetBounds(10, 10, 60, 20);
    label->SetParent(panel);
    std::vector<std::string> own;
    for (TControl* c : std::initializer_list<TControl*>{panel, label}) {
        c->OnMouseEnter = [&own, c](TObject*) { own.push_back("enter " + c->Name.ToUtf8()); };
        c->OnMouseLeave = [&own, c](TObject*) { own.push_back("leave " + c->Name.ToUtf8()); };
    }
    hvtest::ShowActive(form);
    hvtest::MouseMove(form, 250, 150);
    hvtest::Pump();
    own.clear();
    form->heard.clear();
    hvtest::MouseMove(panel, 150, 80);  // onto the panel
    hvtest::MouseMove(panel, 20, 15);   // onto the label
    hvtest::MouseMove(panel, 150, 80);  // off the label
    hvtest::MouseMove(form, 250, 150);  // off the panel
    hvtest::Pump();
    const std::vector<std::string> sequence{"enter panel", "enter label", "leave label", "leave panel"};
    EXPECT_EQ(own, sequence) << "each control's own events once";
    EXPECT_EQ(form->heard, sequence) << "the form hears of each, with the control named";
    delete form;
}

// --- Events held apart -------------------------------------------------------------------------

namespace {

// A handler whose identity a copy keeps, as a bound method's closure does.
struct TCountingClick {
    int* count;
    void operator()(TObject*) const { ++*count; }
};

}  // namespace

TEST(ControlEvent, BehavesAsTheHandlerTypeItHolds) {
    TControl c(nullptr);
    EXPECT_FALSE(c.OnClick);
    EXPECT_TRUE(c.OnClick == nullptr);
    EXPECT_FALSE(c.OnClick.Handler()) << "an event never set copies out empty";
    EXPECT_THROW(c.OnClick(&c), std::bad_function_call);

    int clicks = 0;
    c.OnClick = TCountingClick{&clicks};
    ASSERT_TRUE(c.OnClick);
    c.OnClick(&c);
    EXPECT_EQ(clicks, 1);
    // A copy is the handler itself, not a wrapper of the event.
    const TNotifyEvent copy = c.OnClick;
    ASSERT_NE(copy.target<TCountingClick>(), nullptr);
    EXPECT_EQ(copy.target<TCountingClick>()->count, &clicks);

    // Another event's handler is copied; clearing one leaves the other.
    TControl d(nullptr);
    d.OnClick = c.OnClick;
    c.OnClick = nullptr;
    EXPECT_FALSE(c.OnClick);
    d.OnClick(&d);
    EXPECT_EQ(clicks, 2);

    // Moved out, the event is left without a handler.
    const TNotifyEvent taken = std::move(d.OnClick);
    EXPECT_FALSE(d.OnClick);
    taken(&d);
    EXPECT_EQ(clicks, 3);

    // Handlers with arguments pass them through, by reference too.
    c.OnMouseWheel = [](TObject*, TShiftState, int delta, TPoint, bool& handled) { handled = delta > 0; };
    bool handled = false;
    c.OnMouseWheel(&c, TShiftState(), 120, TPoint(), handled);
    EXPECT_TRUE(handled);
}

TEST(ControlEvent, AHandlerMaySetItsOwnEventAnother) {
    TControl c(nullptr);
    std::vector<int> ran;
    c.OnClick = [&](TObject*) {
        ran.push_back(1);
        c.OnClick = [&](TObject*) { ran.push_back(2); };
    };
    c.OnClick(&c);
    c.OnClick(&c);
    c.OnClick(&c);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 2}));
}

// --- Timers ------------------------------------------------------------------------------------

TEST(Timer, IntervalZeroDoesNotTick) {
    TTimer t(nullptr);
    int ticks = 0;
    t.OnTimer = [&](TObject*) { ++ticks; };
    t.SetInterval(0);
    t.SetEnabled(true);
    hvtest::Pump(60);
    EXPECT_EQ(ticks, 0);
    t.SetInterval(5);
    EXPECT_TRUE(hvtest::PumpUntil([&] { return ticks >= 2; }));
}

TEST(Timer, EnabledFromAnotherThreadTicksOnTheUiThread) {
    TTimer t(nullptr);
    t.SetEnabled(false);
    t.SetInterval(5);
    int ticks = 0;
    bool onUi = true;
    t.OnTimer = [&](TObject*) {
        ++ticks;
        onUi = onUi && IsUiThread();
    };
    std::thread([&] { t.SetEnabled(true); }).join();
    EXPECT_EQ(ticks, 0);  // carried out on the UI thread, not at once
    EXPECT_TRUE(hvtest::PumpUntil([&] { return ticks >= 2; }));
    EXPECT_TRUE(onUi);
    std::thread([&] { t.SetEnabled(false); }).join();
    hvtest::Pump(10);
    int after = ticks;
    hvtest::Pump(40);
    EXPECT_EQ(ticks, after);
}

// A timer never fires before its interval is over, where Qt's default timer
// may fire up to 5 % early (50 ms of this one's second).
TEST(Timer, NeverTicksBeforeItsInterval) {
    constexpr unsigned kMs = 1000;
    TTimer t(nullptr);
    t.SetEnabled(false);
    t.SetInterval(kMs);
    bool ticked = false;
    t.OnTimer = [&](TObject*) {
        ticked = true;
        t.SetEnabled(false);
    };
    EXPECT_GE(hvtest::TimeToFireJustPastASecond([&] { t.SetEnabled(true); }, [&] { return ticked; }, 5000),
              std::chrono::milliseconds(kMs));
}

TEST(Timer, AChangeQueuedFromAnotherThreadFindsNothingOnceTheTimerIsGone) {
    auto* t = new TTimer(nullptr);
    t->SetEnabled(false);
    std::thread([&] { t->SetEnabled(true); }).join();
    delete t;
    hvtest::Pump(20);  // the queued change must not touch the deleted timer
    SUCCEED();
}

TEST_F(InvalidationTest, WhatIsInvalidatedInOnePassIsPaintedOnceInThatPass) {
    // Three separate rectangles (one twice) of one window, another window of
    // the same form whole, and a window of another form.
    for (TRect r : {Rect(5, 5, 25, 25), Rect(100, 5, 120, 25), Rect(5, 100, 25, 120), Rect(5, 5, 25, 25)})
        Invalidate(a, r);
    ::InvalidateRect(b->Handle(), nullptr, FALSE);
    Invalidate(c, Rect(90, 90, 200, 200));  // clipped to the window
    QCoreApplication::processEvents();
    ASSERT_EQ(a->clips.size(), 1u);
    EXPECT_EQ(a->clips[0], Rect(5, 5, 120, 120));
    ASSERT_EQ(b->clips.size(), 1u);
    EXPECT_EQ(b->clips[0], Rect(0, 0, 60, 60));
    ASSERT_EQ(c->clips.size(), 1u);
    EXPECT_EQ(c->clips[0], Rect(90, 90, 100, 100));
    hvtest::Pump(20);
    EXPECT_EQ(a->clips.size() + b->clips.size() + c->clips.size(), 3u);  // nothing is painted twice
}

TEST_F(InvalidationTest, AnInvalidationDuringAPaintIsPaintedInALaterPass) {
    a->duringPaint = [&] { Invalidate(a, Rect(50, 50, 60, 60)); };
    Invalidate(a, Rect(0, 0, 10, 10));
    EXPECT_TRUE(hvtest::PumpUntil([&] { return a->clips.size() == 2; }));
    EXPECT_EQ(a->clips[1], Rect(50, 50, 60, 60));
}

TEST_F(InvalidationTest, HiddenWindowsHoldNothingBackAndUpdatePaintsAtOnce) {
    b->Hide();
    Invalidate(b, Rect(0, 0, 10, 10));
    Invalidate(a, Rect(0, 0, 10, 10));
    QCoreApplication::processEvents();
    EXPECT_EQ(a->clips.size(), 1u);
    EXPECT_TRUE(b->clips.empty());
    // Update paints what waits without a pass of the event loop.
    Invalidate(a, Rect(30, 30, 40, 40));
    a->Update();
    ASSERT_EQ(a->clips.size(), 2u);
    EXPECT_EQ(a->clips[1], Rect(30, 30, 40, 40));  // what waited, not the whole window
    hvtest::Pump(20);
    EXPECT_EQ(a->clips.size(), 2u);
}

TEST_F(InvalidationTest, RectanglesOfOverlappingRowsArePaintedAsTheirUnion) {
    // As the meters of a tick give them: rows that overlap in height without
    // sharing it, side by side and stacked, one inside another, one twice.
    const std::vector<TRect> rects = {Rect(10, 40, 17, 43),  Rect(20, 41, 27, 60),   Rect(30, 5, 37, 42),
                                      Rect(40, 44, 47, 45),  Rect(10, 100, 17, 130), Rect(20, 90, 27, 101),
                                      Rect(15, 42, 25, 50),  Rect(21, 45, 26, 50),   Rect(30, 5, 37, 42),
                                      Rect(180, 0, 200, 150)};
    a->regions.clear();
    QRegion expected;
    for (const TRect& r : rects) {
        Invalidate(a, r);
        expected += QRect(r.Left, r.Top, r.Width(), r.Height());
    }
    QCoreApplication::processEvents();
    ASSERT_EQ(a->regions.size(), 1u);
    EXPECT_EQ(a->regions[0], expected);
}

TEST_F(InvalidationTest, AHandleGoneSinceTheLastInvalidationTakesNoMore) {
    // The window last invalidated is kept as it was found: a handle
    // destroyed since must not be taken for it, and the window's next handle
    // is painted as any other.
    const HWND old = b->Handle();
    Invalidate(b, Rect(0, 0, 10, 10));
    QCoreApplication::processEvents();
    b->SetParent(nullptr);
    TRect r = Rect(0, 0, 10, 10);
    EXPECT_FALSE(::InvalidateRect(old, &r, FALSE));
    b->SetParent(forms[1]);
    hvtest::Pump(20);
    b->clips.clear();
    ASSERT_NE(b->Handle(), old);
    Invalidate(b, Rect(5, 5, 15, 15));
    QCoreApplication::processEvents();
    ASSERT_EQ(b->clips.size(), 1u);
    EXPECT_EQ(b->clips[0], Rect(5, 5, 15, 15));
}

TEST_F(InvalidationTest, ManyInvalidationsWithoutTheEventLoopStillGiveOnePaint) {
    // Far more than are held back for the window: the surplus goes to Qt at
    // once, and the window still paints once, over all of them.
    for (int i = 0; i < 3000; ++i) Invalidate(a, i % 2 ? Rect(0, 0, 10, 10) : Rect(i % 150, 100, i % 150 + 10, 110));
    QCoreApplication::processEvents();
    ASSERT_EQ(a->clips.size(), 1u);
    EXPECT_EQ(a->clips[0], Rect(0, 0, 158, 110));  // the even i reach 148
}
