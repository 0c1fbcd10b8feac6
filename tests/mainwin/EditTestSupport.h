// What the tests of the main window's edit handlers share: the trace lines
// that refused setter calls leave in the event log, a main window whose
// hand-offs to the view hosting are recorded (RecordingMain.h), and the fixture that drives
// its handlers against a fresh data image and a recording link.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FakeMixer.h"
#include "Forms.h"
#include "Hvcustomcontrol.h"
#include "Hvmixercomm.h"
#include "Mainbind.h"
#include "Mainform.h"
#include "Mainviewslots.h"
#include "RecordingLink.h"
#include "ViewHandle.h"

class TMainEditHandlers;

namespace edittest {

// Starts the event log's writer; Take gives the texts that follow `head` in
// the lines of the day's log file written since the last Take, waiting until
// the writer has written everything recorded so far.
class LogTexts {
public:
    explicit LogTexts(std::string head);
    std::vector<std::string> Take();

private:
    std::vector<std::string> All() const;
    std::string head_;
    size_t seen_ = 0;
};

// The texts of the handler trace lines (event 0x93010101, after
// "SET系関数戻り値NG ").
class SetNgTraces : public LogTexts {
public:
    SetNgTraces();
};

// A bare control that reports the channel it is given, as a strip's
// controls report their strip's.
class ChannelControl : public THvCustomControl {
public:
    ChannelControl() : THvCustomControl(nullptr) {}
    void MakeCmpImg() override {}
};

using hvtest::ViewHandle;

// Whether an event holds the main window's handler `Method`.
template <auto Method, class Event, class Main>
bool BoundTo(const Event& event, const Main* main) {
    const auto* closure = event.template target<TClosure<Method>>();
    return closure && closure->Self == main;
}

// One parameter change as the mixer receives it; a key, column or value of
// kAnyValue is not compared.
constexpr int kAnyValue = -1000000;
struct Sent {
    DWORD id;
    int key = kAnyValue;
    int column = kAnyValue;
    int value = kAnyValue;
};

// The older family's DSP record of a DSP channel in the live image.
GST_CMN_DSPCTL_DSP_INFO& OldDsp(int dsp);

// A fresh HV470 image offline, the recording link, the main window, and a
// control that reports whatever channel a test gives it.
class EditTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control that raises an event, reporting console channel `ch`.
    IHvBase* At(int ch);
    // Raises a switch handler of a table as the control of console channel
    // `ch` would, pressed or released.
    void RaiseSwitch(void (TMainEditHandlers::*handler)(IHvBase*, bool), int ch, bool on);
    // A fresh image of the family, offline or online.
    static void Fresh470(bool online = false);
    static void FreshOld(BYTE modelKind, bool online = false);
    static bool Online() { return GetAppData()->ConnectMode == CONNECT_MODE_ONLINE; }

    // The entries the link has taken since the last call.
    std::vector<hvtest::ParamEntry> TakeSent();
    // `got` begins with `want` (ids, keys, columns and values as given).
    static void ExpectBeginsWith(const std::vector<hvtest::ParamEntry>& got, const std::vector<Sent>& want,
                                 const std::string& what);

    hvtest::RecordingLink link;
    // What the window handed on ("Name(args)", hvtest::NewRoutingMain).
    std::vector<std::string> calls;
    TMainFormPtr main;
    // Its parts (Mainform.h), for the tests that need no more of it.
    TMainEditHandlers* handlers = nullptr;
    TConsoleViews* views = nullptr;
    TMainViewState* state = nullptr;

private:
    std::unique_ptr<ChannelControl> sender_;
};

// Online against the fake mixer over loopback: an HV470 image, the real link
// connected, the main window and a shown form for the views under test.
class EditEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The image the test starts from, online (before the link connects).
    virtual void MakeImage();

    // The parameter entries of `id` the fake mixer has received, once at
    // least `count` of them are there (or after 3 s).
    std::vector<hvtest::WireParamEntry> Arrived(DWORD id, size_t count = 1);
    // The value bytes of an entry as the setter laid them down (least
    // significant first).
    static int ValueOf(const hvtest::WireParamEntry& e);

    std::unique_ptr<hvtest::FakeMixer> mixer;
    std::unique_ptr<THvMixerComm> link;
    // What the window handed on ("Name(args)", hvtest::NewRoutingMain).
    std::vector<std::string> calls;
    TMainFormPtr main;
    TForm* form = nullptr;
};

}  // namespace edittest
