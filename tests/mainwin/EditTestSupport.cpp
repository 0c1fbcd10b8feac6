#include "EditTestSupport.h"

#include "Gdataram.h"
#include "Log.h"
#include "Logthread.h"
#include "Paintmsg.h"
#include "SetterImage.h"
#include "TestSupport.h"

namespace edittest {

namespace {

const std::string kSetNgHead = " 93010101 UI   SET系関数戻り値NG ";

bool Drained() {
    THvLog* log = GetLog();
    return log->PendingCount() == 0 && log->FreeCount() == THvLog::kPoolSize;
}

}  // namespace

SetNgTraces::SetNgTraces() {
    StartLog();
    seen_ = All().size();
}

std::vector<std::string> SetNgTraces::All() const {
    std::vector<std::string> out;
    for (const QString& line : hvtest::DayFileLines()) {
        const std::string text = line.toStdString();
        const size_t at = text.find(kSetNgHead);
        if (at != std::string::npos) out.push_back(text.substr(at + kSetNgHead.size()));
    }
    return out;
}

std::vector<std::string> SetNgTraces::Take() {
    hvtest::PumpUntil(Drained);
    std::vector<std::string> all = All();
    std::vector<std::string> fresh(all.begin() + std::min(seen_, all.size()), all.end());
    seen_ = all.size();
    return fresh;
}

GST_CMN_DSPCTL_DSP_INFO& OldDsp(int dsp) { return hvtest::CurOld().DspInfo[dsp]; }

void EditTest::SetUp() {
    Fresh470();
    main = std::make_unique<RoutingMain>();
    sender_ = std::make_unique<ChannelControl>();
}

void EditTest::TearDown() {
    sender_.reset();
    main.reset();
    SetPaintMsgThread(0);
    FreeGlobalData();
}

IHvBase* EditTest::At(int ch) {
    sender_->SetCH(ch);
    return sender_.get();
}

void EditTest::Fresh470(bool online) {
    hvtest::MakeHv470Image(online ? CONNECT_MODE_ONLINE : CONNECT_MODE_OFFLINE);
}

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
    ASSERT_GE(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        const hvtest::ParamEntry& e = got[i];
        EXPECT_EQ(e.Id, want[i].id) << what << ": " << e.Describe();
        if (want[i].key != kAnyValue) EXPECT_EQ(e.Key1, want[i].key) << what << ": " << e.Describe();
        if (want[i].column != kAnyValue) EXPECT_EQ(e.Key2, want[i].column) << what << ": " << e.Describe();
        if (want[i].value != kAnyValue) EXPECT_EQ(e.Number(), want[i].value) << what << ": " << e.Describe();
    }
}

}  // namespace edittest
