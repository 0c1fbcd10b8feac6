/*
 * Sets up and tears down two ways of testing the main window's edit handlers. EditTest calls a
 * handler directly, with one reusable control as sender, and reads what the recording link took.
 * EditEndToEndTest runs a real link against the fake mixer and reads the entries out of the
 * packets that arrived. Both build the global data image first and free it last, as the window and
 * link work on it in between. LogTexts reads the day's log file and remembers how many matching
 * lines it has already seen.
 */
#include "EditTestSupport.h"

#include "DayFile.h"
#include "Gdataram.h"
#include "GuiInput.h"
#include "LinkTestSupport.h"
#include "Log.h"
#include "Logthread.h"
#include "Paintmsg.h"
#include "RecordingMain.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace edittest {

namespace {

const std::string kSetNgHead = " 93010101 UI   SET系関数戻り値NG ";

// An empty queue is not enough: an entry the writer still holds shows only as a free count below
// the pool size.
bool Drained() {
    THvLog* log = GetLog();
    return log->PendingCount() == 0 && log->FreeCount() == THvLog::kPoolSize;
}

}  // namespace

// Matching lines already in the day's file are counted here, so the first Take skips them.
LogTexts::LogTexts(std::string head) : head_(std::move(head)) {
    StartLog();
    seen_ = All().size();
}

std::vector<std::string> LogTexts::All() const {
    std::vector<std::string> out;
    for (const QString& line : hvtest::DayFileLines()) {
        const std::string text = line.toStdString();
        const size_t at = text.find(head_);
        if (at != std::string::npos) out.push_back(text.substr(at + head_.size()));
    }
    return out;
}

SetNgTraces::SetNgTraces() : LogTexts(kSetNgHead) {}

std::vector<std::string> LogTexts::Take() {
    hvtest::PumpUntil(Drained);
    std::vector<std::string> all = All();
    // The clamp keeps the start within the vector when the file now has fewer matching lines than
    // before: with 5 seen and 3 found, the result is empty.
    std::vector<std::string> fresh(all.begin() + std::min(seen_, all.size()), all.end());
    seen_ = all.size();
    return fresh;
}

GST_CMN_DSPCTL_DSP_INFO& OldDsp(int dsp) { return hvtest::CurOld().DspInfo[dsp]; }

void EditTest::SetUp() {
    Fresh470();
    main = hvtest::NewRoutingMain(&calls);
    handlers = &HandlersOf(*main);
    views = &ViewsOf(*main);
    state = &ViewStateOf(*main);
    sender_ = std::make_unique<ChannelControl>();
}

void EditTest::TearDown() {
    sender_.reset();
    main.reset();
    SetPaintMsgThread(0);
    FreeGlobalData();
}

// The same control is returned each time, so a later call also changes the channel that an earlier
// pointer reports.
IHvBase* EditTest::At(int ch) {
    sender_->SetCH(ch);
    return sender_.get();
}

void EditTest::RaiseSwitch(void (TMainEditHandlers::*handler)(IHvBase*, bool), int ch, bool on) {
    // The sender and the object are taken before the call: with its vptr
    // check GCC 12 gets `(member->*handler)(Member(...), ...)` in a fixture
    // wrong and calls the handler on a null object.
    IHvBase* sender = At(ch);
    TMainEditHandlers& object = *handlers;
    (object.*handler)(sender, on);
}

void EditTest::Fresh470(bool online) { hvtest::MakeHv470Image(online ? CONNECT_MODE_ONLINE : CONNECT_MODE_OFFLINE); }

void EditTest::FreshOld(BYTE modelKind, bool online) {
    hvtest::MakeOldImage(modelKind, online ? CONNECT_MODE_ONLINE : CONNECT_MODE_OFFLINE);
}

std::vector<hvtest::ParamEntry> EditTest::TakeSent() {
    std::vector<hvtest::ParamEntry> sent = link.Entries();
    link.Clear();
    return sent;
}

void EditTest::ExpectBeginsWith(const std::vector<hvtest::ParamEntry>& got, const std::vector<Sent>& want,
                                const std::string& what) {
    // Stops only this helper on a short list, which keeps the indexing below in range; the calling
    // test runs on. Extra entries after the wanted ones pass.
    ASSERT_GE(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        const hvtest::ParamEntry& e = got[i];
        EXPECT_EQ(e.Id, want[i].id) << what << ": " << e.Describe();
        if (want[i].key != kAnyValue) {
            EXPECT_EQ(e.Key1, want[i].key) << what << ": " << e.Describe();
        }
        if (want[i].column != kAnyValue) {
            EXPECT_EQ(e.Key2, want[i].column) << what << ": " << e.Describe();
        }
        if (want[i].value != kAnyValue) {
            EXPECT_EQ(e.Number(), want[i].value) << what << ": " << e.Describe();
        }
    }
}

void EditEndToEndTest::MakeImage() { hvtest::MakeHv470Image(CONNECT_MODE_ONLINE); }

void EditEndToEndTest::SetUp() {
    MakeImage();
    mixer = std::make_unique<hvtest::FakeMixer>();
    link = std::make_unique<THvMixerComm>(commtest::FastSettings());
    link->LocalIPAddr = 0x7F000001;
    link->OnCommLog = [](const AnsiString&) {};
    ASSERT_EQ(link->Connect(hvtest::FakeMixer::kConnectAddress, mixer->Port()), 0);
    // Connect can return before the fake mixer has counted the connection, so the test waits for
    // its side too.
    ASSERT_TRUE(mixer->WaitFor([&] { return mixer->Connections() >= 1; }));
    main = hvtest::NewRoutingMain(&calls);
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 1600, 820);
    hvtest::ShowActive(form);
}

void EditEndToEndTest::TearDown() {
    // The form goes while the main window its controls' events may be bound to still exists.
    delete form;
    main.reset();
    link.reset();
    mixer.reset();
    hvtest::Pump(0);
    SetPaintMsgThread(0);
    FreeGlobalData();
}

std::vector<hvtest::WireParamEntry> EditEndToEndTest::Arrived(DWORD id, size_t count) {
    std::vector<hvtest::WireParamEntry> found;
    mixer->WaitFor(
        [&] {
            // The condition runs repeatedly over everything received since the start, so without
            // this an entry would be counted once per try.
            found.clear();
            for (const hvtest::FakePacket& p : mixer->ReceivedOf(0x1010))
                if (auto entries = p.ParamEntries())
                    for (const hvtest::WireParamEntry& e : *entries)
                        if (e.id == id) found.push_back(e);
            return found.size() >= count;
        },
        3000);
    // After a timeout this holds whatever came, so the caller's check on the size reports the
    // shortfall.
    return found;
}

int EditEndToEndTest::ValueOf(const hvtest::WireParamEntry& e) {
    int v = 0;
    // Runs from the last byte to the first: 2C 01 gives 1, then 1 * 256 + 44 = 300. An empty value
    // gives 0.
    for (size_t i = e.value.size(); i-- > 0;) v = (v << 8) | e.value[i];
    return v;
}

}  // namespace edittest
