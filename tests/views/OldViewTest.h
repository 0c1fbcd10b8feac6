// The fixture of the older family's view tests: the view form of
// ViewFixture.h over the HV680 or HV180 fixture image, the records as the
// main window hands them, and the name tables of the single views restored
// after each test.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "Getdata.h"
#include "Singlebuspanel.h"
#include "Singlecustompanel.h"
#include "Singleinputpanel.h"
#include "Singlematrixpanel.h"
#include "ViewFixture.h"
#include "ViewImage.h"

namespace hvtest {

class OldViewTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        std::memcpy(input680_, TSingleInputPanel::Hv680InputNames, sizeof input680_);
        std::memcpy(input180_, TSingleInputPanel::Hv180ChNames, sizeof input180_);
        std::memcpy(bus_, TSingleBusPanel::Hv680BusNames, sizeof bus_);
        std::memcpy(matrix_, TSingleMatrixPanel::Hv680MatrixNames, sizeof matrix_);
        std::memcpy(custom_, TSingleCustomPanel::CustomChNames, sizeof custom_);
        MakeOldViewImage(1);
    }
    void TearDown() override {
        ViewTest::TearDown();
        std::memcpy(TSingleInputPanel::Hv680InputNames, input680_, sizeof input680_);
        std::memcpy(TSingleInputPanel::Hv180ChNames, input180_, sizeof input180_);
        std::memcpy(TSingleBusPanel::Hv680BusNames, bus_, sizeof bus_);
        std::memcpy(TSingleMatrixPanel::Hv680MatrixNames, matrix_, sizeof matrix_);
        std::memcpy(TSingleCustomPanel::CustomChNames, custom_, sizeof custom_);
    }

    // The live records, as the main window hands them to the views.
    static GST_CMN_CURRENT_DATA_FMT& Cur() { return *GetCurData(); }
    static GST_PKT_METER_DISTRIBUTION_FMT& Meter() { return *GetMeterData(); }
    static GST_CMN_SYSTEM_DATA_FMT& Sys() { return *GetSysData(); }
    static GST_CMN_SYSTEM_DATA_2_FMT& Sys2() { return *GetSysData2(); }
    // The DSP record of a console channel.
    static GST_CMN_DSPCTL_DSP_INFO& Dsp(int ch) { return Cur().DspInfo[Cur().ChStatus[ch].DspCh]; }
    static void SetCurByte(std::size_t offset, std::uint8_t v) { reinterpret_cast<std::uint8_t*>(&Cur())[offset] = v; }
    // The two reverb-return modes.
    static void SetReverbs(bool rev1, bool rev2) {
        Dsp(44).Reverb[0].RevSw = rev1 ? 1 : 0;
        Dsp(45).Reverb[1].RevSw = rev2 ? 1 : 0;
    }
    // The network-audio card in expansion slot s with function f.
    static void SetCard(int s, std::uint8_t kind, std::uint8_t function) {
        reinterpret_cast<std::uint8_t*>(&Sys())[8 + 4 * s] = kind;
        SetCurByte(18626 + 4 * static_cast<std::size_t>(s), function);
    }

    // A view as the main window makes it: hidden, placed, parented.
    template <class T>
    T* Hidden(T* v) {
        v->SetVisible(false);
        v->SetLeft(10);
        v->SetTop(10);
        v->SetParent(form);
        return v;
    }
    // A single view as the main window sets it up: hidden, placed, parented,
    // then shown.
    template <class T>
    T* ShowSingle(T* view) {
        view->SetVisible(false);
        return Show(view);
    }

    std::vector<std::string> events;

private:
    char input680_[32][32];
    char input180_[20][32];
    char bus_[19][32];
    char matrix_[16][32];
    char custom_[77][5];
};

// The caption of a label or control as UTF-8, for comparisons.
inline std::string Text(TControl* c) { return c->Caption().ToUtf8(); }
inline std::string Text(const AnsiString& s) { return UnicodeString(s).ToUtf8(); }

}  // namespace hvtest
