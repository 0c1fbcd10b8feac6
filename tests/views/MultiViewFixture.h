// The fixture of the HV470 multi-strip view tests: a fixture image whose
// pairs may be stereo and linked at once (pair mode "both"), the views made
// and fed as the main window does, and what a strip shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Getdata.h"
#include "Hv470buspanel.h"
#include "Hv470custompanel.h"
#include "Hv470inputpanel.h"
#include "Hv470matrixpanel.h"
#include "Meterdata.h"
#include "ViewFixture.h"
#include "ViewImage.h"

namespace hvtest {

class MultiViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        MakeHv470ViewImage(1);
        // Pairs of every group may be stereo or linked.
        cur().Console.InputPairMode = 2;
        cur().Console.SysBusPairMode = 2;
        cur().Console.SysMatrixPairMode = 2;
    }

    // A stereo pair (both DSP records linked) or a linked mono pair.
    void Stereo(int ch) { MakeStereo470(ch); }
    void Linked(int ch) {
        cur().ChStatus[ch].LinkFlag = 1;
        cur().ChStatus[ch + 1].LinkFlag = 1;
    }

    // The views as the main window makes, feeds and shows them.
    template <class V = TFmHV470InputPanel>
    V* MakeInput(int actCh = 0, int part = 1) {
        auto* v = Hidden(new V(form));
        v->SetLevelMeterData(&meter());
        v->SetSystemData(&sys(), &sys2());
        v->SetCurData(&cur(), actCh);
        v->SetDisplayPart(part);
        v->Refresh();
        return ShowNow(v);
    }
    TFmHV470BusPanel* MakeBus(int actCh = 48) {
        auto* v = Hidden(new TFmHV470BusPanel(form));
        v->SetLevelMeterData(&meter());
        v->SetSystemData(&sys());
        v->SetCurData(&cur(), actCh);
        v->RefreshBus();
        return ShowNow(v);
    }
    TFmHV470MatrixPanel* MakeMatrix(int actCh = 67) {
        auto* v = Hidden(new TFmHV470MatrixPanel(form));
        v->SetLevelMeterData(&meter());
        v->SetSystemData(&sys2());
        v->SetCurData(&cur(), actCh);
        v->RefreshMatrix();
        return ShowNow(v);
    }

    template <class T>
    T* Hidden(T* v) {
        v->SetTickTime(1000);
        v->SetVisible(false);
        v->SetLeft(10);
        v->SetTop(10);
        v->SetParent(form);
        return v;
    }
    template <class T>
    T* ShowNow(T* v) {
        v->SetVisible(true);
        v->RefreshCmpImg(nullptr);
        v->Invalidate();
        Pump();
        return v;
    }

    // Records the views' channel clicks as the channels of the strips clicked.
    template <class T>
    void RecordClicks(T* v) {
        v->OnActChChange = [this](IHvBase* strip) { clicked.push_back(strip->GetCH()); };
        v->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
    }

    // Whether a module is on the view's page: parented there and shown.
    static bool OnPage(TControl* m, TWinControl* view) { return m->Parent() == view && m->Visible(); }

    GST_CMN_CURRENT_DATA_FMT_HV470& cur() { return *GetCurDataHv470(); }
    GST_PKT_METER_DISTRIBUTION_FMT_HV470& meter() { return *GetMeterDataHv470(); }
    GST_CMN_SYSTEM_DATA_FMT_HV470& sys() { return *GetSysDataHv470(); }
    GST_CMN_SYSTEM_DATA_2_FMT_HV470& sys2() { return *GetSysData2Hv470(); }

    std::vector<int> clicked;
    int presses = 0;
};

}  // namespace hvtest
