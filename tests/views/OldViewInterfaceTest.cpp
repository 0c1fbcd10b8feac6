// The older family's views as the main window reaches them: through the
// views' interface, every call it makes must land on the view's own
// operation (a call left to the interface's default would do nothing).
#include <gtest/gtest.h>

#include "Fmbuspanel.h"
#include "Fmcustompanel.h"
#include "Fminputpanel.h"
#include "Fmmatrixpanel.h"
#include "Fmsimpleinputpanel.h"
#include "OldViewTest.h"

using namespace hvtest;

namespace {

// Writes names and modes into the fixture's records, calls the views through IHvView pointers and
// reads the outcome from the strips, labels and panels of the concrete views behind them. The
// multi views are first handed pointers to the meter, system and current records and then told to
// repaint. The records stay shared after that, so a later change to a name or an EQ mode shows
// once the matching draw call is made.
class OldViewInterfaceTest : public OldViewTest {};

TEST_F(OldViewInterfaceTest, FullRepaintsReachTheMultiViews) {
    auto* input = new TFmInputPanel(form);
    auto* bus = new TFmBusPanel(form);
    auto* matrix = new TFmMatrixPanel(form);
    for (TWinControl* v : std::initializer_list<TWinControl*>{input, bus, matrix}) {
        v->SetVisible(false);
        Show(v);
    }
    SetChNameOld(9, "KEYS");
    SetChNameOld(40, "MON");
    SetChNameOld(55, "ZONE");
    // As the main window's full repaint of the older family makes it.
    IHvView* views[3] = {input, bus, matrix};
    views[0]->SetLevelMeterData(&Meter());
    // The system records differ by view: the input view takes both, the bus view the first and the
    // matrix view the second.
    views[0]->SetSystemData(&Sys(), &Sys2());
    views[0]->SetCurData(&Cur(), 9);
    views[0]->Refresh();
    views[1]->SetLevelMeterData(&Meter());
    views[1]->SetSystemData(&Sys());
    views[1]->SetCurData(&Cur(), 40);
    views[1]->RefreshBus();
    views[2]->SetLevelMeterData(&Meter());
    views[2]->SetSystemData(&Sys2());
    views[2]->SetCurData(&Cur(), 55);
    views[2]->RefreshMatrix();
    // Strips are indexed from the first channel of their kind: input 9 is strip 9, bus channel 40
    // is strip 40 - 32 = 8, matrix channel 55 is strip 55 - 48 = 7.
    EXPECT_EQ(Text(input->InputModules[9]->MeterModule->Caption()), "KEYS");
    EXPECT_EQ(Text(bus->BusModules[8]->MeterModule->Caption()), "MON");
    EXPECT_EQ(Text(matrix->MatrixModules[7]->MeterModule->Caption()), "ZONE");
    EXPECT_EQ(views[0]->GetActChNum(), 9);
    EXPECT_EQ(views[1]->GetActChNum(), 40);
    EXPECT_EQ(views[2]->GetActChNum(), 55);
    // A repaint by channel.
    SetChNameOld(9, "PIANO");
    // No data is handed over again, so the new caption proves that DrawModule reads the current
    // record afresh. The bus and matrix views get the same call for a channel that is not theirs.
    for (IHvView* v : views) v->DrawModule(9);
    EXPECT_EQ(Text(input->InputModules[9]->MeterModule->Caption()), "PIANO");
    views[0]->SetEnabledActCh(false);
    EXPECT_FALSE(input->EnabledActCh());
    EXPECT_EQ(views[1]->ViewControl(), bus);
}

TEST_F(OldViewInterfaceTest, TheHv180AndTheCustomLayerTakeTheirCalls) {
    MakeHv180ViewImage();
    auto* simple = new TFmSimpleInputPanel(form);
    simple->SetVisible(false);
    Show(simple);
    IHvView* v = simple;
    v->SetLevelMeterData(&Meter());
    v->SetCurData(&Cur(), 8);
    v->SetSystemData(&Sys());
    v->RefreshInput();
    EXPECT_TRUE(simple->InputModules[8]->Active());
    v->SetControlUnit(true);
    EXPECT_TRUE(simple->OutputModules[5]->ControlUnit());

    MakeOldViewImage(1);
    auto* input = Hidden(new TFmInputPanel(form));
    auto* bus = Hidden(new TFmBusPanel(form));
    auto* matrix = Hidden(new TFmMatrixPanel(form));
    auto* custom = Hidden(new TFmCustomPanel(form));
    custom->InitPanel(input, bus, matrix);
    SetCustomLayerOld({3, 40});
    IHvView* layer = custom;
    // 256 is not a channel of the layer {3, 40}; after the refresh the active channel is 3, the
    // layer's first entry.
    layer->SetChData(256, &Cur(), &Meter(), &Sys(), &Sys2());
    layer->Refresh();
    EXPECT_EQ(layer->GetActChNum(), 3);
    // The custom view shows the input view's own strip, moved to a new parent, not a copy of it.
    EXPECT_EQ(input->InputModules[3]->Parent(), custom);
    layer->SetChData(40, nullptr, &Meter(), &Sys(), &Sys2());  // a missing record changes nothing
    EXPECT_EQ(layer->GetActChNum(), 3);
    custom->DetachModule();
}

TEST_F(OldViewInterfaceTest, SingleViewsAreShownByTheirOwnFlagAndTakeNames) {
    // 255 matches none of the channel numbers used here, so no delay source points at a channel.
    std::memset(Sys2().DelaySource, 255, sizeof Sys2().DelaySource);
    auto* single = Hidden(new TSingleBusPanel(form));
    IHvView* v = single;
    EXPECT_FALSE(v->IsViewShown());
    single->SetBusChData(33, Cur(), Meter());
    single->SetVisible(true);
    EXPECT_TRUE(v->IsViewShown());
    SetChNameOld(33, "FOLD");
    v->SetChName(&Cur());
    EXPECT_EQ(Text(single->ChNameLabel), "FOLD");
    Dsp(33).Eq.EqMode = 1;
    // The mode was changed in the record after the channel was loaded; the panel takes Type 1 from
    // this call alone, without a second SetBusChData.
    v->DrawEqPanel(33);
    EXPECT_EQ(single->EqPanel->Type(), 1);
    v->SetEnabledActCh(false);
    // On a single view, switching off the active channel shows as a locked channel spin.
    EXPECT_TRUE(single->ChSpin->GetLocked());
}

}  // namespace
