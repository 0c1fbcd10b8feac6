/*
 * Tests TMemIniFile against real files in the public test folder. The raw helpers put exact bytes
 * on disk and read them back, so the file format is checked apart from the class itself. The
 * object reads its file while it is constructed; later writes stay in memory until UpdateFile
 * writes the file out. Each test uses file names of its own, so what one leaves behind does not
 * change another's result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "IniFiles.h"
#include "TestSupport.h"

namespace {
QString Path(const char* name) { return hvtest::PublicFolder() + "/" + name; }

// The file closes when f leaves scope, so the bytes are on disk before a test builds its
// TMemIniFile. A failed ASSERT here leaves only this helper, not the calling test.
void WriteRaw(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray ReadRaw(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(TMemIniFile, MissingFileReadsAsEmpty) {
    TMemIniFile ini(UnicodeString(Path("none.ini")));
    EXPECT_FALSE(ini.SectionExists("Utility"));
    EXPECT_EQ(ini.ReadInteger("MainWnd", "Width", 1600), 1600);
    EXPECT_EQ(ini.ReadString("ExtApp1", "Title", "").ToUtf8(), "");
}

TEST(TMemIniFile, ReadsUtf8WithBomCaseInsensitiveNamesAndTrimmedValues) {
    WriteRaw(Path("a.ini"),
             "\xEF\xBB\xBF; comment\r\n[Utility]\r\nAutoConnect = 5\r\n[ExtApp1]\r\nTitle=計測ソフト\r\n"
             "App=/opt/x y\r\nbare line\r\n[MainWnd]\r\nLeft=$10\r\nTop=junk\r\n");
    TMemIniFile ini(UnicodeString(Path("a.ini")));
    EXPECT_EQ(ini.ReadInteger("utility", "autoconnect", 0), 5);
    EXPECT_EQ(ini.ReadString("ExtApp1", "Title", "").ToUtf8(), "計測ソフト");
    EXPECT_EQ(ini.ReadString("ExtApp1", "App", "").ToUtf8(), "/opt/x y");
    // A leading $ marks a hexadecimal number, so $10 reads as 16; "junk" is no number, so the
    // default 7 comes back although the key exists.
    EXPECT_EQ(ini.ReadInteger("MainWnd", "Left", 0), 16);
    EXPECT_EQ(ini.ReadInteger("MainWnd", "Top", 7), 7);
    EXPECT_TRUE(ini.ValueExists("MainWnd", "TOP"));
    EXPECT_FALSE(ini.ValueExists("MainWnd", "Width"));
    TStringList sections;
    ini.ReadSections(&sections);
    ASSERT_EQ(sections.Count(), 3);
    EXPECT_EQ(sections[0].ToUtf8(), "Utility");
    EXPECT_EQ(sections[2].ToUtf8(), "MainWnd");
}

TEST(TMemIniFile, WritesTheWholeFileKeepingOrderAndUnknownEntries) {
    WriteRaw(Path("b.ini"), "[Own]\nKeep=me\n[Utility]\nAutoConnect=1\nDebugFlag=1\n");
    {
        TMemIniFile ini(UnicodeString(Path("b.ini")));
        ini.WriteInteger("Utility", "AutoConnect", 0);
        ini.WriteInteger("Utility", "ConnectMode", 19);
        ini.WriteString("MainWnd", "State", "2");
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadRaw(Path("b.ini")),
              QByteArray(
                  "[Own]\nKeep=me\n\n[Utility]\nAutoConnect=0\nDebugFlag=1\nConnectMode=19\n\n[MainWnd]\nState=2\n\n"));
    // The pattern b.ini* with hidden files included would also match a temporary or backup file
    // left beside the real one.
    EXPECT_TRUE(QDir(hvtest::PublicFolder()).entryList({"b.ini*"}, QDir::Files | QDir::Hidden).size() == 1);
}

TEST(TMemIniFile, EraseAndDelete) {
    TMemIniFile ini(UnicodeString(Path("c.ini")));
    ini.WriteString("A", "x", "1");
    ini.WriteString("A", "y", "2");
    ini.WriteString("B", "z", "3");
    ini.DeleteKey("a", "X");
    ini.EraseSection("b");
    TStringList keys;
    ini.ReadSection("A", &keys);
    ASSERT_EQ(keys.Count(), 1);
    EXPECT_EQ(keys[0].ToUtf8(), "y");
    EXPECT_FALSE(ini.SectionExists("B"));
}

TEST(TMemIniFile, UnreadableOrUnwritableFilesThrow) {
    QDir(hvtest::PublicFolder()).mkpath("d.ini");  // a folder cannot be read as a file
    EXPECT_THROW(TMemIniFile(UnicodeString(Path("d.ini"))), EFOpenError);
    WriteRaw(Path("plain"), "x");  // a file where the folder should be
    // Construction succeeds because the missing file reads as empty; only UpdateFile meets the
    // plain file standing where a folder is needed.
    TMemIniFile ini(UnicodeString(Path("plain/e.ini")));
    ini.WriteString("A", "x", "1");
    EXPECT_THROW(ini.UpdateFile(), EFCreateError);
    EXPECT_EQ(ReadRaw(Path("plain")), QByteArray("x"));
}
