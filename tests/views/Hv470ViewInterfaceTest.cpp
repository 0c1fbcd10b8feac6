// The main window holds every HV470 view as an IHvView: what it calls
// through that interface reaches the views' own operations.
#include <gtest/gtest.h>

#include "Hv470aecpanel.h"
#include "Hv470meterpanel.h"
#include "Hv470sendbuspanel.h"
#include "MultiViewFixture.h"
#include "SingleViewFixture.h"

using namespace hvtest;

namespace {

// Uses the multi-strip fixture as it stands, for the single, meter and AEC views too.
class ViewInterfaceTest : public MultiViewTest {};

TEST_F(ViewInterfaceTest, TheMultiViewsAnswerTheMainWindowsCalls) {
    auto* input = MakeInput(4, 1);
    auto* bus = MakeBus(66);
    IHvView* views[] = {input, bus};
    for (IHvView* v : views) EXPECT_TRUE(v->IsViewShown());
    // The casts make each call go through IHvView; on the view's own type the same name could
    // reach another overload, such as a SetChData that takes references.
    EXPECT_EQ(static_cast<IHvView*>(input)->ViewControl(), input);
    EXPECT_EQ(static_cast<IHvView*>(input)->GetActChNum(), 4);
    EXPECT_EQ(static_cast<IHvView*>(bus)->GetActChNum(), 66);
    EXPECT_EQ(static_cast<IHvView*>(input)->DisplayPart(), 1);

    SetChName470(9, "Horn");
    // The name was changed after the view was made, so the caption shows it only once the strip is
    // drawn again.
    static_cast<IHvView*>(input)->DrawModule(9, -1);
    EXPECT_EQ(input->InputModules[9]->MeterModule->Caption(), AnsiString("Horn"));
    static_cast<IHvView*>(bus)->SetCurData(&cur(), 50);
    static_cast<IHvView*>(bus)->RefreshBus();
    // Buses start at channel 48, so channel 50 is strip 2.
    EXPECT_TRUE(bus->BusModules[2]->Active());

    // The custom layer view takes the records as pointers.
    auto* in2 = Hidden(new TFmHV470InputPanel(form));
    auto* bus2 = Hidden(new TFmHV470BusPanel(form));
    auto* mtx2 = Hidden(new TFmHV470MatrixPanel(form));
    auto* custom = Hidden(new TFmHV470CustomPanel(form));
    custom->InitPanel(in2, bus2, mtx2);
    SetCustomLayer470(0, {7});
    IHvView* c = custom;
    // The layer holds channel 7 alone, and asking for 256 ends with 7 active. Slot 0 then holds
    // the input view's own strip object, not a copy, so the lender must outlive its use here.
    c->SetChData(256, &cur(), &meter(), &sys(), &sys2());
    EXPECT_EQ(c->GetActChNum(), 7);
    EXPECT_EQ(custom->SlotModules[0], in2->InputModules[7]);
    // One null record is enough to refuse the call, and the active channel stays 7.
    c->SetChData(3, nullptr, &meter(), &sys(), &sys2());  // refused whole
    EXPECT_EQ(c->GetActChNum(), 7);
}

TEST_F(ViewInterfaceTest, TheOtherViewsToo) {
    auto* meterView = Hidden(new TFmHV470MeterPanel(form));
    IHvView* m = meterView;
    m->SetLevelMeterData(&meter());
    m->SetCurData(&cur());
    m->RefreshMeter();
    EXPECT_EQ(meterView->BusMeters[1]->Caption(), AnsiString("C49"));

    auto* aec = Hidden(new TFmHV470AecPanel(form));
    cur().PatchUnit.AecAssign[1].InputCh = 6;
    IHvView* a = aec;
    a->SetCurData(&cur());
    a->RefreshAec();
    EXPECT_EQ(aec->AecPanels[1]->ChNumber(), 6);

    auto* single = new TFmHV470SingleBusPanel(form);
    single->SetBusChData(49, cur(), meter());
    IHvView* s = single;
    // The two names differ, so the label shows that it takes the longer one and not "x".
    SetChName470(49, "x", "Side fills");
    s->SetChName(&cur());
    EXPECT_EQ(single->ChNameLabel->Caption(), UnicodeString("Side fills"));
    // The reset is a static call that needs no view, so the names reach beyond this one; it keeps
    // "Side fills" out of later tests.
    TFmHV470SingleBusPanel::ResetBusNames();
}

}  // namespace
