// The fixture of the HV470 single view tests: the view fixture's form with
// a fixture image, the records as the main window hands them, and the
// recording of the views' events.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Getdata.h"
#include "Hv470singlebuspanel.h"
#include "Hv470singlecustompanel.h"
#include "Hv470singleinputpanel.h"
#include "Hv470singlematrixpanel.h"
#include "Meterdata.h"
#include "ViewFixture.h"
#include "ViewImage.h"

namespace hvtest {

class SingleViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        MakeHv470ViewImage(1);
    }
    void TearDown() override {
        // The name tables outlive the views: put back what a new program has.
        TFmHV470SingleInputPanel::ResetInputNames();
        TFmHV470SingleBusPanel::ResetBusNames();
        TFmHV470SingleMatrixPanel::ResetMatrixNames();
        TFmHV470SingleCustomPanel::ResetChNames();
        ViewTest::TearDown();
    }

    // A single view as the main window makes it: hidden, then parented.
    template <class T>
    T* Make() {
        auto* view = new T(form);
        view->SetVisible(false);
        view->SetLeft(10);
        view->SetTop(10);
        view->SetParent(form);
        return view;
    }

    // Records the channel, name and OPT events of a view.
    template <class T>
    void Record(T* view) {
        view->OnChNameChange = [this, view](IHvBase* s, AnsiString name) {
            EXPECT_EQ(s, static_cast<IHvBase*>(view));
            events.push_back("name " + std::string(name.c_str()));
        };
        view->OnOptSwitchChange = [this, view](IHvBase* s, bool state) {
            EXPECT_EQ(s, static_cast<IHvBase*>(view));
            events.push_back(state ? "opt on" : "opt off");
        };
    }
    template <class T>
    void RecordChNum(T* view) {
        view->OnChNumChange = [this, view](IHvBase* s, int ch) {
            EXPECT_EQ(s, static_cast<IHvBase*>(view));
            events.push_back("ch " + std::to_string(ch));
        };
    }
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> e;
        e.swap(events);
        return e;
    }

    // Types a text into the open name edit and ends it with Enter.
    void TypeName(TSingleViewBase* view, const QString& text) {
        view->ChNameEdit->SelectAll();
        TypeText(form, text);
        KeyClick(form, Qt::Key_Return, "\r");
        Pump();
    }

    GST_CMN_CURRENT_DATA_FMT_HV470& cur() { return *GetCurDataHv470(); }
    GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter() { return *GetMeterDataHv470(); }
    GST_CMN_SYSTEM_DATA_FMT_HV470& sys() { return *GetSysDataHv470(); }
    GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2() { return *GetSysData2Hv470(); }

    std::vector<std::string> events;
};

}  // namespace hvtest
