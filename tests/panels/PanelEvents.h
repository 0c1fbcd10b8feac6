// What the panel tests share: a board sized to the panel under test, a log
// of the events a panel raised, each checked to come with the panel's own
// IHvBase as Sender, a panel that counts its layout passes, and a look for
// title text in a panel's image.
#pragma once

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Parampanel.h"

namespace hvtest {

// A panel that counts its layout passes.
template <class Panel>
class Counting : public Panel {
public:
    using Panel::Panel;
    void RefreshCmp() override {
        ++layouts;
        Panel::RefreshCmp();
    }
    int layouts = 0;
};

// Whether any pixel of a rectangle of a panel's image is the silver of titles.
inline bool HasSilver(IHvBase* panel, int left, int top, int width, int height) {
    for (int x = left; x < left + width; ++x)
        for (int y = top; y < top + height; ++y)
            if (PixelOf(panel, x, y) == static_cast<TColor>(0xC0C0C0)) return true;
    return false;
}

class PanelBoardTest : public BoardTest {
protected:
    // Makes the form and the board big enough for a panel of this size.
    void Fit(int width, int height) {
        form->SetBounds(0, 0, width + 20, height + 20);
        board->SetBounds(0, 0, width + 20, height + 20);
    }
    // A switch event that logs "name on" or "name off".
    TPanelSwitchEvent Log(IHvBase* panel, const std::string& name) {
        return [this, panel, name](IHvBase* sender, bool state) {
            EXPECT_EQ(sender, panel) << name;
            events.push_back(name + (state ? " on" : " off"));
        };
    }
    // The same with the destination number: "name on 5".
    TPanelSwitchNumEvent LogNum(IHvBase* panel, const std::string& name) {
        return [this, panel, name](IHvBase* sender, bool state, int number) {
            EXPECT_EQ(sender, panel) << name;
            events.push_back(name + (state ? " on " : " off ") + std::to_string(number));
        };
    }
    // The events logged since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }

    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

}  // namespace hvtest
