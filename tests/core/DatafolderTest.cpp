/*
 * Checks where the data folder and the day's log file lie, and what the file helpers return when a
 * path cannot be used. Both paths follow the PUBLIC variable as it stands at the call, so a test
 * can move them in mid-run with setenv. Zero means success. An empty path gives 1 from
 * AppendLogLine, 18 from EnsureFolder and 3 from WriteTextFile.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cstdlib>

#include "CoreTestSupport.h"
#include "Datafolder.h"
#include "Gdataram.h"
#include "SysUtils.h"
#include "TestSupport.h"

namespace {
QString ReadFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty text, so a missing log fails the comparison with
    // its expected lines.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
}  // namespace

using Datafolder = coretest::FreshDataFolder;

TEST_F(Datafolder, FolderComesFromPublic) {
    EXPECT_EQ(GetDataFolder().Q(), hvtest::PublicFolder() + "/Documents/Quellorix/ZQ-HV470/");
    WORD y, m, d;
    DecodeDate(Now(), y, m, d);
    EXPECT_EQ(GetLogFilePath().Q(),
              GetDataFolder().Q() + QString::asprintf("%04u/D%02u%02u.txt", unsigned{y}, unsigned{m}, unsigned{d}));
}

TEST_F(Datafolder, PublicUnsetFallsBackToHome) {
    unsetenv("PUBLIC");
    EXPECT_EQ(GetDataFolder().Q(), QDir::homePath() + "/Documents/Quellorix/ZQ-HV470/");
}

TEST_F(Datafolder, TooLongPathsCountAsNone) {
    // The folder adds 30 characters to %PUBLIC%, the day file 14 more.
    QString longRoot = "/tmp/" + QString(215, 'p');
    setenv("PUBLIC", longRoot.toLocal8Bit().constData(), 1);
    // 5 + 215 characters of root plus 30 make 250, which still counts as a path.
    EXPECT_EQ(GetDataFolder().Length(), 250);
    EXPECT_TRUE(GetLogFilePath().IsEmpty());  // 264 characters
    EXPECT_EQ(AppendLogLine("lost"), 1);
    setenv("PUBLIC", ("/tmp/" + QString(260, 'p')).toLocal8Bit().constData(), 1);
    EXPECT_TRUE(GetDataFolder().IsEmpty());
}

TEST_F(Datafolder, AppendLogLineCreatesTheYearFolderAndAppendsUtf8Lines) {
    EXPECT_EQ(AppendLogLine("first 行"), 0);
    EXPECT_EQ(AppendLogLine("second"), 0);
    EXPECT_EQ(ReadFile(GetLogFilePath().Q()), QString("first 行\nsecond\n"));
}

TEST_F(Datafolder, AppendLogLineReportsAFolderThatCannotBeMade) {
    // A plain file takes the name of the first folder needed, so no folder can be made below it.
    QFile blocker(hvtest::PublicFolder() + "/Documents");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(AppendLogLine("x"), 2);
    EXPECT_EQ(EnsureFolder(GetLogFilePath()), 18);
}

TEST_F(Datafolder, EnsureFolderAndWriteTextFileResults) {
    QString root = hvtest::PublicFolder();
    EXPECT_EQ(EnsureFolder(""), 18);
    EXPECT_EQ(EnsureFolder(UnicodeString(root + "/a/b/c/file.txt")), 0);
    EXPECT_TRUE(QDir(root + "/a/b/c").exists());
    EXPECT_EQ(EnsureFolder(UnicodeString(root + "/a/b/c/file.txt")), 0);

    EXPECT_EQ(WriteTextFile(UnicodeString(root + "/a/t.txt"), "one", true), 0);
    // The true argument appends: "one" survives the second call, and each text gets its own line
    // end.
    EXPECT_EQ(WriteTextFile(UnicodeString(root + "/a/t.txt"), "two", true), 0);
    EXPECT_EQ(ReadFile(root + "/a/t.txt"), QString("one\ntwo\n"));
    // WriteTextFile makes no folders itself; /a existed only because EnsureFolder made it above.
    EXPECT_EQ(WriteTextFile(UnicodeString(root + "/missing/t.txt"), "x", false), 3);
    EXPECT_EQ(WriteTextFile("", "x", false), 3);
}
