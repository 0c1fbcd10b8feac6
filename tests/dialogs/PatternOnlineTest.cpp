// The pattern recall and store dialogs online, against the fake mixer over
// the real link: the dialog waits behind the communicating notice until the
// mixer's mode change has ended, and closes only then.
#include <gtest/gtest.h>

#include <QTimer>

#include <cstdio>
#include <memory>

#include "BoxRecorder.h"
#include "Chtopology.h"
#include "Commmsg.h"
#include "DataDialogFixture.h"
#include "LinkTestSupport.h"
#include "Ptnreadwin.h"
#include "Ptnwritewin.h"
#include "Setdata.h"

using namespace commtest;

namespace {

// Runs the recall and store dialogs over a logged-in link to a fake mixer. SetUp gives the PC and
// the mixer the same memory, goes online and hands the link to the program, where the dialogs find
// it; TearDown takes it back. A button click returns only after the notice has ended, so
// CloseNoticeAt must be called first to set up the timer that ends it. The code it waits for has
// the mode in the high word and the pattern number, counted from 1, in the low word: recalling
// index 9 ends with 2 and 10.
WORD FaderOf(int target, int ch) {
    TDataCriticalSection scope(false);
    const int dsp = GetDspCh(ch);
    return target == SETTER_TARGET_CURRENT ? GetCurDataHv470()->DspInfo[dsp].FaderLevel
                                           : GetPatternDataHv470(target & 0xFF)->DspInfo[dsp].FaderLevel;
}

class PatternOnlineTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        MakeDefaultHv470Image();
        char name[16];
        for (int n = 0; n < 32; ++n) {
            std::snprintf(name, sizeof name, "PTN %d", n + 1);
            ASSERT_EQ(SetPatternName(SETTER_WRITE, SETTER_TARGET_PATTERN + n, name), 0);
            // Gives each pattern a level of its own, from 3 at index 0 to 220 at index 31. None of
            // them equals the 200 of the current data, so a level tells where it came from.
            ASSERT_EQ(SetFader(SETTER_WRITE, SETTER_TARGET_PATTERN + n, GetDspCh(0), WORD(n * 7 + 3)), 0);
        }
        ASSERT_EQ(SetFader(SETTER_WRITE, SETTER_TARGET_CURRENT, GetDspCh(0), 200), 0);
        // Must follow the writes above, since the mixer's memory is built from the PC's image as
        // it stands now.
        LoadMixerMemory(*mixer, BuildMixerMemory());
        ConnectAndLogIn();
        ASSERT_EQ(link->ModeChgConnect(), 0u);
        // This mode's stop carries the local port in its low word. Waiting for it keeps the
        // connect mode from still running when a dialog asks for its own.
        ASSERT_TRUE(modeStops.WaitFor(DWORD{1} << 16 | link->TcpSocket.load()->GetLocalPort()));
        GetAppData()->ConnectMode = CONNECT_MODE_ONLINE;
        // The dialogs wait on the program's link.
        previous_ = InstallMixerComm(std::move(link));
        host = std::make_unique<dialogtest::DataHost>();
        notice = std::make_unique<TFmCommMsg>(nullptr);
    }
    void TearDown() override {
        // The timer goes first because its callback uses the notice. The link has to be back in
        // the fixture before the base TearDown runs.
        closer.reset();
        notice.reset();
        host.reset();
        link = InstallMixerComm(std::move(previous_));
        LinkTest::TearDown();
    }

    // Ends the notice, as the main window does, once the mode `stop` has
    // ended; notes whether it was shown meanwhile.
    void CloseNoticeAt(DWORD stop) {
        closer = std::make_unique<QTimer>();
        QObject::connect(closer.get(), &QTimer::timeout, [this, stop] {
            // Ticks before the notice is up do nothing. Count looks at stops already recorded, so
            // a mode that ended before the notice appeared is still seen by a later tick.
            if (!notice->Visible()) return;
            noticeShown = true;
            if (modeStops.Count(stop) > 0) notice->SetModalResult(1);
        });
        closer->start(5);
    }

    // The link that was installed before this test, kept so that TearDown can put it back.
    std::unique_ptr<THvMixerComm> previous_;
    std::unique_ptr<dialogtest::DataHost> host;
    std::unique_ptr<TFmCommMsg> notice;
    std::unique_ptr<QTimer> closer;
    bool noticeShown = false;
};

TEST_F(PatternOnlineTest, ARecallWaitsForTheMixerThenCloses) {
    constexpr int n = 9;
    std::unique_ptr<TFmPtnReadWin> dialog(NewForm<TFmPtnReadWin>(host.get()));
    // Row 0 of the grid holds the headings, so pattern index n is in row n + 1.
    dialog->CtlGridPtn->SetRow(n + 1);
    CloseNoticeAt(DWORD{2} << 16 | (n + 1));
    hvtest::BoxRecorder yes(mrYes);
    dialog->CtlBtnReadClick(nullptr);
    EXPECT_TRUE(noticeShown);
    EXPECT_GT(modeStops.Count(DWORD{2} << 16 | (n + 1)), 0u) << "the dialog waited for the end of the mode";
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(host->pcOperationKind, 1);
    // Index 9 holds 9 * 7 + 3 = 66, while the current data started at 200.
    EXPECT_EQ(FaderOf(SETTER_TARGET_CURRENT, 0), n * 7 + 3) << "the mixer's recalled data came back";
    // One box is the confirmation alone; a second would be a warning.
    EXPECT_EQ(yes.boxes.size(), 1u);
}

TEST_F(PatternOnlineTest, AStoreWaitsForTheMixerThenCloses) {
    constexpr int n = 4;
    std::unique_ptr<TFmPtnWriteWin> dialog(NewForm<TFmPtnWriteWin>(host.get()));
    dialog->CtlGridPtn->SetRow(n + 1);
    // Typed after the row is chosen, because choosing a row puts the stored name into the edit.
    dialog->CtlEditName->SetText("Encore");
    CloseNoticeAt(DWORD{3} << 16 | (n + 1));
    hvtest::BoxRecorder yes(mrYes);
    dialog->CtlBtnWriteClick(nullptr);
    EXPECT_TRUE(noticeShown);
    EXPECT_GT(modeStops.Count(DWORD{3} << 16 | (n + 1)), 0u);
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(host->pcOperationKind, 1);
    // Index 4 started at 4 * 7 + 3 = 31, so 200 can only come from the store.
    EXPECT_EQ(FaderOf(SETTER_TARGET_PATTERN + n, 0), 200) << "the mixer stored its current data";
    EXPECT_EQ(std::string(GetPatternDataHv470(n)->PatternName), "Encore");
}

}  // namespace
