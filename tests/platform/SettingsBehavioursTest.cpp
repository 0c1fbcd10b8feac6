// What the settings windows lean on: a form kept and shown modally again,
// an OK button whose handler may keep the form open, combo items that refer
// to objects they do not own, and disabled controls that keep their values.
#include <gtest/gtest.h>

#include <QTimer>

#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

class Counted : public TObject {
public:
    explicit Counted(int& deaths) : deaths_(deaths) {}
    ~Counted() override { ++deaths_; }

private:
    int& deaths_;
};

}  // namespace

// The same form is shown modally again and again: its controls keep what the
// last showing left, and the OK handler decides whether the form closes.
TEST(SettingsBehaviours, AFormShownModallyAgainKeepsItsStateAndItsOkHandlerMayKeepItOpen) {
    TForm form(nullptr);
    form.SetBounds(50, 50, 300, 200);
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText("a\nb\nc");
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetBounds(10, 100, 80, 25);
    ok->SetDefault(true);
    int clicks = 0;
    bool closeNow = false;
    ok->OnClick = [&](TObject*) {
        ++clicks;
        if (closeNow) form.SetModalResult(mrOk);
    };
    // First showing: a choice, then OK refused once and accepted the second time.
    QTimer::singleShot(0, [&] {
        combo->SetItemIndex(2);
        ok->Click();
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(form.Visible()) << "a handler that sets no result keeps the form";
            closeNow = true;
            ok->Click();
        });
    });
    EXPECT_EQ(form.ShowModal(), mrOk);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(form.Visible());
    // Second showing: the choice is still there; Escape-like cancel from outside.
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(combo->ItemIndex(), 2);
        form.SetModalResult(mrCancel);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
}

TEST(SettingsBehaviours, ComboItemsReferToObjectsTheyDoNotOwnAndAreFoundByIdentity) {
    int deaths = 0;
    {
        Counted shared(deaths), twin(deaths);
        TForm form(nullptr);
        auto* a = new TComboBox(&form);
        auto* b = new TComboBox(&form);
        a->SetParent(&form);
        b->SetParent(&form);
        a->Items()->AddObject("x", &twin);
        a->Items()->AddObject("y", &shared);
        b->Items()->AddObject("y", &shared);
        EXPECT_EQ(a->Items()->IndexOfObject(&shared), 1) << "by identity, not by the text";
        EXPECT_EQ(b->Items()->IndexOfObject(&shared), 0);
        EXPECT_EQ(a->Items()->Objects(1), b->Items()->Objects(0));
        a->Items()->Delete(1);
        a->Items()->Clear();
        EXPECT_EQ(deaths, 0) << "a box frees none of its items' objects";
    }
    EXPECT_EQ(deaths, 2);  // their owner did
}

TEST(SettingsBehaviours, DisabledBoxesKeepTheirValues) {
    TForm form(nullptr);
    auto* check = new TCheckBox(&form);
    check->SetParent(&form);
    check->SetChecked(true);
    check->SetEnabled(false);
    EXPECT_TRUE(check->Checked());
    auto* combo = new TComboBox(&form);
    combo->SetParent(&form);
    combo->SetStyle(csDropDownList);
    combo->Items()->SetText("a\nb");
    combo->SetItemIndex(1);
    combo->SetEnabled(false);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "b");
}
