#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <atomic>
#include <cstdarg>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "Datafolder.h"
#include "DayFile.h"
#include "Gdataram.h"
#include "Log.h"
#include "Logcodes.h"
#include "Logthread.h"
#include "StringTable.h"
#include "SysUtils.h"
#include "TestSupport.h"

using hvtest::DayFileLines;

namespace {

void Rec(THvLog& log, DWORD code, BYTE category, ...) {
    va_list args;
    va_start(args, category);
    log.Record(static_cast<TEventCode>(code), category, args);
    va_end(args);
}

bool Drained(THvLog& log) { return log.PendingCount() == 0 && log.FreeCount() == THvLog::kPoolSize; }

// " hh:mm:ss " followed by the rest, exactly.
bool IsLine(const QString& line, const QString& rest) {
    static const QRegularExpression head("^ [0-2][0-9]:[0-5][0-9]:[0-5][0-9] ");
    return head.match(line).hasMatch() && line.mid(10) == rest;
}

std::vector<QString> TakeAllWindowLines(THvLog& log) {
    std::vector<QString> lines;
    while (auto line = log.TakeNotifyLine()) lines.push_back(line->Q());
    return lines;
}

using LogTest = coretest::FreshDataFolder;

}  // namespace

// WriteLog takes a code of the one table only: no number, of any integer
// type, converts to a TEventCode, so WriteLog(0x12220104, ...) does not
// compile (the check fails the build if WriteLog took a number again).
template <class Code>
concept WritableCode = requires(Code code) {
    WriteLog(code, LOG_CAT_UI);
};
static_assert(WritableCode<TEventCode>);
static_assert(!WritableCode<int> && !WritableCode<unsigned> && !WritableCode<DWORD> && !WritableCode<long long>);

// Each code of the table has a text of its own in the program's strings,
// never the text of an unknown code.
TEST(LogCodes, EachCodeOfTheTableHasItsText) {
    constexpr int kIdUnknownCode = 8204;
    for (const TEventCodeRow& row : kEventCodes) {
        EXPECT_NE(row.TextId, kIdUnknownCode) << std::hex << DWORD(row.Code);
        EXPECT_FALSE(ProgramStringTable().Get(row.TextId).IsEmpty()) << std::hex << DWORD(row.Code);
    }
}

TEST_F(LogTest, DayFileLinesHaveTheExactFormat) {
    THvLog log;
    Rec(log, 0x11010100, LOG_CAT_UI);
    Rec(log, 0x91210102, LOG_CAT_FILE, "INIファイル");
    Rec(log, LOG_CODE_SET_NG, LOG_CAT_UI, "TFmMain::EvtFaderChange() ChNumber = %d Dsp = %d Level = %d", 3, 5, 120);
    Rec(log, 0x12345678, LOG_CAT_DATA, "not used");
    Rec(log, 0x11120301, 9, 1u, 32u);
    Rec(log, 0x12220201, LOG_CAT_SOCK, "0x3010");
    Rec(log, 0x11220102, LOG_CAT_LOG);
    Rec(log, 0x11220101, LOG_CAT_COMM);
    log.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log); }));

    QStringList lines = DayFileLines();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(IsLine(lines[0], "PC  11010100 UI   GUI起動")) << lines[0].toStdString();
    EXPECT_TRUE(IsLine(lines[1], "PC  91210102 FILE ファイル読込に成功 INIファイル")) << lines[1].toStdString();
    EXPECT_TRUE(IsLine(
        lines[2], "PC  93010101 UI   SET系関数戻り値NG TFmMain::EvtFaderChange() ChNumber = 3 Dsp = 5 Level = 120"))
        << lines[2].toStdString();
    EXPECT_TRUE(IsLine(lines[3], "PC  12345678 DATA ログコード異常 12345678")) << lines[3].toStdString();
    EXPECT_TRUE(IsLine(lines[4], "PC  11120301 ---- Patternクリア実行 No.1-32")) << lines[4].toStdString();
    EXPECT_TRUE(IsLine(lines[5], "PC  12220201 SOCK コマンド通信で受信コマンド不正 0x3010")) << lines[5].toStdString();
    EXPECT_TRUE(IsLine(lines[6], "PC  11220102 LOG  ミキサー切断")) << lines[6].toStdString();
    EXPECT_TRUE(IsLine(lines[7], "PC  11220101 COMM ミキサー接続")) << lines[7].toStdString();
}

TEST_F(LogTest, TimeOfTheLineIsTheTimeOfRecording) {
    THvLog log;
    LOG_RECORD rec{};
    rec.Kind = LOG_KIND_EVENT;
    rec.Code = 0x11010200;
    rec.Category = LOG_CAT_UI;
    rec.Time = EncodeDate(2024, 2, 29) + EncodeTime(9, 5, 3, 999);
    std::snprintf(rec.Text, sizeof rec.Text, "GUI");
    EXPECT_EQ(log.BuildLine(rec).Q(), QString(" 09:05:03 PC  11010200 UI   GUI"));
}

TEST_F(LogTest, LongTextIsCutTo255InTheRecordAndTheWindowLine) {
    THvLog log;
    std::atomic<int> notified{0};
    log.SetNotify([&] { ++notified; });
    std::string longText(300, 'x');
    Rec(log, 0x11110101, LOG_CAT_DATA, longText.c_str());  // "コピー %s"
    log.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log) && notified.load() == 1; }));

    QStringList lines = DayFileLines();
    ASSERT_EQ(lines.size(), 1);
    // "コピー " is 7 bytes in code page 932, so 248 of the 300 characters remain.
    EXPECT_TRUE(IsLine(lines[0], "PC  11110101 DATA コピー " + QString(248, 'x')));
    std::vector<QString> window = TakeAllWindowLines(log);
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0].size(), 255);
    EXPECT_EQ(window[0], lines[0].left(255));
}

TEST_F(LogTest, RepeatedAndManyTextsAreEachRecordedAsTheirOwn) {
    // More texts than are kept converted, then some of the first again, and a
    // long text twice: every line holds its own text, cut alike.
    THvLog log;
    const int kTexts = 550, kRecords = 600;
    for (int i = 0; i < kRecords; ++i)
        Rec(log, 0x91210102, LOG_CAT_FILE, ("INIファイル" + std::to_string(i % kTexts)).c_str());
    const std::string longText(300, 'x');
    Rec(log, 0x11110101, LOG_CAT_DATA, longText.c_str());
    Rec(log, 0x11110101, LOG_CAT_DATA, longText.c_str());
    log.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log); }));

    QStringList lines = DayFileLines();
    ASSERT_EQ(lines.size(), kRecords + 2);
    for (int i = 0; i < kRecords; ++i) {
        const QString rest = "PC  91210102 FILE ファイル読込に成功 INIファイル" + QString::number(i % kTexts);
        ASSERT_TRUE(IsLine(lines[i], rest)) << i << ": " << lines[i].toStdString();
    }
    for (int i = kRecords; i < kRecords + 2; ++i)
        EXPECT_TRUE(IsLine(lines[i], "PC  11110101 DATA コピー " + QString(248, 'x'))) << lines[i].toStdString();
}

TEST_F(LogTest, FileOnlyCodesReachTheFileButNotTheWindow) {
    struct Case {
        DWORD code;
        bool fileOnly;
    };
    const Case cases[] = {
        {0x91210103, true},  {0x93010101, true},  {0x91220201, true},  {0x13000000, true},
        {0x03FFFFFF, true},  {0x11010100, false}, {0x12010101, false}, {0x01010900, false},
        {0x02000000, false}, {0x7FFFFFFF, true},  {0x80000000, true},  {0x7CFFFFFF, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsFileOnlyLogCode(c.code), c.fileOnly) << std::hex << c.code;

    THvLog log;
    log.SetNotify([] {});
    Rec(log, 0x91210103, LOG_CAT_FILE, "a.vmx");
    Rec(log, LOG_CODE_SET_NG, LOG_CAT_UI, "x");
    Rec(log, 0x13000000, LOG_CAT_UI);
    Rec(log, 0x11010100, LOG_CAT_UI);
    log.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log); }));
    EXPECT_EQ(DayFileLines().size(), 4);
    std::vector<QString> window = TakeAllWindowLines(log);
    ASSERT_EQ(window.size(), 1u);
    EXPECT_TRUE(window[0].endsWith("PC  11010100 UI   GUI起動"));
}

TEST_F(LogTest, WindowQueueKeepsTheNewest17Lines) {
    THvLog log;
    log.SetNotify([] {});
    for (unsigned i = 1; i <= 20; ++i) Rec(log, 0x11140101, LOG_CAT_UI, i);
    log.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log); }));
    std::vector<QString> window = TakeAllWindowLines(log);
    ASSERT_EQ(window.size(), 17u);
    EXPECT_TRUE(window.front().endsWith("パターンクリアNo.4 パターンクリア実行"));
    EXPECT_TRUE(window.back().endsWith("パターンクリアNo.20 パターンクリア実行"));
}

TEST_F(LogTest, LinesBeforeTheWindowRegistersAreNeverShown) {
    THvLog log;
    log.Start();
    Rec(log, 0x11010100, LOG_CAT_UI);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log); }));
    std::atomic<int> notified{0};
    log.SetNotify([&] { ++notified; });
    Rec(log, 0x11010200, LOG_CAT_UI);
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log) && notified.load() == 1; }));
    EXPECT_EQ(DayFileLines().size(), 2);
    std::vector<QString> window = TakeAllWindowLines(log);
    ASSERT_EQ(window.size(), 1u);
    EXPECT_TRUE(window[0].endsWith("GUI終了"));
}

TEST_F(LogTest, PoolOf704RecordsDropsTheRestAndReportsTheSkip) {
    THvLog log;  // not started: records wait in the pending queue
    for (unsigned i = 0; i < 704; ++i) Rec(log, 0x11130101, LOG_CAT_DATA, i);
    EXPECT_EQ(log.FreeCount(), 0);
    EXPECT_EQ(log.PendingCount(), 704);
    Rec(log, 0x11010100, LOG_CAT_UI);
    Rec(log, 0x11010200, LOG_CAT_UI);
    Rec(log, 0x11010200, LOG_CAT_UI);
    EXPECT_EQ(log.PendingCount(), 704);

    log.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log); }, 10000));
    QStringList lines = DayFileLines();
    ASSERT_EQ(lines.size(), 705);
    EXPECT_TRUE(IsLine(lines[0], "PC  11130101 DATA EQライブラリNo.0 クリア実行"));
    EXPECT_TRUE(IsLine(lines[703], "PC  11130101 DATA EQライブラリNo.703 クリア実行"));
    EXPECT_EQ(lines[704], "skip...(3)");
}

TEST_F(LogTest, TerminateWaitEndsTheWriter) {
    THvLog log;
    log.Start();
    Rec(log, 0x11010100, LOG_CAT_UI);
    EXPECT_EQ(log.TerminateWait(), wrSignaled);
}

// A quick close asks the writer to end before it has come to the last
// records: ending writes them first, and what is recorded after the end
// stays queued.
TEST_F(LogTest, EndingWritesEveryRecordQueuedBeforeTheEnd) {
    THvLog log;
    for (unsigned i = 0; i < 40; ++i) Rec(log, 0x11130101, LOG_CAT_DATA, i);
    Rec(log, 0x11010200, LOG_CAT_UI);
    log.Terminate();  // the end is asked before the writer runs at all
    log.Start();
    ASSERT_TRUE(log.WaitFor(INFINITE));
    Rec(log, 0x11010100, LOG_CAT_UI);
    const QStringList lines = DayFileLines();
    ASSERT_EQ(lines.size(), 41) << lines.join('\n').toStdString();
    EXPECT_TRUE(IsLine(lines[39], "PC  11130101 DATA EQライブラリNo.39 クリア実行"));
    EXPECT_TRUE(IsLine(lines[40], "PC  11010200 UI   GUI終了"));
    EXPECT_EQ(log.PendingCount(), 1) << "recorded after the end";
    EXPECT_EQ(log.FreeCount(), THvLog::kPoolSize - 1);
}

TEST_F(LogTest, FlushQueuesAMarkerAndWritesToTheCommunicationLog) {
    THvLog log;
    std::vector<std::string> comm;
    log.SetCommLog([&](const char* line) { comm.emplace_back(line); });
    log.Flush();
    EXPECT_EQ(log.PendingCount(), 1);
    for (int i = 0; i < 703; ++i) Rec(log, 0x11010100, LOG_CAT_UI);
    log.Flush();  // no record left
    EXPECT_EQ(comm, (std::vector<std::string>{"", "Log buffer empty"}));
    log.Start();
    ASSERT_TRUE(hvtest::PumpUntil([&] { return Drained(log); }, 10000));
    EXPECT_EQ(DayFileLines().size(), 703);  // the marker writes nothing
}

TEST_F(LogTest, CommunicationLogWriterIsRemovedOnlyByWhoInstalledIt) {
    THvLog log;
    std::vector<std::string> older, newer;
    const int olderOwner = 0, newerOwner = 0;
    log.SetCommLog([&](const char* line) { older.emplace_back(line); }, &olderOwner);
    log.SetCommLog([&](const char* line) { newer.emplace_back(line); }, &newerOwner);
    log.ClearCommLog(&olderOwner);  // the older owner ends after the newer installed its own
    log.Flush();
    log.ClearCommLog(&newerOwner);
    log.Flush();
    EXPECT_TRUE(older.empty());
    EXPECT_EQ(newer, (std::vector<std::string>{""}));
}

// The global log, as the program uses it (the test main gives every test a
// log of its own).
TEST_F(LogTest, FirstLineOfAYearCreatesItsFolderAndRecordsIt) {
    QString yearFolder = QFileInfo(GetLogFilePath().Q()).path();
    ASSERT_FALSE(QDir(yearFolder).exists());
    StartLog();
    WriteLog(EV_GUI_START, LOG_CAT_UI);
    ASSERT_TRUE(hvtest::PumpUntil([] { return DayFileLines().size() == 2; }));
    QStringList lines = DayFileLines();
    EXPECT_TRUE(IsLine(lines[0], "PC  11010100 UI   GUI起動"));
    EXPECT_TRUE(IsLine(lines[1], "PC  91210201 FILE フォルダ生成に成功"));
    StopLog();
}

TEST_F(LogTest, UnwritableFolderIsRecordedOnceWithoutFeedingBack) {
    // A file where the data folder's parent should be: no folder can be made.
    QString root = hvtest::PublicFolder();
    QFile blocker(root + "/Documents");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    std::atomic<int> notified{0};
    SetLogNotify([&] { ++notified; });
    StartLog();
    WriteLog(EV_GUI_START, LOG_CAT_UI);
    ASSERT_TRUE(hvtest::PumpUntil([] { return Drained(*GetLog()) && GetLog()->PendingCount() == 0; }));
    hvtest::Pump(200);  // give a runaway chain the chance to show
    EXPECT_TRUE(Drained(*GetLog()));
    std::vector<QString> window = TakeAllWindowLines(*GetLog());
    ASSERT_EQ(window.size(), 2u);
    EXPECT_TRUE(window[0].endsWith("PC  11010100 UI   GUI起動"));
    EXPECT_TRUE(window[1].contains("PC  12210402 FILE フォルダ生成 アクセス権なし " + GetLogFilePath().Q()))
        << window[1].toStdString();
    StopLog();
    SetLogNotify(nullptr);
}

TEST_F(LogTest, ResetLogDropsWhatWaitsAndTheNextLogStartsClean) {
    EnsureFolder(GetLogFilePath());  // records the folder's creation: the first line
    std::atomic<int> notified{0};
    SetLogNotify([&] { ++notified; });
    StartLog();
    WriteLog(EV_MIXER_CONNECT, LOG_CAT_COMM);
    ASSERT_TRUE(hvtest::PumpUntil([] { return DayFileLines().size() == 2; }));
    StopLog();
    WriteLog(EV_MIXER_DISCONNECT, LOG_CAT_LOG);  // waits in the ended log
    ASSERT_EQ(GetLog()->PendingCount(), 1);

    ResetLog();
    EXPECT_FALSE(GetLog()->Started());
    EXPECT_EQ(GetLog()->PendingCount(), 0);
    EXPECT_FALSE(TakeLogNotifyLine().has_value());
    StartLog();
    WriteLog(EV_GUI_START, LOG_CAT_UI);
    ASSERT_TRUE(hvtest::PumpUntil([] { return Drained(*GetLog()) && DayFileLines().size() >= 3; }));
    hvtest::Pump(50);
    const QStringList lines = DayFileLines();
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(IsLine(lines[1], "PC  11220101 COMM ミキサー接続"));
    EXPECT_TRUE(IsLine(lines[2], "PC  11010100 UI   GUI起動"));
    EXPECT_EQ(notified.load(), 1) << "the notification went with the old log";
    ResetLog();
}

// The writer's own thread still uses the log while it ends: the window
// notification takes its lines there, and an append records the folder it
// made. A reset that came meanwhile waits for it instead of locking it out.
TEST_F(LogTest, ResetLogWaitsForAWriterThatStillUsesTheLog) {
    TEvent inNotify, goOn;
    std::optional<UnicodeString> taken;
    SetLogNotify([&] {
        inNotify.SetEvent();
        goOn.WaitFor(INFINITE);
        taken = TakeLogNotifyLine();
        WriteLog(EV_MIXER_DISCONNECT, LOG_CAT_LOG);
    });
    THvLog* const log = GetLog();
    StartLog();
    WriteLog(EV_MIXER_CONNECT, LOG_CAT_COMM);
    inNotify.WaitFor(INFINITE);
    std::thread reset([] { ResetLog(); });
    while (!log->Terminated()) std::this_thread::yield();  // the reset has begun
    goOn.SetEvent();
    reset.join();
    ASSERT_TRUE(taken.has_value());
    EXPECT_TRUE(taken->Q().endsWith("PC  11220101 COMM ミキサー接続")) << taken->ToUtf8();
    EXPECT_FALSE(GetLog()->Started()) << "the next log is a new one";
}
