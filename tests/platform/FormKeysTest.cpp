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
        edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { log.push_back("edit key " + std::to_string(key)); };
        ok->OnClick = [this](TObject*) { log.push_back("ok click"); };
        cancel->OnClick = [this](TObject*) { log.push_back("cancel click"); };
    }
    void TearDown() override { delete form; }

    // Runs the dialog modally; `act` runs inside it, then the dialog ends
    // with mrAbort if the keys did not end it.
    TModalResult RunWith(const std::function<void()>& act) {
        QTimer::singleShot(0, [this, act] {
            hvtest::ShowActive(form);
            act();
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
        TModalResult result;
        std::vector<std::string> log;
    } cases[] = {
        {"enter in the edit", 0, Qt::Key_Return, true, mrOk, {"ok click"}},
        {"escape in the edit", 0, Qt::Key_Escape, true, mrCancel, {"cancel click"}},
        {"enter on the focused cancel button", 2, Qt::Key_Return, true, mrCancel, {"cancel click"}},
        {"enter with the default button disabled reaches the edit", 0, Qt::Key_Return, false, mrAbort,
         {"edit key 13"}},
    };
    for (const Case& c : cases) {
        log.clear();
        ok->SetEnabled(c.okEnabled);
        TWinControl* focus = c.focus == 0 ? static_cast<TWinControl*>(edit) : c.focus == 1 ? ok : cancel;
        TModalResult r = RunWith([&] {
            focus->SetFocus();
            QString text = c.key == Qt::Key_Return ? QString("\r") : QString(QChar(27));
            hvtest::KeyClick(form, c.key, text);
        });
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(log, c.log) << c.name;
    }
}

TEST_F(Dialog, AControlThatWantsEnterKeepsIt) {
    struct Multiline : TEdit {
        using TEdit::TEdit;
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
        if (key == 'B') key = 0;
    };
    form->OnKeyPress = [this](TObject*, char16_t& ch) { log.push_back(std::string("form char ") + char(ch)); };
    edit->OnKeyPress = [this](TObject*, char16_t& ch) { log.push_back(std::string("edit char ") + char(ch)); };
    hvtest::ShowActive(form);
    edit->SetFocus();
    hvtest::KeyClick(edit, Qt::Key_A, "a");
    hvtest::KeyClick(edit, Qt::Key_B, "b");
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
    TModalResult seenInClick = -1;
    ok->OnClick = [&](TObject*) { seenInClick = form->ModalResult(); };
    int clicks = 0;
    cancel->OnClick = [&](TObject*) { ++clicks; };
    TModalResult r = RunWith([&] {
        hvtest::MouseClick(cancel, 5, 5);  // one click, from the button itself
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
    c->SetTabOrder(0);
    EXPECT_EQ(c->TabOrder(), 0);
    EXPECT_EQ(panel->TabOrder(), 1);
    EXPECT_EQ(a->TabOrder(), 2);
    EXPECT_EQ(b->TabOrder(), 3);
    EXPECT_EQ(inner->TabOrder(), 0);
    // A tab order given before the control has a parent holds once it has one.
    auto* late = new TEdit(&form);
    late->Name = "late";
    late->SetTabOrder(1);
    late->SetParent(&form);
    EXPECT_EQ(late->TabOrder(), 1);

    hvtest::ShowActive(&form);
    a->SetFocus();
    auto focused = [] {
        TWinControl* f = FindControl(GetFocus());
        return f ? f->Name.ToUtf8() : std::string("none");
    };
    std::vector<std::string> forward, backward;
    for (int i = 0; i < 6; ++i) {
        hvtest::KeyClick(&form, Qt::Key_Tab, "\t");
        forward.push_back(focused());
    }
    for (int i = 0; i < 3; ++i) {
        hvtest::KeyClick(&form, Qt::Key_Backtab, QString(), Qt::ShiftModifier);
        backward.push_back(focused());
    }
    // c, late, panel (no tab stop) > inner, a, b
    EXPECT_EQ(forward, (std::vector<std::string>{"b", "c", "late", "inner", "a", "b"}));
    EXPECT_EQ(backward, (std::vector<std::string>{"a", "inner", "late"}));
    EXPECT_EQ(form.ActiveControl(), late);
}

TEST_F(Dialog, TheDialogIsRenderedToAPng) {
    form->SetCaption("Dialog");
    edit->SetText("name");
    hvtest::ShowActive(form);
    edit->SetFocus();
    hvtest::Pump(20);
    QImage shot = hvtest::Grab(form);
    EXPECT_EQ(shot.size(), QSize(form->ClientWidth(), form->ClientHeight()));
    // The buttons are drawn over the form's face.
    QRgb face = shot.pixel(250, 150);
    EXPECT_NE(shot.pixel(ok->Left() + 2, ok->Top() + 12), face);
    EXPECT_NE(shot.pixel(cancel->Left() + 2, cancel->Top() + 12), face);
    EXPECT_TRUE(shot.save(hvtest::BuildFilePath("form-skeleton-dialog.png")));
}
