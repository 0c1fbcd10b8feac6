// The option and library frames on a shown form's scroll box, as the main
// window holds them, with an HV470 data image laid out as the defaults.
#pragma once

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "Combocontrol.h"
#include "Forms.h"
#include "Gdataram.h"
#include "Getdata.h"
#include "GuiInput.h"
#include "SetterImage.h"
#include "Slideframe.h"
#include "TestSupport.h"

namespace optframetest {

// Picks entry `index` of a combo as the operator does: a click on the text
// opens the list, a click on the entry picks it.
inline void PickItem(TComboControl* combo, int index) {
    hvtest::MouseClick(combo->TextLabel(), 5, 5);
    hvtest::Pump();
    auto* q = static_cast<QListWidget*>(combo->ListBox()->ClientWidget());
    ASSERT_TRUE(combo->ListBox()->Visible()) << "the list opened";
    ASSERT_LT(index, q->count());
    QTest::mouseClick(q->viewport(), Qt::LeftButton, {}, q->visualItemRect(q->item(index)).center());
    hvtest::Pump();
}

// The entries of a combo, in order.
inline std::vector<std::string> Items(TComboControl* combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo->Items()->Count(); ++i) out.push_back(combo->Items()->Strings(i).ToUtf8());
    return out;
}

// Runs slide steps as the timer would, until the slide ends; the number of
// steps it took (the timer stops ticking at interval 0 or when disabled).
inline int TicksUntilIdle(TSlideFrame* frame, int limit = 50) {
    int ticks = 0;
    while (ticks < limit && frame->OpenTimer->Enabled() && frame->OpenTimer->Interval() != 0) {
        frame->OpenTimerTimer(frame->OpenTimer);
        ++ticks;
    }
    return ticks;
}

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        hvtest::MakeHv470Image(1);
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 1700, 900);
        area = new TScrollBox(form);
        area->SetParent(form);
        area->SetAlign(alClient);
        area->SetAutoScroll(false);
        area->SetBorderStyle(bsNone);
        area->SetColor(clBlack);
        hvtest::ShowActive(form);
    }
    void TearDown() override {
        delete form;
        AllocGlobalData();
    }

    TForm* form = nullptr;
    TScrollBox* area = nullptr;
};

}  // namespace optframetest
