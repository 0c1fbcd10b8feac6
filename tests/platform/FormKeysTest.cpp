// The form's key step: Enter and Escape for the default and cancel buttons,
// Tab in tab order, KeyPreview; and the push button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// A dialog: an edit, an OK button (Default, mrOk) and a Cancel button
// (Cancel, mrCancel); every key and click is written down.
class Dialog : public ::testing::Test {
protected:
    // The controls get the form as owner as well as parent, which is why TearDown deletes the form
    // alone. The modal results set here are what ShowModal returns once a button is pressed, so a
    // test can tell from the result which button ended the dialog.
    void SetUp() override {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 300, 200);
        edit = new TEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 120, 21);
        ok = new TButton(form);
        ok->SetParent(form);
        ok->SetBounds(10, 60, 75, 25);
        ok->SetCaption("OK");
        ok->SetDefault(true);
        ok->SetModalResult(mrOk);
        cancel = new TButton(form);
        cancel->SetParent(form);
        cancel->SetBounds(100, 60, 75, 25);
        cancel->SetCaption("Cancel");
        cancel->SetCancel(true);
        cancel->SetModalResult(mrCancel);
        // The key comes by reference, so a handler can change it. This one only logs its decimal
        // code, for example 13 for Enter.
        edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
            log.push_back("edit key " + std::to_string(key));
        };
        ok->OnClick = [this](TObject*) { log.push_back("ok click"); };
        cancel->OnClick = [this](TObject*) { log.push_back("cancel click"); };
    }
    void TearDown() override { delete form; }

    // Runs the dialog modally; `act` runs inside it, then the dialog ends
    // with mrAbort if the keys did not end it.
    TModalResult RunWith(const std::function<void()>& act) {
        // ShowModal blocks, so the action must be queued before it and run from its event loop.
        // The closure holds its own copy of act.
        QTimer::singleShot(0, [this, act] {
            hvtest::ShowActive(form);
            act();
            // A modal result of 0 means nothing has ended the dialog yet. Without mrAbort the
            // modal loop would go on and the test would hang; with it, a key that pressed no
            // button shows up as mrAbort.
            if (form->ModalResult() == 0) form->SetModalResult(mrAbort);
        });
        return form->ShowModal();
    }

    std::vector<std::string> log;
    TForm* form = nullptr;
    TEdit* edit = nullptr;
    TButton* ok = nullptr;
    TButton* cancel = nullptr;
};

}  // namespace

TEST_F(Dialog, EnterAndEscapePressTheDefaultTheFocusedOrTheCancelButton) {
    struct Case {
        const char* name;
        int focus;  // 0 edit, 1 ok, 2 cancel
        Qt::Key key;
        bool okEnabled;
        // Here mrAbort stands for a key that left the dialog open.
        TModalResult result;
        std::vector<std::string> log;
    } cases[] = {
        {"enter in the edit", 0, Qt::Key_Return, true, mrOk, {"ok click"}},
        {"escape in the edit", 0, Qt::Key_Escape, true, mrCancel, {"cancel click"}},
        {"enter on the focused cancel button", 2, Qt::Key_Return, true, mrCancel, {"cancel click"}},
        {"enter with the default button disabled reaches the edit", 0, Qt::Key_Return, false, mrAbort, {"edit key 13"}},
    };
    for (const Case& c : cases) {
        // The cases share one form and one log, so both the log and the enabled state of the OK
        // button are set afresh each time.
        log.clear();
        ok->SetEnabled(c.okEnabled);
        // The cast gives both arms of the outer conditional a common type, since TEdit* and
        // TButton* do not convert to each other.
        TWinControl* focus = c.focus == 0 ? static_cast<TWinControl*>(edit) : c.focus == 1 ? ok : cancel;
        TModalResult r = RunWith([&] {
            focus->SetFocus();
            QString text = c.key == Qt::Key_Return ? QString("\r") : QString(QChar(27));
            // The key is sent to the form, not to the focused control, so the form's own key step
            // has to route it.
            hvtest::KeyClick(form, c.key, text);
        });
        EXPECT_EQ(r, c.result) << c.name;
        // The whole log is compared, so in the first case the missing "edit key 13" shows that the
        // default button took Enter before the edit's OnKeyDown ran.
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST_F(Dialog, AControlThatWantsEnterKeepsIt) {
    struct Multiline : TEdit {
        using TEdit::TEdit;
        // Claiming VK_RETURN keeps Enter from the default button. The OK button is still enabled
        // here, so without this override the run would end with mrOk and log "ok click".
        bool WantsKey(WORD key) const override { return key == VK_RETURN; }
    };
    auto* memo = new Multiline(form);
    memo->SetParent(form);
    memo->SetBounds(10, 100, 120, 21);
    memo->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { log.push_back("memo key " + std::to_string(key)); };
    TModalResult r = RunWith([&] {
        memo->SetFocus();
        hvtest::KeyClick(form, Qt::Key_Return, "\r");
    });
    EXPECT_EQ(r, mrAbort);
    EXPECT_EQ(log, (std::vector<std::string>{"memo key 13"}));
}

TEST_F(Dialog, KeyPreviewLetsTheFormSeeEachKeyFirstAndKeepIt) {
    form->SetKeyPreview(true);
    form->OnKeyDown = [this](TObject*, WORD& key, TShiftState) {
        log.push_back("form key " + std::to_string(key));
        // Zeroing the key stops the edit's OnKeyDown for B, but not the character that follows it.
        if (key == 'B') key = 0;
    };
    form->OnKeyPress = [this](TObject*, char16_t& ch) { log.push_back(std::string("form char ") + char(ch)); };
    edit->OnKeyPress = [this](TObject*, char16_t& ch) { log.push_back(std::string("edit char ") + char(ch)); };
    hvtest::ShowActive(form);
    edit->SetFocus();
    hvtest::KeyClick(edit, Qt::Key_A, "a");
    hvtest::KeyClick(edit, Qt::Key_B, "b");
    // A gives four entries: key and character, each seen by the form and then by the edit. B gives
    // three, as "edit key 66" is missing while both character entries remain, which is why the
    // edit ends up holding "ab".
    EXPECT_EQ(log, (std::vector<std::string>{"form key 65", "edit key 65", "form char a", "edit char a", "form key 66",
                                             "form char b", "edit char b"}));
    EXPECT_EQ(edit->Text(), "ab");
    // Without KeyPreview the form hears nothing.
    form->SetKeyPreview(false);
    log.clear();
    hvtest::KeyClick(edit, Qt::Key_C, "c");
    EXPECT_EQ(log, (std::vector<std::string>{"edit key 67", "edit char c"}));
}

TEST_F(Dialog, AButtonSetsTheFormsModalResultBeforeItsOnClick) {
    // Starts at -1 so that a handler that did not run cannot pass for one that saw mrOk.
    TModalResult seenInClick = -1;
    ok->OnClick = [&](TObject*) { seenInClick = form->ModalResult(); };
    int clicks = 0;
    cancel->OnClick = [&](TObject*) { ++clicks; };
    TModalResult r = RunWith([&] {
        hvtest::MouseClick(cancel, 5, 5);  // one click, from the button itself
        // Both clicks happen inside one action. The mouse click on Cancel comes first, and the
        // later OK click decides the result, so r is mrOk.
        ok->Click();
    });
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seenInClick, mrOk);
    EXPECT_EQ(r, mrOk);
}

TEST(FormTabs, TabVisitsTheTabStopsInTabOrderAndWrapsAround) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 400, 300);
    auto* panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 100, 400, 100);
    auto make = [&](TWinControl* parent, const char* name, int x) {
        auto* e = new TEdit(&form);
        e->SetParent(parent);
        e->SetBounds(x, 10, 60, 21);
        e->Name = name;
        return e;
    };
    TEdit* a = make(&form, "a", 0);
    TEdit* b = make(&form, "b", 70);
    TEdit* c = make(&form, "c", 140);
    TEdit* inner = make(panel, "inner", 0);
    TEdit* skipped = make(&form, "skipped", 210);
    TEdit* disabled = make(&form, "disabled", 280);
    skipped->SetTabStop(false);
    disabled->SetEnabled(false);
    // Moving c to the front shifts the others down. The order by parenting was panel, a, b, c,
    // skipped, disabled; it becomes c 0, panel 1, a 2, b 3. The inner edit counts from 0 again
    // because each parent numbers its own children.
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(panel->TabOrder(), 1);
    EXPECT_EQ(a->TabOrder(), 2);
    EXPECT_EQ(b->TabOrder(), 3);
    EXPECT_EQ(inner->TabOrder(), 0);
    // A tab order given before the control has a parent holds once it has one.
    auto* late = new TEdit(&form);
    late->Name = "late";
    // Held until SetParent, then inserted at 1: c 0, late 1, panel 2, a 3, b 4.
    late->SetTabOrder(1);
    late->SetParent(&form);
    EXPECT_EQ(late->TabOrder(), 1);

    hvtest::ShowActive(&form);
    a->SetFocus();
    // Turns the focused window handle back into a control and gives its name, or "none" if no
    // control has the focus.
    auto focused = [] {
        TWinControl* f = FindControl(GetFocus());
        return f ? f->Name.ToUtf8() : std::string("none");
    };
    std::vector<std::string> forward, backward;
    // Six steps from a are enough to pass the end and come round again: after b, the edits without
    // a tab stop or disabled are passed over and c follows.
    for (int i = 0; i < 6; ++i) {
        hvtest::KeyClick(&form, Qt::Key_Tab, "\t");
        forward.push_back(focused());
    }
    for (int i = 0; i < 3; ++i) {
        // Starts from b, where the forward run stopped, and walks the same order in reverse.
        hvtest::KeyClick(&form, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        backward.push_back(focused());
    }
    // c, late, panel (no tab stop) > inner, a, b
    EXPECT_EQ(forward, (std::vector<std::string>{"b", "c", "late", "inner", "a", "b"}));
    EXPECT_EQ(backward, (std::vector<std::string>{"a", "inner", "late"}));
    EXPECT_EQ(form.ActiveControl(), late);
}

// The keyboard in a dialog of choices, as the start-up choice is: Tab moves
// the focus with its mark shown, and in a group of radio buttons the arrow
// keys move the focus and the choice within the group, round its ends; an
// edit keeps its arrows.
TEST(FormKeys, TabShowsTheFocusMarkAndArrowsMoveTheChoiceOfAGroup) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 320, 220);
    auto* group = new TGroupBox(&form);
    group->SetBounds(10, 10, 200, 110);
    group->SetCaption("Start");
    group->SetParent(&form);
    std::vector<TRadioButton*> radios;
    std::vector<std::string> clicks;
    for (int i = 0; i < 3; ++i) {
        auto* r = new TRadioButton(&form);
        r->SetBounds(10, 20 + 25 * i, 150, 20);
        r->SetCaption(UnicodeString("choice ") + IntToStr(i));
        r->SetParent(group);
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        r->OnClick = [&clicks, i](TObject*) { clicks.push_back("click " + std::to_string(i)); };
        radios.push_back(r);
    }
    radios[0]->SetChecked(true);
    // Drops whatever the initial SetChecked logged, so the list holds only clicks caused by the
    // arrow keys.
    clicks.clear();
    auto* ok = new TButton(&form);
    ok->SetBounds(10, 140, 75, 25);
    ok->SetCaption("OK");
    ok->SetParent(&form);
    auto* edit = new TEdit(&form);
    edit->SetBounds(100, 140, 100, 21);
    edit->SetText("text");
    edit->SetParent(&form);
    hvtest::ShowActive(&form);

    // Focused by program, the radio button shows no mark; reached by Tab it does.
    radios[0]->SetFocus();
    hvtest::Pump();
    // Taken before the first Tab, as the picture to compare with once the same button is reached
    // by keyboard.
    const QImage unmarked = hvtest::Grab(radios[0]);
    // Tab goes from the first radio button straight to OK, not to the second one: the group counts
    // as a single stop. Two more Tabs pass the edit and wrap round to the group.
    hvtest::KeyClick(&form, Qt::Key_Tab, "\t");
    EXPECT_TRUE(ok->Focused());
    hvtest::KeyClick(&form, Qt::Key_Tab, "\t");
    EXPECT_TRUE(edit->Focused());
    hvtest::KeyClick(&form, Qt::Key_Tab, "\t");
    ASSERT_TRUE(radios[0]->Focused()) << "the group's tab stop is its checked button";
    const QImage marked = hvtest::Grab(radios[0]);
    EXPECT_NE(marked, unmarked) << "the focus mark is drawn";
    EXPECT_TRUE(marked.save(hvtest::BuildFilePath("form-focus-mark.png")));

    // Reads the state of each button, so the comparisons also prove that the previous choice was
    // cleared.
    auto checks = [&] {
        std::vector<bool> v;
        for (TRadioButton* r : radios) v.push_back(r->Checked());
        return v;
    };
    hvtest::KeyClick(&form, Qt::Key_Down);
    EXPECT_TRUE(radios[1]->Focused());
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
    // Right acts like Down: from button 1 it goes to 2, and the following Down wraps to 0.
    hvtest::KeyClick(&form, Qt::Key_Right);
    hvtest::KeyClick(&form, Qt::Key_Down);
    EXPECT_TRUE(radios[0]->Focused()) << "round the end, never out of the group";
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false}));
    hvtest::KeyClick(&form, Qt::Key_Up);
    EXPECT_TRUE(radios[2]->Focused());
    hvtest::KeyClick(&form, Qt::Key_Left);
    EXPECT_TRUE(radios[1]->Focused());
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false}));
    // Five arrow presses give five clicks, one for each newly chosen button: 1, 2, 0, then back
    // through 2 and 1. The button that loses the choice logs nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"click 1", "click 2", "click 0", "click 2", "click 1"}));
    // Tab leaves the group from its checked button.
    hvtest::KeyClick(&form, Qt::Key_Tab, "\t");
    EXPECT_TRUE(ok->Focused());
    hvtest::KeyClick(&form, Qt::Key_Tab, "\t");
    ASSERT_TRUE(edit->Focused());
    // Focus staying here shows that arrow navigation belongs to the radio group and is not applied
    // to other controls of the form.
    hvtest::KeyClick(&form, Qt::Key_Left);
    EXPECT_TRUE(edit->Focused()) << "the edit keeps its arrows";
}

TEST_F(Dialog, TheDialogIsRenderedToAPng) {
    form->SetCaption("Dialog");
    edit->SetText("name");
    hvtest::ShowActive(form);
    edit->SetFocus();
    hvtest::Pump(20);
    QImage shot = hvtest::Grab(form);
    // The grabbed picture covers the client area, so positions of child controls can be used as
    // pixel coordinates below.
    EXPECT_EQ(shot.size(), QSize(form->ClientWidth(), form->ClientHeight()));
    // The buttons are drawn over the form's face.
    QRgb face = shot.pixel(250, 150);
    // The face colour was sampled at (250, 150), clear of the edit and both buttons, which end at
    // x 175 and y 85. Each button is probed 2 pixels in from its left edge at half its height,
    // away from the caption in the middle.
    EXPECT_NE(shot.pixel(ok->Left() + 2, ok->Top() + 12), face);
    EXPECT_NE(shot.pixel(cancel->Left() + 2, cancel->Top() + 12), face);
    EXPECT_TRUE(shot.save(hvtest::BuildFilePath("form-skeleton-dialog.png")));
}
