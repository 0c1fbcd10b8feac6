// Common controls: status bar, page control, progress bar, date and time
// pickers, list views.
#include <gtest/gtest.h>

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
    std::vector<TRect> clips;

protected:
    void Paint() override {
        clips.push_back(Canvas()->ClipRect());
        TStatusBar::Paint();
    }
};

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
        bar->clips.clear();
    }
    void TearDown() override { delete form; }
    TForm* form = nullptr;
    ClipBar* bar = nullptr;
};

}  // namespace

TEST_F(StatusBarTest, ItSitsAtTheBottomWithItsPanelsSideBySideTheLastToTheEnd) {
    EXPECT_EQ(bar->BoundsRect(), TRect(0, 300 - 19, 800, 300));
    EXPECT_EQ(bar->PanelRect(0), TRect(0, 2, 200, 19));
    EXPECT_EQ(bar->PanelRect(1), TRect(202, 2, 500, 19));
    EXPECT_EQ(bar->PanelRect(2), TRect(502, 2, 800 - 17, 19));  // up to the grip
    EXPECT_EQ(bar->PanelRect(3), TRect());
    bar->SetSizeGrip(false);
    EXPECT_EQ(bar->PanelRect(2).Right, 800);
    // A client area beside it fills the rest of the form.
    auto* area = new TScrollBox(form);
    area->SetParent(form);
    area->SetAlign(alClient);
    EXPECT_EQ(area->BoundsRect(), TRect(0, 0, 800, 300 - 19));
    bar->Panels()->Delete(2);
    EXPECT_EQ(bar->PanelRect(1), TRect(202, 2, 800, 19));  // now the last one
    bar->SetSimplePanel(true);
    EXPECT_EQ(bar->PanelRect(0), TRect(0, 2, 800, 19));
    EXPECT_EQ(bar->PanelRect(1), TRect());
}

TEST_F(StatusBarTest, ATextChangeRepaintsOnlyItsPanelAndShowsThere) {
    bar->Panels()->Items(1)->SetText("Fader : -12.0dB");
    EXPECT_EQ(bar->Panels()->Items(1)->Text(), "Fader : -12.0dB");
    hvtest::Pump(20);
    ASSERT_EQ(bar->clips.size(), 1u);
    EXPECT_EQ(bar->clips[0], bar->PanelRect(1));
    bar->clips.clear();
    bar->Panels()->Items(1)->SetText("Fader : -12.0dB");  // the same text: no paint
    hvtest::Pump(20);
    EXPECT_TRUE(bar->clips.empty());
    // The text is drawn inside its panel, and nowhere else.
    QImage img = hvtest::Grab(bar);
    auto inked = [&](TRect r) {
        for (int y = r.Top + 2; y < r.Bottom - 2; ++y)
            for (int x = r.Left + 2; x < r.Right - 2; ++x)
                if (QColorToColor(img.pixelColor(x, y)) == ColorToRGB(clWindowText)) return true;
        return false;
    };
    EXPECT_TRUE(inked(bar->PanelRect(1)));
    EXPECT_FALSE(inked(bar->PanelRect(0)));
    EXPECT_FALSE(inked(bar->PanelRect(2)));
}

TEST_F(StatusBarTest, ADoubleClickReachesItsHandler) {
    std::vector<std::string> log;
    bar->OnClick = [&](TObject*) { log.push_back("click"); };
    bar->OnDblClick = [&](TObject*) { log.push_back("double"); };
    hvtest::MouseDoubleClick(bar, 300, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"click", "double"}));
}
