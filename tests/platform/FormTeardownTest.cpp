// A form on its way out: from the moment its destruction begins, no event
// handler of its controls runs, whether it is freed while shown or after it
// was hidden, by delete, by its owner or by Release. Its handlers are bound
// to the form's own members, which go before the window layer's teardown
// hides and releases the controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>

#include <memory>
#include <string>
#include <vector>

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "StdCtrls.h"
#include "TestSupport.h"

namespace {

// A form whose every handler writes into the log the test holds, as a real
// form's handlers read and write its members. Its own destructor still does
// what a form's destructor may do: it changes its controls.
class TLoggingForm : public TForm {
public:
    TLoggingForm(TComponent* owner, std::vector<std::string>* log) : TForm(owner), log_(log) {
        SetBounds(0, 0, 400, 300);
        auto* page = new TPageControl(this);
        page->SetParent(this);
        page->SetAlign(alClient);
        for (int i = 0; i < 2; ++i) {
            auto* sheet = new TTabSheet(this);
            sheet->SetPageControl(page);
            sheet->SetCaption(i ? "two" : "one");
        }
        page->OnChange = Logs("page change");
        page->OnChanging = [this](TObject*, bool&) { Log("page changing"); };
        TWinControl* sheet = page->Pages(0);
        auto* box = Box = new TScrollBox(this);
        box->SetParent(sheet);
        box->SetAlign(alClient);
        box->OnResize = Logs("box resize");
        Combo = new TComboBox(this);
        Combo->SetParent(box);
        Combo->Items()->SetText("a\nb\nc");
        Combo->OnCloseUp = Logs("combo close-up");
        Combo->OnDropDown = Logs("combo drop-down");
        Combo->OnChange = Logs("combo change");
        Combo->OnExit = Logs("combo exit");
        Edit = new TEdit(this);
        Edit->SetParent(box);
        Edit->SetTop(40);
        Edit->OnChange = Logs("edit change");
        Edit->OnExit = Logs("edit exit");
        Edit->OnMouseLeave = Logs("edit mouse leave");
        Panel = new TPanel(this);
        Panel->SetParent(box);
        Panel->SetBounds(0, 80, 200, 60);
        Panel->OnResize = Logs("panel resize");
        Panel->OnMouseLeave = Logs("panel mouse leave");
        List = new TListView(this);
        List->SetParent(box);
        List->SetTop(150);
        List->Items()->Add()->SetCaption("x");
        List->SetItemIndex(0);
        List->OnChange = [this](TObject*, TListItem*, TItemChange) { Log("list change"); };
        List->OnSelectItem = [this](TObject*, TListItem*, bool) { Log("list select"); };
        OnHide = Logs("form hide");
        OnResize = Logs("form resize");
    }
    ~TLoggingForm() override {
        Edit->SetText("changed by the destructor");
        Panel->SetWidth(50);
    }
    // Holds the controls below, which the form owns.
    TScrollBox* Box;
    TComboBox* Combo;
    TEdit* Edit;
    TPanel* Panel;
    TListView* List;

private:
    void Log(const char* what) { log_->push_back(what); }
    TNotifyEvent Logs(const char* what) {
        return [this, what](TObject*) { Log(what); };
    }
    std::vector<std::string>* log_;
};

enum class Before { Shown, ShownWithTheListOpen, Hidden };
enum class FreedBy { Delete, Owner, Release };

}  // namespace

TEST(FormTeardown, NoHandlerRunsOnceTheDestructionOfTheFormHasBegun) {
    for (Before before : {Before::Shown, Before::ShownWithTheListOpen, Before::Hidden}) {
        for (FreedBy freedBy : {FreedBy::Delete, FreedBy::Owner, FreedBy::Release}) {
            const std::string which =
                std::to_string(static_cast<int>(before)) + "/" + std::to_string(static_cast<int>(freedBy));
            std::vector<std::string> log;
            auto owner = std::make_unique<TForm>(nullptr);
            auto* form = new TLoggingForm(owner.get(), &log);
            hvtest::ShowActive(form);
            form->Edit->SetFocus();
            hvtest::MouseMove(form->Edit, 5, 5);
            if (before == Before::ShownWithTheListOpen) {
                form->Combo->Widget()->setFocus();
                static_cast<QComboBox*>(form->Combo->Widget())->showPopup();
            }
            hvtest::Pump();
            if (before == Before::Hidden) form->Hide();
            hvtest::Pump();
            log.clear();
            auto alive = form->AliveToken();
            switch (freedBy) {
                case FreedBy::Delete: delete form; break;
                case FreedBy::Owner: owner.reset(); break;
                case FreedBy::Release:
                    form->Release();
                    ASSERT_TRUE(hvtest::PumpUntil([&] { return alive.expired(); })) << which;
                    break;
            }
            ASSERT_TRUE(alive.expired()) << which;
            hvtest::Pump();
            EXPECT_EQ(log, std::vector<std::string>{}) << which;
        }
    }
}

// OnDestroy is the form's last handler: it runs once, as the destruction
// begins, with the form still whole.
TEST(FormTeardown, OnDestroySeesTheWholeFormOnce) {
    std::vector<std::string> log;
    auto* form = new TLoggingForm(nullptr, &log);
    int raised = 0;
    bool whole = false;
    form->OnDestroy = [&](TObject* sender) {
        ++raised;
        whole = dynamic_cast<TLoggingForm*>(sender) != nullptr;
    };
    form->Show();
    delete form;
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(whole);
}

// A window freed on its own, while its form lives on, raises no handler of
// the controls it lets go of (a box whose list is open does not close up as
// it is hidden), and they and the form run on as before.
TEST(FormTeardown, TheControlsAWindowLetsGoOfRaiseNothingAsItGoesAndRunOnAfter) {
    std::vector<std::string> log;
    auto form = std::make_unique<TLoggingForm>(nullptr, &log);
    hvtest::ShowActive(form.get());
    static_cast<QComboBox*>(form->Combo->Widget())->showPopup();
    hvtest::MouseMove(form->Edit, 5, 5);
    hvtest::Pump();
    log.clear();
    delete form->Box;
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(form->Combo->Parent(), nullptr) << "the form's, so only let go of";
    form->Panel->SetParent(form.get());
    form->Panel->SetWidth(120);
    EXPECT_EQ(log, std::vector<std::string>{"panel resize"});
}
