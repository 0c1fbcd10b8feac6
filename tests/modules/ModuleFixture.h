// A shown form with a board, big enough for whole strips, on which the
// module under test is placed; the helpers record the module events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "Moduleframe.h"

namespace hvtest {

class ModuleBoardTest : public TypingBoardTest {
protected:
    void SetUp() override {
        TypingBoardTest::SetUp();
        form->SetBounds(0, 0, 900, 780);
        board->SetBounds(0, 0, 900, 780);
        other->SetLeft(800);
    }

    // One event as a line: "<name> <value>", checking that the module raised it.
    TModuleSwitchEvent Record(IHvBase* module, const std::string& name) {
        return [this, module, name](IHvBase* sender, bool state) {
            EXPECT_EQ(sender, module) << name;
            events.push_back(name + (state ? " on" : " off"));
        };
    }
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> e;
        e.swap(events);
        return e;
    }

    std::vector<std::string> events;
};

}  // namespace hvtest
