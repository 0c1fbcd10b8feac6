// What the tests of the single and send views' routing share: a main window
// whose hand-offs are recorded (RecordingMain.h), view handles and frames
// that record what the handlers ask of them, controls that report a channel,
// and the setter image with the recording link.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EditTestSupport.h"
#include "Hvcustomcontrol.h"
#include "Hvframe.h"
#include "Hvview.h"
#include "Mainform.h"
#include "Mainviewslots.h"
#include "RecordingLink.h"
#include "Windowmakers.h"

class TMainEditHandlers;

namespace sngtest {

using Calls = std::vector<std::string>;

// A control that reports a console channel, as the panels of a single view
// report the channel the view shows.
class ChSender : public THvCustomControl {
public:
    explicit ChSender(int ch) : THvCustomControl(nullptr) { SetCH(ch); }
    void MakeCmpImg() override {}
};

// A view handle, over a real view or over a bare control, that records the
// active channel the handlers give it.
class ViewHandle : public IHvView {
public:
    ViewHandle(std::string name, Calls* calls, TControl* view = nullptr);
    ~ViewHandle() override;
    TControl* ViewControl() override { return view_; }
    bool IsViewShown() override { return shown; }
    int GetActChNum() override { return act; }
    void SetActChNum(int ch) override;

    bool shown = false;
    int act = 256;

private:
    std::string name_;
    Calls* calls_;
    TControl* view_;
    bool ownsView_ = false;
};

// An option or library frame that records the main window's calls
// ("Name.Operation(args)"), with its width.
class RecordingFrame : public IHvFrame {
public:
    RecordingFrame(std::string name, Calls* calls, int width);
    TControl* FrameControl() override { return &control_; }
    void Attach(TWinControl* parent, int left, int top, bool monoStRow) override;
    void AttachEx(TWinControl* parent, int left, int top, int rowType) override;
    void AttachLibrary(TWinControl* parent, int left, int top, int kind, int ch) override;
    void Attach(TWinControl* parent, int left, int top) override;
    void Open() override { Rec("Open"); }
    void Close() override { Rec("Close"); }
    void SetCurData(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470*) override { Rec("SetCurData", std::to_string(ch)); }
    void SetCurDataOld(int ch, const GST_CMN_CURRENT_DATA_FMT*) override { Rec("SetCurDataOld", std::to_string(ch)); }
    void SetCurDataHv470(int ch, const GST_PKT_METER_DISTRIBUTION_FMT_HV470*, bool on) override;
    void SetCurData(int ch, const GST_PKT_METER_DISTRIBUTION_FMT*) override {
        Rec("SetCurDataMeter", std::to_string(ch));
    }

    // The parent given to the last Attach.
    TWinControl* parent = nullptr;

private:
    void Rec(const char* op, const std::string& args = "") { calls_->push_back(name_ + "." + op + "(" + args + ")"); }
    std::string name_;
    Calls* calls_;
    TControl control_;
};

// A graphic EQ window that records what the main window asks of it; the
// test's maker makes it and counts the windows made.
class RecordingGeqWindow : public TForm, public IHvGeqWindow {
public:
    RecordingGeqWindow(TComponent* owner, Calls* calls);
    ~RecordingGeqWindow() override;
    TCustomForm* GeqForm() override { return this; }
    void SetSimpleMode(int mode) override { Rec("SetSimpleMode", std::to_string(mode)); }
    void SetOnBtn(bool on) override { Rec("SetOnBtn", on ? "1" : "0"); }
    void SetLibBtn(bool on) override { Rec("SetLibBtn", on ? "1" : "0"); }
    void FocusSpinControl() override { Rec("FocusSpinControl"); }
    void SetChNamesHv470(const GST_CMN_CURRENT_DATA_FMT_HV470&) override { Rec("SetChNamesHv470"); }
    void SetChNames(const GST_CMN_CURRENT_DATA_FMT&) override { Rec("SetChNames"); }
    void SetChDataHv470(int ch, const GST_CMN_CURRENT_DATA_FMT_HV470&) override {
        Rec("SetChDataHv470", std::to_string(ch));
        shown_ = ch;
    }
    void SetChData(int ch, const GST_CMN_CURRENT_DATA_FMT&) override {
        Rec("SetChData", std::to_string(ch));
        shown_ = ch;
    }
    // The channel of the last load (nothing is checked here).
    int ShownChannel() const override { return shown_; }
    void SetEnabledCmp(bool b) override { Rec("SetEnabledCmp", b ? "1" : "0"); }
    void SetEnabledFader(bool b) override { Rec("SetEnabledFader", b ? "1" : "0"); }

private:
    void Rec(const char* op, const std::string& args = "") {
        calls_->push_back(std::string("Geq.") + op + "(" + args + ")");
    }
    Calls* calls_;
    int shown_ = 255;
};

// An HV470 setter image (offline), the recording link, the main window and
// the channel senders; everything goes with the test.
class SngTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A control reporting console channel `ch` (kept until the test ends).
    IHvBase* Ch(int ch);
    // The link state byte the handlers take as flags.
    static void Online(bool on);
    // The parameter ids the link received since the last call.
    std::vector<DWORD> TakeIds();
    // The strip tab shown (the view state's, as a tab command records it).
    void SetViewTab(int tab);

    Calls calls;
    std::unique_ptr<hvtest::RecordingLink> link;
    // Its hand-offs recorded as "Main.Name(args)" (hvtest::NewSingleRoutingMain).
    TMainFormPtr main;
    // Its parts (Mainform.h), for the tests that need no more of it.
    TMainEditHandlers* handlers = nullptr;
    TConsoleViews* views = nullptr;
    TMainViewState* state = nullptr;
    edittest::SetNgTraces traces;

private:
    std::vector<std::unique_ptr<ChSender>> senders_;
};

}  // namespace sngtest
