// The communication log window: stamped lines from any thread, the error
// area, trimming, the menu commands.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Appcfg.h"
#include "BoardFixture.h"
#include "Commwin.h"
#include "Gdataram.h"
#include "GuiInput.h"
#include "Hvmixercomm.h"
#include "TestSupport.h"
#include "TextFitGrab.h"

namespace {

// Fixture with the log window created but not shown. It never sets OnCommLog itself: creating the
// window has to install that hook on the link, and Write goes through it. Lines reach the memos as
// posted messages, so a test has to pump before it counts them.
class CommLog : public ::testing::Test {
protected:
    void SetUp() override {
        AllocGlobalData();
        GetAppData()->DebugFlag = 1;
        win = std::make_unique<TFmCommWin>(nullptr);
        win->FormCreate(win.get());
    }
    void TearDown() override {
        // The hook goes first so that nothing can call into the window while it is destroyed. The
        // pump after that runs whatever is still queued.
        GetMixerComm()->OnCommLog = nullptr;
        win.reset();
        hvtest::Pump();
        // The link object goes as the program lets it go, before the statics.
        FreeMixerComm();
        AllocGlobalData();
    }
    // Calls the hook directly and so passes by the link's own CommLog, which has a separate check
    // of the switch.
    void Write(const char* text) { GetMixerComm()->OnCommLog(AnsiString(text)); }
    int Lines(TMemo* memo) { return memo->Lines()->Count(); }
    std::string Line(TMemo* memo, int i) { return memo->Lines()->Strings(i).ToUtf8(); }
    // The line without its time stamp.
    std::string Text(TMemo* memo, int i) {
        // The stamp holds no space, so the first space ends it: "9:05:07.042 [Send]x" gives
        // "[Send]x". A line without any space comes back whole, because npos + 1 is 0.
        const std::string l = Line(memo, i);
        return l.substr(l.find(' ') + 1);
    }

    std::unique_ptr<TFmCommWin> win;
};

}  // namespace

TEST_F(CommLog, LinesAreStampedAndErrorsRepeatedBelow) {
    Write("[Error][Sender]TCP not connected, reopen");
    Write("[Send]send error(5) retry after 100ms");
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Lines(win->MemoLog) == 2; }));
    // One or two digits for the hour, then two, two and three, as in "9:05:07.042 ". The closing
    // space is what Text cuts at.
    const QRegularExpression stamp("^\\d{1,2}:\\d\\d:\\d\\d\\.\\d\\d\\d ");
    EXPECT_TRUE(stamp.match(QString::fromStdString(Line(win->MemoLog, 0))).hasMatch()) << Line(win->MemoLog, 0);
    EXPECT_EQ(Text(win->MemoLog, 0), "[Error][Sender]TCP not connected, reopen");
    EXPECT_EQ(Text(win->MemoLog, 1), "[Send]send error(5) retry after 100ms");
    // "error" in lower case is no error line.
    ASSERT_EQ(Lines(win->MemoErr), 1);
    EXPECT_EQ(Text(win->MemoErr, 0), "[Error][Sender]TCP not connected, reopen");
}

TEST_F(CommLog, NothingIsPostedWhileTheSwitchIsOff) {
    GetAppData()->DebugFlag = 0;
    Write("[Send]connect-req");
    // There is no condition to wait for when nothing should come, so the queue is simply pumped
    // for a while to give a wrongly posted line the chance to show up.
    hvtest::Pump(20);
    EXPECT_EQ(Lines(win->MemoLog), 0);
    EXPECT_EQ(Lines(win->MemoErr), 0);
}

// The window takes lines only while the switch is on: meanwhile the link
// formats none, and the lines it formats once the switch is on are whole.
TEST_F(CommLog, TheLinkFormatsNoLineWhileTheSwitchIsOff) {
    std::vector<std::string> handed;
    // Takes the place of the window's hook, so this test sees what the link hands out before the
    // window is involved. The lambda refers to a local; TearDown clears the hook before anything
    // can call it again.
    GetMixerComm()->OnCommLog = [&](const AnsiString& line) { handed.push_back(line.c_str()); };
    GetAppData()->DebugFlag = 0;
    // The two calls carry different numbers, so the final comparison also shows which of them got
    // through.
    GetMixerComm()->CommLog("[Recv]AnalyzeCommand 0x%04X", 0x4012);
    EXPECT_TRUE(handed.empty());
    GetAppData()->DebugFlag = 1;
    GetMixerComm()->CommLog("[Recv]AnalyzeCommand 0x%04X", 0x4032);
    EXPECT_EQ(handed, std::vector<std::string>{"[Recv]AnalyzeCommand 0x4032"});
}

TEST_F(CommLog, LinesFromManyThreadsArriveWholeAndInOrder) {
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t)
        writers.emplace_back([t] {
            for (int i = 0; i < kEach; ++i) {
                char text[40];
                std::snprintf(text, sizeof text, "[Recv]thread %d line %d", t, i);
                GetMixerComm()->OnCommLog(AnsiString(text));
            }
        });
    // The main thread pumps nothing while it waits here, so the hook must hand its line over
    // without waiting for the window; otherwise writers and join would block each other.
    for (std::thread& w : writers) w.join();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Lines(win->MemoLog) == kThreads * kEach; }));
    // The next line number expected of each thread. Lines of different threads may mix freely;
    // only the order within one thread is fixed. The 800 lines stay below the limit, so no trim
    // removes the first ones.
    int next[kThreads] = {};
    for (int i = 0; i < Lines(win->MemoLog); ++i) {
        int t = -1, n = -1;
        // Both numbers must parse, so a line that was cut or mixed with another ends the test
        // here.
        ASSERT_EQ(std::sscanf(Text(win->MemoLog, i).c_str(), "[Recv]thread %d line %d", &t, &n), 2);
        ASSERT_TRUE(t >= 0 && t < kThreads);
        EXPECT_EQ(n, next[t]++) << "thread " << t;
    }
}

TEST_F(CommLog, TrimKeepsTheNewestLinesAndAllErrors) {
    for (int i = 0; i < 2100; ++i) {
        char text[40];
        std::snprintf(text, sizeof text, i % 100 == 0 ? "[Error]line %d" : "[Send]line %d", i);
        Write(text);
    }
    // The memo may grow beyond its limit as lines arrive; the second wait gives the refresh timer
    // time to cut it back.
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Lines(win->MemoLog) >= 2100; }, 5000));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Lines(win->MemoLog) == TFmCommWin::kMaxLines; }, 3000));
    EXPECT_EQ(Text(win->MemoLog, 0), "[Error]line 100");
    EXPECT_EQ(Text(win->MemoLog, TFmCommWin::kMaxLines - 1), "[Send]line 2099");
    EXPECT_EQ(Lines(win->MemoErr), 21);
}

TEST_F(CommLog, AReaderKeepsTheSelectedLineAcrossATrim) {
    for (int i = 0; i < 2010; ++i)
        win->Perform(WM_COMM_LOG_LINE, 0,
                     reinterpret_cast<LPARAM>(new UnicodeString(UnicodeString().sprintf("L%04d", i))));
    // The reader marks two characters of line 500 ("L0500").
    const int start = static_cast<int>(win->MemoLog->Perform(EM_LINEINDEX, 500, 0)) + 1;
    // The start lies one character into the line, so the two marked characters are "05". An offset
    // inside the line shows that the trim restores the exact position and not just the line.
    win->MemoLog->SetSelStart(start);
    win->MemoLog->SetSelLength(2);
    // Calling the timer's handler directly makes the trim happen at a known moment. Perform
    // delivered the lines at once, so nothing had to be pumped before it.
    win->TimerRefreshTimer(win->TimerRefresh);
    ASSERT_EQ(Lines(win->MemoLog), TFmCommWin::kMaxLines);
    // Ten of the 2010 lines are cut, so "L0500" moves from index 500 to 490. The line is looked up
    // from the selection, then checked by its text, its offset and the selected length.
    const int line = static_cast<int>(win->MemoLog->Perform(EM_LINEFROMCHAR, win->MemoLog->SelStart(), 0));
    EXPECT_EQ(Line(win->MemoLog, line), "L0500");
    EXPECT_EQ(win->MemoLog->SelStart() - win->MemoLog->Perform(EM_LINEINDEX, line, 0), 1);
    EXPECT_EQ(win->MemoLog->SelLength(), 2);
}

// After the trim the line holding a reader's selection is the first one in
// view, wherever the reader had scrolled, whether or not lines were cut.
TEST_F(CommLog, TheSelectedLineComesToTheTopAfterATrim) {
    win->Show();
    struct Case {
        int lines, selected, scrolledTo, expectedTop;
    };
    const Case cases[] = {
        {2010, 500, 0, 490},  // ten lines cut: "L0500" is line 490 now
        {2010, 500, 800, 490},
        {60, 30, 5, 30},  // nothing cut
        {60, 30, 45, 30},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty log; with lines left over from the case before, index and
        // "L" number would no longer agree.
        win->MenuClearClick(win->MenuClear);
        for (int i = 0; i < c.lines; ++i)
            win->Perform(WM_COMM_LOG_LINE, 0,
                         reinterpret_cast<LPARAM>(new UnicodeString(UnicodeString().sprintf("L%04d", i))));
        hvtest::Pump(10);
        win->MemoLog->SetSelStart(static_cast<int>(win->MemoLog->Perform(EM_LINEINDEX, c.selected, 0)));
        win->MemoLog->SetSelLength(0);
        const int top = static_cast<int>(win->MemoLog->Perform(EM_GETFIRSTVISIBLELINE, 0, 0));
        // EM_LINESCROLL moves by a difference and not to a line, so the current top is subtracted:
        // from top 500 to 800 it scrolls by 300, and a negative value scrolls up. The top is read
        // after the selection is set, since that may scroll the view.
        win->MemoLog->Perform(EM_LINESCROLL, 0, c.scrolledTo - top);
        // If the memo stopped short of the wanted line, the case would not test the scroll
        // position it names.
        ASSERT_EQ(win->MemoLog->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), c.scrolledTo);

        win->TimerRefreshTimer(win->TimerRefresh);
        hvtest::Pump(10);
        EXPECT_EQ(win->MemoLog->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), c.expectedTop)
            << c.lines << " lines, scrolled to " << c.scrolledTo;
        EXPECT_EQ(Line(win->MemoLog, c.expectedTop), UnicodeString().sprintf("L%04d", c.selected).ToUtf8());
    }
    // A reader at the end stays at the end.
    win->MemoLog->SetSelStart(win->MemoLog->GetText().Length());
    win->TimerRefreshTimer(win->TimerRefresh);
    hvtest::Pump(10);
    EXPECT_GT(win->MemoLog->Perform(EM_GETFIRSTVISIBLELINE, 0, 0), 30);
    win->Hide();
}

TEST_F(CommLog, MenuCommands) {
    Write("[Error]x");
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Lines(win->MemoLog) == 1; }));
    EXPECT_TRUE(win->MenuFront->Checked());
    win->MenuFrontClick(win->MenuFront);
    EXPECT_FALSE(win->MenuFront->Checked());
    win->MenuAllClick(win->MenuAll);
    EXPECT_EQ(win->MemoLog->SelStart(), 0);
    EXPECT_GT(win->MemoLog->SelLength(), 0);
    win->MenuClearClick(win->MenuClear);
    EXPECT_EQ(Lines(win->MemoLog), 0);
    EXPECT_EQ(Lines(win->MemoErr), 0);
    // Clearing must not stop the log: a later line arrives as the only one.
    Write("[Send]again");
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Lines(win->MemoLog) == 1; }));
}

TEST_F(CommLog, ALineForAGoneWindowIsDropped) {
    // The handle has to be read while the window lives. AddCommLog takes only the handle, so it
    // can be called after the object is gone, and TearDown's second reset then does nothing.
    const HWND window = win->Handle();
    win.reset();
    // Posting fails for the dead handle; the sender frees the line (a leak
    // checker would report it otherwise).
    TFmCommWin::AddCommLog(window, AnsiString("[Send]late"));
    hvtest::Pump(10);
}

TEST_F(CommLog, PictureWithLines) {
    const char* lines[] = {"[Connect]start 192.168.0.20:5000",
                           "[Send]connect-req",
                           "[Recv]AnalyzeCommand 0x4012",
                           "[Send]authenticate-req",
                           "[Recv]AnalyzeCommand 0x4032",
                           "[Error][Sender]TCP not connected, reopen",
                           "[Send]mode-chg(connect)",
                           "[Sync]system data 4444 bytes",
                           "[Comm]monitor start"};
    // One of the nine lines is an error, so the lower area has something to show in the picture as
    // well.
    for (const char* l : lines) Write(l);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Lines(win->MemoLog) == 9; }));
    win->Show();
    hvtest::Pump(50);
    const QImage shot = hvtest::GrabTextsWhole(win.get(), "CommwinTest win");
    ASSERT_TRUE(shot.save(hvtest::BuildFilePath("commlog.png")));
    win->Hide();
}
