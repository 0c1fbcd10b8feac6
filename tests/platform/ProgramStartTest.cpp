// Starting other programs for the operator: the argument text split by its
// rule, the program started detached in its folder with exactly those
// arguments, and the manual opened with the desktop's viewer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Shell.h"
#include "TestSupport.h"

namespace {

std::vector<std::string> Utf8(const std::vector<UnicodeString>& args) {
    std::vector<std::string> out;
    for (const UnicodeString& a : args) out.push_back(a.ToUtf8());
    return out;
}

TEST(SplitArgumentText, FollowsTheCRuntimeRule) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a b\tc", {"a", "b", "c"}},
        {"  lead  and   trail  ", {"lead", "and", "trail"}},
        {R"("C:\Program Files\App\app.ini" -v)", {R"(C:\Program Files\App\app.ini)", "-v"}},
        {R"(a"b c"d e)", {"ab cd", "e"}},
        {R"("")", {""}},
        {R"(x "" y)", {"x", "", "y"}},
        {R"("say ""hi""")", {R"(say "hi")"}},
        {R"(a\"b)", {R"(a"b)"}},
        {R"(a\\"b c")", {R"(a\b c)"}},
        {R"(a\\\"b)", {R"(a\"b)"}},
        {R"(C:\dir\ x)", {R"(C:\dir\)", "x"}},
        {R"("C:\dir\\" x)", {R"(C:\dir\)", "x"}},
        {R"("unclosed quote runs on)", {"unclosed quote runs on"}},
        {"$HOME;rm *", {"$HOME;rm", "*"}},
        {"名前 \"日本 語\"", {"名前", "日本 語"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8(SplitArgumentText(UnicodeString(c.text))), c.args) << c.text;
}

// A folder with a small program that writes what it was given, where it ran
// and in which session into files of the folder it runs in.
class ProgramStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("work"));
        work = dir.path() + "/work";
        tool = dir.path() + "/tool.sh";
        WriteScript(tool,
                    "#!/bin/sh\n"
                    "{ pwd; echo \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n"
                    "  if read -r x; then echo \"stdin:$x\"; else echo stdin:eof; fi\n"
                    "  if [ -n \"$HV_FD\" ] && [ -e /proc/$$/fd/$HV_FD ]; then echo fd:open; else echo fd:closed; fi\n"
                    "  cat /proc/$$/stat; } > started.tmp\n"
                    "mv started.tmp started.txt\n");
    }
    static void WriteScript(const QString& path, const char* text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        ::chmod(path.toLocal8Bit().constData(), 0755);
    }
    // The lines the program wrote in `folder`, once it has.
    static QStringList Report(const QString& folder) {
        const QString file = folder + "/started.txt";
        if (!hvtest::PumpUntil([&] { return QFile::exists(file); }, 10000)) return {};
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir dir;
    QString work, tool;
};

TEST_F(ProgramStartTest, RunsDetachedInItsFolderWithItsArgumentsAsText) {
    // A descriptor of ours that is not closed at exec: the program must not have it.
    // Far above the shell's own (dash keeps the stdout it saves for a
    // redirection at 10 and up), so that only an inherited one is seen.
    const int opened = ::open("/dev/null", O_RDONLY);
    ASSERT_GE(opened, 3);
    const int ours = ::fcntl(opened, F_DUPFD, 200);
    ::close(opened);
    ASSERT_GE(ours, 200);
    const std::string fd = std::to_string(ours);
    const char* oldFd = std::getenv("HV_FD");
    ASSERT_EQ(oldFd, nullptr);
    ::setenv("HV_FD", fd.c_str(), 1);

    const UnicodeString argText = UnicodeString(R"(plain "two words" $HOME;ls * `id` 'q' "")");
    const int r = StartDetached(UnicodeString(tool), UnicodeString(work), SplitArgumentText(argText));
    ::unsetenv("HV_FD");
    ::close(ours);
    ASSERT_EQ(r, 0);
    // Nothing of it is left as a child of ours.
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);

    const QStringList lines = Report(work);
    ASSERT_EQ(lines.size(), 12) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines[0], QDir(work).canonicalPath());
    EXPECT_EQ(lines[1], "7");
    const QStringList args = lines.mid(2, 7);
    EXPECT_EQ(args, (QStringList{"[plain]", "[two words]", "[$HOME;ls]", "[*]", "[`id`]", "['q']", "[]"}));
    EXPECT_EQ(lines[9], "stdin:eof");
    EXPECT_EQ(lines[10], "fd:closed");
    // /proc/<pid>/stat: "pid (comm) state ppid pgrp session ..."
    const QStringList stat = lines[11].mid(lines[11].lastIndexOf(')') + 2).split(' ');
    ASSERT_GE(stat.size(), 4);
    EXPECT_NE(stat[3].toInt(), ::getsid(0)) << "a session of its own";
}

TEST_F(ProgramStartTest, NamesAreFoundInPathAndRelativePathsInTheFolder) {
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", ("relative/bin:" + dir.path().toStdString() + ":/usr/bin:/bin").c_str(), 1);
    const int byName = StartDetached("tool.sh", UnicodeString(work), {});
    ::setenv("PATH", saved.c_str(), 1);
    ASSERT_EQ(byName, 0);
    EXPECT_EQ(Report(work).value(1), "0");

    ASSERT_TRUE(QFile::copy(tool, work + "/own.sh"));
    QFile::remove(work + "/started.txt");
    ASSERT_EQ(StartDetached("./own.sh", UnicodeString(work), {"x"}), 0);
    EXPECT_EQ(Report(work).value(2), "[x]");
}

TEST_F(ProgramStartTest, WhatCannotStartSaysWhyAndStartsNothing) {
    const QString plainFile = dir.path() + "/not-a-program.txt";
    WriteScript(plainFile, "text");
    ::chmod(plainFile.toLocal8Bit().constData(), 0644);
    struct Case {
        QString program, folder;
        int error;
    };
    const Case cases[] = {
        {"", work, ENOENT},
        {"hv-no-such-program-here", work, ENOENT},
        {dir.path() + "/missing.sh", work, ENOENT},
        {plainFile, work, EACCES},
        {dir.path(), work, EACCES},
        {tool, dir.path() + "/no-such-folder", ENOENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartDetached(UnicodeString(c.program), UnicodeString(c.folder), {}), c.error)
            << c.program.toStdString() << " in " << c.folder.toStdString();
    hvtest::Pump(50);
    EXPECT_FALSE(QFile::exists(work + "/started.txt"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/no-such-folder/started.txt"));
}

TEST_F(ProgramStartTest, TheManualOpensWithTheDesktopViewer) {
    // The desktop's viewer stands in as a program that notes its argument.
    const QString bin = dir.path() + "/bin";
    ASSERT_TRUE(QDir(dir.path()).mkdir("bin"));
    QFile::copy(tool, bin + "/xdg-open");
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    ::setenv("PATH", (bin.toStdString() + ":/usr/bin:/bin").c_str(), 1);
    const UnicodeString manual = UnicodeString("/opt/HV 470/ZQ-HV470_Manual; $(id).pdf");
    const int opened = OpenWithDesktopViewer(manual, UnicodeString(work));
    // The stand-in has read itself once it has written its report.
    const QStringList lines = Report(work);
    ::setenv("PATH", bin.toStdString().c_str(), 1);
    ::unlink((bin + "/xdg-open").toLocal8Bit().constData());
    const int without = OpenWithDesktopViewer(manual, UnicodeString(work));
    ::setenv("PATH", saved.c_str(), 1);

    ASSERT_EQ(opened, 0);
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[1], "1");
    EXPECT_EQ(lines[2], "[/opt/HV 470/ZQ-HV470_Manual; $(id).pdf]");
    EXPECT_EQ(without, ENOENT) << "a desktop without its viewer";
}

}  // namespace
