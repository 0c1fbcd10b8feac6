// A shown form big enough for a whole console view (1568 x 748 at the
// main window's place), and the checks every view test needs: that no strip
// module or borrowed view ever shows as a window of its own, and where to
// save a picture of a view, whose every text must be shown whole.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <memory>

#include "BoardFixture.h"
#include "Controls.h"
#include "Forms.h"
#include "GuiInput.h"
#include "Hvcontroller.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace hvtest {

// The windows among `owner`'s components (and theirs, all the way down)
// that are shown on screen as top-level windows although they are not forms:
// a module or view that lost its parent while still shown.
inline int CountStrayWindows(TComponent* owner) {
    int n = 0;
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent* c = owner->Components(i);
        if (auto* w = dynamic_cast<TWinControl*>(c); w && !w->IsTopLevelWindow()) {
            QWidget* widget = w->Widget();
            if (widget->isWindow() && widget->isVisible()) ++n;
        }
        n += CountStrayWindows(c);
    }
    return n;
}

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stands from the start, so that it sees the faces drawn as the views are made.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        textFit = std::make_unique<TTextFitCheck>(std::string(info->test_suite_name()) + "." + info->name());
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 1600, 820);
        ShowActive(form);
    }
    void TearDown() override {
        EXPECT_EQ(CountStrayWindows(form), 0) << "a module showed as a window of its own";
        delete form;
        textFit.reset();
    }

    // Puts a view on the form at the main window's view place and shows it.
    template <class T>
    T* Show(T* view) {
        view->SetLeft(10);
        view->SetTop(10);
        view->SetParent(form);
        view->SetVisible(true);
        Pump();
        return view;
    }

    // What a full refresh (Refresh, RefreshBus...) leaves in a view's image,
    // with no rebuild asked of the view after it, is the picture a rebuild of
    // everything gives; painted, it is what the screen shows, Qt visiting
    // none of the view's composited windows.
    void ExpectRefreshedPicture(TWinControl* view) {
        IHvBase* hv = HvBaseOf(view);
        ASSERT_NE(hv, nullptr);
        const QImage refreshed = hv->GetDBuf()->Image().copy();
        THvController::SetRebuildAll(true);
        hv->RefreshCmpImg(nullptr);
        THvController::SetRebuildAll(false);
        EXPECT_TRUE(refreshed == hv->GetDBuf()->Image()) << "the refresh left the view's image stale";
        Pump();
        const QImage screen = Grab(form).copy(view->Left(), view->Top(), view->Width(), view->Height());
        EXPECT_TRUE(screen == refreshed.convertToFormat(QImage::Format_RGB32)) << "the screen differs from the image";
        for (int i = 0; i < view->ControlCount(); ++i) {
            auto* w = dynamic_cast<TWinControl*>(view->Controls(i));
            if (w && w->Visible() && w->MayBeQuiet()) {
                EXPECT_TRUE(w->Quiet()) << i;
            }
        }
    }

    // A pixel of a view's picture marked with a colour no control draws:
    // whether the mark stays tells whether the view drew its background or
    // the strip under the pixel again. The check of every rebuild against a
    // rebuild of everything would find the mark and draw over it, so it
    // waits meanwhile; Unmark says whether the mark stayed, puts the
    // picture's own pixel back and brings the check back.
    struct TPictureMark {
        TColor own;
        THvController::TImageCheckHook check;
    };
    static constexpr TColor kPictureMark = 0x00FF01FE;
    static TPictureMark MarkPicture(TWinControl* view, int x, int y) {
        TCanvasPixels pixels(HvBaseOf(view)->GetDBuf()->Canvas());
        TPictureMark mark{pixels[x][y], THvController::SetImageCheckHook(nullptr)};
        pixels[x][y] = kPictureMark;
        return mark;
    }
    static bool UnmarkPicture(TWinControl* view, int x, int y, const TPictureMark& mark) {
        TCanvasPixels pixels(HvBaseOf(view)->GetDBuf()->Canvas());
        const bool kept = pixels[x][y] == kPictureMark;
        pixels[x][y] = mark.own;
        THvController::SetImageCheckHook(mark.check);
        return kept;
    }

    // Saves what a view shows now under the build folder; true on success.
    // Every text of the view must be shown whole (TextFit.h): its faces are
    // drawn again whole, the picture painted, and its controls walked.
    bool SavePicture(TWinControl* view, const char* name) {
        return GrabTextsWhole(view, name, textFit.get()).save(BuildFilePath(name));
    }

    TForm* form = nullptr;
    std::unique_ptr<TTextFitCheck> textFit;
};

}  // namespace hvtest
