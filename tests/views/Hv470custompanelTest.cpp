// The HV470 custom layer view: the slots of every kind of slot code, pairs
// in adjacent slots, the active channel per layer, clicks, and the borrowed
// modules, which always go back to their own view.
#include <gtest/gtest.h>

#include <memory>

#include "Chtopology.h"
#include "MultiViewFixture.h"

using namespace hvtest;

namespace {

class CustomViewTest : public MultiViewTest {
protected:
    void SetUp() override {
        MultiViewTest::SetUp();
        input = Hidden(new TFmHV470InputPanel(form));
        bus = Hidden(new TFmHV470BusPanel(form));
        matrix = Hidden(new TFmHV470MatrixPanel(form));
        view = Hidden(new TFmHV470CustomPanel(form));
        view->InitPanel(input, bus, matrix);
    }
    // As the main window shows custom page `layer` with an active channel (256: the first slot's).
    void ShowLayer(int layer, int ch) {
        view->DisplayPart = layer;
        view->SetChData(ch, cur(), meter(), sys(), sys2());
        view->Refresh();
        ShowNow(view);
    }
    int SlotLeft(int s) const { return 49 * s; }

    TFmHV470InputPanel* input = nullptr;
    TFmHV470BusPanel* bus = nullptr;
    TFmHV470MatrixPanel* matrix = nullptr;
    TFmHV470CustomPanel* view = nullptr;
};

TEST_F(CustomViewTest, EverySlotCodeFindsItsStripOrNone) {
    SetCustomLayer470(0, {3, 48, 66, 70, 200, 201, 202, 203, 40, 255, 86, 85, 64});
    ShowLayer(0, 256);
    const struct {
        int slot, channel;
        TStripModule* module;
    } cases[] = {
        {0, 3, input->InputModules[3]},
        {1, 48, bus->BusModules[0]},
        {2, 66, bus->OscModule},
        {3, 70, matrix->MatrixModules[3]},
        {4, 64, nullptr},
        {5, 64, nullptr},
        {6, 65, nullptr},
        {7, 65, nullptr},
        {8, 40, nullptr},
        {9, 255, nullptr},
        {10, 86, nullptr},
        {11, 85, nullptr},
        {12, 64, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(view->SlotChannels[c.slot], c.channel) << c.slot;
        EXPECT_EQ(view->SlotModules[c.slot], c.module) << c.slot;
        if (!c.module) continue;
        EXPECT_EQ(c.module->Parent(), view) << c.slot;
        EXPECT_TRUE(c.module->Visible()) << c.slot;
        EXPECT_EQ(c.module->Left(), SlotLeft(c.slot)) << c.slot;
    }
    // The strip shows its own channel, drawn by its own view at the slot.
    EXPECT_EQ(input->InputModules[3]->MeterModule->BtnCaption(), AnsiString("4"));
    EXPECT_EQ(matrix->MatrixModules[3]->MeterModule->Caption(), AnsiString("C70"));
    // A strip no slot has needed stays hidden in its own view: the layer
    // gives no window to a strip it does not show.
    for (TStripModule* m :
         {static_cast<TStripModule*>(input->InputModules[0]), static_cast<TStripModule*>(bus->BusModules[5]),
          static_cast<TStripModule*>(matrix->MatrixSTModules[2])}) {
        EXPECT_NE(m->Parent(), view);
        EXPECT_FALSE(m->HandleAllocated());
    }
    // Empty slots: black for a channel without a strip, the strip colour for
    // a code that names no channel.
    EXPECT_EQ(PixelOf(view, SlotLeft(4) + 20, 300), clBlack);
    EXPECT_EQ(PixelOf(view, SlotLeft(8) + 20, 300), clBlack);
    EXPECT_EQ(PixelOf(view, SlotLeft(9) + 20, 300), static_cast<TColor>(0x343431));
    EXPECT_EQ(PixelOf(view, SlotLeft(10) + 20, 300), clBlack);
    EXPECT_EQ(PixelOf(view, SlotLeft(13) + 20, 300), static_cast<TColor>(0x343431));
    // The first occupied slot gives the layer's channel; 200 stands for REV 1.
    EXPECT_EQ(view->GetActChNum(), 3);
    EXPECT_EQ(view->GetCustomIdx(64), 4);
    EXPECT_EQ(view->GetCh(16), 255);

    // Another layer: what the last one used waits just outside the view.
    SetCustomLayer470(1, {70});
    ShowLayer(1, 256);
    EXPECT_EQ(matrix->MatrixModules[3]->Left(), 0);
    for (TStripModule* m :
         {static_cast<TStripModule*>(input->InputModules[3]), static_cast<TStripModule*>(bus->OscModule)}) {
        EXPECT_EQ(m->Parent(), view);
        EXPECT_EQ(m->Left(), view->Width() + 1);
    }
    EXPECT_EQ(PixelOf(view, SlotLeft(1) + 20, 300), static_cast<TColor>(0x343431));
}

TEST_F(CustomViewTest, APairShowsAsOneStripOnlyInAdjacentSlotsInPairOrder) {
    Stereo(4);
    const struct {
        std::initializer_list<int> codes;
        bool stereo;
    } cases[] = {
        {{255, 255, 255, 4, 5}, true},
        {{255, 255, 255, 4, 255, 5}, false},
        {{255, 255, 255, 5, 4}, false},
    };
    for (const auto& c : cases) {
        SetCustomLayer470(1, c.codes);
        ShowLayer(1, 4);
        TInputSTModule* st = input->InputSTModules[2];
        if (c.stereo) {
            EXPECT_EQ(view->SlotModules[3], st);
            EXPECT_EQ(view->SlotModules[4], st);
            EXPECT_EQ(st->Left(), SlotLeft(3));
            EXPECT_EQ(input->InputModules[4]->Left(), view->Width() + 1);
            EXPECT_TRUE(st->Active());
        } else {
            EXPECT_EQ(st->Left(), view->Width() + 1);
            EXPECT_EQ(view->SlotModules[3], c.codes.begin()[3] == 4 ? input->InputModules[4] : input->InputModules[5]);
            EXPECT_EQ(input->StripKind[4], 1);
            EXPECT_TRUE(input->InputModules[4]->Active());
        }
    }
}

// An input view that counts its stereo strips' draws.
class CountingInputPanel : public TFmHV470InputPanel {
public:
    using TFmHV470InputPanel::TFmHV470InputPanel;
    int stereoDraws = 0;

protected:
    void DrawStereo(int i, bool active) override {
        ++stereoDraws;
        TFmHV470InputPanel::DrawStereo(i, active);
    }
};

TEST_F(CustomViewTest, ARefreshDrawsAStereoPairOnceThoughItFillsTwoSlots) {
    auto* counting = Hidden(new CountingInputPanel(form));
    view->InitPanel(counting, bus, matrix);
    Stereo(4);
    Stereo(8);
    SetCustomLayer470(0, {4, 5, 255, 8, 9, 2});
    ShowLayer(0, 2);
    ASSERT_EQ(view->SlotModules[0], view->SlotModules[1]);
    ASSERT_EQ(view->SlotModules[3], view->SlotModules[4]);
    counting->stereoDraws = 0;
    view->Refresh();
    EXPECT_EQ(counting->stereoDraws, 2);
    // Each pair is drawn where it stands, from the data.
    EXPECT_EQ(counting->InputSTModules[2]->Left(), SlotLeft(0));
    EXPECT_EQ(counting->InputSTModules[4]->Left(), SlotLeft(3));
}

TEST_F(CustomViewTest, ALinkedPairInAdjacentSlotsClosesTheGap) {
    Linked(52);
    SetCustomLayer470(0, {52, 53});
    ShowLayer(0, 52);
    EXPECT_EQ(bus->StripKind[4], 3);
    EXPECT_EQ(bus->BusModules[4]->Left(), 0);
    EXPECT_EQ(bus->BusModules[4]->Width(), 48);
    EXPECT_EQ(bus->BusModules[5]->Left(), 48);
    EXPECT_EQ(bus->BusModules[5]->Width(), 48);
}

TEST_F(CustomViewTest, EachLayerKeepsItsActiveChannel) {
    SetCustomLayer470(0, {3, 52});
    SetCustomLayer470(1, {52, 70, 200});
    ShowLayer(0, 3);
    EXPECT_TRUE(input->InputModules[3]->Active());
    view->SetActChNum(52);
    EXPECT_TRUE(bus->BusModules[4]->Active());
    EXPECT_FALSE(input->InputModules[3]->Active());
    ShowLayer(1, 70);
    EXPECT_EQ(view->GetActChNum(), 70);
    EXPECT_TRUE(matrix->MatrixModules[3]->Active());
    view->DisplayPart = 0;
    EXPECT_EQ(view->GetActChNum(), 52);
    // REV 1 (code 200) may be the layer's channel although it has no strip.
    // Channel numbers past the console are refused.
    view->DisplayPart = 1;
    view->SetActChNum(64);
    EXPECT_EQ(view->GetActChNum(), 64);
    EXPECT_FALSE(matrix->MatrixModules[3]->Active());
    view->SetActChNum(86);
    EXPECT_EQ(view->GetActChNum(), 64);
}

TEST_F(CustomViewTest, AChannelOutsideTheLayerHighlightsTheStripOfItsStereoPair) {
    Stereo(8);
    SetCustomLayer470(2, {8});
    ShowLayer(2, 8);
    view->SetActChNum(9);
    EXPECT_EQ(view->GetActChNum(), 9);
    EXPECT_TRUE(input->InputModules[8]->Active());
}

TEST_F(CustomViewTest, AClickSelectsTheSlotsChannel) {
    SetCustomLayer470(0, {3, 52, 70});
    ShowLayer(0, 3);
    RecordClicks(view);
    MouseClick(matrix->MatrixModules[3], 20, 500);
    EXPECT_EQ(clicked, std::vector<int>{70});
    EXPECT_EQ(view->GetActChNum(), 70);
    EXPECT_TRUE(matrix->MatrixModules[3]->Active());
    EXPECT_FALSE(input->InputModules[3]->Active());
}

TEST_F(CustomViewTest, TheModulesAlwaysGoBackToTheirViews) {
    Stereo(48);
    SetCustomLayer470(0, {3, 48, 49, 66});
    ShowLayer(0, 3);
    EXPECT_TRUE(input->MonoStFixed);
    view->DetachModule();
    EXPECT_FALSE(input->MonoStFixed);
    EXPECT_FALSE(bus->MonoStFixed);
    for (TInputModule* m : input->InputModules) EXPECT_EQ(m->Parent(), nullptr);
    for (TBusModule* m : bus->BusModules) EXPECT_EQ(m->Parent(), bus);
    for (TMixSTModule* m : bus->MixSTModules) EXPECT_EQ(m->Parent(), nullptr);
    EXPECT_EQ(bus->OscModule->Parent(), bus);
    EXPECT_EQ(bus->OscModule->Left(), 833);
    for (TMatrixModule* m : matrix->MatrixModules) EXPECT_EQ(m->Parent(), matrix);
    // Each view puts them on its page again at its next refresh.
    bus->SetCurData(&cur(), 48);
    bus->RefreshBus();
    EXPECT_TRUE(OnPage(bus->MixSTModules[0], bus));
    EXPECT_EQ(bus->MixSTModules[0]->Left(), 0);

    // A custom view that goes while it holds the modules gives them back.
    ShowLayer(0, 3);
    std::weak_ptr<bool> moduleAlive = input->InputModules[3]->AliveToken();
    delete view;
    view = nullptr;
    EXPECT_FALSE(moduleAlive.expired());
    EXPECT_EQ(input->InputModules[3]->Parent(), nullptr);
    EXPECT_EQ(bus->BusModules[0]->Parent(), bus);
}

}  // namespace
