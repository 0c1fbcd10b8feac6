// Test entry: an offscreen Qt application (so posted messages, timers and
// widgets work) and a temporary data folder reached through %PUBLIC%.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "Log.h"

#include <clocale>
#include <cstdlib>

namespace {

// The event log is the one program-wide worker every layer records into, so
// each test ends by dropping it: what a test recorded, started or installed
// there never reaches a later test's day file or window.
class FreshEventLogPerTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { ResetLog(); }
};

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt's own event loop, as the program uses: it skips the wake-up write
    // when one is already pending, which keeps message posting cheap.
    setenv("QT_NO_GLIB", "1", 1);
    QTemporaryDir publicDir(QDir::tempPath() + "/hv470-test-XXXXXX");
    setenv("PUBLIC", publicDir.path().toLocal8Bit().constData(), 1);

    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEventLogPerTest);
    const int result = RUN_ALL_TESTS();
    // As the program does at shut-down: the event log's writer must not be
    // writing while the process tears its statics down.
    ResetLog();
    return result;
}
