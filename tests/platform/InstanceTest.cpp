// The single-instance guard (a named mutex per user) and the search for the
// running instance's window, in this process and from another one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "ChildProgram.h"
#include "Forms.h"
#include "Instance.h"
#include "TestSupport.h"

// A top window of its own class, found by that name; it notes being brought
// to the front.
class TInstanceProbeForm : public TForm {
public:
    using TForm::TForm;
    bool broughtForward = false;
    void Dispatch(TMessage& m) override {
        if (m.Msg == CM_FOREGROUND) broughtForward = true;
        TForm::Dispatch(m);
    }
};

namespace {

constexpr char16_t kGuard[] = u"HV470GUIProgram";

// The user's runtime folder points at a private temporary folder for the
// length of a test, so that no other program of the user takes part.
class ScopedRuntimeFolder {
public:
    ScopedRuntimeFolder() {
        const char* was = std::getenv("XDG_RUNTIME_DIR");
        if (was) saved_ = was;
        had_ = was != nullptr;
        setenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit().constData(), 1);
    }
    ~ScopedRuntimeFolder() {
        if (had_) setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
        else unsetenv("XDG_RUNTIME_DIR");
    }
    QString Path() const { return dir_.path(); }
    QString Folder() const { return dir_.path() + "/hv470"; }

private:
    QTemporaryDir dir_;  // made private to the user
    std::string saved_;
    bool had_ = false;
};

}  // namespace

TEST(InstanceGuard, TheMutexLivesWithTheHandleThatMadeIt) {
    ScopedRuntimeFolder folder;
    EXPECT_EQ(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kGuard), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);

    HANDLE first = CreateMutexW(nullptr, TRUE, kGuard);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), 0u);
    // A second start finds it: it exists, and this handle does not own it.
    HANDLE second = CreateMutexW(nullptr, TRUE, kGuard);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_FALSE(ReleaseMutex(second));
    EXPECT_EQ(GetLastError(), ERROR_NOT_OWNER);
    HANDLE opened = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kGuard);
    ASSERT_NE(opened, nullptr);

    EXPECT_TRUE(ReleaseMutex(first));
    EXPECT_FALSE(ReleaseMutex(first));
    HANDLE stillThere = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kGuard);
    EXPECT_NE(stillThere, nullptr);  // released, not gone, until its handle closes
    for (HANDLE h : {second, opened, stillThere}) EXPECT_TRUE(CloseHandle(h));
    EXPECT_TRUE(CloseHandle(first));
    EXPECT_FALSE(CloseHandle(first));
    EXPECT_EQ(OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kGuard), nullptr);
}

TEST(InstanceGuard, NoNameLeadsOutOfTheUsersFolder) {
    ScopedRuntimeFolder folder;
    struct Case {
        const char16_t* name;
        const char* file;
    } cases[] = {
        {u"../../escape", "%2E.%2F..%2Fescape.lock"},
        {u"Global\\HV470", "Global%5CHV470.lock"},
        {u"a/b", "a%2Fb.lock"},
        {u"ミキサー", "%E3%83%9F%E3%82%AD%E3%82%B5%E3%83%BC.lock"},
    };
    for (const Case& c : cases) {
        HANDLE h = CreateMutexW(nullptr, TRUE, c.name);
        ASSERT_NE(h, nullptr) << c.file;
        EXPECT_TRUE(QFile::exists(folder.Folder() + "/" + c.file)) << c.file;
        EXPECT_TRUE(CloseHandle(h));
    }
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"hv470"});
    EXPECT_EQ(CreateMutexW(nullptr, TRUE, u""), nullptr);
}

TEST(InstanceGuard, AFolderOthersCanEnterIsRefused) {
    ScopedRuntimeFolder folder;
    ASSERT_EQ(mkdir(folder.Folder().toLocal8Bit().constData(), 0755), 0);
    chmod(folder.Folder().toLocal8Bit().constData(), 0755);
    EXPECT_EQ(CreateMutexW(nullptr, TRUE, kGuard), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(FindWindowW(u"TInstanceProbeForm", nullptr), HWND(0));
    chmod(folder.Folder().toLocal8Bit().constData(), 0700);
    HANDLE h = CreateMutexW(nullptr, TRUE, kGuard);
    EXPECT_NE(h, nullptr);
    CloseHandle(h);
}

TEST(WindowSearch, FindsAWindowOfThisProgramByClassAndCaptionAndBringsItBack) {
    ScopedRuntimeFolder folder;
    EXPECT_EQ(FindWindowW(u"TInstanceProbeForm", nullptr), HWND(0));
    TInstanceProbeForm form(nullptr);
    form.SetCaption("probe");
    form.SetWindowState(wsMinimized);
    form.Show();
    EXPECT_EQ(FindWindowW(u"TInstanceProbeForm", nullptr), form.Handle());
    EXPECT_EQ(FindWindowW(u"TInstanceProbeForm", u"probe"), form.Handle());
    EXPECT_EQ(FindWindowW(nullptr, u"probe"), form.Handle());
    EXPECT_EQ(FindWindowW(u"TInstanceProbeForm", u"other"), HWND(0));
    EXPECT_EQ(FindWindowW(u"TForm", nullptr), HWND(0));  // the form's own class, not a base
    ASSERT_TRUE(SetForegroundWindow(form.Handle()));
    ASSERT_TRUE(hvtest::PumpUntil([&] { return form.broughtForward; }));
    EXPECT_EQ(form.WindowState(), wsNormal);
    form.SetCaption("renamed");
    EXPECT_EQ(FindWindowW(nullptr, u"renamed"), form.Handle());
    // A window that has gone is found no more.
    auto* temporary = new TInstanceProbeForm(nullptr);
    temporary->SetCaption("temporary");
    temporary->Show();
    HWND gone = temporary->Handle();
    EXPECT_EQ(FindWindowW(nullptr, u"temporary"), gone);
    delete temporary;
    EXPECT_EQ(FindWindowW(nullptr, u"temporary"), HWND(0));
    EXPECT_FALSE(SetForegroundWindow(gone));
}

// A second start, run by the test below as a process of its own: it looks
// for the first one as the program entry does and writes down what it found.
TEST(DISABLED_SecondInstance, LooksForTheFirstAndBringsItsWindowToTheFront) {
    if (!std::getenv("HV_SECOND_INSTANCE")) GTEST_SKIP();
    HANDLE guard = OpenMutexW(MUTEX_ALL_ACCESS, FALSE, kGuard);
    std::cout << (guard ? "guard found" : "no guard") << std::endl;
    if (guard) CloseHandle(guard);
    HWND window = FindWindowW(u"TInstanceProbeForm", u"first");
    std::cout << (window ? "window found" : "no window") << std::endl;
    if (window) std::cout << (IsWindow(window) ? "a window of its own" : "another program's window") << std::endl;
    if (window) std::cout << (SetForegroundWindow(window) ? "brought to the front" : "not brought") << std::endl;
}

namespace {

// Starts the second start and returns what it wrote.
std::string RunSecondStart() {
    setenv("HV_SECOND_INSTANCE", "1", 1);
    hvtest::ChildResult r =
        hvtest::RunChild(QCoreApplication::applicationFilePath().toStdString(),
                         {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_SecondInstance.*"});
    unsetenv("HV_SECOND_INSTANCE");
    EXPECT_EQ(r.ExitCode, 0) << r.Output << r.Errors;
    return r.Output;
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(WindowSearch, ASecondStartLearnsTheFirstRunsAndBringsItsWindowToTheFront) {
    ScopedRuntimeFolder folder;
    // This process is the first start: it holds the guard and publishes its window.
    HANDLE guard = CreateMutexW(nullptr, TRUE, kGuard);
    ASSERT_NE(guard, nullptr);
    Application->Initialize();
    auto* form = new TInstanceProbeForm(nullptr);
    form->SetCaption("first");
    form->Show();
    std::string seen = RunSecondStart();
    EXPECT_TRUE(Has(seen, "guard found")) << seen;
    EXPECT_TRUE(Has(seen, "another program's window")) << seen;
    EXPECT_TRUE(Has(seen, "brought to the front")) << seen;
    EXPECT_TRUE(hvtest::PumpUntil([&] { return form->broughtForward; }));

    // Once the first start has ended, a new start finds nothing.
    delete form;
    ReleaseMutex(guard);
    CloseHandle(guard);
    seen = RunSecondStart();
    EXPECT_TRUE(Has(seen, "no guard")) << seen;
    EXPECT_TRUE(Has(seen, "no window")) << seen;
    StopPublishingWindows();
}
