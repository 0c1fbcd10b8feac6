// The settings file, global.dat, the mixer-log export and the paths of the
// data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstring>

#include "Appini.h"
#include "Datafolder.h"
#include "Datapath.h"
#include "FileTestSupport.h"
#include "Gdataram.h"
#include "Gload.h"
#include "Gsave.h"
#include "Hvcrypt.h"
#include "Mixerlogtext.h"

using namespace filetest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Tests here write the settings file by hand, load it into the shared Cfg() and a window placement
// of their own, and compare both. Cfg() outlives a single load, so a value left by one load is
// still there when the next one starts.
class SettingsFileTest : public FileTest {
protected:
    QString IniPath() const { return GetIniFilePath().Q(); }
    // The folder has to exist before the file can be written. ASSERT_TRUE leaves this helper
    // alone, so a failed mkpath marks the test as failed but the calling test runs on.
    void WriteIni(const QString& text) {
        ASSERT_TRUE(QDir().mkpath(DataFolder()));
        WriteText(IniPath(), text);
    }
    int Load(TWindowPlacement& wp) { return LoadAppIni(Cfg(), &wp); }
    static std::string Field(const char* field) { return std::string(field); }
    // Width of the rectangle around all screens, which is what a saved position has to fit into.
    // Two screens of 1920 and 1280 side by side give 3200. Uniting with the empty start rectangle
    // gives the first screen unchanged.
    static int DesktopWidth() {
        QRect all;
        for (QScreen* s : QGuiApplication::screens()) all = all.united(s->geometry());
        return all.width();
    }
};

// A %PUBLIC% of its own, with "Documents" taken by a file, so that no data
// folder can be made.
class BlockedPublic {
public:
    BlockedPublic() {
        WriteBytes(dir_.path() + "/Documents", Bytes(1, 0));
        public_ = std::make_unique<ScopedPublic>(dir_.path().toStdString());
    }

private:
    // Declared before public_ and so destroyed after it: the folder still exists while the
    // redirection is being undone.
    QTemporaryDir dir_;
    std::unique_ptr<ScopedPublic> public_;
};

}  // namespace

TEST_F(SettingsFileTest, TheSettingsFileIsNamedAfterTheProgram) {
    EXPECT_EQ(GetIniFilePath().Q(), DataFolder() + "test_datafiles.ini");
    EXPECT_EQ(GetGlobalDatPath().Q(), DataFolder() + "global.dat");
    EXPECT_EQ(GetLogExportPath("x").Q(), DataFolder() + "Log/x.txt");
}

TEST_F(SettingsFileTest, AFirstStartWritesTheSettingsFileWithTheDefaults) {
    // These start away from the defaults, so the zeros after the load show that a missing file
    // still resets them.
    Cfg()->AutoConnect = 1;
    Cfg()->DebugFlag = 1;
    Cfg()->ConnectMode = 1;
    TWindowPlacement wp{9, 9, 9, 9, 9};
    EXPECT_EQ(Load(wp), 0);
    EXPECT_EQ(Cfg()->AutoConnect, 0);
    EXPECT_EQ(Cfg()->DebugFlag, 0);
    // The cast turns the temporary into something whose address can be taken; it lives until the
    // whole comparison is done. One memcmp then covers all five fields.
    EXPECT_EQ(std::memcmp(&wp, &(const TWindowPlacement&)TWindowPlacement{0, 0, 1600, 900, 0}, sizeof wp), 0);
    std::vector<QString> texts;
    EXPECT_THAT(TakeEvents(&texts), ElementsAre(0x91210102, 0x91210103));
    EXPECT_EQ(texts.at(0).toStdString(), "ファイル読込に成功 INIファイル");
    EXPECT_EQ(texts.at(1).toStdString(), "ファイル書込に成功 INIファイル");

    QString expected = "[Utility]\nAutoConnect=0\nConnectMode=1\nConnectNo=0\n\n";
    // Sections count from 1 and the array from 0: [ExtApp1] is ExtApp[0] and [ExtApp8] is
    // ExtApp[7].
    for (int n = 1; n <= 8; ++n) expected += QString("[ExtApp%1]\nTitle=\nApp=\nDir=\nArgs=\n\n").arg(n);
    expected += "[MainWnd]\nLeft=0\nTop=0\nWidth=1600\nHeight=900\nState=0\n\n";
    EXPECT_EQ(ReadText(IniPath()), expected);
}

TEST_F(SettingsFileTest, AFirstStartWithoutADataFolderMakesIt) {
    QTemporaryDir root;
    ScopedPublic fresh(root.path().toStdString());
    TWindowPlacement wp;
    EXPECT_EQ(Load(wp), 0);
    EXPECT_TRUE(QFile::exists(root.path() + "/Documents/Quellorix/ZQ-HV470/test_datafiles.ini"));
}

TEST_F(SettingsFileTest, ReadValuesAreCorrected) {
    const int desktop = DesktopWidth();
    ASSERT_GT(desktop, 0);
    // A position off the desktop resets Left and Top together but keeps the size: Left=-2000 with
    // Top=30 gives 0, 0 and still 100 by 100. The right edge counts as off, so Left equal to the
    // desktop width is reset too. A width or height of 0 falls back to 1600 by 900 without moving
    // the window from 40, 50. Unreadable text counts like a missing value, and the two switches
    // take 1 but turn 5, -1 or 300 into 0.
    struct Case {
        QString mainWnd;
        QString utility;
        TWindowPlacement expected;
        BYTE autoConnect;
        BYTE debugFlag;
    } cases[] = {
        {"Left=10\nTop=20\nWidth=800\nHeight=600\nState=2", "AutoConnect=1\nDebugFlag=1", {10, 20, 800, 600, 2}, 1, 1},
        {QString("Left=%1\nTop=20\nWidth=800\nHeight=600\nState=1").arg(desktop),
         "AutoConnect=5",
         {0, 0, 800, 600, 0},
         0,
         0},
        {"Left=-2000\nTop=30\nWidth=100\nHeight=100", "AutoConnect=-1\nDebugFlag=300", {0, 0, 100, 100, 0}, 0, 0},
        {"Left=40\nTop=-700\nWidth=100\nHeight=100", "", {0, 0, 100, 100, 0}, 0, 0},
        {"Left=40\nTop=50\nWidth=0\nHeight=0", "AutoConnect=0", {40, 50, 1600, 900, 0}, 0, 0},
        {"Left=x\nTop=\nWidth=-5\nState=two", "AutoConnect=yes", {0, 0, 1600, 900, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        WriteIni("[Utility]\n" + c.utility + "\n[MainWnd]\n" + c.mainWnd + "\n");
        TWindowPlacement wp;
        EXPECT_EQ(Load(wp), 0);
        EXPECT_EQ(wp.Left, c.expected.Left) << c.mainWnd.toStdString();
        EXPECT_EQ(wp.Top, c.expected.Top) << c.mainWnd.toStdString();
        EXPECT_EQ(wp.Width, c.expected.Width) << c.mainWnd.toStdString();
        EXPECT_EQ(wp.Height, c.expected.Height) << c.mainWnd.toStdString();
        EXPECT_EQ(wp.State, c.expected.State) << c.mainWnd.toStdString();
        // Cfg() carries over between cases. The first one leaves AutoConnect at 1, so the 0 after
        // AutoConnect=5 shows that a bad value is replaced by the default and not just skipped.
        EXPECT_EQ(Cfg()->AutoConnect, c.autoConnect) << c.utility.toStdString();
        EXPECT_EQ(Cfg()->DebugFlag, c.debugFlag) << c.utility.toStdString();
    }
}

TEST_F(SettingsFileTest, CipherKeysAreSettingsWithTheBuiltInDefaults) {
    const TCipherKeys defaults;
    // The accepted lengths are 16, 32 and 16 characters, which go to Key16, Key32 and Iv32 in that
    // order.
    struct Case {
        QString section;
        TCipherKeys expected;
    } cases[] = {
        {"", defaults},
        {"[Cipher]\nDataFileKey=0123456789abcdef\nPasswordKey=0123456789abcdef0123456789abcdef\n"
         "PasswordIv=fedcba9876543210",
         {"0123456789abcdef", "0123456789abcdef0123456789abcdef", "fedcba9876543210"}},
        {"[Cipher]\nDataFileKey=short\n", defaults},  // a wrong length changes nothing
    };
    for (const Case& c : cases) {
        // The keys are shared by the whole program. Without this reset the third case would still
        // hold the keys of the second, and "changes nothing" would be compared with the wrong set.
        SetCipherKeys(defaults);
        WriteIni("[Utility]\nAutoConnect=0\n" + c.section);
        TWindowPlacement wp;
        EXPECT_EQ(Load(wp), 0);
        const TCipherKeys got = GetCipherKeys();
        EXPECT_EQ(got.Key16, c.expected.Key16) << c.section.toStdString();
        EXPECT_EQ(got.Key32, c.expected.Key32) << c.section.toStdString();
        EXPECT_EQ(got.Iv32, c.expected.Iv32) << c.section.toStdString();
    }
    // Leaves the built-in keys for the tests that run after this one.
    SetCipherKeys(defaults);
}

TEST_F(SettingsFileTest, ExternalProgramTextsAreCutToTheirFieldsInTheCodePage) {
    // The title is cut from 300 bytes to 255. The program text is 600 kana, 1200 bytes in the code
    // page, and ends at 510: a 256th character would bring it to 512 and leave no room for the
    // closing zero.
    const QString longAscii(300, 'a'), longKana(300, QChar(0x3042));  // "あ" takes two bytes
    WriteIni(
        "[ExtApp1]\nTitle=音楽プレーヤー\nApp=/usr/bin/player\nDir=/home\nArgs=-x 1\n"
        "[ExtApp8]\nTitle=" +
        longAscii + "\nApp=" + longKana + longKana + "\n");
    TWindowPlacement wp;
    ASSERT_EQ(Load(wp), 0);
    const EXT_APP_DATA& first = Cfg()->ExtApp[0];
    EXPECT_EQ(Field(first.Title), UnicodeToCp932("音楽プレーヤー"));
    EXPECT_EQ(Field(first.App), "/usr/bin/player");
    EXPECT_EQ(Field(first.Dir), "/home");
    EXPECT_EQ(Field(first.Args), "-x 1");
    const EXT_APP_DATA& last = Cfg()->ExtApp[7];
    EXPECT_EQ(Field(last.Title), std::string(255, 'a'));
    EXPECT_EQ(Field(last.App).size(), 510u);  // 255 whole characters, never half of one
    EXPECT_EQ(Field(last.App), UnicodeToCp932(QString(255, QChar(0x3042))));
    EXPECT_EQ(Field(Cfg()->ExtApp[3].Title), "");
}

TEST_F(SettingsFileTest, SavingKeepsWhatTheProgramDoesNotKnow) {
    WriteIni("[Other]\nX=1\n[Utility]\nExtra=abc\nAutoConnect=0\nDebugFlag=1\n[MainWnd]\nLeft=3\n");
    TakeEvents();
    Cfg()->AutoConnect = 1;
    Cfg()->ConnectMode = 19;
    Cfg()->ConnectNo = 2;
    std::strcpy(Cfg()->ExtApp[1].Title, UnicodeToCp932("ツール").c_str());
    const TWindowPlacement wp{11, 12, 1300, 700, 2};
    EXPECT_EQ(SaveAppIni(Cfg(), &wp), 0);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210206, 0x91210103));
    const QString text = ReadText(IniPath());
    EXPECT_THAT(text.toStdString(), HasSubstr("[Other]\nX=1\n"));
    // Known keys are replaced where they stand and missing ones are added at the end of their
    // section. Extra and DebugFlag keep the file's own text, since saving does not write
    // DebugFlag.
    EXPECT_THAT(text.toStdString(),
                HasSubstr("[Utility]\nExtra=abc\nAutoConnect=1\nDebugFlag=1\nConnectMode=19\nConnectNo=2\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr("[ExtApp2]\nTitle=ツール\n"));
    EXPECT_THAT(text.toStdString(), HasSubstr("[MainWnd]\nLeft=11\nTop=12\nWidth=1300\nHeight=700\nState=2\n"));

    // A fresh placement, so that the values compared below can come from nowhere but the file.
    TWindowPlacement back;
    ASSERT_EQ(Load(back), 0);
    EXPECT_EQ(back.Left, 11);
    EXPECT_EQ(back.State, 2);
    EXPECT_EQ(Cfg()->AutoConnect, 1);
    EXPECT_EQ(Field(Cfg()->ExtApp[1].Title), UnicodeToCp932("ツール"));
}

TEST_F(SettingsFileTest, SettingsFileFailures) {
    TWindowPlacement wp{1, 2, 3, 4, 2};
    // A folder of that name can be neither read nor written as a file, so load and save both give
    // 4.
    ASSERT_TRUE(QDir().mkpath(IniPath()));  // a folder where the file belongs
    EXPECT_EQ(Load(wp), 4);
    EXPECT_EQ(wp.Width, 1600);  // the defaults stay
    EXPECT_EQ(SaveAppIni(Cfg(), &wp), 4);
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210101, 0x12210207));
    // WriteIni could not create the file while the folder holds its name.
    QDir(IniPath()).removeRecursively();

    WriteIni("[Utility]\nAutoConnect=1\n");
    chmod(IniPath().toLocal8Bit().constData(), 0444);
    TakeEvents();
    EXPECT_EQ(SaveAppIni(Cfg(), &wp), 3);
    // A refused save must leave the old text whole, not an emptied or half-written file.
    EXPECT_EQ(ReadText(IniPath()), "[Utility]\nAutoConnect=1\n");
    EXPECT_THAT(TakeEvents(), ElementsAre(0x12210206, 0x12210205, 0x12210207));

    {
        BlockedPublic blocked;
        EXPECT_EQ(SaveAppIni(Cfg(), &wp), 2);
    }
    {
        // The path comes to 293 characters: 245 for this folder and 48 for the subfolders and the
        // file name. That is over the 260 a path may have, so load and save both stop with 1.
        ScopedPublic longPublic("/tmp/" + std::string(240, 'p'));
        EXPECT_EQ(LoadAppIni(Cfg(), &wp), 1);
        EXPECT_EQ(SaveAppIni(Cfg(), &wp), 1);
    }
}

TEST_F(SettingsFileTest, GlobalDatIsItsSixtyFourBytes) {
    GLOBAL_DAT_DATA digest;
    // The digest fills its 64 bytes without a closing zero, so it is copied and compared by length
    // and never as a string.
    std::memcpy(digest.PasswordDigest, "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", 64);
    GLOBAL_DAT_DATA loaded;
    std::memset(&loaded, 'z', sizeof loaded);
    EXPECT_EQ(LoadGlobalDat(&loaded), 0);  // none yet: unchanged
    EXPECT_EQ(loaded.PasswordDigest[0], 'z');

    EXPECT_EQ(SaveGlobalDat(&digest), 0);
    EXPECT_EQ(ReadBytes(GetGlobalDatPath().Q()), Bytes(digest.PasswordDigest, digest.PasswordDigest + 64));
    EXPECT_EQ(LoadGlobalDat(&loaded), 0);
    EXPECT_EQ(std::memcmp(&loaded, &digest, 64), 0);

    WriteBytes(GetGlobalDatPath().Q(), Bytes(10, 'a'));
    // The z filling shows whether a refused load touched the buffer. A file of 10 bytes is too
    // short and must not be copied even in part.
    std::memset(&loaded, 'z', sizeof loaded);
    EXPECT_EQ(LoadGlobalDat(&loaded), 19);
    EXPECT_EQ(loaded.PasswordDigest[0], 'z');

    BlockedPublic blocked;
    EXPECT_EQ(SaveGlobalDat(&digest), 2);
    EXPECT_EQ(EnsureFolder(GetGlobalDatPath()), 18);  // what the savers report as 2
}

TEST_F(SettingsFileTest, TheMixerLogIsExportedAsTextLines) {
    // The log lives in the shared memory area. Clearing all of it first matters because an entry
    // with code 0 ends the list: entry 4 stays zero, and so entry 5 is not exported.
    auto* log = reinterpret_cast<MIXER_LOG_ENTRY*>(GetAppData6());
    std::memset(log, 0, MIXER_LOG_AREA_SIZE);
    log[0] = {1500, 0x01010200, {}};
    log[1] = {7, 0x03000000, {}};  // no text: skipped
    log[2] = {12345, 0x01010301, {192, 168, 0, 10, 0, 0, 0, 0}};
    // The text fills all eight bytes with no closing zero, so the export has to stop by length.
    // The line break becomes a question mark, which keeps one entry on one line. The time is in
    // milliseconds: 2 is printed as 0.002s.
    log[3] = {2, 0x01010100, {'1', '\n', '[', '9', '.', '9', 's', ']'}};  // a line break in the mixer's text
    log[5] = {1, 0x01010200, {}};                                         // after the end
    ASSERT_EQ(ExportLogFile("mixer"), 0);
    EXPECT_EQ(
        ReadText(DataFolder() + "Log/mixer.txt").toStdString(),
        "[1.500s] 運用ログ HV470 運用開始\n[12.345s] 運用ログ HV470 モード切替開始(リモコン接続) IP：192.168.0.10\n"
        "[0.002s] 運用ログ HV470 起動 バージョン：1?[9.9s]\n");
    std::vector<QString> texts;
    EXPECT_THAT(TakeEvents(&texts), ElementsAre(0x91210201, 0x91210103));
    EXPECT_EQ(texts.at(1).toStdString(), "ファイル書込に成功 mixer.txt");

    // A full list gives 700 lines; an empty one an empty file, replacing the old.
    for (size_t i = 0; i < MIXER_LOG_ENTRY_COUNT; ++i) log[i] = {static_cast<uint32_t>(i), 0x01010200, {}};
    ASSERT_EQ(ExportLogFile("mixer"), 0);
    // With every entry filled there is no zero code to stop at, so the export has to end at the
    // entry count.
    EXPECT_EQ(ReadText(DataFolder() + "Log/mixer.txt").count('\n'), 700);
    // One zero code at the front ends the list, although the 699 entries behind it are still
    // filled.
    log[0].Code = 0;
    ASSERT_EQ(ExportLogFile("mixer"), 0);
    EXPECT_EQ(ReadBytes(DataFolder() + "Log/mixer.txt").size(), 0u);
}

TEST_F(SettingsFileTest, LogExportFailures) {
    // Names with a separator of either kind, an empty name and the parent folder are refused with
    // one event each, so an export cannot leave the Log folder.
    for (const char* name : {"../escape", "a/b", "", "..", "x\\y"}) {
        EXPECT_EQ(ExportLogFile(name), 7) << name;
        EXPECT_THAT(TakeEvents(), ElementsAre(0x12210201)) << name;
    }
    // Where "../escape" would have landed when taken from the Log folder.
    EXPECT_FALSE(QFile::exists(DataFolder() + "escape.txt"));

    // 261 characters give 7, after the Log folder has been made.
    const int room = 261 - (DataFolder() + "Log/.txt").size();
    // The name is sized so that the whole path has exactly 261 characters; one letter fewer gives
    // 260, which is still accepted below.
    EXPECT_EQ(ExportLogFile(QString(room, 'n')), 7);
    EXPECT_TRUE(QDir(DataFolder() + "Log").exists());
    EXPECT_EQ(ExportLogFile(QString(room - 1, 'n')), 0);

    ASSERT_TRUE(QDir().mkpath(DataFolder() + "Log/taken.txt"));
    EXPECT_EQ(ExportLogFile("taken"), 14);
    // The folder must go before a plain file can take its name. With Log being a file, the folder
    // cannot be made and the result is 2.
    QDir(DataFolder() + "Log").removeRecursively();
    WriteBytes(DataFolder() + "Log", Bytes(1, 0));
    EXPECT_EQ(ExportLogFile("x"), 2);
}
