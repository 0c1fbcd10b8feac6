// The thread checker's suppressions (scripts/tsan.supp) hide the hand-overs
// inside Qt that it cannot see, and nothing more: a race on the program's
// own data read on the UI thread in a timer's slot, a queued slot, a paint
// handler or a call queued with TThread::Queue is still reported. Each is planted in a program of its own
// (hv_tsan_plant), so that its report fails no test here. Only a
// ThreadSanitizer build can show it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

#include "ChildProgram.h"

#if defined(__SANITIZE_THREAD__)
#define HV_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HV_UNDER_TSAN 1
#endif
#endif

#ifdef HV_UNDER_TSAN
namespace {

// What the lines the file once held hid: the whole libraries every race
// with a frame of Qt's event delivery in its stacks, that is every
// handler's; a hand-over named without its anchors every frame whose name
// begins with it, the lambda that runs the handed-over call among them.
constexpr const char* kOldLines =
    "race:libQt6Gui.so\nrace:libQt6Core.so\nrace:libQt6XcbQpa.so\nrace:libxcb.so\nrace:TThread::Queue\n";

hvtest::ChildResult RunPlanted(const std::string& mode, const std::string& suppressions) {
    return hvtest::RunChild(
        "env", {"TSAN_OPTIONS=suppressions=" + suppressions + " history_size=7 exitcode=66", HV_TSAN_PLANT, mode});
}

bool ReportsThePlantedRace(const hvtest::ChildResult& r) {
    return r.ExitCode == 66 && r.Errors.find("WARNING: ThreadSanitizer: data race") != std::string::npos &&
           r.Errors.find("PlantedRead") != std::string::npos;
}

}  // namespace
#endif

TEST(TsanSuppressions, ARaceOnOurDataInATimerAQueuedSlotAPaintHandlerOrAQueuedCallIsReported) {
#ifndef HV_UNDER_TSAN
    GTEST_SKIP() << "only a ThreadSanitizer build reports races";
#else
    QTemporaryDir dir;
    const std::string old = dir.filePath("old-lines.supp").toStdString();
    std::ofstream(old) << kOldLines;
    for (const char* mode : {"timer", "queued", "paint", "queue"}) {
        const hvtest::ChildResult now = RunPlanted(mode, HV_TSAN_SUPPRESSIONS);
        EXPECT_TRUE(ReportsThePlantedRace(now)) << mode << ": exit " << now.ExitCode << "\n" << now.Errors;
        // The reason those lines are not written again.
        const hvtest::ChildResult before = RunPlanted(mode, old);
        EXPECT_EQ(before.ExitCode, 0) << mode << "\n" << before.Errors;
        EXPECT_EQ(before.Errors.find("WARNING: ThreadSanitizer"), std::string::npos) << mode;
    }
#endif
}
